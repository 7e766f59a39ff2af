/*
 * Keeps a fibre's entered points in order, with the points and their sources in two parallel
 * arrays that must move together. Adding or replacing a point writes both arrays at one index,
 * then FollowPoints sorts them and refits any trials. An index found earlier, for example by
 * FindPointAtX, may therefore name a different point after such a call.
 */
#include "analysis/model/FibreReadings.h"

#include "analysis/model/CurveFit.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

int EnteredPoints(const FibrePlotData& plot)
{
    return std::clamp(plot.pointCount, 0, FibrePlotData::kMaxPoints);
}

// A value as a two-decimal text reads back; + 0.0 makes "-0.00" a plain 0.
double AsDisplayed(double value)
{
    // Going through the text lets exact comparisons work later: 0.004 becomes 0, which
    // FindZeroPoint accepts as x = 0, and 41.2749 becomes 41.27.
    return QString::asprintf("%1.2lf", value).toDouble() + 0.0;
}

void FollowPoints(FibrePlotData& plot, double curveEnd)
{
    SortPlotPoints(plot);
    // The result is not used: when no fit is possible, the points stay changed and the trials keep
    // their earlier values.
    if (!plot.trials.empty())
        RefitTrials(plot, curveEnd);
}

} // namespace

PlotPoint DisplayedReading(double distance, double vSteady)
{
    return { AsDisplayed(distance), AsDisplayed(vSteady), 0 };
}

int FindPointAtX(const FibrePlotData& plot, double x)
{
    const int n = EnteredPoints(plot);
    for (int k = 0; k < n; ++k) {
        if (plot.points[k].x == x)
            return k;
    }
    return -1;
}

void SortPlotPoints(FibrePlotData& plot)
{
    const int n = EnteredPoints(plot);
    std::array<int, FibrePlotData::kMaxPoints> order {};
    std::iota(order.begin(), order.begin() + n, 0);
    std::stable_sort(order.begin(), order.begin() + n, [&](int a, int b) {
        // NaN is ranked explicitly, since comparing it with < alone would not give the consistent
        // ordering that the sort requires.
        const bool aNumber = !std::isnan(plot.points[a].x);
        const bool bNumber = !std::isnan(plot.points[b].x);
        if (aNumber != bNumber)
            return aNumber;
        return aNumber && plot.points[a].x < plot.points[b].x;
    });
    // The arrays are rebuilt in temporaries because writing in place would overwrite entries still
    // to be moved. For x = 2, 0, 1 the order is 1, 2, 0.
    std::array<PlotPoint, FibrePlotData::kMaxPoints> points {};
    std::array<PointSource, FibrePlotData::kMaxPoints> sources {};
    for (int k = 0; k < n; ++k) {
        points[k] = plot.points[order[k]];
        sources[k] = plot.sources[order[k]];
    }
    std::copy(points.begin(), points.begin() + n, plot.points);
    std::copy(sources.begin(), sources.begin() + n, plot.sources);
}

bool AddPlotPoint(FibrePlotData& plot, const PlotPoint& point, const PointSource& source, double curveEnd)
{
    const int n = EnteredPoints(plot);
    if (n >= FibrePlotData::kMaxPoints)
        return false;
    plot.points[n] = point;
    plot.sources[n] = source;
    // The count is set from the clamped n, so a negative pointCount becomes 1 after the first
    // addition.
    plot.pointCount = n + 1;
    FollowPoints(plot, curveEnd);
    return true;
}

void ReplacePlotPoint(
    FibrePlotData& plot, int index, const PlotPoint& point, const PointSource& source, double curveEnd)
{
    if (index < 0 || index >= EnteredPoints(plot))
        return;
    plot.points[index] = point;
    plot.sources[index] = source;
    FollowPoints(plot, curveEnd);
}
