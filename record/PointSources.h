#pragma once
// What the program says about where a fibre's points came from: the source of each point as the
// data-entry editor and the exported tables show it, how many points were measured and typed, and
// the note shown when the measured points come from more than one current. V is proportional to
// the injected current, so points measured with different currents cannot lie on one curve.
#include "models/Experiments.h"

#include <QList>
#include <QString>

// A measured point's source: the reading of an injection of current nA.
PointSource MeasuredSource(double current);

// "typed", or "measured, 20.0 nA" (the current to one decimal, as the injection's results show it).
QString PointSourceText(const PointSource& source);

// How many of the entered points were measured and typed, and whether the measured ones come from
// more than one current. Two currents count as one when they read the same to one decimal.
struct PointSourceCounts {
    int measured = 0;
    int typed = 0;
    bool mixedCurrents = false;
};
PointSourceCounts CountPointSources(const FibrePlotData& plot);

// The different currents (nA) of the measured points, smallest first, one for each text of one decimal.
QList<double> MeasuredCurrents(const FibrePlotData& plot);

// "Points measured at 20.0 and 50.0 nA: V is proportional to the current, so use one current for
// every point" when the measured points mix currents; empty otherwise.
QString MixedCurrentNote(const FibrePlotData& plot);

// Every point typed, as a file without sources gives them.
void ForgetPointSources(FibrePlotData& plot);
