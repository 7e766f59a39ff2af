#pragma once
// The program's side of the data-entry editor: the editor edits a fibre's points in place, then the
// points are put in order of x.
#include "models/Experiments.h"

class QWidget;

// Runs the editor over parent on the plot's points and returns when it is closed. Afterwards the
// count lies in 0 .. 100 and, with at least two points, the points are in ascending order of x.
// Returns true when the points or their count changed. vFit, the curve and the trials stay as they
// are; they follow the points at the next trial.
bool EnterPlotData(QWidget* parent, FibrePlotData& plot);

// The first count points in ascending order of x (points whose x is not a number last).
void SortPointsByX(PlotPoint* points, int count);
