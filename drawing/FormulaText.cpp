#include "drawing/FormulaText.h"

#include "platform/DeviceContext.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

bool IsMarkup(unsigned char b)
{
    return b >= 0x80 && b <= 0x82;
}

bool IsLineEnd(unsigned char b)
{
    return b == '\n' || b == '\r' || b == 0;
}

QString CharOf(unsigned char b)
{
    return QString(Cp1252ToUnicode(b));
}

// The characters below 0x80, markup and the characters it marks left out.
QString PlainCharacters(const QByteArray& line)
{
    QString plain;
    for (const char ch : line) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            plain += CharOf(b);
    }
    return plain;
}

// The text up to its first zero byte.
QByteArray Terminated(const QByteArray& text)
{
    const qsizetype end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

// The text's bytes as the characters they show in the text font, markup bytes included.
QString CharactersOf(const unsigned char* p, int n)
{
    QString chars(n, Qt::Uninitialized);
    for (int k = 0; k < n; ++k)
        chars[k] = Cp1252ToUnicode(p[k]);
    return chars;
}

// Characters at the start of widths whose widths add up to at most width.
int FittingCount(const int* widths, int n, int width)
{
    int total = 0;
    int fit = 0;
    while (fit < n && total + widths[fit] <= width) {
        total += widths[fit];
        ++fit;
    }
    return fit;
}

// Where a line of p[0 .. n) ends; sets hard and atEnd. Always at least one byte unless the line
// ends at once at a line end or the end of the text.
int LineEnd(const unsigned char* p, int n, int fit, bool& hard, bool& atEnd)
{
    // Markup takes no room of its own: each byte of 0x80 or above (markup or not) allows one more.
    for (int k = 0; k < fit && k < n; ++k) {
        if (p[k] >= 0x80)
            ++fit;
    }
    fit = std::min({ fit, n, kFormulaMaxLine });
    for (int e = 0; e <= fit; ++e) {
        const unsigned char b = e < n ? p[e] : 0;
        if (IsLineEnd(b)) {
            hard = true;
            atEnd = b == 0;
            return e;
        }
    }
    hard = false;
    atEnd = false;
    for (int e = fit - 1; e >= 0; --e) {
        if (p[e] == ' ')
            return e;
    }
    // One word wider than the width: break where it stops fitting, keeping a markup byte with its
    // character.
    int e = std::max(fit, 1);
    if (e >= 2 && IsMarkup(p[e - 1]))
        --e;
    else if (e == 1 && IsMarkup(p[0]) && n >= 2)
        e = 2;
    if (e >= n) {
        // The broken word was the rest of the text.
        hard = true;
        atEnd = true;
        return n;
    }
    return e;
}

} // namespace

QString ReadableFormulaText(const QByteArray& text)
{
    QString out;
    bool symbol = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x82) {
            symbol = true;
            continue;
        }
        if (b == 0x80 || b == 0x81)
            continue;
        out += symbol ? CFont::SymbolToUnicode(b) : Cp1252ToUnicode(b);
        symbol = false;
    }
    return out;
}

FormulaLines SplitFormulaLines(const CDC& dc, const QByteArray& text, const CRect& rect)
{
    const QByteArray body = Terminated(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.constData());
    const int length = static_cast<int>(body.size());
    const int width = rect.right - rect.left;
    // Every byte measured alone as a character, markup bytes too (the line end allows for them).
    const QList<int> widths = dc.GetCharacterWidths(CharactersOf(bytes, length));

    FormulaLines result;
    int p = 0;
    bool atEnd = false;
    while (!atEnd) {
        const int n = length - p;
        const int fit = FittingCount(widths.constData() + p, n, width);
        bool hard = false;
        const int e = LineEnd(bytes + p, n, fit, hard, atEnd);
        result.lines.push_back(body.mid(p, e));
        result.hardBreaks.push_back(hard);
        p += e;
        if (p < length && (bytes[p] == ' ' || bytes[p] == '\r' || bytes[p] == '\n'))
            ++p;
    }
    return result;
}

void DrawFormulaLine(
    CDC& dc, const QByteArray& line, int x, int y, int width, bool hardBreak, const CFont* symbolFont)
{
    const int h = dc.GetTextMetrics().tmHeight;
    int spaces = 0;
    for (const char ch : line)
        spaces += ch == ' ';
    const bool justify = !hardBreak && spaces > 0;
    const int extra = justify ? std::max(0, width - dc.GetTextExtent(PlainCharacters(line)).cx) : 0;
    dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);

    int dx = 0;
    int spaceIndex = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.constData());
    const int n = static_cast<int>(line.size());
    for (int k = 0; k < n;) {
        const unsigned char b = bytes[k];
        if (IsMarkup(b)) {
            if (k + 1 >= n)
                break; // a markup byte with nothing after it draws nothing
            int dy = 0;
            if (b == 0x80)
                dy = h / 3;
            else if (b == 0x81)
                dy = -(h / 3);
            const CFont* previous = b == 0x82 && symbolFont ? dc.SelectObject(symbolFont) : nullptr;
            dx += dc.TextOutEachCharacter(x + dx, y + dy, CharOf(bytes[k + 1]));
            if (previous)
                dc.SelectObject(previous);
            k += 2;
            continue;
        }
        // The unmarked characters up to the next markup byte; where the spaces are spread, up to
        // and with the next space.
        int end = k;
        while (end < n && !IsMarkup(bytes[end]) && !(justify && end > k && bytes[end - 1] == ' '))
            ++end;
        dx += dc.TextOutEachCharacter(x + dx, y, CharactersOf(bytes + k, end - k));
        k = end;
        if (justify && bytes[end - 1] == ' ') {
            // Spread the extra width over the spaces, the remainder one pixel each to the first ones.
            const int share = extra / spaces + (spaceIndex < extra % spaces ? 1 : 0);
            ++spaceIndex;
            if (share > 0 && dc.GetBkMode() == CDC::OPAQUE) {
                const CBrush background(dc.GetBkColor());
                dc.FillRect({ x + dx, y, x + dx + share, y + h }, &background);
            }
            dx += share;
        }
    }
}

int DrawFormulaText(
    CDC& dc, const QByteArray& text, const CRect& rect, int firstLine, const CFont* symbolFont)
{
    const FormulaLines split = SplitFormulaLines(dc, text, rect);
    const int h = dc.GetTextMetrics().tmHeight;
    const int width = rect.right - rect.left;
    const int count = static_cast<int>(split.lines.size());
    dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
    int y = rect.top;
    for (int i = std::max(firstLine, 0); i < count;) {
        DrawFormulaLine(dc, split.lines[i], rect.left, y, width, split.hardBreaks[i], symbolFont);
        y += static_cast<int>(1.3 * h);
        if (split.hardBreaks[i])
            y += h / 2;
        ++i;
        if (i < count && y + h > rect.bottom)
            return i;
    }
    return -1;
}
