/*
 * Checks how experiments and curve fits become tables and how those become CSV or tab-separated
 * text. Most tests fill a record through the model functions, build a DataTable from it, and
 * compare its cells with the record. The sample tests go further: they format the table, split it
 * again with Cells, read it with CellNumber and also compare it with formulas written out here.
 * Cells carry limited precision, so samples are compared as floats and derived values to 7 digits,
 * while times and currents must match exactly.
 */
#include "record/DataExport.h"
#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/PointSources.h"
#include "support/CaseNames.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// Lines of text split into cells at sep (the numeric tables need no quoting).
QList<QStringList> Cells(const QString& text, QChar sep)
{
    // Splitting ignores quotes, so this suits only tables without quoted cells. The text ends with
    // a line end, which leaves one extra row holding a single empty cell.
    QList<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n')))
        rows.append(line.split(sep));
    return rows;
}

// Three entered points, V(0) taken from the first (at x = 0), as before a trial.
void SetThreePoints(FibrePlotData& plot, const PlotPoint (&points)[3])
{
    // The parameter is a reference to an array of exactly three, so a list of another length
    // doesn't compile. The first point has to be the one at x = 0.
    std::copy(std::begin(points), std::end(points), plot.points);
    plot.pointCount = 3;
    plot.vAtZero = points[0].v;
}

// The exact cable response, written out independently of the program's approximation.
double Cable(const FibreParams& p, double current, double x, double t)
{
    // At t = 0 the formula would divide by s = 0, and before it the square root would be NaN.
    if (t <= 0)
        return 0;
    // The result is the steady voltage at the electrode in mV: nA times ohm is 1e-6 mV, and half
    // of that remains because the current flows off to both sides.
    const double vInjection = current * 5e-7 * std::sqrt(p.rm * p.ri);
    const double X = x / p.lambda;
    const double s = std::sqrt(t / p.tau);
    // For large t the first erfc tends to 2 and the second term to 0, leaving vInjection *
    // exp(-X). At X = 0 the formula becomes vInjection * erf(s), which is 0.843 of the steady
    // value at t = tau. X must not be negative, so callers pass the absolute distance.
    const double v = vInjection / 2
        * (std::exp(-X) * std::erfc(X / (2 * s) - s) - std::exp(X) * std::erfc(X / (2 * s) + s));
    // The cap keeps rounding from lifting the voltage above its steady value. It supposes a
    // current of 0 or more; for a negative one the minimum would be the steady value at all times.
    return std::min(v, vInjection * std::exp(-X));
}

// Changes Qt's default locale for the length of a scope. The destructor puts the old one back even
// when an ASSERT leaves the test early, so later tests don't inherit it.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(QLocale locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale is the default at that moment. Members are initialised before
    // the constructor body runs, so this holds the old locale and not the new one.
    QLocale m_previous;
};

} // namespace

TEST(DataExport, NumbersReadBackExactlyWithADecimalPoint)
{
    // German writes a decimal comma, so any number formatted through the default locale would fail
    // here.
    const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (double value : { 0.0, 0.1, 1.0 / 3.0, -2.5, 58.46508102, 1e-300, 6.02e23, 9.99, -0.0 }) {
        const QString text = ExactNumber(value);
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
        EXPECT_EQ(std::strtod(text.toLatin1().constData(), nullptr), value) << text.toStdString();
    }
    EXPECT_EQ(ExactNumber(0.01), QStringLiteral("0.01"));
    // Values that are not finite become empty cells, not words such as nan or inf that a
    // spreadsheet would take for text.
    EXPECT_EQ(ExactNumber(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(ExactNumber(std::numeric_limits<double>::infinity()), QString());
}

namespace {

struct NumberFormCase {
    const char* name;
    QString (*format)(double);
    double value;
    const char* text;
};

// Fits TimeNumber, which also needs the time base, to the one-argument signature of the table's
// function pointer.
QString MuscleTime(double t)
{
    return TimeNumber(t, kMuscleTimeBase);
}

// The cases are values whose plain double text would show noise. Muscle sample k is at (k - 1000)
// / 100 ms, so 1001 gives 0.01 and 10999 gives 99.99. The float nearest 2.61 must show as 2.61, a
// time of -1e-17 as 0 without a sign, and 1e300, which no float holds, must still appear instead
// of becoming infinite.
const NumberFormCase kNumberForms[] = {
    { "a sample time", MuscleTime, SampleTime(kMuscleTimeBase, 1001), "0.01" },
    { "the first sample time", MuscleTime, SampleTime(kMuscleTimeBase, 0), "-10" },
    { "the step", MuscleTime, SampleTime(kMuscleTimeBase, 1000), "0" },
    { "the last sample time", MuscleTime, SampleTime(kMuscleTimeBase, 10999), "99.99" },
    { "a cursor time held as a float", MuscleTime, static_cast<float>(2.61), "2.61" },
    { "a time just below zero", MuscleTime, -1e-17, "0" },
    { "a sample held as a float", SampleNumber, static_cast<float>(2.61), "2.61" },
    { "a computed sample", SampleNumber, 58.46508102116, "58.46508" },
    { "a small sample", SampleNumber, 1e-5, "1e-05" },
    { "a zero sample", SampleNumber, 0, "0" },
    { "a sample beyond a float", SampleNumber, 1e300, "1e+300" },
    { "a derived value", DerivedNumber, 2000.0000000000002, "2000" },
    { "a derived lambda", DerivedNumber, 1.9176646 + 1e-15, "1.917665" },
    { "a large derived value", DerivedNumber, 3100000.0000001, "3100000" },
    { "a derived value not finite", DerivedNumber, std::numeric_limits<double>::quiet_NaN(), "" },
    { "a sample not finite", SampleNumber, std::numeric_limits<double>::infinity(), "" },
};

} // namespace

class NumberFormTest : public testing::TestWithParam<NumberFormCase> { };

TEST_P(NumberFormTest, WritesNoDigitsBeyondThePrecisionCarried)
{
    const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetParam().format(GetParam().value), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Forms, NumberFormTest, testing::ValuesIn(kNumberForms), NameOfCase());

// Each form reads back as the value to the precision it carries: every time of a trace as its
// multiple of the sample interval, every sample as the same float, every derived value to 7
// digits (and writing what was read gives the same text).
TEST(DataExport, NumbersReadBackToThePrecisionTheyCarry)
{
    const int n = SampleCount(kMuscleTimeBase);
    for (int k = 0; k < n; ++k) {
        // Exact equality is possible because the text and the division both give the double
        // nearest to the same two-decimal number.
        const double t = CellNumber(TimeNumber(SampleTime(kMuscleTimeBase, k), kMuscleTimeBase));
        ASSERT_EQ(t, (k - 1000) / 100.0) << k;
    }
    FibreExperiment e;
    FillMuscleParams(3, e.params);
    ComputeFibreResponse(e, 120, 0.3, kMuscleTimeBase);
    for (double v : e.v) {
        const QString text = SampleNumber(v);
        ASSERT_EQ(static_cast<float>(CellNumber(text)), static_cast<float>(v)) << text.toStdString();
        // Nine significant digits are enough to identify any float, so a sample's text must never
        // be longer than that form.
        ASSERT_LE(text.size(), QString::number(static_cast<float>(v), 'g', 9).size());
    }
    for (double value : { 1.0 / 3.0, 2.0 / 3.0 * 1e-9, 1.917664657, 6.303166e12, -4.5e-3 }) {
        const QString text = DerivedNumber(value);
        // Rounding to 7 significant digits is off by at most half a unit of the last one, a
        // relative error of up to 5e-7 when the leading digits are near 1.000000.
        EXPECT_NEAR(CellNumber(text) / value, 1.0, 5e-7) << text.toStdString();
        EXPECT_EQ(DerivedNumber(CellNumber(text)), text);
    }
}

TEST(DataExport, SphereSamplesAreTheRecordsAndTheModels)
{
    SphereExperiment e;
    FillSphereParams(2, e.params);
    ComputeSphereResponse(e, 20);
    ASSERT_TRUE(HasSamples(e));

    // Row 0 is the header, so sample k is in row k + 1.
    const QList<QStringList> rows
        = Cells(FormatTables({ SphereSamples(e) }, TableFormat::Csv), QLatin1Char(','));
    ASSERT_EQ(rows.size(), 1100 + 2); // header, samples, the empty piece after the last line end
    EXPECT_EQ(rows[0], (QStringList { "t (ms)", "I (nA)", "V (mV)" }));
    EXPECT_EQ(rows.last(), QStringList { QString() });
    // Membrane resistance over the surface 4 * pi * r^2 gives about 2.49e6 ohm, so 20 nA settles
    // at about 49.7 mV.
    const double ro = 2000.0 / (4 * M_PI * 0.008 * 0.008); // ohm, set 2
    for (int k = 0; k < 1100; ++k) {
        const QStringList& row = rows[k + 1];
        ASSERT_EQ(row.size(), 3) << k;
        const double t = CellNumber(row[0]);
        // The first 100 samples lie before the current step: k = 0 is at -1 ms and k = 100 at 0.
        EXPECT_EQ(t, (k - 100) / 100.0);
        EXPECT_EQ(CellNumber(row[1]), e.i[k]);
        EXPECT_EQ(static_cast<float>(CellNumber(row[2])), static_cast<float>(e.v[k]));
        // A tolerance of 0 asks for equality. The sample at t = 0 already has the full current.
        EXPECT_NEAR(CellNumber(row[1]), t >= 0 ? 20 : 0, 0);
        const double v = t < 0 ? 0 : 20 * ro * 1e-6 * (1 - std::exp(-t / 2.0));
        // The voltage went through a float's worth of digits, so the tolerance is relative; the
        // added 1e-12 covers samples where the expected value is 0.
        ASSERT_NEAR(CellNumber(row[2]), v, 1e-6 * std::abs(v) + 1e-12) << k;
    }
}

TEST(DataExport, FibreSamplesCarryTheElectrodeDistance)
{
    struct Case {
        bool (*fill)(int, FibreParams&);
        int set;
        TimeBase base;
        double current, x;
        int samples;
    };
    // The cases cover both time bases, a negative position and one within 0.1 mm of the electrode.
    for (const Case& c : { Case { FillNerveParams, 1, kNerveTimeBase, 250, 1.0, 1100 },
             Case { FillNerveParams, 4, kNerveTimeBase, 100, -1.5, 1100 },
             Case { FillNerveParams, 3, kNerveTimeBase, 80, 0.05, 1100 },
             Case { FillMuscleParams, 5, kMuscleTimeBase, 300, 0.75, 11000 } }) {
        SCOPED_TRACE(c.x);
        FibreExperiment e;
        c.fill(c.set, e.params);
        ComputeFibreResponse(e, c.current, c.x, c.base);
        // The function gets only the experiment and not the position, so the distance has to come
        // out of the record. The side is lost: -1.5 gives 1.5.
        EXPECT_NEAR(RecordingDistance(e), std::abs(c.x), 1e-12);

        const QList<QStringList> rows
            = Cells(FormatTables({ FibreSamples(e, c.base) }, TableFormat::Csv), ',');
        ASSERT_EQ(rows.size(), c.samples + 2);
        EXPECT_EQ(rows[0], (QStringList { "t (ms)", "I (nA)", "V (mV)", "distance (mm)" }));
        const double vInjection = c.current * 5e-7 * std::sqrt(e.params.rm * e.params.ri);
        for (int k = 0; k < c.samples; ++k) {
            const QStringList& row = rows[k + 1];
            ASSERT_EQ(row.size(), 4);
            EXPECT_EQ(CellNumber(row[1]), e.i[k]);
            ASSERT_EQ(static_cast<float>(CellNumber(row[2])), static_cast<float>(e.v[k])) << k;
            // The text must be the short form, such as 0.75, without the rounding noise of the
            // recovered distance.
            EXPECT_EQ(row[3], QString::number(std::abs(c.x)));
            // The near-electrode formula is covered by the model's own tests.
            if (std::abs(c.x) > 0.1) {
                // The bound scales with the voltage at the electrode and not with the sample,
                // since far or early samples are close to 0 and a relative bound would ask too
                // much of the approximation.
                ASSERT_NEAR(
                    e.v[k], Cable(e.params, c.current, std::abs(c.x), CellNumber(row[0])), 2e-7 * vInjection)
                    << k;
            }
        }
    }
}

TEST(DataExport, AnEmptyRecordGivesHeadersOnly)
{
    SphereExperiment sphere;
    FibreExperiment fibre;
    FibrePlotData plot;
    EXPECT_FALSE(HasSamples(sphere));
    EXPECT_FALSE(HasSamples(fibre));
    EXPECT_FALSE(HasAnalysis(plot));
    EXPECT_TRUE(SphereSamples(sphere).rows.isEmpty());
    EXPECT_TRUE(FibreSamples(fibre, kNerveTimeBase).rows.isEmpty());
    EXPECT_TRUE(std::isnan(RecordingDistance(fibre)));
    // Tables without rows still print their headers, and one blank line separates two tables.
    EXPECT_EQ(FormatTables({ PlotPoints(plot), PlotTrials(plot) }, TableFormat::Tsv),
        QStringLiteral(
            "n\tx (mm)\tV (mV)\tV fit (mV)\tsource\n\n"
            "trial\tslope (log10 units/mm)\tlambda (mm)\tmean square (mV^2)\tstandard error (mV)\tbest\n"));
    // A results table before any injection: zeros, and no distance yet.
    EXPECT_EQ(
        FibreResults(fibre, kNerveTimeBase, 0, 0).rows, (QList<QStringList> { { "0", "", "0", "0", "0" } }));

    // Measured, but the arrays of a damaged record differ in length: only the common samples.
    sphere.measured = 1;
    sphere.v = { 1, 2, 3 };
    sphere.i = { 4, 5 };
    EXPECT_EQ(SphereSamples(sphere).rows.size(), 2);
}

TEST(DataExport, ResultsTablesShowTheRecordedValues)
{
    SphereExperiment sphere;
    FillSphereParams(3, sphere.params);
    ComputeSphereResponse(sphere, 25);
    // The cursor's reading as the scope pane gives it: a time held as a float, a recorded sample.
    const DataTable table = SphereResults(sphere, static_cast<float>(1.25 + 0.01), sphere.v[226]);
    EXPECT_EQ(table.header, (QStringList { "I0 (nA)", "V(inf) (mV)", "t (ms)", "V(t) (mV)" }));
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows[0][0], QStringLiteral("25"));
    EXPECT_EQ(table.rows[0][1], QString::number(sphere.vSteady, 'g', 7));
    // Sample 226 is at (226 - 100) / 100 = 1.26 ms, the same time as the cursor's float, whose own
    // error must not reach the cell.
    EXPECT_EQ(table.rows[0][2], QStringLiteral("1.26"));
    EXPECT_EQ(static_cast<float>(CellNumber(table.rows[0][3])), static_cast<float>(sphere.v[226]));

    FibreExperiment nerve;
    FillNerveParams(2, nerve.params);
    ComputeFibreResponse(nerve, 150, 2.0, kNerveTimeBase);
    const DataTable fibre = FibreResults(nerve, kNerveTimeBase, 3, 4);
    EXPECT_EQ(fibre.header.size(), 5);
    EXPECT_EQ(fibre.rows[0][1], QStringLiteral("2"));
    EXPECT_EQ(fibre.rows[0][2], QString::number(nerve.vSteadyAtX, 'g', 7));
}

TEST(DataExport, PointsAndTrials)
{
    FibrePlotData plot;
    const PlotPoint points[] = { { 0, 50, 0 }, { 1, 25, 0 }, { 2, 12.5, 0 } };
    SetThreePoints(plot, points);
    ASSERT_TRUE(HasAnalysis(plot));
    // Not fitted yet: no fitted values.
    EXPECT_EQ(PlotPoints(plot).rows[1], (QStringList { "2", "1", "25", "", "typed" }));

    AddTrial(plot, -0.5, kNerveCurveEnd);
    AddTrial(plot, -0.30103, kNerveCurveEnd);
    AddTrial(plot, -0.30103, kNerveCurveEnd); // as good as the second: the second stays the best
    const DataTable pointsTable = PlotPoints(plot);
    ASSERT_EQ(pointsTable.rows.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(CellNumber(pointsTable.rows[k][1]), plot.points[k].x);
        EXPECT_EQ(CellNumber(pointsTable.rows[k][2]), plot.points[k].v);
        // The vFit values are the latest trial's while the column shows the best trial's. They
        // agree here only because the second and third trials have the same slope.
        EXPECT_EQ(pointsTable.rows[k][3], QString::number(plot.points[k].vFit, 'g', 7));
        EXPECT_NEAR(CellNumber(pointsTable.rows[k][3]), 50 * std::pow(10, -0.30103 * k), 1e-4);
    }
    const DataTable trials = PlotTrials(plot);
    ASSERT_EQ(trials.rows.size(), 3);
    for (int j = 0; j < 3; ++j) {
        const CCurveFitTrial& trial = *plot.trials[j];
        EXPECT_EQ(trials.rows[j][0], QString::number(j + 1));
        EXPECT_EQ(CellNumber(trials.rows[j][1]), trial.slope);
        EXPECT_EQ(trials.rows[j][2], QString::number(trial.lambda, 'g', 7));
        EXPECT_EQ(trials.rows[j][3], QString::number(trial.meanSquare, 'g', 7));
        EXPECT_EQ(trials.rows[j][4], QString::number(trial.standardError, 'g', 7));
        EXPECT_EQ(trials.rows[j][5], j == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // log10(e) / 0.5 = 0.868589 to the digits shown.
    EXPECT_EQ(trials.rows[0][2], QStringLiteral("0.868589"));
}

// The fitted column is the report's calculated one: the best trial's, not the latest trial's that
// the plot's red curve shows.
TEST(DataExport, FittedValuesAreTheBestTrials)
{
    FibrePlotData plot;
    const PlotPoint points[] = { { 0, 50, 0 }, { 0.5714, 32.2, 0 }, { 2, 5.8, 0 } };
    SetThreePoints(plot, points);
    // At x = 0.5714 the two slopes give about 27.7 and 25.9 against 32.2, and at x = 2 about 6.3
    // and 5.0 against 5.8. The mean squares are about 7 and 13, so the first trial is the best.
    // SelectBestTrial is not called, so the export can't depend on that step.
    AddTrial(plot, -0.45, kNerveCurveEnd);
    AddTrial(plot, -0.5, kNerveCurveEnd); // the latest, a worse fit
    ASSERT_EQ(FindBestTrial(plot), plot.trials[0].get());
    const DataTable table = PlotPoints(plot);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(table.rows[k][3], DerivedNumber(ModelValue(points[k].x, 50, LambdaFromSlope(-0.45)))) << k;
    EXPECT_NE(table.rows[1][3], DerivedNumber(plot.points[1].vFit)); // not the latest trial's value
    EXPECT_EQ(PlotTrials(plot).rows[0][5], QStringLiteral("1"));
}

// The source column: typed points and readings taken from the experiment screen, with their current;
// a CSV file quotes the text, whose comma would otherwise split it.
TEST(DataExport, PointsCarryTheirSource)
{
    FibrePlotData plot;
    const PlotPoint points[] = { { 0, 50, 0 }, { 0.6, 41.27, 0 }, { 2, 12.5, 0 } };
    SetThreePoints(plot, points);
    // Entry 0 is left alone and must read as typed. The current gets one decimal, so 49.96 is
    // shown as 50.0.
    plot.sources[1] = MeasuredSource(20);
    plot.sources[2] = MeasuredSource(49.96);
    const DataTable table = PlotPoints(plot);
    ASSERT_EQ(table.header.last(), QStringLiteral("source"));
    QStringList sources;
    for (const QStringList& row : table.rows)
        sources.append(row.last());
    EXPECT_EQ(sources, (QStringList { "typed", "measured, 20.0 nA", "measured, 50.0 nA" }));
    EXPECT_EQ(FormatTables({ table }, TableFormat::Csv).split(QLatin1Char('\n'))[2],
        QStringLiteral("2,0.6,41.27,,\"measured, 20.0 nA\""));
}

// A comma, a quote or a line break in a cell puts it in quotes, and inner quotes are doubled. The
// break itself is kept, so one row can span two lines of the file, and a reader that splits at
// line ends would cut it.
TEST(DataExport, CsvQuotesWhatNeedsIt)
{
    const DataTable table { { "a,b", "say \"hi\"", "plain" }, { { "1", "line\nbreak", "x" } } };
    EXPECT_EQ(FormatTables({ table }, TableFormat::Csv),
        QStringLiteral("\"a,b\",\"say \"\"hi\"\"\",plain\n1,\"line\nbreak\",x\n"));
    EXPECT_EQ(FormatTables({ table, table }, TableFormat::Tsv).count(QLatin1String("\n\n")), 1);
}
