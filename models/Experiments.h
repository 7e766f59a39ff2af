#pragma once
// The parts of the experiment record: preparations, their last injection, and the fibre analyses.
#include <cstdint>
#include <memory>
#include <vector>

class CCurveFitTrial;

// Spherical neuron parameters, seven doubles in file order.
struct SphereParams {
    double Ro; // input resistance, ohm
    double tau; // time constant, ms
    double radius; // cm
    double Rm; // specific membrane resistance, ohm cm^2
    double area; // surface area, cm^2
    double Cm; // specific membrane capacitance, F/cm^2
    double C; // total capacitance, F
};
static_assert(sizeof(SphereParams) == 56);

// Fibre parameters, ten doubles in file order; the reserved ones are never set or read.
struct FibreParams {
    double reserved0;
    double tau; // ms
    double lambda; // space constant, mm
    double radius; // cm
    double rm; // membrane resistance of a 1 cm length, ohm cm
    double reserved1;
    double ri; // internal resistance of a 1 cm length, ohm/cm
    double reserved2;
    double Cm; // F/cm^2
    double reserved3;
};
static_assert(sizeof(FibreParams) == 80);

struct SphereExperiment {
    SphereParams params {};
    double current = 0; // nA, last injection
    double vSteady = 0; // mV
    int32_t measured = 0; // 1 once a current has been injected
    std::vector<double> v; // mV
    std::vector<double> i; // nA
};

struct FibreExperiment {
    FibreParams params {};
    double current = 0; // nA, last injection
    double vSteadyAtInjection = 0; // mV, at the current electrode
    double vSteadyAtX = 0; // mV, at the recording electrode
    int32_t measured = 0;
    std::vector<double> v; // mV
    std::vector<double> i; // nA
};

// One (distance, voltage) point of a fibre, with the fitted value at that distance.
struct PlotPoint {
    double x; // mm
    double v; // mV
    double vFit; // mV
};
static_assert(sizeof(PlotPoint) == 24);

// Where an entered point came from: typed or pasted in the data-entry editor, or a reading added
// from the fibre's experiment screen, which remembers the current injected for it (V is
// proportional to the current). Kept beside the point array, so the points keep their layout.
struct PointSource {
    int32_t measured = 0; // 1 for a reading added from the experiment screen, 0 typed or pasted
    int32_t reserved = 0;
    double current = 0; // nA of the injection, for a measured point; 0 for a typed one
};
static_assert(sizeof(PointSource) == 16);

struct FibrePlotData {
    static constexpr int kMaxPoints = 100;
    static constexpr int kMaxCurve = 1000;

    PlotPoint points[kMaxPoints] {};
    int32_t pointCount = 0;
    // sources[k] belongs to points[k], for every k below pointCount; whatever changes the points
    // keeps them in step.
    PointSource sources[kMaxPoints] {};
    double vAtZero = 0; // mV, the entered V at x = 0 when the last trial was made
    std::vector<std::unique_ptr<CCurveFitTrial>> trials; // oldest first
    CCurveFitTrial* bestTrial = nullptr; // one of trials, or null; not stored
    int32_t fitted = 0; // 1 after a trial has been computed
    PlotPoint curve[kMaxCurve] {}; // the latest trial's curve (x and v)
    int32_t curveCount = 0;
    // The file it was read from held trials that did not describe its points (they were worked out
    // again, or cleared without a point at x = 0); not stored.
    bool trialsRefitOnLoad = false;

    FibrePlotData();
    ~FibrePlotData();
    FibrePlotData(const FibrePlotData&) = delete;
    FibrePlotData& operator=(const FibrePlotData&) = delete;
};
