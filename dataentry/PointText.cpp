#include "dataentry/PointText.h"

#include <QList>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool ReadNumber(QStringView text, bool decimalComma, double& value)
{
    static const QLocale kC = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    QStringView s = text.trimmed();
    QString withPoint;
    if (decimalComma && s.count(u',') == 1 && !s.contains(u'.')) {
        withPoint = s.toString();
        withPoint.replace(u',', u'.');
        s = withPoint;
    }
    bool ok = false;
    const double parsed = kC.toDouble(s, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The text line by line, without copying it; "\n", "\r\n" and "\r" each end a line.
class CLineReader {
public:
    explicit CLineReader(QStringView text)
        : m_text(text)
    {
    }

    // The next line and its number (from 1); false after the last one.
    bool Next(QStringView& line, qsizetype& number)
    {
        if (m_pos > m_text.size())
            return false;
        qsizetype end = m_pos;
        while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
            ++end;
        line = m_text.sliced(m_pos, end - m_pos);
        number = ++m_number;
        if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
            ++end;
        m_pos = end + 1;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    qsizetype m_number = 0;
};

bool IsBlank(QChar c)
{
    return c.isSpace();
}

// Fields split at one separator, each trimmed, without the empty ones a spreadsheet row may end in
// (an empty field inside the row stays, as a missing value).
QList<QStringView> SplitAt(QStringView line, QChar separator)
{
    QList<QStringView> fields = line.split(separator);
    for (QStringView& field : fields)
        field = field.trimmed();
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// The words of a line between runs of characters that separate.
template <class IsSeparator> QList<QStringView> Words(QStringView line, IsSeparator isSeparator)
{
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (i > start)
            words.append(line.sliced(start, i - start));
    }
    return words;
}

// Column headings: no word of the line, split at any separator, is a number.
bool HoldsNoNumber(QStringView line)
{
    double value = 0;
    const QList<QStringView> words
        = Words(line, [](QChar c) { return IsBlank(c) || c == u';' || c == u','; });
    return std::none_of(
        words.begin(), words.end(), [&value](QStringView word) { return ReadNumber(word, false, value); });
}

bool CommaBesideBlank(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u','
            && ((i > 0 && IsBlank(line[i - 1])) || (i + 1 < line.size() && IsBlank(line[i + 1]))))
            return true;
    return false;
}

struct LineFields {
    QList<QStringView> fields;
    // A line such as "7,3": also one number with a decimal comma.
    bool alsoOneNumber = false;
};

LineFields SplitLine(QStringView line)
{
    if (line.contains(u'\t'))
        return { SplitAt(line, u'\t') };
    if (line.contains(u';'))
        return { SplitAt(line, u';') };
    if (CommaBesideBlank(line))
        return { SplitAt(line, u',') };
    const QStringView trimmed = line.trimmed();
    if (std::any_of(trimmed.begin(), trimmed.end(), IsBlank))
        return { Words(trimmed, IsBlank) };
    if (trimmed.isEmpty())
        return {};
    if (!trimmed.contains(u','))
        return { { trimmed } };
    LineFields split { SplitAt(trimmed, u',') };
    double value = 0;
    split.alsoOneNumber = trimmed.count(u',') == 1 && !trimmed.contains(u'.') && split.fields.size() == 2
        && ReadNumber(split.fields[0], false, value) && ReadNumber(split.fields[1], false, value)
        && ReadNumber(trimmed, true, value);
    return split;
}

// One row read: its one or two values, and for a line such as "7,3" the line as one number.
struct Row {
    double values[2] = {};
    int count = 0;
    bool alsoOneNumber = false;
    double oneNumber = 0;
};

QString LineError(qsizetype line, const QString& what)
{
    return QStringLiteral("Line %1 of the pasted text %2").arg(line).arg(what);
}

PastedPoints Refused(const QString& error)
{
    PastedPoints result;
    result.error = error;
    return result;
}

} // namespace

bool ParsePointNumber(const QString& text, bool decimalComma, double& value)
{
    return ReadNumber(text, decimalComma, value);
}

QString PointNumberText(double value)
{
    // The shortest form drops the sign of a negative zero.
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Each line is split on its own: at tabs when it holds one, else at semicolons, else at commas when
// a comma has a blank beside it ("0.5, 40"), else at runs of blanks; a comma inside such a field is
// a decimal comma. A line with commas only is split at them ("0.5,40"), except a line with one
// comma, no point and a number either side ("7,3"): that is one number (7.3) when the other lines
// have one column, two (7 and 3) when they have two, and when every line is like it the paste
// target decides.
PastedPoints ParsePastedPoints(const QString& text, PasteTarget target, int maxRows)
{
    std::vector<Row> rows;
    int columns = 0; // of the first line that is not like "7,3"
    qsizetype columnsLine = 0;
    bool firstLine = true;
    CLineReader reader(text);
    QStringView line;
    qsizetype number = 0;
    while (reader.Next(line, number)) {
        // Blank lines, and rows of a spreadsheet with nothing but separators, are left out.
        const LineFields split = SplitLine(line);
        if (split.fields.isEmpty())
            continue;
        if (std::exchange(firstLine, false) && HoldsNoNumber(line))
            continue;
        if (static_cast<int>(rows.size()) >= maxRows) {
            PastedPoints result
                = Refused(QStringLiteral("The pasted text has more than %1 points.").arg(maxRows));
            result.tooManyRows = true;
            return result;
        }
        if (split.fields.size() > 2)
            return Refused(LineError(
                number, QStringLiteral("has more than two columns. Copy only the x and V columns.")));
        if (std::any_of(split.fields.begin(), split.fields.end(), [](QStringView f) { return f.isEmpty(); }))
            return Refused(
                LineError(number, QStringLiteral("has only one number. Every line needs both x and V.")));
        Row row;
        row.count = static_cast<int>(split.fields.size());
        for (int c = 0; c < row.count; ++c)
            if (!ReadNumber(split.fields[c], true, row.values[c]))
                return Refused(LineError(number,
                    QStringLiteral("holds \"%1\", which is not a number.").arg(split.fields[c].left(40))));
        if (split.alsoOneNumber) {
            row.alsoOneNumber = true;
            ReadNumber(line, true, row.oneNumber);
        } else if (columns == 0) {
            columns = row.count;
            columnsLine = number;
        } else if (row.count != columns) {
            return Refused(columns == 2
                    ? LineError(number, QStringLiteral("has only one number. Every line needs both x and V."))
                    : LineError(number,
                        QStringLiteral(
                            "has two numbers, but line %1 has one. Paste either one column or two.")
                            .arg(columnsLine)));
        }
        rows.push_back(row);
    }
    if (rows.empty())
        return Refused(QStringLiteral("The pasted text holds no numbers."));
    PastedPoints result;
    result.columns = columns ? columns : target == PasteTarget::OneColumn ? 1 : 2;
    for (const Row& row : rows) {
        if (row.alsoOneNumber && result.columns == 1)
            result.values.push_back(row.oneNumber);
        else
            result.values.insert(result.values.end(), row.values, row.values + row.count);
    }
    return result;
}
