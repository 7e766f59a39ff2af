// Readings taken from a fibre's experiment screen to its graph: the point as the screen shows it,
// the points kept in order with their sources, and what is said of the sources.
#include "analysis/model/FibreReadings.h"
#include "analysis/model/CurveFit.h"
#include "platform/core/NumberText.h"
#include "record/PointSources.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr double kTyped = 0; // a point's current in the tables below: typed, not measured

// Points at x = 0, 1, 2, ... with the given currents (kTyped for a typed point).
void SetPoints(FibrePlotData& plot, const std::vector<double>& currents)
{
    plot.pointCount = 0;
    for (double current : currents) {
        const int k = plot.pointCount++;
        plot.points[k] = { static_cast<double>(k), 50.0 / (k + 1), 0 };
        plot.sources[k] = current == kTyped ? PointSource {} : MeasuredSource(current);
    }
}

double Typed(const char* text)
{
    double value = 0;
    EXPECT_TRUE(ParseTypedNumber(QString::fromLatin1(text), value)) << text;
    return value;
}

} // namespace

TEST(PointSourceText, TypedOrMeasuredWithItsCurrent)
{
    EXPECT_EQ(PointSourceText({}), QStringLiteral("typed"));
    EXPECT_EQ(PointSourceText(MeasuredSource(20)), QStringLiteral("measured, 20.0 nA"));
    EXPECT_EQ(PointSourceText(MeasuredSource(49.96)), QStringLiteral("measured, 50.0 nA"));
    EXPECT_EQ(PointSourceText(MeasuredSource(12.34)), QStringLiteral("measured, 12.3 nA"));
}

namespace {

struct SourcesCase {
    const char* name;
    std::vector<double> currents; // of the points, kTyped for a typed one
    int count; // entered points (the rest lie beyond the count)
    int measured;
    int typed;
    const char* note;
};

void PrintTo(const SourcesCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kNoNote = "";

const SourcesCase kSourcesCases[] = {
    { "all typed", { kTyped, kTyped, kTyped }, 3, 0, 3, kNoNote },
    { "one current", { 20, kTyped, 20, 20 }, 4, 3, 1, kNoNote },
    { "two currents", { 50, 20, kTyped, 20 }, 4, 3, 1,
        "Points measured at 20.0 and 50.0 nA: V is proportional to the current, so use one current for "
        "every point" },
    { "three currents", { 30, 50, 20 }, 3, 3, 0,
        "Points measured at 20.0, 30.0 and 50.0 nA: V is proportional to the current, so use one current "
        "for every point" },
    { "currents that read the same", { 20, 20.04, 19.96 }, 3, 3, 0, kNoNote },
    { "another current beyond the count", { 20, 20, 50 }, 2, 2, 0, kNoNote },
    { "no points", { 20, 50 }, 0, 0, 0, kNoNote },
};

class PointSourceSummary : public testing::TestWithParam<SourcesCase> { };

} // namespace

TEST_P(PointSourceSummary, CountsAndTheMixedCurrentNote)
{
    const SourcesCase& c = GetParam();
    FibrePlotData plot;
    SetPoints(plot, c.currents);
    plot.pointCount = c.count;
    const PointSourceCounts counts = CountPointSources(plot);
    EXPECT_EQ(counts.measured, c.measured);
    EXPECT_EQ(counts.typed, c.typed);
    EXPECT_EQ(counts.mixedCurrents, *c.note != '\0');
    EXPECT_EQ(MixedCurrentNote(plot), QString::fromUtf8(c.note));
}

INSTANTIATE_TEST_SUITE_P(Sources, PointSourceSummary, testing::ValuesIn(kSourcesCases), NameOfCase());

namespace {

struct DisplayCase {
    const char* name;
    double distance; // mm, as the pane gives it
    double vSteady; // mV, as the injection computed it
    const char* distanceShown; // the screen's texts, as a student would type them
    const char* vShown;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

const DisplayCase kDisplayCases[] = {
    { "right of the current electrode", 0.6049, 41.2749, "0.60", "41.27" },
    { "left of it", -1.2549, 20.1051, "-1.25", "20.11" },
    { "rounded up to the next unit", 0.999, 99.996, "1.00", "100.00" },
    { "just left of the current electrode", -0.004, 74.3099, "0", "74.31" },
    { "at the current electrode", 0, 74.3149, "0", "74.31" },
};

class DisplayedReadingTest : public testing::TestWithParam<DisplayCase> { };

} // namespace

// The point equals the one a student types from the screen's two-decimal texts, exactly.
TEST_P(DisplayedReadingTest, IsWhatAStudentWouldType)
{
    const DisplayCase& c = GetParam();
    const PlotPoint point = DisplayedReading(c.distance, c.vSteady);
    EXPECT_EQ(point.x, Typed(c.distanceShown));
    EXPECT_EQ(point.v, Typed(c.vShown));
    EXPECT_EQ(point.vFit, 0);
    // A reading shown as 0.00 (or -0.00) is the zero point the curve fitting needs, and is
    // written as 0, not -0.
    if (point.x == 0) {
        EXPECT_FALSE(std::signbit(point.x));
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, DisplayedReadingTest, testing::ValuesIn(kDisplayCases), NameOfCase());

TEST(SortPlotPoints, SourcesMoveWithTheirPoints)
{
    FibrePlotData plot;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double xs[] = { 2, kNaN, -0.5, 1, 1, 0 };
    for (int k = 0; k < 6; ++k) {
        plot.points[k] = { xs[k], 10.0 + k, 0 };
        plot.sources[k] = MeasuredSource(20.0 + k);
    }
    plot.pointCount = 6;
    SortPlotPoints(plot);
    // By x (equal ones in their order, the one that is not a number last), each with its source.
    const int expectedOrder[] = { 2, 5, 3, 4, 0, 1 };
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(plot.points[k].v, 10.0 + expectedOrder[k]) << k;
        EXPECT_EQ(plot.sources[k].current, 20.0 + expectedOrder[k]) << k;
    }
}

TEST(AddingReadings, APointGoesInOrderOfXWithItsSource)
{
    FibrePlotData plot;
    SetPoints(plot, { kTyped, kTyped, kTyped }); // x = 0, 1, 2
    ASSERT_TRUE(AddPlotPoint(plot, { 0.6, 41.27, 0 }, MeasuredSource(20), kNerveCurveEnd));
    ASSERT_TRUE(AddPlotPoint(plot, { -0.5, 45.5, 0 }, MeasuredSource(50), kNerveCurveEnd));
    ASSERT_EQ(plot.pointCount, 5);
    const double xs[] = { -0.5, 0, 0.6, 1, 2 };
    const double currents[] = { 50, kTyped, 20, kTyped, kTyped };
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(plot.points[k].x, xs[k]) << k;
        EXPECT_EQ(plot.sources[k].measured, currents[k] != kTyped) << k;
        EXPECT_EQ(plot.sources[k].current, currents[k]) << k;
    }
    EXPECT_EQ(FindPointAtX(plot, 0.6), 2);
    EXPECT_EQ(FindPointAtX(plot, 0.61), -1);
}

TEST(AddingReadings, AFullTableTakesNoMore)
{
    FibrePlotData plot;
    for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
        plot.points[k] = { 0.01 * k, 10, 0 };
    plot.pointCount = FibrePlotData::kMaxPoints;
    EXPECT_FALSE(AddPlotPoint(plot, { 3.5, 2, 0 }, MeasuredSource(20), kNerveCurveEnd));
    EXPECT_EQ(plot.pointCount, FibrePlotData::kMaxPoints);
    EXPECT_EQ(FindPointAtX(plot, 3.5), -1);
    EXPECT_EQ(CountPointSources(plot).measured, 0);
}

TEST(AddingReadings, ReplacingAPointTakesTheNewValueAndSource)
{
    FibrePlotData plot;
    SetPoints(plot, { kTyped, 20, kTyped });
    ReplacePlotPoint(plot, 1, { 1, 30.5, 0 }, MeasuredSource(50), kNerveCurveEnd);
    EXPECT_EQ(plot.pointCount, 3);
    EXPECT_EQ(plot.points[1].v, 30.5);
    EXPECT_EQ(plot.sources[1].current, 50);
    // A replaced point that moves along x goes to its place.
    ReplacePlotPoint(plot, 0, { 5, 1, 0 }, MeasuredSource(20), kNerveCurveEnd);
    EXPECT_EQ(plot.points[2].x, 5);
    EXPECT_EQ(plot.sources[2].current, 20);
    EXPECT_EQ(plot.points[0].x, 1);
}

// The trials made so far describe the points with the new one, as after editing the points.
TEST(AddingReadings, TrialsAreWorkedOutAgainForTheNewPoint)
{
    FibrePlotData plot;
    SetPoints(plot, { kTyped, kTyped, kTyped });
    plot.vAtZero = FindZeroPoint(plot)->v;
    AddTrial(plot, -0.3, kNerveCurveEnd);
    const double before = plot.trials[0]->meanSquare;
    ASSERT_TRUE(AddPlotPoint(plot, { 0.6, 10, 0 }, MeasuredSource(20), kNerveCurveEnd));
    EXPECT_TRUE(TrialsMatchPoints(plot));
    EXPECT_NE(plot.trials[0]->meanSquare, before);
    // Replacing V at x = 0 changes V(0) itself.
    ReplacePlotPoint(plot, FindPointAtX(plot, 0), { 0, 60, 0 }, MeasuredSource(20), kNerveCurveEnd);
    EXPECT_EQ(plot.vAtZero, 60);
    EXPECT_TRUE(TrialsMatchPoints(plot));
}
