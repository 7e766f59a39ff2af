/*
 * Turns a trial's slope into a model curve and measures how well it fits the entered points. The
 * slope gives lambda, ComputeFit writes the fitted values and the curve from it, and
 * ComputeStatistics reads those fitted values, so the steps must run in that order. A plot holds
 * one set of fitted values and one curve for all its trials, and they describe the trial computed
 * last. TrialsMatchPoints repeats the sums and compares them without changing the plot.
 */
#include "analysis/model/CurveFit.h"

#include "models/CurveFitTrial.h"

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

// Mean of (fit(k) - v)^2 over the entered points k and its square root; both 0 without points.
template <class FitAt> FitStatistics StatisticsOf(const FibrePlotData& plot, FitAt fit)
{
    const int n = EnteredPoints(plot);
    if (n < 1)
        return {};
    double sum = 0;
    for (int k = 0; k < n; ++k) {
        const double d = fit(k) - plot.points[k].v;
        sum += d * d;
    }
    // The sum is divided by n, not n - 1: deviations of 3 and 4 mV give 25 / 2 = 12.5 and a
    // standard error of about 3.54.
    const double meanSquare = sum / n;
    return { meanSquare, std::sqrt(meanSquare) };
}

// Equal, or both not a number, or apart by no more than the rounding of another machine's arithmetic.
bool Agrees(double stored, double computed)
{
    // The equality test also settles equal infinities, whose difference would be NaN. Two NaN
    // values count as agreeing because a trial of slope 0 has NaN statistics on both sides.
    if (stored == computed || (std::isnan(stored) && std::isnan(computed)))
        return true;
    // The tolerance is absolute up to a size of 1 and relative above it: two values near 50 may
    // differ by about 5e-8.
    const double scale = std::max({ 1.0, std::abs(stored), std::abs(computed) });
    return std::abs(stored - computed) <= 1e-9 * scale;
}

// The trial's lambda and statistics are those its slope gives on the points with V(0) = v0.
bool TrialAgrees(const FibrePlotData& plot, const CCurveFitTrial& trial, double v0)
{
    const double lambda = LambdaFromSlope(trial.slope);
    // The model is worked out afresh here, since vFit holds the values of the latest trial only
    // and this check runs for each trial.
    const FitStatistics statistics
        = StatisticsOf(plot, [&](int k) { return ModelValue(plot.points[k].x, v0, lambda); });
    return Agrees(trial.lambda, lambda) && Agrees(trial.meanSquare, statistics.meanSquare)
        && Agrees(trial.standardError, statistics.standardError);
}

// The fitted values of the points are those of the trial's model.
bool FitAgrees(const FibrePlotData& plot, const CCurveFitTrial& trial)
{
    const PlotPoint* end = plot.points + EnteredPoints(plot);
    return std::all_of(
        plot.points, end, [&](const PlotPoint& p) { return Agrees(p.vFit, TrialValue(plot, trial, p.x)); });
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
    // A slope of -0.5 gives -1 / (-0.5 * 2.3026), about 0.869 mm. A positive slope gives a
    // negative lambda, and the model then grows with distance.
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
    // The list owns each trial through a unique_ptr, so the returned reference stays valid when
    // the list grows and moves its pointers.
    CCurveFitTrial& trial = *plot.trials.emplace_back(std::make_unique<CCurveFitTrial>());
    trial.slope = slope;
    trial.lambda = LambdaFromSlope(slope);
    // Must be set before ComputeStatistics, which returns zeros for a plot not marked as fitted.
    plot.fitted = 1;
    ComputeFit(plot, trial, 0.0, curveEnd, kCurveStep);
    const FitStatistics statistics = ComputeStatistics(plot);
    trial.meanSquare = statistics.meanSquare;
    trial.standardError = statistics.standardError;
    return trial;
}

void ComputeFit(FibrePlotData& plot, const CCurveFitTrial& trial, double start, double end, double step)
{
    // V(0) comes from the stored vAtZero and is not looked up among the points, so it must be up
    // to date before this call.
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
    if (!plot.fitted)
        return {};
    return StatisticsOf(plot, [&](int k) { return plot.points[k].vFit; });
}

CCurveFitTrial* FindBestTrial(const FibrePlotData& plot)
{
    if (plot.trials.empty())
        return nullptr;
    // A NaN meanSquare fails the comparison and cannot win against a usable one: NaN, 4.2, 4.2
    // selects index 1. When no trial is below the starting limit, index 0 remains and the first
    // trial is returned.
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

double TrialValue(const FibrePlotData& plot, const CCurveFitTrial& trial, double x)
{
    return ModelValue(x, plot.vAtZero, trial.lambda);
}

bool RefitTrials(FibrePlotData& plot, double curveEnd)
{
    const PlotPoint* zero = FindZeroPoint(plot);
    // These checks come before the first write, which is what leaves the plot untouched on
    // failure. Without trials a single point at x = 0 is enough, and only vAtZero is updated.
    if (!zero || (!plot.trials.empty() && EnteredPoints(plot) < 2))
        return false;
    plot.vAtZero = zero->v;
    if (plot.trials.empty())
        return true;
    plot.fitted = 1;
    // Each trial as AddTrial made it; the last one leaves its fitted values and curve.
    for (const auto& trial : plot.trials) {
        trial->lambda = LambdaFromSlope(trial->slope);
        ComputeFit(plot, *trial, 0.0, curveEnd, kCurveStep);
        const FitStatistics statistics = ComputeStatistics(plot);
        trial->meanSquare = statistics.meanSquare;
        trial->standardError = statistics.standardError;
    }
    // A null bestTrial means that none has been chosen yet, and refitting does not choose one.
    if (plot.bestTrial)
        SelectBestTrial(plot);
    return true;
}

bool TrialsMatchPoints(const FibrePlotData& plot)
{
    if (plot.trials.empty())
        return true;
    const PlotPoint* zero = FindZeroPoint(plot);
    if (!zero || EnteredPoints(plot) < 2 || !plot.fitted || !Agrees(plot.vAtZero, zero->v))
        return false;
    const bool trialsAgree = std::all_of(plot.trials.begin(), plot.trials.end(),
        [&](const auto& trial) { return TrialAgrees(plot, *trial, zero->v); });
    // Only the last trial is compared with vFit, because each refit overwrites the values of the
    // trial before it.
    return trialsAgree && FitAgrees(plot, *plot.trials.back());
}

QString SlopeText(double slope)
{
    if (!std::isfinite(slope))
        return {};
    constexpr int kMostDecimals = 4;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        const QString text = QString::number(slope, 'f', decimals);
        // For -0.182 the texts "-0", "-0.2" and "-0.18" read back as other numbers, and "-0.182"
        // is the first to match.
        if (text.toDouble() == slope)
            return text;
    }
    return QString::number(slope, 'f', kMostDecimals);
}
