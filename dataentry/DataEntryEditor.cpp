#include "dataentry/DataEntryEditor.h"

#include "dataentry/DataEntryDialog.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>

static_assert(sizeof(DataEntryPoint) == 24);
static_assert(offsetof(DataEntryPoint, x) == 0 && offsetof(DataEntryPoint, v) == 8);

extern "C" int DataEntryEditPoints(void* parent, DataEntryPoint* points, int32_t* count, int32_t reserved)
{
    if (!points || !count || reserved != 0)
        return 0;
    // The caller's array may be of its own point type with this layout: read and write bytes.
    auto* bytes = reinterpret_cast<unsigned char*>(points);
    const int n = std::clamp<int32_t>(*count, 0, kDataEntryMaxPoints);
    std::vector<EnteredPoint> initial(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::memcpy(
            &initial[i].x, bytes + i * sizeof(DataEntryPoint) + offsetof(DataEntryPoint, x), sizeof(double));
        std::memcpy(
            &initial[i].v, bytes + i * sizeof(DataEntryPoint) + offsetof(DataEntryPoint, v), sizeof(double));
    }
    CDataEntryDialog dialog(static_cast<QWidget*>(parent), initial);
    if (dialog.Run() != QDialog::Accepted)
        return 0;
    const std::vector<EnteredPoint>& edited = dialog.points();
    const int m = std::min(static_cast<int>(edited.size()), static_cast<int>(kDataEntryMaxPoints));
    for (int i = 0; i < m; ++i) {
        std::memcpy(
            bytes + i * sizeof(DataEntryPoint) + offsetof(DataEntryPoint, x), &edited[i].x, sizeof(double));
        std::memcpy(
            bytes + i * sizeof(DataEntryPoint) + offsetof(DataEntryPoint, v), &edited[i].v, sizeof(double));
    }
    *count = m;
    return 1;
}
