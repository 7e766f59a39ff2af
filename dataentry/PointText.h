#pragma once
// Reading numbers and pasted columns of (x, V) points from text, and writing numbers back.
#include <QString>

#include <limits>
#include <vector>

// A finite number in the C locale, surrounding blanks allowed; with decimalComma a single comma
// stands for the decimal point ("1,5"). False for anything else.
bool ParsePointNumber(const QString& text, bool decimalComma, double& value);

// Shortest text that ParsePointNumber reads back as the same double, the sign of zero included.
QString PointNumberText(double value);

// Where a paste goes: into one column (the V column, or several cells of one column selected) or
// into both x and V. It decides only lines such as "7,3" that may be one number or two.
enum class PasteTarget { TwoColumns, OneColumn };

// Rows of numbers read from pasted text: one or two columns per row.
struct PastedPoints {
    int columns = 0; // 1 or 2
    std::vector<double> values; // row after row, columns values each
    QString error; // why the text was refused (empty when read)
    bool tooManyRows = false; // refused because the text has more rows than were asked for
    bool ok() const { return error.isEmpty(); }
    int rows() const { return columns ? static_cast<int>(values.size()) / columns : 0; }
};

// Reads text copied from a spreadsheet or a text file: lines of one or two numbers (the rule for
// separators is at the definition). Blank lines are skipped, and a first line that holds no number
// at all is taken as column headings. Every line must have the same number of columns; anything
// else refuses the whole text. Reading stops at the row after maxRows (tooManyRows), so a huge text
// costs no more than maxRows + 1 lines.
PastedPoints ParsePastedPoints(const QString& text, PasteTarget target = PasteTarget::TwoColumns,
    int maxRows = std::numeric_limits<int>::max());
