#include "dataentry/PointText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace {

enum class Separator { Tab, Semicolon, Comma, Blanks };

QStringList SplitLine(const QString& line, Separator separator)
{
    QStringList fields;
    switch (separator) {
    case Separator::Tab:
        fields = line.split(QLatin1Char('\t'));
        break;
    case Separator::Semicolon:
        fields = line.split(QLatin1Char(';'));
        break;
    case Separator::Comma:
        fields = line.split(QLatin1Char(','));
        break;
    case Separator::Blanks:
        return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    for (QString& field : fields)
        field = field.trimmed();
    // A spreadsheet row may end in separators; a missing value inside the row stays as an empty field.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

bool HasNumber(const QStringList& fields, bool decimalComma)
{
    double value = 0;
    for (const QString& field : fields)
        if (ParsePointNumber(field, decimalComma, value))
            return true;
    return false;
}

QString LineError(int line, const QString& what)
{
    return QStringLiteral("Line %1 of the pasted text %2").arg(line).arg(what);
}

PastedPoints ParseWith(const QStringList& lines, Separator separator)
{
    const bool decimalComma = separator != Separator::Comma;
    PastedPoints result;
    bool first = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = SplitLine(lines[i], separator);
        if (fields.isEmpty())
            continue;
        const bool heading = first && !HasNumber(fields, decimalComma);
        first = false;
        if (heading)
            continue;
        const int line = i + 1;
        if (fields.size() > 2) {
            result.error = LineError(
                line, QStringLiteral("has more than two columns. Copy only the x and V columns."));
            return result;
        }
        if (result.columns == 0)
            result.columns = static_cast<int>(fields.size());
        if (fields.size() != result.columns || fields.contains(QString())) {
            result.error
                = LineError(line, QStringLiteral("has only one number. Every line needs both x and V."));
            return result;
        }
        for (const QString& field : fields) {
            double value = 0;
            if (!ParsePointNumber(field, decimalComma, value)) {
                result.error = LineError(
                    line, QStringLiteral("holds \"%1\", which is not a number.").arg(field.left(40)));
                return result;
            }
            result.values.push_back(value);
        }
    }
    if (result.values.empty())
        result.error = QStringLiteral("The pasted text holds no numbers.");
    return result;
}

} // namespace

bool ParsePointNumber(const QString& text, bool decimalComma, double& value)
{
    QString s = text.trimmed();
    if (decimalComma && s.count(QLatin1Char(',')) == 1 && !s.contains(QLatin1Char('.')))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(s, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

PastedPoints ParsePastedPoints(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    // The first separator that reads the whole text wins; the first one tried explains a refusal.
    std::optional<PastedPoints> firstTried;
    const std::pair<Separator, QChar> candidates[] = {
        { Separator::Tab, QLatin1Char('\t') },
        { Separator::Semicolon, QLatin1Char(';') },
        { Separator::Comma, QLatin1Char(',') },
        { Separator::Blanks, QChar() },
    };
    for (const auto& [separator, character] : candidates) {
        if (!character.isNull() && !normalised.contains(character))
            continue;
        PastedPoints result = ParseWith(lines, separator);
        if (result.ok())
            return result;
        if (!firstTried)
            firstTried = std::move(result);
    }
    return *firstTried;
}
