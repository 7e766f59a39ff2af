#pragma once
// The fibre response as the scalar code computed it before the sample loop was vectorised: one
// sample at a time, two calls of Erfc and two exponentials each. Kept as the reference the vector
// paths are tested and measured against.
#include "models/Response.h"

#include <cmath>
#include <limits>

namespace scalar_reference {

inline double Representable(double value)
{
    if (std::isnan(value))
        return 0.0;
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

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

    double operator()(double t) const
    {
        const double s = std::sqrt(t / m_tau);
        if (m_near)
            return m_atX * (1.0 - Erfc(s));
        const double a = m_X / (2.0 * s);
        return m_halfAtInjection * (m_expMinusX * Erfc(a - s) - m_expX * Erfc(a + s));
    }

private:
    double m_tau, m_X;
    bool m_near;
    double m_expMinusX, m_expX, m_halfAtInjection, m_atX;
};

inline double LimitToSteadyState(double v, double steady)
{
    return std::abs(v) > std::abs(steady) ? steady : v;
}

inline void ComputeFibreResponse(FibreExperiment& e, double current, double x, const TimeBase& base)
{
    const double distance = std::abs(x);
    e.current = Representable(current);
    e.vSteadyAtInjection = FibreSteadyStateAtInjection(e.params, e.current);
    e.vSteadyAtX = Representable(e.vSteadyAtInjection * std::exp(-distance / e.params.lambda));
    e.measured = 1;
    const CableResponse cable(e, distance);
    const int n = SampleCount(base);
    e.i.resize(n);
    e.v.resize(n);
    for (int k = 0; k < n; ++k) {
        const double t = SampleTime(base, k);
        e.i[k] = t >= 0 ? e.current : 0.0;
        e.v[k] = Representable(t <= 0 ? 0.0 : LimitToSteadyState(cable(t), e.vSteadyAtX));
    }
}

} // namespace scalar_reference
