#pragma once
// Curve fitting of a fibre's steady-state potentials to V(x) = V(0) exp(-|x| / lambda): each trial is
// a slope of log10 V per mm tried by the student; the program computes the fitted values, the model
// curve and how well the trial fits, and picks the best trial so far.
//
// A trial with slope 0 keeps lambda at 0 and has no model: ModelValue then returns NaN, and so do the
// fitted values, the curve values and the statistics computed from them. Code that draws or prints
// these values treats a non-finite value as "no value".
#include "models/CurveFitTrial.h"
#include "models/Experiments.h"

#include <QString>

inline constexpr double kNerveCurveEnd = 4.0; // mm, end of the nerve fibre's model curve
inline constexpr double kMuscleCurveEnd = 2.0; // mm, end of the muscle fibre's model curve
inline constexpr double kCurveStep = 0.01; // mm between the points of the model curve

// Average sum of squares (mV^2) and standard error of the estimate (mV) of the latest trial.
struct FitStatistics {
    double meanSquare = 0;
    double standardError = 0;
};

// V0 exp(-|x| / lambda); NaN when lambda is 0 (no model).
double ModelValue(double x, double v0, double lambda);

// Space constant (mm) of a slope in log10 units per mm: -1 / (slope ln 10); 0 for a slope of 0.
double LambdaFromSlope(double slope);

// The first entered point whose x is exactly 0, or null: its v is the V(0) of the model.
const PlotPoint* FindZeroPoint(const FibrePlotData& plot);

// Appends a trial with the given slope, marks the data as fitted, computes the fitted values and the
// model curve from 0 to curveEnd (kNerveCurveEnd or kMuscleCurveEnd) with V0 = vAtZero, and stores the
// statistics in the trial. Returns the new trial, owned by plot.trials.
CCurveFitTrial& AddTrial(FibrePlotData& plot, double slope, double curveEnd);

// Fitted values vFit of the entered points and the model curve from start while x <= end, x advanced
// by step (accumulated, so the end point itself may fall just outside), at most kMaxCurve points.
void ComputeFit(FibrePlotData& plot, const CCurveFitTrial& trial, double start, double end, double step);

// Mean of (vFit - v)^2 over the entered points and its square root; both 0 when not fitted or no points.
FitStatistics ComputeStatistics(const FibrePlotData& plot);

// The trial with the least meanSquare (the first of equal ones), or null when there are no trials.
CCurveFitTrial* FindBestTrial(const FibrePlotData& plot);

// Points bestTrial at FindBestTrial; leaves it as it is when there are no trials.
void SelectBestTrial(FibrePlotData& plot);

// The potential (mV) that trial's model gives at distance x (mm), from the plot's V(0).
double TrialValue(const FibrePlotData& plot, const CCurveFitTrial& trial, double x);

// Works every trial out again for the points as they are now, in the order they were made, with V(0)
// from the point at x = 0: their lambda and statistics, and the latest trial's fitted values and
// curve up to curveEnd. A best trial already chosen is chosen again. Without a point at x = 0, or
// with fewer than two points (one point fits every slope), there is no fit: nothing changes and the
// result is false.
bool RefitTrials(FibrePlotData& plot, double curveEnd);

// Whether the trials describe the points: V(0), every trial's lambda and statistics and the latest
// trial's fitted values are what RefitTrials would make of them (to within rounding). Always true
// without trials; false when trials exist but no point at x = 0 or fewer than two points do.
bool TrialsMatchPoints(const FibrePlotData& plot);

// A slope as the trial list shows it: the fewest decimals (at most 4) that read back as the slope,
// so that a typed -0.182 reads "-0.182" and -0.5 reads "-0.5"; 4 decimals when none do. Empty when
// not a finite number.
QString SlopeText(double slope);
