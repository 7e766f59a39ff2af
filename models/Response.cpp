#include "models/Response.h"

#include "models/CableTerms.h"
#include "models/InstructionSets.h"

#include <cmath>
#include <limits>

namespace {

// Keeps stored values finite: not-a-number becomes 0, an overflow the largest double of its sign.
// With the fixed parameter sets this only matters for currents far beyond any the dialogs allow.
double Representable(double value)
{
    if (std::isnan(value))
        return 0.0;
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

// Resizes i and v to the sample count of base and fills them: the current step switched on at t = 0,
// and the voltage voltageAt(t) of each sample.
template <class VoltageAt>
void FillTraces(
    std::vector<double>& i, std::vector<double>& v, double current, const TimeBase& base, VoltageAt voltageAt)
{
    const int n = SampleCount(base);
    i.resize(n);
    v.resize(n);
    for (int k = 0; k < n; ++k) {
        const double t = SampleTime(base, k);
        i[k] = t >= 0 ? current : 0.0;
        v[k] = Representable(voltageAt(t));
    }
}

// Resizes i and v to the sample count of base, fills both up to t = 0 (the current switches on at
// t = 0, the voltage is 0 up to it) and returns the first sample after t = 0.
int FillUpToOnset(std::vector<double>& i, std::vector<double>& v, double current, const TimeBase& base)
{
    const int n = SampleCount(base);
    i.resize(n);
    v.resize(n);
    int first = 0;
    for (double t; first < n && (t = SampleTime(base, first)) <= 0; ++first) {
        i[first] = t < 0 ? 0.0 : current;
        v[first] = 0.0;
    }
    return first;
}

#if defined(__x86_64__)
// Clears the upper halves of the vector registers that code using AVX (Qt's painting, for one) may
// leave in use; otherwise every SSE instruction that follows pays for keeping them.
__attribute__((target("avx"))) void ClearUpperHalves()
{
    __builtin_ia32_vzeroupper();
}
#endif

// The sample loop of one instruction set.
CableTrace* TraceOf(CablePath path)
{
    switch (path) {
    case CablePath::Avx2:
        return CableTraceAvx2;
    case CablePath::Avx512:
        return CableTraceAvx512;
    case CablePath::Sse2:
        break;
    }
    return CableTraceSse2;
}

} // namespace

int SampleCount(const TimeBase& base)
{
    const double n = base.duration / base.dt;
    if (!(n >= 0 && n < std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(n);
}

double SampleTime(const TimeBase& base, int k)
{
    return k * base.dt + base.t0;
}

double Erfc(double z)
{
    if (z < 0)
        return 2.0 - Erfc(-z);
    const double u = 1.0 / (1.0 + 0.3275911 * z);
    const double poly
        = 0.254829592 + u * (-0.284496736 + u * (1.421413741 + u * (-1.453152027 + u * 1.061405429)));
    return u * poly * std::exp(-z * z);
}

double SphereSteadyState(const SphereParams& params, double current)
{
    // nA times ohm gives nV; 1e-6 turns it into mV.
    return Representable(current * params.Ro * 1e-6);
}

double FibreSteadyStateAtInjection(const FibreParams& params, double current)
{
    // The input resistance of an infinite cable seen from one point is sqrt(rm ri) / 2.
    return Representable(current * 5e-7 * std::sqrt(params.rm * params.ri));
}

void ComputeSphereResponse(SphereExperiment& e, double current)
{
    e.current = Representable(current);
    e.vSteady = SphereSteadyState(e.params, e.current);
    e.measured = 1;
    FillTraces(e.i, e.v, e.current, kSphereTimeBase,
        [&e](double t) { return t < 0 ? 0.0 : e.vSteady * (1.0 - std::exp(-t / e.params.tau)); });
}

bool HasCablePath(CablePath path)
{
    switch (path) {
    case CablePath::Sse2:
        return true;
    case CablePath::Avx2:
        return RunsAvx2AndFma();
    case CablePath::Avx512:
        return RunsAvx512();
    }
    return false;
}

CablePath FastestCablePath()
{
    static const CablePath fastest = HasCablePath(CablePath::Avx512) ? CablePath::Avx512
        : HasCablePath(CablePath::Avx2)                              ? CablePath::Avx2
                                                                     : CablePath::Sse2;
    return fastest;
}

void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base)
{
    ComputeFibreResponse(e, current, x, base, FastestCablePath());
}

CableTerms FibreCableTerms(const FibreExperiment& e, double x)
{
    const double distance = std::abs(x);
    const double X = distance / e.params.lambda;
    return { 1.0 / e.params.tau, X / 2.0, distance <= kNearElectrodeDistance, std::exp(-X),
        e.vSteadyAtInjection / 2.0, e.vSteadyAtX, e.current };
}

void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base, CablePath path)
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        ClearUpperHalves();
#endif
    const double distance = std::abs(x);
    e.current = Representable(current);
    e.vSteadyAtInjection = FibreSteadyStateAtInjection(e.params, e.current);
    e.vSteadyAtX = Representable(e.vSteadyAtInjection * std::exp(-distance / e.params.lambda));
    e.measured = 1;
    const CableTerms terms = FibreCableTerms(e, distance);
    const int first = FillUpToOnset(e.i, e.v, e.current, base);
    CableTrace* const trace = HasCablePath(path) ? TraceOf(path) : CableTraceSse2;
    trace(terms, base.t0, base.dt, first, static_cast<int>(e.v.size()), e.i.data(), e.v.data());
}
