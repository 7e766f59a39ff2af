#pragma once
// Reading numbers and pasted columns of (x, V) points from text.
#include <QString>

#include <vector>

// A finite number in the C locale, surrounding blanks allowed; with decimalComma a single comma
// stands for the decimal point ("1,5"). False for anything else.
bool ParsePointNumber(const QString& text, bool decimalComma, double& value);

// Rows of numbers read from pasted text: one or two columns per row.
struct PastedPoints {
    int columns = 0; // 1 or 2
    std::vector<double> values; // row after row, columns values each
    QString error; // why the text was refused (empty when read)
    bool ok() const { return error.isEmpty(); }
    int rows() const { return columns ? static_cast<int>(values.size()) / columns : 0; }
};

// Reads text copied from a spreadsheet or a text file: lines of one or two numbers separated by
// tabs, semicolons, commas or spaces (a decimal comma is read where commas do not separate). Blank
// lines are skipped, and a first line without any number is taken as column headings. Every line
// must have the same number of columns; anything else refuses the whole text.
PastedPoints ParsePastedPoints(const QString& text);
