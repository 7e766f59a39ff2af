#pragma once
// The record's numbers as text tables for the clipboard (tab-separated) and for data files (comma
// separated): the last injection's samples, the results tables of the experiment screens, and the
// points and curve-fit trials of a fibre. Every number is written with "." as decimal point,
// whatever the locale, in the form below that fits what it is, so it reads back exactly to the
// precision it carries and shows no digits beyond it.
#include "models/Experiments.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TimeBase;

// Rows of text cells under a header line whose cells carry the units.
struct DataTable {
    QStringList header;
    QList<QStringList> rows;
};

enum class TableFormat {
    Csv, // comma separated, cells quoted where they need it
    Tsv, // tab separated, as spreadsheets paste it
};

// The number forms; each is empty when the value is not finite.
// What the student typed (a current, a point, a slope): the shortest text that reads back as
// exactly the same double.
QString ExactNumber(double value);
// A time on a trace: the multiple of the sample interval nearest to t ("0.01", not the
// 0.010000000000000009 that k dt + t0 gives).
QString TimeNumber(double t, const TimeBase& base);
// A computed sample of a trace. The response model is accurate to about 1e-7 of the response, so
// a sample carries 32-bit float precision: the shortest text that reads back as the same float
// ("2.61", not 2.609999895095825).
QString SampleNumber(double value);
// A value computed from others (steady states, distances, fitted values, lambda, statistics): 7
// significant digits ("2000", not 2000.0000000000002).
QString DerivedNumber(double value);

// The tables one after the other, an empty line between two; every line ends with "\n".
QString FormatTables(const QList<DataTable>& tables, TableFormat format);

// The last injection's samples: "t (ms)", "I (nA)" (the injected current as typed, or 0), "V (mV)";
// one row per sample, none before an injection. The fibres add "distance (mm)", the recording
// electrode's distance on every row.
DataTable SphereSamples(const SphereExperiment& sphere);
DataTable FibreSamples(const FibreExperiment& fibre, const TimeBase& base);

// Distance (mm) of the recording electrode from the current electrode at the last injection, as the
// recorded steady states give it (the sign is not recorded); NaN when they do not tell.
double RecordingDistance(const FibreExperiment& fibre);

// The results table of an experiment screen: the injected current, the steady state and the
// cursor's time and voltage (the fibres also the recording distance); one row. The cursor time is
// written on the preparation's time base.
DataTable SphereResults(const SphereExperiment& sphere, double cursorTime, double cursorV);
DataTable FibreResults(const FibreExperiment& fibre, const TimeBase& base, double cursorTime, double cursorV);

// A fibre's entered points ("n", "x (mm)", "V (mV)", "V fit (mV)": the best trial's value, as the
// report's calculated column, only while a trial is in force; "source": "typed" or "measured, 20.0
// nA", as the data-entry editor shows it) and its trials ("trial", "slope (log10 units/mm)",
// "lambda (mm)", "mean square (mV^2)", "standard error (mV)", "best": 1 for the best trial).
DataTable PlotPoints(const FibrePlotData& plot);
DataTable PlotTrials(const FibrePlotData& plot);

// Whether there is anything to put in a data file.
bool HasSamples(const SphereExperiment& sphere);
bool HasSamples(const FibreExperiment& fibre);
bool HasAnalysis(const FibrePlotData& plot);
