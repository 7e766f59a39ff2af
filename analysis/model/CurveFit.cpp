#include "analysis/model/CurveFit.h"

#include "record/CurveFitTrial.h"
#include "record/VellamonDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Number of entered points, kept inside the point array whatever pointCount holds.
int EnteredPoints(const FibrePlotData& plot)
{
    return std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints);
}

} // namespace

double ModelValue(double x, double v0, double lambda)
{
    if (lambda == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return v0 * std::exp(-std::abs(x) / lambda);
}

double LambdaFromSlope(double slope)
{
    return slope != 0 ? -1.0 / (slope * std::numbers::ln10) : 0.0;
}

const PlotPoint* FindZeroPoint(const FibrePlotData& plot)
{
    const PlotPoint* end = plot.points + EnteredPoints(plot);
    const PlotPoint* found = std::find_if(plot.points, end, [](const PlotPoint& p) { return p.x == 0.0; });
    return found != end ? found : nullptr;
}

CCurveFitTrial& AddTrial(FibrePlotData& plot, double slope, double curveEnd)
{
    CCurveFitTrial& trial = *plot.trials.emplace_back(std::make_unique<CCurveFitTrial>());
    trial.slope = slope;
    trial.lambda = LambdaFromSlope(slope);
    plot.fitted = 1;
    ComputeFit(plot, trial, 0.0, curveEnd, kCurveStep);
    const FitStatistics statistics = ComputeStatistics(plot);
    trial.meanSquare = statistics.meanSquare;
    trial.standardError = statistics.standardError;
    return trial;
}

void ComputeFit(FibrePlotData& plot, const CCurveFitTrial& trial, double start, double end, double step)
{
    const double v0 = plot.vAtZero;
    const int n = EnteredPoints(plot);
    for (int k = 0; k < n; ++k)
        plot.points[k].vFit = ModelValue(plot.points[k].x, v0, trial.lambda);

    plot.curveCount = 0;
    for (double x = start; x <= end && plot.curveCount < FibrePlotData::kMaxCurve; x += step) {
        PlotPoint& p = plot.curve[plot.curveCount++];
        p.x = x;
        p.v = ModelValue(x, v0, trial.lambda);
    }
}

FitStatistics ComputeStatistics(const FibrePlotData& plot)
{
    const int n = EnteredPoints(plot);
    if (!plot.fitted || n < 1)
        return {};
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const double d = plot.points[k].vFit - plot.points[k].v;
        sum += d * d;
    }
    const double meanSquare = sum / n;
    return { meanSquare, std::sqrt(meanSquare) };
}

CCurveFitTrial* FindBestTrial(const FibrePlotData& plot)
{
    if (plot.trials.empty())
        return nullptr;
    double best = 1e20;
    size_t index = 0;
    for (size_t j = 0; j < plot.trials.size(); ++j) {
        if (plot.trials[j]->meanSquare < best) {
            best = plot.trials[j]->meanSquare;
            index = j;
        }
    }
    return plot.trials[index].get();
}

void SelectBestTrial(FibrePlotData& plot)
{
    if (CCurveFitTrial* best = FindBestTrial(plot))
        plot.bestTrial = best;
}

void ClearTrials(CVellamonDoc& doc, FibrePlotData& plot)
{
    if (&plot == &doc.m_nervePlot)
        doc.ClearNerveTrials();
    else if (&plot == &doc.m_musclePlot)
        doc.ClearMuscleTrials();
    else
        return;
    plot.bestTrial = nullptr;
    plot.fitted = 0;
    doc.SetModifiedFlag(); // the student's trials are gone: unsaved work to ask about
}
