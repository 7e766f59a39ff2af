#pragma once
// The instructor's marking table: one row per student file with the true values of everything the
// student is asked to work out for its three preparations, a summary of each fibre's curve fitting,
// how many of each fibre's points were measured and typed and whether the measured ones mix
// currents, and a note on trials that the file saved out of step with their points. Numbers are written to 7
// significant digits.
#include <QString>
#include <QStringList>

class CVellamonDoc;
struct FibrePlotData;
struct FibreParams;

// The header line, with units.
QStringList MarksHeader();
// The row of a file that was read: status "ok".
QStringList MarksRow(const QString& fileName, const CVellamonDoc& doc);
// The row of a file that could not be read: only its name and why.
QStringList MarksFailureRow(const QString& fileName, const QString& reason);

// The fibre's best trial's lambda and its relative error (%) against the true lambda, NaN when
// there is no trial.
struct FibreFitSummary {
    int points;
    int trials;
    double bestLambda; // mm
    double lambdaError; // %, positive when the best lambda is too long
};
FibreFitSummary SummariseFit(const FibrePlotData& plot, const FibreParams& params);

// Text for a spreadsheet cell: a leading =, +, -, @ (also behind spaces, tabs and line breaks), tab
// or carriage return gets an apostrophe in front, so a file name never turns into a formula when
// the table is opened.
QString SpreadsheetText(const QString& text);
