#pragma once
// Formula text: 8-bit Windows-1252 strings with three markup bytes, each applying to the one
// character after it: 0x80 subscript, 0x81 superscript, 0x82 a code of the Symbol font (W Omega,
// l lambda, m mu, p pi, t tau, 0xA5 infinity). '\n' and '\r' end a line; a zero byte ends the text.
//
// In C++ literals a hex escape swallows every hex digit after it, so split the literal where the
// marked character is a hex digit: "R\x80o" is fine, but write "\x82" "b" (or FormulaSym('b')).
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CDC;
class CFont;

inline constexpr char kFormulaSub = '\x80';
inline constexpr char kFormulaSup = '\x81';
inline constexpr char kFormulaSym = '\x82';

// One marked character: subscript, superscript, Symbol-font code.
inline QByteArray FormulaSub(char c)
{
    return QByteArray(1, kFormulaSub) + c;
}
inline QByteArray FormulaSup(char c)
{
    return QByteArray(1, kFormulaSup) + c;
}
inline QByteArray FormulaSym(char c)
{
    return QByteArray(1, kFormulaSym) + c;
}

// The lines of a formula text and, for each, whether it ended at a line end or the end of the text
// (true) or was broken at a space (false).
struct FormulaLines {
    std::vector<QByteArray> lines;
    std::vector<bool> hardBreaks;
};

// The text as a reader hears it: markup bytes dropped, Symbol codes as the Greek letters they show.
QString ReadableFormulaText(const QByteArray& text);

// Longest line the splitter makes, in bytes (markup included).
inline constexpr int kFormulaMaxLine = 199;

// Word-wraps the text to the rectangle's width, justifies the lines of each paragraph but its last,
// and draws from line firstLine on at the top of rect, in the selected font, colours and background
// mode; [sym c] characters use symbolFont (or the current font when null). Returns -1 when every line
// was drawn, else the index of the first line that did not fit above rect.bottom. Leaves the text
// alignment at left and top.
int DrawFormulaText(
    CDC& dc, const QByteArray& text, const CRect& rect, int firstLine, const CFont* symbolFont);

// Breaks the text into lines that fit rect's width in the selected font (markup bytes measured as
// characters, then allowed for). A word wider than the width is broken where it stops fitting, with
// at least one character per line.
FormulaLines SplitFormulaLines(const CDC& dc, const QByteArray& text, const CRect& rect);

// Draws one line with the top of its character cells at y; a soft-broken line with spaces is spread
// to the width.
void DrawFormulaLine(
    CDC& dc, const QByteArray& line, int x, int y, int width, bool hardBreak, const CFont* symbolFont);
