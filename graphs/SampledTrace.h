#pragma once
// The polyline of a sampled trace, drawn with the selected pen: sample i lies at 0.01 ms * i along
// the time axis. A trace of 11000 samples crosses only a few hundred pixel columns, so by default
// each column is drawn as one vertical run between the lowest and highest of its points, which
// sets exactly the pixels that a line to every sample sets.
#include "platform/Geometry.h"

class CDC;

// Where the samples land: column trunc(left + scaleX * 0.01 i + 0.5), row
// trunc(bottom - scaleY * (v - vMin) + 0.5), each kept inside the 16-bit coordinate range.
struct TraceScale {
    int left;
    int bottom;
    double scaleX; // pixels per ms
    double scaleY; // pixels per unit of the value
    double vMin;
};

// The pixel of sample i.
CPoint TracePoint(const TraceScale& scale, const double* samples, int i);

enum class TraceDetail {
    PerColumn, // one vertical run per pixel column
    EverySample, // a line to every sample, as the traces were drawn before; kept for benchmarks
};

// Draws the n samples: a move to the first, then lines through all of them (end points excluded,
// as LineTo). Runs per column only where they give the same pixels: a solid pen copied onto dc.
void DrawSampledTrace(CDC& dc, const TraceScale& scale, const double* samples, int n,
    TraceDetail detail = TraceDetail::PerColumn);
