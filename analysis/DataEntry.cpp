/*
 * Lets the user edit a fibre's points in place and reports whether anything changed. The arrays go
 * to the editor by pointer cast, which relies on the layouts asserted below. A snapshot taken
 * beforehand is compared with the sorted result.
 */
#include "analysis/DataEntry.h"

#include "analysis/model/FibreReadings.h"
#include "dataentry/DataEntryEditor.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>

static_assert(sizeof(PlotPoint) == sizeof(DataEntryPoint));
static_assert(offsetof(PlotPoint, x) == offsetof(DataEntryPoint, x));
static_assert(offsetof(PlotPoint, v) == offsetof(DataEntryPoint, v));
static_assert(offsetof(PlotPoint, vFit) == offsetof(DataEntryPoint, vFit));
static_assert(sizeof(PointSource) == sizeof(DataEntryPointSource));
static_assert(offsetof(PointSource, measured) == offsetof(DataEntryPointSource, measured));
static_assert(offsetof(PointSource, current) == offsetof(DataEntryPointSource, current));
// Were the editor's limit higher, it could write past the end of plot.points and plot.sources.
static_assert(FibrePlotData::kMaxPoints == kDataEntryMaxPoints);

bool EnterPlotData(QWidget* parent, FibrePlotData& plot)
{
    PlotPoint before[FibrePlotData::kMaxPoints];
    PointSource sourcesBefore[FibrePlotData::kMaxPoints];
    std::memcpy(before, plot.points, sizeof before);
    std::memcpy(sourcesBefore, plot.sources, sizeof sourcesBefore);
    const int32_t countBefore = plot.pointCount;

    DataEntryEditPointsWithSources(parent, reinterpret_cast<DataEntryPoint*>(plot.points),
        reinterpret_cast<DataEntryPointSource*>(plot.sources), &plot.pointCount, 0);
    // The editor promises a count in range; an array of 100 is all there is to read either way.
    plot.pointCount = std::clamp<int32_t>(plot.pointCount, 0, FibrePlotData::kMaxPoints);
    // Sorting comes before the comparison, so points that merely end up in another order also
    // count as changed.
    SortPlotPoints(plot);

    const auto n = static_cast<size_t>(plot.pointCount);
    // The memcmp calls run only when the count is unchanged, so n fits both snapshot and result;
    // entries beyond it are ignored.
    return plot.pointCount != countBefore || std::memcmp(before, plot.points, sizeof(PlotPoint) * n) != 0
        || std::memcmp(sourcesBefore, plot.sources, sizeof(PointSource) * n) != 0;
}
