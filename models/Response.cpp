#include "models/Response.h"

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

// The response of an infinite cable at a distance x >= 0 (mm) from the current electrode, with the
// factors that stay the same along a trace computed once.
class CableResponse {
public:
    CableResponse(const FibreExperiment& e, double x)
        : m_tau(e.params.tau)
        , m_X(x / e.params.lambda)
        , m_near(x <= kNearElectrodeDistance)
        , m_expMinusX(std::exp(-m_X))
        , m_expX(std::exp(m_X))
        , m_halfAtInjection(e.vSteadyAtInjection / 2.0)
        , m_atX(e.vSteadyAtX)
    {
    }

    // Voltage (mV) at time t > 0 (ms).
    double operator()(double t) const
    {
        const double s = std::sqrt(t / m_tau);
        if (m_near)
            return m_atX * (1.0 - Erfc(s));
        const double a = m_X / (2.0 * s);
        return m_halfAtInjection * (m_expMinusX * Erfc(a - s) - m_expX * Erfc(a + s));
    }

private:
    double m_tau; // ms
    double m_X; // distance in space constants
    bool m_near; // the recording electrode sits at the current electrode
    double m_expMinusX, m_expX;
    double m_halfAtInjection; // mV
    double m_atX; // mV
};

// The recorded voltage never goes beyond the steady state at the recording electrode.
double LimitToSteadyState(double v, double steady)
{
    return std::abs(v) > std::abs(steady) ? steady : v;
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

void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base)
{
    const double distance = std::abs(x);
    e.current = Representable(current);
    e.vSteadyAtInjection = FibreSteadyStateAtInjection(e.params, e.current);
    e.vSteadyAtX = Representable(e.vSteadyAtInjection * std::exp(-distance / e.params.lambda));
    e.measured = 1;
    const CableResponse cable(e, distance);
    FillTraces(e.i, e.v, e.current, base,
        [&cable, &e](double t) { return t <= 0 ? 0.0 : LimitToSteadyState(cable(t), e.vSteadyAtX); });
}
