#pragma once
// A fibre's reading taken to its graph: after an injection, the experiment screen shows the
// recording electrode's distance and the steady-state voltage with two decimals, and the point
// added to the fibre's graph is exactly what a student would type from those numbers. Adding a
// point keeps the points in order of x with their sources, and the trials follow the points.
#include "models/Experiments.h"

// The point the experiment screen shows: x the signed distance (mm) and v the steady state (mV),
// each as its text with two decimals reads back ("0.60", "41.27"); vFit 0.
PlotPoint DisplayedReading(double distance, double vSteady);

// Index of the first entered point at exactly x, or -1.
int FindPointAtX(const FibrePlotData& plot, double x);

// Puts the entered points in ascending order of x, each with its source; equal x values keep their
// order, and points whose x is not a number go last.
void SortPlotPoints(FibrePlotData& plot);

// Adds the point with its source, unless the table is full (false). The points are then in order of
// x, and existing trials are worked out again for them (RefitTrials, up to curveEnd).
bool AddPlotPoint(FibrePlotData& plot, const PlotPoint& point, const PointSource& source, double curveEnd);

// Replaces the entered point at index with point and its source, then as AddPlotPoint.
void ReplacePlotPoint(
    FibrePlotData& plot, int index, const PlotPoint& point, const PointSource& source, double curveEnd);
