#include "graphs/SampledTrace.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Time between two samples, ms.
constexpr double kSampleStep = 0.01;

// Adds 0.5 and truncates toward zero, kept inside the 16-bit coordinate range (a value far off the
// plot, or not a number, lands on the edge of that range instead of overflowing).
int TruncatePixel(double value)
{
    double p = value + 0.5;
    p = p > -32768.0 ? p : -32768.0;
    p = p < 32767.0 ? p : 32767.0;
    return static_cast<int>(p);
}

inline int Column(const TraceScale& scale, int i)
{
    return TruncatePixel(scale.left + scale.scaleX * (kSampleStep * i));
}

inline int Row(const TraceScale& scale, double value)
{
    return TruncatePixel(scale.bottom - scale.scaleY * (value - scale.vMin));
}

// The pixel of sample i.
inline CPoint Pixel(const TraceScale& scale, const double* samples, int i)
{
    return { Column(scale, i), Row(scale, samples[i]) };
}

void DrawEverySample(CDC& dc, const TraceScale& scale, const double* samples, int n)
{
    for (int i = 0; i < n; ++i) {
        const CPoint p = Pixel(scale, samples, i);
        dc.LineTo(p.x, p.y);
    }
}

// The last sample in the column of sample i (column). Every step of the column's arithmetic keeps
// the order of its input, so the columns of successive samples never turn back, whichever way time
// runs on the plot: the column's samples are one run, found by doubling the step and then halving it.
int LastInColumn(const TraceScale& scale, int i, int n, int column)
{
    int inside = i;
    int outside = n;
    for (int step = 1; inside + step < n; step *= 2) {
        if (Column(scale, inside + step) != column) {
            outside = inside + step;
            break;
        }
        inside += step;
    }
    while (outside - inside > 1) {
        const int middle = inside + (outside - inside) / 2;
        (Column(scale, middle) == column ? inside : outside) = middle;
    }
    return inside;
}

struct RowRange {
    int top;
    int bottom;
};

// The highest and lowest row of samples i..j. For finite values and a finite, non-zero scale the row
// falls as the value rises (rises, on a reversed axis) at every step of its arithmetic, so the
// extremes are the rows of the largest and smallest value; otherwise every row is computed.
RowRange RowsOf(const TraceScale& scale, const double* samples, int i, int j)
{
    double low = samples[i];
    double high = samples[i];
    double finite = 0.0; // stays 0 unless a value is infinite or not a number
    for (int k = i; k <= j; ++k) {
        const double v = samples[k];
        low = std::min(low, v);
        high = std::max(high, v);
        finite += v * 0.0;
    }
    if (finite == 0.0 && std::isfinite(scale.scaleY) && scale.scaleY != 0.0 && std::isfinite(scale.vMin)) {
        const int a = Row(scale, high);
        const int b = Row(scale, low);
        return { std::min(a, b), std::max(a, b) };
    }
    RowRange rows { Row(scale, samples[i]), Row(scale, samples[i]) };
    for (int k = i + 1; k <= j; ++k) {
        const int y = Row(scale, samples[k]);
        rows.top = std::min(rows.top, y);
        rows.bottom = std::max(rows.bottom, y);
    }
    return rows;
}

// Within one column the lines between its points cover every row from the lowest to the highest
// point: a line to the first point, up or down to both extremes and back to the last point covers
// the same rows, and the lines into and out of the column are unchanged. The end point of the
// trace is excluded, so the points of the last column are all kept.
std::vector<CPoint> PerColumnPoints(const TraceScale& scale, const double* samples, int n)
{
    std::vector<CPoint> points;
    points.reserve(std::min(n, 4 * 2048));
    int i = 0;
    while (i < n) {
        const int column = Column(scale, i);
        const int j = LastInColumn(scale, i, n, column);
        if (j == n - 1) {
            for (int k = i; k < n; ++k)
                points.push_back(Pixel(scale, samples, k));
            break;
        }
        const CPoint first { column, Row(scale, samples[i]) };
        const CPoint last { column, Row(scale, samples[j]) };
        const RowRange rows = RowsOf(scale, samples, i, j);
        // Towards the nearer extreme first, so the run turns only once.
        const bool upFirst = first.y - rows.top <= rows.bottom - first.y;
        points.push_back(first);
        points.push_back({ column, upFirst ? rows.top : rows.bottom });
        points.push_back({ column, upFirst ? rows.bottom : rows.top });
        points.push_back(last);
        i = j + 1;
    }
    return points;
}

} // namespace

CPoint TracePoint(const TraceScale& scale, const double* samples, int i)
{
    return Pixel(scale, samples, i);
}

void DrawSampledTrace(CDC& dc, const TraceScale& scale, const double* samples, int n, TraceDetail detail)
{
    if (n <= 0)
        return;
    const CPoint start = TracePoint(scale, samples, 0);
    dc.MoveTo(start.x, start.y);
    const CPen* pen = dc.currentPen();
    const bool sameAsEverySample = pen->style() == CPen::Style::Solid && dc.GetROP2() == CDC::R2_COPYPEN;
    if (detail == TraceDetail::PerColumn && sameAsEverySample) {
        const std::vector<CPoint> points = PerColumnPoints(scale, samples, n);
        dc.PolylineTo(points.data(), static_cast<int>(points.size()));
    } else {
        DrawEverySample(dc, scale, samples, n);
    }
}
