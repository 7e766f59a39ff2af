#include "graphs/SampledTrace.h"

#include "platform/DeviceContext.h"

#include <algorithm>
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

// The pixel of sample i.
inline CPoint Pixel(const TraceScale& scale, const double* samples, int i)
{
    return { TruncatePixel(scale.left + scale.scaleX * (kSampleStep * i)),
        TruncatePixel(scale.bottom - scale.scaleY * (samples[i] - scale.vMin)) };
}

void DrawEverySample(CDC& dc, const TraceScale& scale, const double* samples, int n)
{
    for (int i = 0; i < n; ++i) {
        const CPoint p = Pixel(scale, samples, i);
        dc.LineTo(p.x, p.y);
    }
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
    CPoint first = Pixel(scale, samples, 0);
    while (i < n) {
        CPoint last = first;
        int top = first.y;
        int bottom = first.y;
        int j = i + 1;
        CPoint next {};
        for (; j < n; ++j) {
            next = Pixel(scale, samples, j);
            if (next.x != first.x)
                break;
            last = next;
            top = std::min(top, next.y);
            bottom = std::max(bottom, next.y);
        }
        if (j == n) {
            for (int k = i; k < n; ++k)
                points.push_back(Pixel(scale, samples, k));
            break;
        }
        // Towards the nearer extreme first, so the run turns only once.
        const bool upFirst = first.y - top <= bottom - first.y;
        points.push_back(first);
        points.push_back({ first.x, upFirst ? top : bottom });
        points.push_back({ first.x, upFirst ? bottom : top });
        points.push_back(last);
        first = next;
        i = j;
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
