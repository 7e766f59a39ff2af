/*
 * Passes a caller's points to the modal dialog and brings the edited ones back. The points, with
 * their sources when given, are first read into a vector, and the dialog is built from that vector
 * and never sees the caller's arrays. Points, sources and count are written only after the dialog
 * is accepted, so a cancelled edit leaves them as they were. Both entry points take this one path;
 * the one without sources passes null for them.
 */
#include "dataentry/DataEntryEditor.h"

#include "dataentry/DataEntryDialog.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>

// ReadPoint and WritePoint step through the caller's arrays by these sizes and offsets, so a
// changed layout has to stop the build instead of shifting every field.
static_assert(sizeof(DataEntryPoint) == 24);
static_assert(offsetof(DataEntryPoint, x) == 0 && offsetof(DataEntryPoint, v) == 8);
static_assert(sizeof(DataEntryPointSource) == 16);
static_assert(offsetof(DataEntryPointSource, measured) == 0 && offsetof(DataEntryPointSource, current) == 8);

namespace {

// The caller's arrays may be of its own types with these layouts: fields are read and written as bytes.
template <class T> T ReadField(const void* array, size_t element, size_t index, size_t offset)
{
    T value;
    // Copying bytes works at any alignment and whatever type the caller gave the array. Field v of
    // point 2 starts at byte 2 * 24 + 8 = 56.
    std::memcpy(&value, static_cast<const unsigned char*>(array) + index * element + offset, sizeof value);
    return value;
}

template <class T> void WriteField(void* array, size_t element, size_t index, size_t offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(array) + index * element + offset, &value, sizeof value);
}

EnteredPoint ReadPoint(const DataEntryPoint* points, const DataEntryPointSource* sources, int i)
{
    constexpr size_t kPoint = sizeof(DataEntryPoint);
    constexpr size_t kSource = sizeof(DataEntryPointSource);
    EnteredPoint point { ReadField<double>(points, kPoint, i, offsetof(DataEntryPoint, x)),
        ReadField<double>(points, kPoint, i, offsetof(DataEntryPoint, v)) };
    if (sources) {
        // Any non-zero flag counts as measured. The current of a typed point is not read at all,
        // so a leftover number there is dropped.
        point.measured
            = ReadField<int32_t>(sources, kSource, i, offsetof(DataEntryPointSource, measured)) != 0;
        point.current = point.measured
            ? ReadField<double>(sources, kSource, i, offsetof(DataEntryPointSource, current))
            : 0.0;
    }
    return point;
}

void WritePoint(DataEntryPoint* points, DataEntryPointSource* sources, int i, const EnteredPoint& point)
{
    constexpr size_t kPoint = sizeof(DataEntryPoint);
    constexpr size_t kSource = sizeof(DataEntryPointSource);
    WriteField(points, kPoint, i, offsetof(DataEntryPoint, x), point.x);
    WriteField(points, kPoint, i, offsetof(DataEntryPoint, v), point.v);
    if (!sources)
        return;
    // The flag goes back as exactly 1 or 0: one that came in as 5 returns as 1 if the point is
    // still measured. A typed point gets current 0.
    WriteField<int32_t>(
        sources, kSource, i, offsetof(DataEntryPointSource, measured), point.measured ? 1 : 0);
    WriteField<int32_t>(sources, kSource, i, offsetof(DataEntryPointSource, reserved), 0);
    WriteField(
        sources, kSource, i, offsetof(DataEntryPointSource, current), point.measured ? point.current : 0.0);
}

} // namespace

extern "C" int DataEntryEditPoints(void* parent, DataEntryPoint* points, int32_t* count, int32_t reserved)
{
    return DataEntryEditPointsWithSources(parent, points, nullptr, count, reserved);
}

extern "C" int DataEntryEditPointsWithSources(
    void* parent, DataEntryPoint* points, DataEntryPointSource* sources, int32_t* count, int32_t reserved)
{
    // A refused call returns 0 before any dialog opens, the same result as Cancel.
    if (!points || !count || reserved != 0)
        return 0;
    // A count of -3 opens an empty table, and 250 reads only the first 100 points.
    const int n = std::clamp<int32_t>(*count, 0, kDataEntryMaxPoints);
    std::vector<EnteredPoint> initial;
    for (int i = 0; i < n; ++i)
        initial.push_back(ReadPoint(points, sources, i));
    CDataEntryDialog dialog(static_cast<QWidget*>(parent), initial, sources != nullptr);
    if (dialog.Run() != QDialog::Accepted)
        return 0;
    const std::vector<EnteredPoint>& edited = dialog.points();
    // The second limit keeps the writes within the 100 entries the caller provides. Entries from m
    // on keep their old contents, so only *count tells where the points end.
    const int m = std::min(static_cast<int>(edited.size()), static_cast<int>(kDataEntryMaxPoints));
    for (int i = 0; i < m; ++i)
        WritePoint(points, sources, i, edited[i]);
    *count = m;
    return 1;
}
