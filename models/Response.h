#pragma once
// Responses of the preparations to a current step switched on at t = 0: a resistance-capacitance
// circuit for the spherical neuron and an infinite uniform cable for the nerve and muscle fibres.
// Each computation writes the complete sampled current and voltage traces into its record part.
#include "models/Experiments.h"

// The sampling of one preparation's traces, in ms.
struct TimeBase {
    double t0; // time of the first sample
    double duration; // length of the trace
    double dt; // sample interval
};

inline constexpr TimeBase kSphereTimeBase { -1.0, 11.0, 0.01 }; // 1100 samples, -1 .. 9.99 ms
inline constexpr TimeBase kNerveTimeBase { -1.0, 11.0, 0.01 }; // 1100 samples, -1 .. 9.99 ms
inline constexpr TimeBase kMuscleTimeBase { -10.0, 110.0, 0.01 }; // 11000 samples, -10 .. 99.99 ms

// Recording electrodes at most this far (mm) from the current electrode see the response at x = 0.
inline constexpr double kNearElectrodeDistance = 0.1;

// Number of samples: duration / dt in double precision, truncated; 0 for a base that makes no sense.
int SampleCount(const TimeBase& base);

// Time (ms) of sample k: k * dt + t0 in double precision, so one sample falls exactly on t = 0.
double SampleTime(const TimeBase& base, int k);

// Complementary error function by a rational approximation (absolute error below 1.5e-7). The
// approximation holds for z >= 0; negative arguments use erfc(-z) = 2 - erfc(z).
double Erfc(double z);

// Steady-state voltage (mV) of the spherical neuron for a current of current nA.
double SphereSteadyState(const SphereParams& params, double current);

// Steady-state voltage (mV) of a fibre at the current electrode for a current of current nA.
double FibreSteadyStateAtInjection(const FibreParams& params, double current);

// Injects current nA into the spherical neuron: sets current, vSteady, measured and the traces i and v
// on kSphereTimeBase. Everything of a previous injection is replaced.
void ComputeSphereResponse(SphereExperiment& e, double current);

// Injects current nA into a fibre, recorded at the signed distance x (mm) from the current electrode
// (only |x| matters): sets current, vSteadyAtInjection, vSteadyAtX, measured and the traces i and v on
// the given time base (kNerveTimeBase or kMuscleTimeBase). Everything of a previous injection is
// replaced. The voltage never goes beyond vSteadyAtX; every stored value is finite.
void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base);

// The instruction sets the fibre response can be computed with. Every path gives the same traces
// to well within 1e-9 mV; the plain ComputeFibreResponse takes the fastest the processor has.
enum class CablePath { Sse2, Avx2, Avx512 };
bool HasCablePath(CablePath path);
CablePath FastestCablePath();
void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base, CablePath path);

struct CableTerms;
// The factors of the voltage trace that stay the same along it, for a fibre whose current,
// vSteadyAtInjection and vSteadyAtX are set for the recording distance |x| (mm).
CableTerms FibreCableTerms(const FibreExperiment& e, double x);
