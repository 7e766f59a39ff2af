/*
 * Checks the fitting of exponential decays to plotted voltages, from the slope typed for a trial
 * to the choice of the best one. AddTrial takes a FibrePlotData with its points and V(0) already
 * set, appends a trial with its lambda and errors, and rewrites the fitted values and the drawn
 * curve, so those two describe the latest trial. SelectBestTrial is a separate step that has to
 * follow the last AddTrial. The later fixtures build on this state: they edit the points under
 * existing trials and check that RefitTrials and TrialsMatchPoints notice.
 */
#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "record/VellamonDoc.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

// Plot data with the given (x, v) points, V(0) taken from the point at x = 0.
class CurveFitTest : public testing::Test {
protected:
    // Without a point at x = 0 the old vAtZero stays, so a test that needs a certain V(0) must
    // supply such a point or set the field itself. The third number of each point is its vFit.
    void SetPoints(std::initializer_list<PlotPoint> points)
    {
        // Starting from 0 lets a test call this twice, the second list replacing the first.
        plot.pointCount = 0;
        for (const PlotPoint& p : points)
            plot.points[plot.pointCount++] = p;
        // FindZeroPoint looks only at the first pointCount points, so the count has to be complete
        // before this search.
        if (const PlotPoint* zero = FindZeroPoint(plot))
            plot.vAtZero = zero->v;
    }

    // GoogleTest builds a new fixture object for each test, so no trials or points carry over from
    // one test to the next.
    FibrePlotData plot;
};

} // namespace

// The slope is in log10 units per millimetre, so lambda is log10(e) / -slope: 0.43429 / 0.30103 =
// 1.4427 and 0.43429 / 0.5 = 0.8686. A slope of 0 would divide by zero and gives 0 instead, which
// the other functions meet as "no model".
TEST(CurveFitModel, LambdaFromSlope)
{
    EXPECT_NEAR(LambdaFromSlope(-0.30103), 1.4427, 5e-5);
    EXPECT_NEAR(LambdaFromSlope(-0.5), 0.8686, 5e-5);
    EXPECT_EQ(LambdaFromSlope(0), 0.0);
}

TEST(CurveFitModel, ModelValue)
{
    EXPECT_DOUBLE_EQ(ModelValue(0, 50, 2), 50);
    EXPECT_DOUBLE_EQ(ModelValue(2, 50, 2), 50 * std::exp(-1.0));
    // The decay depends on the distance alone, so both sides of x = 0 get the same value.
    EXPECT_EQ(ModelValue(-2, 50, 2), ModelValue(2, 50, 2));
    EXPECT_TRUE(std::isnan(ModelValue(0, 50, 0)));
    // A plain exp(-1 / 0) would give 0 here, which looks like a real voltage; the result has to be
    // NaN so that a missing model shows.
    EXPECT_TRUE(std::isnan(ModelValue(1, 50, 0)));
}

// The slope -0.30103 is -log10(2), so each millimetre halves the voltage: 50, 25, 12.5. It is
// rounded to five decimals, hence the small tolerances instead of exact equality.
TEST_F(CurveFitTest, HalvingPerMillimetreFitsExactly)
{
    SetPoints({ { 0, 50, 0 }, { 1, 25, 0 }, { 2, 12.5, 0 } });
    const CCurveFitTrial& trial = AddTrial(plot, -0.30103, kNerveCurveEnd);

    ASSERT_EQ(plot.trials.size(), 1u);
    // The returned reference is the object the list owns through a unique_ptr, so it stays valid
    // when later trials make the list grow.
    EXPECT_EQ(plot.trials[0].get(), &trial);
    EXPECT_EQ(trial.slope, -0.30103);
    EXPECT_NEAR(trial.lambda, 1.4427, 5e-5);
    EXPECT_EQ(plot.fitted, 1);
    EXPECT_DOUBLE_EQ(plot.points[0].vFit, 50);
    EXPECT_NEAR(plot.points[1].vFit, 25.000, 5e-4);
    EXPECT_NEAR(plot.points[2].vFit, 12.500, 5e-4);
    EXPECT_LT(trial.meanSquare, 1e-6);
    EXPECT_LT(trial.standardError, 1e-3);
    EXPECT_NEAR(trial.standardError * trial.standardError, trial.meanSquare, 1e-15);
}

// Points lie 0.01 apart with both ends included, so a curve from 0 to 4.0 has 401. The muscle
// curve stops at index 199, x = 1.99: whether the end point itself is drawn hangs on the rounding
// of the summed steps, so replacing the sum by a multiplication could change these counts.
TEST_F(CurveFitTest, CurveLengthFollowsTheAccumulatedSteps)
{
    SetPoints({ { 0, 40, 0 }, { 1, 20, 0 } });
    AddTrial(plot, -0.5, kNerveCurveEnd);
    ASSERT_EQ(plot.curveCount, 401);
    EXPECT_EQ(plot.curve[0].x, 0.0);
    EXPECT_EQ(plot.curve[0].v, 40.0);
    EXPECT_NEAR(plot.curve[400].x, 4.0, 1e-9);
    EXPECT_NEAR(plot.curve[400].v, ModelValue(4.0, 40, LambdaFromSlope(-0.5)), 1e-9);

    AddTrial(plot, -0.5, kMuscleCurveEnd);
    ASSERT_EQ(plot.curveCount, 200);
    EXPECT_NEAR(plot.curve[199].x, 1.99, 1e-9);
}

// An end of 100 at steps of 0.01 would ask for about 10000 points; the curve is cut at the array
// size instead of writing past it.
TEST_F(CurveFitTest, CurveStopsAtTheArraySize)
{
    SetPoints({ { 0, 40, 0 } });
    AddTrial(plot, -0.5, 100.0);
    EXPECT_EQ(plot.curveCount, FibrePlotData::kMaxCurve);
}

TEST_F(CurveFitTest, StatisticsDivideByTheNumberOfPoints)
{
    SetPoints({ { 0, 50, 51 }, { 1, 20, 18 }, { 2, 10, 12 } });
    // The points already carry fitted values, yet while fitted is 0 they don't count and the
    // statistics are 0.
    EXPECT_EQ(ComputeStatistics(plot).meanSquare, 0.0); // not fitted yet
    plot.fitted = 1;
    const FitStatistics s = ComputeStatistics(plot);
    // The residuals are 50 - 51 = -1, 20 - 18 = 2 and 10 - 12 = -2.
    EXPECT_DOUBLE_EQ(s.meanSquare, 3.0); // (1 + 4 + 4) / 3
    EXPECT_DOUBLE_EQ(s.standardError, std::sqrt(3.0));
    // No points must give 0, not the NaN of 0 / 0.
    plot.pointCount = 0;
    EXPECT_EQ(ComputeStatistics(plot).standardError, 0.0);
}

// The model starts from vAtZero even where the point at x = 0 says otherwise. With 100 the fitted
// values are 100 and 50 against 50 and 25, so the mean square is (2500 + 625) / 2 = 1562.5.
TEST_F(CurveFitTest, ModelUsesVAtZeroAsGiven)
{
    SetPoints({ { 0, 50, 0 }, { 1, 25, 0 } });
    plot.vAtZero = 100;
    AddTrial(plot, -0.30103, kNerveCurveEnd);
    EXPECT_DOUBLE_EQ(plot.points[0].vFit, 100);
    EXPECT_NEAR(plot.trials[0]->meanSquare, (50.0 * 50 + 25.0 * 25) / 2, 1e-3);
}

// On a tie the earlier trial wins, so of 4.0, 2.5, 2.5 the second is chosen. With no trials the
// pointer is null, which callers have to expect.
TEST_F(CurveFitTest, BestTrialIsTheFirstOfTheLeastMeanSquares)
{
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, nullptr);

    for (double ms : { 4.0, 2.5, 2.5 }) {
        plot.trials.push_back(std::make_unique<CCurveFitTrial>());
        plot.trials.back()->meanSquare = ms;
    }
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, plot.trials[1].get());
}

// Lambda 0 makes the model NaN, and with it the fitted values, the curve and the mean square.
TEST_F(CurveFitTest, ZeroSlopeHasNoModelButBreaksNothing)
{
    SetPoints({ { 0, 50, 0 }, { 1, 25, 0 }, { 2, 12.5, 0 } });
    const CCurveFitTrial& flat = AddTrial(plot, 0, kNerveCurveEnd);
    EXPECT_EQ(flat.lambda, 0.0);
    EXPECT_EQ(plot.curveCount, 401);
    EXPECT_FALSE(std::isfinite(plot.points[0].vFit));
    EXPECT_FALSE(std::isfinite(plot.curve[0].v));
    EXPECT_FALSE(std::isfinite(flat.meanSquare));
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, &flat); // the only trial

    // Comparisons with NaN are false, so a simple search for a smaller mean square would never
    // leave the flat trial that comes first. The selection has to prefer a finite one.
    const CCurveFitTrial& good = AddTrial(plot, -0.30103, kNerveCurveEnd);
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, &good);
    EXPECT_TRUE(std::isfinite(plot.curve[0].v));
}

// No tolerance is allowed: x = 0.01 is not the zero point. Of two points at 0 the first in the
// list counts, here 45 and not 44.
TEST_F(CurveFitTest, ZeroPointMustBeExactlyZero)
{
    SetPoints({ { 0.01, 30, 0 }, { 1, 20, 0 } });
    EXPECT_EQ(FindZeroPoint(plot), nullptr);
    SetPoints({ { 0.01, 30, 0 }, { 0, 45, 0 }, { 0, 44, 0 } });
    ASSERT_NE(FindZeroPoint(plot), nullptr);
    EXPECT_EQ(FindZeroPoint(plot)->v, 45);
    plot.pointCount = 1; // the point at 0 is no longer entered
    EXPECT_EQ(FindZeroPoint(plot), nullptr);
}

// A count beyond the array is treated as a full array and a negative one as no points. The loop
// fills the whole array, so the clamped fit reads only real values.
TEST_F(CurveFitTest, PointCountOutsideTheArrayIsKeptInside)
{
    for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
        plot.points[k] = { k * 0.1, 50.0, 0 };
    plot.vAtZero = 50;
    plot.pointCount = 5000;
    AddTrial(plot, -0.5, kNerveCurveEnd);
    EXPECT_TRUE(std::isfinite(plot.trials.back()->meanSquare));
    plot.pointCount = -3;
    EXPECT_EQ(ComputeStatistics(plot).meanSquare, 0.0);
    EXPECT_EQ(FindZeroPoint(plot), nullptr);
}

TEST(CurveFitClear, ClearsOneFibreOnly)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    for (FibrePlotData* plot : { &doc.m_nervePlot, &doc.m_musclePlot }) {
        plot->points[0] = { 0, 50, 0 };
        plot->points[1] = { 1, 20, 0 };
        plot->pointCount = 2;
        plot->vAtZero = 50;
        AddTrial(*plot, -0.5, kNerveCurveEnd);
        AddTrial(*plot, -0.4, kNerveCurveEnd);
        SelectBestTrial(*plot);
    }

    // Clearing drops the trials, the best trial and the fitted mark, but keeps the entered points,
    // V(0) and the last drawn curve of 401 points. The other fibre's plot is not touched.
    ClearTrials(doc, doc.m_nervePlot);
    EXPECT_TRUE(doc.m_nervePlot.trials.empty());
    EXPECT_EQ(doc.m_nervePlot.bestTrial, nullptr);
    EXPECT_EQ(doc.m_nervePlot.fitted, 0);
    EXPECT_EQ(doc.m_nervePlot.pointCount, 2);
    EXPECT_EQ(doc.m_nervePlot.vAtZero, 50);
    EXPECT_EQ(doc.m_nervePlot.curveCount, 401);
    EXPECT_EQ(doc.m_musclePlot.trials.size(), 2u);
    EXPECT_NE(doc.m_musclePlot.bestTrial, nullptr);
    EXPECT_EQ(doc.m_musclePlot.fitted, 1);

    // Trying again starts a new list.
    const CCurveFitTrial& again = AddTrial(doc.m_nervePlot, -0.3, kNerveCurveEnd);
    SelectBestTrial(doc.m_nervePlot);
    ASSERT_EQ(doc.m_nervePlot.trials.size(), 1u);
    EXPECT_EQ(doc.m_nervePlot.bestTrial, &again);
    EXPECT_EQ(doc.m_nervePlot.fitted, 1);

    ClearTrials(doc, doc.m_musclePlot);
    EXPECT_TRUE(doc.m_musclePlot.trials.empty());
    EXPECT_EQ(doc.m_nervePlot.trials.size(), 1u);
}

namespace {

struct SlopeTextCase {
    const char* name;
    double slope;
    const char* shown;
};

class SlopeTextTest : public testing::TestWithParam<SlopeTextCase> { };

} // namespace

// The text has as few decimals as the value needs, up to four. A value that needs more is rounded
// to exactly four, so -0.30103 keeps its last zero and shows as -0.3010.
TEST_P(SlopeTextTest, ShowsTheDecimalsThatWereTyped)
{
    EXPECT_EQ(SlopeText(GetParam().slope), QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTextTest,
    testing::Values(SlopeTextCase { "two decimals", -0.18, "-0.18" },
        SlopeTextCase { "three decimals", -0.182, "-0.182" }, SlopeTextCase { "one decimal", -0.5, "-0.5" },
        SlopeTextCase { "a whole number", -2, "-2" }, SlopeTextCase { "four decimals", -1.2345, "-1.2345" },
        SlopeTextCase { "more than four decimals, rounded to four", -0.30103, "-0.3010" },
        SlopeTextCase { "not a number", std::nan(""), "" }),
    NameOfCase());

namespace {

// Eight points of a decay from 60 mV, fitted with slopes -0.45 (the best) and then -0.5, as the
// plotting screen makes the trials.
class RefitTest : public CurveFitTest {
protected:
    void SetUp() override
    {
        // Odd points lie 0.5 mV above the decay, so even the slope that made the data has a mean
        // square that isn't 0: four of eight points off by 0.5 give 4 * 0.25 / 8 = 0.125. Point 0
        // is even and stays at exactly 60, equal to vAtZero.
        for (int k = 0; k < 8; ++k)
            plot.points[k] = { 0.2857 * k, 60 * std::pow(10.0, -0.45 * 0.2857 * k) + 0.5 * (k % 2), 0 };
        plot.pointCount = 8;
        plot.vAtZero = 60;
        AddTrial(plot, -0.45, kNerveCurveEnd);
        AddTrial(plot, -0.5, kNerveCurveEnd);
        SelectBestTrial(plot);
    }

    // Point k removed, as the editor's Delete Rows leaves the points.
    void DeletePoint(int k)
    {
        // The ranges overlap, which std::copy allows because the destination starts before the
        // source. Each point moves with its vFit.
        std::copy(plot.points + k + 1, plot.points + plot.pointCount, plot.points + k);
        --plot.pointCount;
    }

    // The same slopes tried afresh on the points plot holds now.
    void TryAfresh(FibrePlotData& fresh) const
    {
        std::copy(plot.points, plot.points + plot.pointCount, fresh.points);
        fresh.pointCount = plot.pointCount;
        // There must be a point at x = 0, as the result is used without a null check, and
        // pointCount must be set first.
        fresh.vAtZero = FindZeroPoint(fresh)->v;
        for (const auto& trial : plot.trials)
            AddTrial(fresh, trial->slope, kNerveCurveEnd);
    }
};

} // namespace

// A refit must equal trials made from scratch on the edited points, so the values are compared
// exactly. It also takes V(0) anew from the point at x = 0, 55 in place of 60.
TEST_F(RefitTest, EditedPointsGiveTheTrialsOfTheNewPoints)
{
    ASSERT_TRUE(TrialsMatchPoints(plot));
    DeletePoint(1);
    plot.points[0].v = 55; // and a new V(0)
    EXPECT_FALSE(TrialsMatchPoints(plot));

    ASSERT_TRUE(RefitTrials(plot, kNerveCurveEnd));
    FibrePlotData fresh;
    TryAfresh(fresh);
    EXPECT_EQ(plot.vAtZero, 55);
    ASSERT_EQ(plot.trials.size(), 2u);
    for (size_t j = 0; j < 2; ++j) {
        EXPECT_EQ(plot.trials[j]->slope, fresh.trials[j]->slope);
        EXPECT_EQ(plot.trials[j]->lambda, fresh.trials[j]->lambda);
        EXPECT_EQ(plot.trials[j]->meanSquare, fresh.trials[j]->meanSquare) << j;
        EXPECT_EQ(plot.trials[j]->standardError, fresh.trials[j]->standardError) << j;
    }
    // Row 2 now holds the calculated value of the point that was third, from the latest trial.
    for (int k = 0; k < plot.pointCount; ++k)
        EXPECT_EQ(plot.points[k].vFit, fresh.points[k].vFit) << k;
    EXPECT_EQ(plot.points[1].vFit, ModelValue(2 * 0.2857, 55, LambdaFromSlope(-0.5)));
    ASSERT_EQ(plot.curveCount, fresh.curveCount);
    EXPECT_EQ(plot.curve[100].v, fresh.curve[100].v);
    EXPECT_EQ(plot.bestTrial, FindBestTrial(plot));
    EXPECT_TRUE(TrialsMatchPoints(plot));
}

// Without a V(0) the refit returns false before changing anything, so the old results stay whole
// but stale, and TrialsMatchPoints keeps saying so.
TEST_F(RefitTest, WithoutAPointAtZeroNothingChanges)
{
    DeletePoint(0);
    const double meanSquare = plot.trials[0]->meanSquare;
    const double vFit = plot.points[0].vFit;
    EXPECT_FALSE(RefitTrials(plot, kNerveCurveEnd));
    EXPECT_EQ(plot.trials[0]->meanSquare, meanSquare);
    EXPECT_EQ(plot.points[0].vFit, vFit);
    EXPECT_EQ(plot.vAtZero, 60);
    EXPECT_FALSE(TrialsMatchPoints(plot));
}

TEST_F(RefitTest, OnlyThePointAtZeroLeftIsNoFit)
{
    // One point fits every slope with a mean square of 0, so no trial could be told the best.
    plot.pointCount = 1;
    const double meanSquare = plot.trials[0]->meanSquare;
    EXPECT_FALSE(RefitTrials(plot, kNerveCurveEnd));
    EXPECT_EQ(plot.trials[0]->meanSquare, meanSquare);
    EXPECT_FALSE(TrialsMatchPoints(plot));
}

namespace {

struct MatchCase {
    const char* name;
    std::function<void(FibrePlotData&)> change;
    bool matches;
};

// RefitTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TrialsMatchTest : public RefitTest, public testing::WithParamInterface<MatchCase> { };

} // namespace

TEST_P(TrialsMatchTest, TellsTrialsThatDescribeThePointsFromStaleOnes)
{
    GetParam().change(plot);
    EXPECT_EQ(TrialsMatchPoints(plot), GetParam().matches);
}

// Each change runs on the plot from SetUp, with two trials and eight points. The slope 0 case
// shows that a NaN mean square has to match a recomputed NaN, although NaN never equals itself.
INSTANTIATE_TEST_SUITE_P(Changes, TrialsMatchTest,
    testing::Values(MatchCase { "as the trials were made", [](FibrePlotData&) {}, true },
        MatchCase { "stored to another machine's last digits",
            [](FibrePlotData& p) {
                // The comparison needs a relative tolerance: changes of 1e-12 must pass, while a
                // voltage off by 1 mV must not.
                p.trials[0]->meanSquare *= 1 + 1e-12;
                p.points[3].vFit *= 1 - 1e-12;
            },
            true },
        MatchCase { "no trials at all",
            [](FibrePlotData& p) {
                p.trials.clear();
                p.points[2].v = 1;
            },
            true },
        MatchCase { "a trial of slope 0, which has no model",
            [](FibrePlotData& p) { AddTrial(p, 0, kNerveCurveEnd); }, true },
        MatchCase { "a point's voltage changed", [](FibrePlotData& p) { p.points[4].v += 1; }, false },
        MatchCase { "a point added",
            [](FibrePlotData& p) {
                p.points[p.pointCount++] = { 3, 2, 0 };
            },
            false },
        MatchCase { "the last point deleted", [](FibrePlotData& p) { --p.pointCount; }, false },
        MatchCase { "the voltage at x = 0 changed", [](FibrePlotData& p) { p.points[0].v = 61; }, false },
        MatchCase { "V(0) not that of the point at x = 0", [](FibrePlotData& p) { p.vAtZero = 59; }, false },
        MatchCase { "no point at x = 0", [](FibrePlotData& p) { p.points[0].x = 0.01; }, false },
        MatchCase { "not marked as fitted", [](FibrePlotData& p) { p.fitted = 0; }, false },
        MatchCase {
            "a lambda that is not its slope's", [](FibrePlotData& p) { p.trials[0]->lambda = 2; }, false },
        MatchCase { "fitted values of an earlier trial",
            [](FibrePlotData& p) {
                // The fitted values have to belong to the latest trial, slope -0.5; here they are
                // those of slope -0.45.
                for (int k = 0; k < p.pointCount; ++k)
                    p.points[k].vFit = TrialValue(p, *p.trials[0], p.points[k].x);
            },
            false }),
    NameOfCase());
