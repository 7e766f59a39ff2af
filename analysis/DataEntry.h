#pragma once
// The program's side of the data-entry editor: the editor edits a fibre's points and their sources
// in place, then the points are put in order of x, each with its source.
#include "models/Experiments.h"

class QWidget;

// Runs the editor over parent on the plot's points and their sources and returns when it is closed.
// Afterwards the count lies in 0 .. 100 and the points are in ascending order of x with their
// sources. Returns true when the points, their sources or their count changed. vFit, the curve and
// the trials stay as they are; they follow the points at the next trial.
bool EnterPlotData(QWidget* parent, FibrePlotData& plot);
