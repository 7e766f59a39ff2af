/*
 * Turns records of experiments and curve fits into tables of text cells, and tables into CSV or
 * TSV text. The table builders put each number through the formatter that suits its origin, so
 * rounding is settled before FormatTables, which deals only with separators, quoting and line
 * ends. A value that is not known travels as NaN and ends as an empty cell, which keeps the
 * columns aligned.
 */
#include "record/DataExport.h"

#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "models/Response.h"
#include "record/PointSources.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Quotes a cell only if it holds a comma, a quote or a line break, and doubles the quotes inside
// it: a"b becomes "a""b".
QString CsvCell(const QString& cell)
{
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return kSpecial.contains(c); }))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString FormatLine(const QStringList& cells, TableFormat format)
{
    // Tab-separated cells are joined as they stand, without quoting, so a caller must pass cells
    // free of tabs and line breaks.
    if (format == TableFormat::Tsv)
        return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    QStringList quoted;
    for (const QString& cell : cells)
        quoted.append(CsvCell(cell));
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// Samples present in both arrays (they always have the same length in a sound record).
size_t SampleRows(const std::vector<double>& i, const std::vector<double>& v)
{
    return std::min(i.size(), v.size());
}

// The sample rows t, I, V (and the distance when it is given) on the time base.
DataTable Samples(
    const std::vector<double>& i, const std::vector<double>& v, const TimeBase& base, const double* distance)
{
    DataTable table { { QStringLiteral("t (ms)"), QStringLiteral("I (nA)"), QStringLiteral("V (mV)") }, {} };
    if (distance)
        table.header.append(QStringLiteral("distance (mm)"));
    const size_t n = SampleRows(i, v);
    table.rows.reserve(static_cast<qsizetype>(n));
    // One distance holds for the whole record, so its text is made once; a NaN distance still
    // fills the column, with empty cells.
    const QString distanceText = distance ? DerivedNumber(*distance) : QString();
    for (size_t k = 0; k < n; ++k) {
        QStringList row { TimeNumber(SampleTime(base, static_cast<int>(k)), base), ExactNumber(i[k]),
            SampleNumber(v[k]) };
        if (distance)
            row.append(distanceText);
        table.rows.append(row);
    }
    return table;
}

int EnteredPoints(const FibrePlotData& plot)
{
    // A count outside the table's range is clamped, so loops up to it stay inside the point and
    // source arrays.
    return std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints);
}

} // namespace

QString ExactNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString TimeNumber(double t, const TimeBase& base)
{
    // For dt = 0.01 this is 100; t = 0.010000000000000009 then rounds to 1 sample, and 1 / 100
    // prints as 0.01.
    const double perMs = std::round(1.0 / base.dt); // samples in a ms
    // With dt = 0.03, perMs is 33 and 33 * 0.03 = 0.99 misses 1, so t gets 7 digits instead. The
    // negated comparison also catches a NaN.
    if (!(perMs >= 1) || std::abs(perMs * base.dt - 1.0) > 1e-9)
        return DerivedNumber(t); // an interval that is no fraction 1/n of a ms
    // + 0.0 makes a rounded -0 a plain 0.
    return ExactNumber(std::round(t * perMs) / perMs + 0.0);
}

QString SampleNumber(double value)
{
    const float sample = static_cast<float>(value);
    // A finite double such as 1e39 is too large for a float; it falls back to 7 digits, while NaN
    // and infinity come out empty.
    if (!std::isfinite(value) || !std::isfinite(sample))
        return DerivedNumber(value);
    char text[32];
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), sample);
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    return QString::fromLatin1(text, written.ptr - text);
}

QString DerivedNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'g', 7);
}

QString FormatTables(const QList<DataTable>& tables, TableFormat format)
{
    QString text;
    for (qsizetype t = 0; t < tables.size(); ++t) {
        if (t > 0)
            text += QLatin1Char('\n');
        text += FormatLine(tables[t].header, format);
        for (const QStringList& row : tables[t].rows)
            text += FormatLine(row, format);
    }
    return text;
}

DataTable SphereSamples(const SphereExperiment& sphere)
{
    return Samples(sphere.i, sphere.v, kSphereTimeBase, nullptr);
}

DataTable FibreSamples(const FibreExperiment& fibre, const TimeBase& base)
{
    const double distance = RecordingDistance(fibre);
    return Samples(fibre.i, fibre.v, base, &distance);
}

double RecordingDistance(const FibreExperiment& fibre)
{
    // vSteadyAtX = vSteadyAtInjection exp(-|x| / lambda).
    const double ratio = fibre.vSteadyAtInjection / fibre.vSteadyAtX;
    const double lambda = fibre.params.lambda;
    // A ratio below 1 would give a negative distance, and a steady state at x that is zero or of
    // the opposite sign makes the ratio infinite, NaN or negative. These cases count as unknown,
    // as does a lambda that is not a positive finite number.
    if (!fibre.measured || !std::isfinite(ratio) || !(ratio >= 1) || !std::isfinite(lambda) || lambda <= 0)
        return kNaN;
    // Steady states of 10 and 5 mV with a lambda of 2 mm give 2 ln 2, about 1.386294 mm.
    return lambda * std::log(ratio);
}

DataTable SphereResults(const SphereExperiment& sphere, double cursorTime, double cursorV)
{
    return { { QStringLiteral("I0 (nA)"), QStringLiteral("V(inf) (mV)"), QStringLiteral("t (ms)"),
                 QStringLiteral("V(t) (mV)") },
        { { ExactNumber(sphere.current), DerivedNumber(sphere.vSteady),
            TimeNumber(cursorTime, kSphereTimeBase), SampleNumber(cursorV) } } };
}

DataTable FibreResults(const FibreExperiment& fibre, const TimeBase& base, double cursorTime, double cursorV)
{
    return { { QStringLiteral("I0 (nA)"), QStringLiteral("distance (mm)"), QStringLiteral("V(x,inf) (mV)"),
                 QStringLiteral("t (ms)"), QStringLiteral("V(x,t) (mV)") },
        { { ExactNumber(fibre.current), DerivedNumber(RecordingDistance(fibre)),
            DerivedNumber(fibre.vSteadyAtX), TimeNumber(cursorTime, base), SampleNumber(cursorV) } } };
}

DataTable PlotPoints(const FibrePlotData& plot)
{
    DataTable table { { QStringLiteral("n"), QStringLiteral("x (mm)"), QStringLiteral("V (mV)"),
                          QStringLiteral("V fit (mV)"), QStringLiteral("source") },
        {} };
    // The fit column depends on the fitted flag, not on trials being there: with the flag off,
    // best stays null and the cells are empty.
    const CCurveFitTrial* best = plot.fitted ? FindBestTrial(plot) : nullptr;
    const int n = EnteredPoints(plot);
    for (int k = 0; k < n; ++k) {
        const PlotPoint& p = plot.points[k];
        table.rows.append({ QString::number(k + 1), ExactNumber(p.x), ExactNumber(p.v),
            DerivedNumber(best ? TrialValue(plot, *best, p.x) : kNaN), PointSourceText(plot.sources[k]) });
    }
    return table;
}

DataTable PlotTrials(const FibrePlotData& plot)
{
    DataTable table { { QStringLiteral("trial"), QStringLiteral("slope (log10 units/mm)"),
                          QStringLiteral("lambda (mm)"), QStringLiteral("mean square (mV^2)"),
                          QStringLiteral("standard error (mV)"), QStringLiteral("best") },
        {} };
    const CCurveFitTrial* best = FindBestTrial(plot);
    for (size_t j = 0; j < plot.trials.size(); ++j) {
        const CCurveFitTrial& trial = *plot.trials[j];
        // The best mark compares addresses, so a second trial with the same numbers does not get a
        // 1 as well.
        table.rows.append({ QString::number(j + 1), ExactNumber(trial.slope), DerivedNumber(trial.lambda),
            DerivedNumber(trial.meanSquare), DerivedNumber(trial.standardError),
            QString::number(&trial == best ? 1 : 0) });
    }
    return table;
}

bool HasSamples(const SphereExperiment& sphere)
{
    // Asks for at least one complete sample, by the same count that Samples uses, so a true answer
    // means the table has rows.
    return sphere.measured && SampleRows(sphere.i, sphere.v) > 0;
}

bool HasSamples(const FibreExperiment& fibre)
{
    return fibre.measured && SampleRows(fibre.i, fibre.v) > 0;
}

bool HasAnalysis(const FibrePlotData& plot)
{
    // Trials alone are enough, even when no point is entered.
    return EnteredPoints(plot) > 0 || !plot.trials.empty();
}
