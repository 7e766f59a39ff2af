#include "analysis/model/CurveFit.h"
#include "record/CurveFitTrial.h"
#include "record/VellamonDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Plot data with the given (x, v) points, V(0) taken from the point at x = 0.
class CurveFitTest : public testing::Test {
protected:
    void SetPoints(std::initializer_list<PlotPoint> points)
    {
        plot.pointCount = 0;
        for (const PlotPoint& p : points)
            plot.points[plot.pointCount++] = p;
        if (const PlotPoint* zero = FindZeroPoint(plot))
            plot.vAtZero = zero->v;
    }

    FibrePlotData plot;
};

} // namespace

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
    EXPECT_EQ(ModelValue(-2, 50, 2), ModelValue(2, 50, 2));
    EXPECT_TRUE(std::isnan(ModelValue(0, 50, 0)));
    EXPECT_TRUE(std::isnan(ModelValue(1, 50, 0)));
}

TEST_F(CurveFitTest, HalvingPerMillimetreFitsExactly)
{
    SetPoints({ { 0, 50, 0 }, { 1, 25, 0 }, { 2, 12.5, 0 } });
    const CCurveFitTrial& trial = AddTrial(plot, -0.30103, kNerveCurveEnd);

    ASSERT_EQ(plot.trials.size(), 1u);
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

TEST_F(CurveFitTest, CurveStopsAtTheArraySize)
{
    SetPoints({ { 0, 40, 0 } });
    AddTrial(plot, -0.5, 100.0);
    EXPECT_EQ(plot.curveCount, FibrePlotData::kMaxCurve);
}

TEST_F(CurveFitTest, StatisticsDivideByTheNumberOfPoints)
{
    SetPoints({ { 0, 50, 51 }, { 1, 20, 18 }, { 2, 10, 12 } });
    EXPECT_EQ(ComputeStatistics(plot).meanSquare, 0.0); // not fitted yet
    plot.fitted = 1;
    const FitStatistics s = ComputeStatistics(plot);
    EXPECT_DOUBLE_EQ(s.meanSquare, 3.0); // (1 + 4 + 4) / 3
    EXPECT_DOUBLE_EQ(s.standardError, std::sqrt(3.0));
    plot.pointCount = 0;
    EXPECT_EQ(ComputeStatistics(plot).standardError, 0.0);
}

TEST_F(CurveFitTest, ModelUsesVAtZeroAsGiven)
{
    SetPoints({ { 0, 50, 0 }, { 1, 25, 0 } });
    plot.vAtZero = 100;
    AddTrial(plot, -0.30103, kNerveCurveEnd);
    EXPECT_DOUBLE_EQ(plot.points[0].vFit, 100);
    EXPECT_NEAR(plot.trials[0]->meanSquare, (50.0 * 50 + 25.0 * 25) / 2, 1e-3);
}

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

    const CCurveFitTrial& good = AddTrial(plot, -0.30103, kNerveCurveEnd);
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, &good);
    EXPECT_TRUE(std::isfinite(plot.curve[0].v));
}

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
