#include "graphs/SampledTrace.h"

#include "platform/DeviceContext.h"

#include <algorithm>

namespace {

// Time between two samples, ms.
constexpr double kSampleStep = 0.01;

// Adds 0.5 and truncates toward zero, kept inside the 16-bit coordinate range (a value far off the
// plot, or not a number, lands on the edge of that range instead of overflowing).
int TruncatePixel(double value)
{
    const double p = value + 0.5;
    if (!(p > -32768.0))
        return -32768;
    if (p > 32767.0)
        return 32767;
    return static_cast<int>(p);
}

void LineTo(CDC& dc, const CPoint& p)
{
    dc.LineTo(p.x, p.y);
}

void DrawEverySample(CDC& dc, const TraceScale& scale, const double* samples, int from, int n)
{
    for (int i = from; i < n; ++i)
        LineTo(dc, TracePoint(scale, samples, i));
}

// Within one column the lines between its points cover every row from the lowest to the highest
// point: a line to the first point, up or down to both extremes and back to the last point covers
// the same rows, and the lines into and out of the column are unchanged. The end point of the
// trace is excluded, so the last column is drawn sample by sample.
void DrawPerColumn(CDC& dc, const TraceScale& scale, const double* samples, int n)
{
    int i = 0;
    CPoint first = TracePoint(scale, samples, 0);
    while (i < n) {
        CPoint last = first;
        int top = first.y;
        int bottom = first.y;
        int j = i + 1;
        CPoint next {};
        for (; j < n; ++j) {
            next = TracePoint(scale, samples, j);
            if (next.x != first.x)
                break;
            last = next;
            top = std::min(top, next.y);
            bottom = std::max(bottom, next.y);
        }
        if (j == n) {
            DrawEverySample(dc, scale, samples, i, n);
            return;
        }
        LineTo(dc, first);
        dc.LineTo(first.x, top);
        dc.LineTo(first.x, bottom);
        LineTo(dc, last);
        first = next;
        i = j;
    }
}

} // namespace

CPoint TracePoint(const TraceScale& scale, const double* samples, int i)
{
    return { TruncatePixel(scale.left + scale.scaleX * (kSampleStep * i)),
        TruncatePixel(scale.bottom - scale.scaleY * (samples[i] - scale.vMin)) };
}

void DrawSampledTrace(CDC& dc, const TraceScale& scale, const double* samples, int n, TraceDetail detail)
{
    if (n <= 0)
        return;
    const CPoint start = TracePoint(scale, samples, 0);
    dc.MoveTo(start.x, start.y);
    const CPen* pen = dc.currentPen();
    const bool sameAsEverySample = pen->style() == CPen::Style::Solid && dc.GetROP2() == CDC::R2_COPYPEN;
    if (detail == TraceDetail::PerColumn && sameAsEverySample)
        DrawPerColumn(dc, scale, samples, n);
    else
        DrawEverySample(dc, scale, samples, 0, n);
}
