#include "analysis/DataEntry.h"

#include "dataentry/DataEntryEditor.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

static_assert(sizeof(PlotPoint) == sizeof(DataEntryPoint));
static_assert(offsetof(PlotPoint, x) == offsetof(DataEntryPoint, x));
static_assert(offsetof(PlotPoint, v) == offsetof(DataEntryPoint, v));
static_assert(offsetof(PlotPoint, vFit) == offsetof(DataEntryPoint, vFit));
static_assert(FibrePlotData::kMaxPoints == kDataEntryMaxPoints);

void SortPointsByX(PlotPoint* points, int count)
{
    std::stable_sort(points, points + count, [](const PlotPoint& a, const PlotPoint& b) {
        const bool aNumber = !std::isnan(a.x);
        const bool bNumber = !std::isnan(b.x);
        if (aNumber != bNumber)
            return aNumber;
        return aNumber && a.x < b.x;
    });
}

bool EnterPlotData(QWidget* parent, FibrePlotData& plot)
{
    PlotPoint before[FibrePlotData::kMaxPoints];
    std::memcpy(before, plot.points, sizeof before);
    const int32_t countBefore = plot.pointCount;

    DataEntryEditPoints(parent, reinterpret_cast<DataEntryPoint*>(plot.points), &plot.pointCount, 0);
    // The editor promises a count in range; an array of 100 is all there is to read either way.
    plot.pointCount = std::clamp<int32_t>(plot.pointCount, 0, FibrePlotData::kMaxPoints);
    if (plot.pointCount >= 2)
        SortPointsByX(plot.points, plot.pointCount);

    return plot.pointCount != countBefore
        || std::memcmp(before, plot.points, sizeof(PlotPoint) * static_cast<size_t>(plot.pointCount)) != 0;
}
