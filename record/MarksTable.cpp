/*
 * Builds the header and rows of a marking table from loaded documents. MarksHeader and MarksRow
 * must append their cells in the same order, since only position ties a value to its column: file,
 * computer id and status, true values, fit summaries, point sources, note. The true values and
 * their column names come from the same quantity functions, while the fit and source columns are
 * written out by hand on both sides and have to be changed together.
 */
#include "record/MarksTable.h"

#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "record/DataExport.h"
#include "record/PointSources.h"
#include "record/TrueValues.h"
#include "record/VellamonDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QString kOk = QStringLiteral("ok");

// A value that is not finite still appends a cell, an empty one, so later cells keep their
// columns.
void AppendNumbers(QStringList& row, std::initializer_list<double> values)
{
    for (double value : values)
        row.append(DerivedNumber(value));
}

void AppendTruth(QStringList& row, const QList<TrueQuantity>& quantities)
{
    for (const TrueQuantity& quantity : quantities)
        row.append(DerivedNumber(quantity.value));
}

void AppendTruthColumns(QStringList& header, const char* preparation, const QList<TrueQuantity>& quantities)
{
    for (const TrueQuantity& quantity : quantities)
        header.append(QStringLiteral("%1 %2").arg(QLatin1String(preparation), quantity.column));
}

// Appends four cells, in the order of the fit columns in MarksHeader.
void AppendFitSummary(QStringList& row, const FibrePlotData& plot, const FibreParams& params)
{
    const FibreFitSummary fit = SummariseFit(plot, params);
    row.append(QString::number(fit.points));
    row.append(QString::number(fit.trials));
    AppendNumbers(row, { fit.bestLambda, fit.lambdaError });
}

// How many points were added from the experiment screen and how many typed, and whether the measured
// ones mix currents (1) or not (0).
void AppendSourceSummary(QStringList& row, const FibrePlotData& plot)
{
    const PointSourceCounts counts = CountPointSources(plot);
    row.append(QString::number(counts.measured));
    row.append(QString::number(counts.typed));
    row.append(QString::number(counts.mixedCurrents ? 1 : 0));
}

// What an instructor should know about a file that was read: each fibre whose saved trials did not
// describe its points (its points were edited after the trials); the row shows them worked out again.
QString FileNote(const CVellamonDoc& doc)
{
    QStringList notes;
    const std::pair<const char*, const FibrePlotData*> plots[]
        = { { "nerve", &doc.m_nervePlot }, { "muscle", &doc.m_musclePlot } };
    // Each fibre can add a note; with both out of step the two are joined by a semicolon, and with
    // neither the cell is empty.
    for (const auto& [fibre, plot] : plots) {
        if (plot->trialsRefitOnLoad)
            notes.append(
                QStringLiteral("%1 fibre: trials do not match the points").arg(QLatin1String(fibre)));
    }
    return notes.join(QStringLiteral("; "));
}

} // namespace

QStringList MarksHeader()
{
    QStringList header { QStringLiteral("file"), QStringLiteral("computer id"), QStringLiteral("status") };
    // Only the column names are used here, so the quantities are built from an empty truth.
    AppendTruthColumns(header, "sphere", SphereQuantities({}));
    for (const char* fibre : { "nerve", "muscle" })
        AppendTruthColumns(header, fibre, FibreQuantities({}));
    for (const char* fibre : { "nerve", "muscle" }) {
        for (const char* column : { "points", "trials", "best lambda (mm)", "lambda error (%)" })
            header.append(QStringLiteral("%1 %2").arg(QLatin1String(fibre), QLatin1String(column)));
    }
    // These columns come after the fit columns of both fibres, which is why MarksRow calls
    // AppendFitSummary for both fibres before it calls AppendSourceSummary.
    for (const char* fibre : { "nerve", "muscle" }) {
        for (const char* column : { "measured points", "typed points", "mixed currents" })
            header.append(QStringLiteral("%1 %2").arg(QLatin1String(fibre), QLatin1String(column)));
    }
    header.append(QStringLiteral("note"));
    return header;
}

QStringList MarksRow(const QString& fileName, const CVellamonDoc& doc)
{
    QStringList row { SpreadsheetText(fileName), QString::number(doc.m_options.computerId), kOk };
    AppendTruth(row, SphereQuantities(SphereTruth(doc.m_sphere.params)));
    AppendTruth(row, FibreQuantities(FibreTruth(doc.m_nerve.params)));
    AppendTruth(row, FibreQuantities(FibreTruth(doc.m_muscle.params)));
    AppendFitSummary(row, doc.m_nervePlot, doc.m_nerve.params);
    AppendFitSummary(row, doc.m_musclePlot, doc.m_muscle.params);
    AppendSourceSummary(row, doc.m_nervePlot);
    AppendSourceSummary(row, doc.m_musclePlot);
    row.append(FileNote(doc));
    return row;
}

QStringList MarksFailureRow(const QString& fileName, const QString& reason)
{
    QStringList row { SpreadsheetText(fileName), QString(), SpreadsheetText(reason) };
    // Taking the width from the header keeps failure rows as wide as the header when columns are
    // added.
    const qsizetype columns = MarksHeader().size();
    while (row.size() < columns)
        row.append(QString());
    return row;
}

FibreFitSummary SummariseFit(const FibrePlotData& plot, const FibreParams& params)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Points and trials are counted even when no best trial is found; the two NaN then become
    // empty cells in the row.
    FibreFitSummary fit { std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints),
        static_cast<int>(plot.trials.size()), kNaN, kNaN };
    if (const CCurveFitTrial* best = FindBestTrial(plot)) {
        const double truth = FibreTruth(params).lambda;
        fit.bestLambda = best->lambda;
        // A best lambda of 2.2 mm against a true 2.0 mm gives +10, and 1.8 mm gives -10.
        fit.lambdaError = (best->lambda - truth) / truth * 100.0;
    }
    return fit;
}

QString SpreadsheetText(const QString& text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@");
    static const QString kBlanks = QStringLiteral(" \t\r\n");
    // A spreadsheet skips leading blanks before it looks for a formula.
    qsizetype first = 0;
    while (first < text.size() && kBlanks.contains(text[first]))
        ++first;
    // For " =A1" first stops at 1 and finds the =, so the text gets its apostrophe. Text made of
    // blanks alone leaves first at the end, where the size test keeps the index in range.
    const bool formula = first < text.size() && kFormulaStarts.contains(text[first]);
    // Tested apart from the formula, because the scan above skips a leading tab or carriage
    // return: a tab followed by abc is no formula but still gets the apostrophe.
    const bool control
        = !text.isEmpty() && (text.front() == QLatin1Char('\t') || text.front() == QLatin1Char('\r'));
    return formula || control ? QLatin1Char('\'') + text : text;
}
