#pragma once
// The sample loop of the cable response, written once and compiled into one translation unit per
// instruction set (CableTraceSse2.cpp, CableTraceAvx2.cpp). Everything here has internal linkage and
// uses no library template, so no function compiled for a wider instruction set can be shared with
// the rest of the program through the linker.
//
// The loop evaluates exactly the formula of the scalar code, rearranged so that each sample needs
// one exponential: with a = X / (2 s), exp(-(a - s)^2) = E e^X and exp(-(a + s)^2) = E e^-X where
// E = exp(-(a^2 + s^2)), because 2 a s = X. There are no branches, only selects, so the compiler
// turns the loop into vector code (the two files are built with -O3 -fopenmp-simd -fno-math-errno
// -fno-trapping-math, and -ffp-contract=off so that sample times are rounded as in the scalar code).
#include "models/CableTerms.h"

namespace {

// a * b + c, fused where the instruction set has it.
inline double MulAdd(double a, double b, double c)
{
#ifdef __FMA__
    return __builtin_fma(a, b, c);
#else
    return a * b + c;
#endif
}

// e^x to within a few units in the last place. Arguments below -708 give e^-708 (about 3e-308) in
// place of smaller numbers; not-a-number stays not-a-number.
inline double ExpSample(double x)
{
    constexpr double kLog2e = 1.4426950408889634;
    constexpr double kLn2Hi = 6.93147180369123816490e-01;
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    constexpr double kShift = 0x1.8p52; // adding it rounds to an integer held in the low bits
    x = x < -708.0 ? -708.0 : x;
    x = x > 709.0 ? 709.0 : x;
    const double shifted = MulAdd(x, kLog2e, kShift);
    const double n = shifted - kShift;
    const double r = MulAdd(-n, kLn2Lo, MulAdd(-n, kLn2Hi, x)); // |r| <= ln 2 / 2
    // Taylor series to r^12 / 12!: the remainder stays below 2e-16 relative.
    double p = 1.0 / 479001600.0;
    p = MulAdd(p, r, 1.0 / 39916800.0);
    p = MulAdd(p, r, 1.0 / 3628800.0);
    p = MulAdd(p, r, 1.0 / 362880.0);
    p = MulAdd(p, r, 1.0 / 40320.0);
    p = MulAdd(p, r, 1.0 / 5040.0);
    p = MulAdd(p, r, 1.0 / 720.0);
    p = MulAdd(p, r, 1.0 / 120.0);
    p = MulAdd(p, r, 1.0 / 24.0);
    p = MulAdd(p, r, 1.0 / 6.0);
    p = MulAdd(p, r, 0.5);
    p = MulAdd(p, r, 1.0);
    p = MulAdd(p, r, 1.0);
    // 2^n from the exponent field: the low 12 bits of the shifted value's pattern plus the bias.
    const unsigned long long bits = __builtin_bit_cast(unsigned long long, shifted);
    const double scale = __builtin_bit_cast(double, (bits + 1023ULL) << 52);
    return p * scale;
}

// The rational factor of the erfc approximation: erfc(z) = ErfcFactor(z) exp(-z^2) for z >= 0.
inline double ErfcFactor(double z)
{
    const double u = 1.0 / (1.0 + 0.3275911 * z);
    double poly = MulAdd(u, 1.061405429, -1.453152027);
    poly = MulAdd(u, poly, 1.421413741);
    poly = MulAdd(u, poly, -0.284496736);
    poly = MulAdd(u, poly, 0.254829592);
    return u * poly;
}

// Stored values stay finite: not-a-number becomes 0, an overflow the largest double of its sign.
inline double RepresentableSample(double v)
{
    constexpr double kMax = 1.7976931348623157e308;
    v = v == v ? v : 0.0;
    v = v > kMax ? kMax : v;
    return v < -kMax ? -kMax : v;
}

// The recorded voltage never goes beyond the steady state at the recording electrode.
inline double LimitSample(double v, double steady)
{
    const double magnitude = v < 0 ? -v : v;
    const double limit = steady < 0 ? -steady : steady;
    return magnitude > limit ? steady : v;
}

// Voltage at the current electrode: atX (1 - erfc(s)).
inline double NearSample(const CableTerms& c, double s)
{
    return c.atX * (1.0 - ErfcFactor(s) * ExpSample(-s * s));
}

// Voltage away from it: half (e^-X erfc(a - s) - e^X erfc(a + s)), with erfc(z) = 2 - erfc(-z) for
// the first argument once it turns negative.
inline double FarSample(const CableTerms& c, double s)
{
    const double a = c.X / (2.0 * s);
    const double below = a - s;
    const bool negative = below < 0;
    const double e = ExpSample(-(a * a + s * s));
    const double first = ErfcFactor(negative ? -below : below) * e;
    const double second = ErfcFactor(a + s) * e;
    const double reflected = negative ? 2.0 * c.expMinusX - first : first;
    return c.halfAtInjection * (reflected - second);
}

// Fills v[first] .. v[count - 1] with the samples of a trace whose times k dt + t0 are all above 0.
template <bool Near>
inline void CableSamples(const CableTerms& c, double t0, double dt, int first, int count, double* v)
{
#pragma omp simd
    for (int k = first; k < count; ++k) {
        const double t = static_cast<double>(k) * dt + t0;
        const double s = __builtin_sqrt(t / c.tau);
        const double raw = Near ? NearSample(c, s) : FarSample(c, s);
        v[k] = RepresentableSample(LimitSample(raw, c.atX));
    }
}

inline void CableKernel(const CableTerms& c, double t0, double dt, int first, int count, double* v)
{
    if (c.near)
        CableSamples<true>(c, t0, dt, first, count, v);
    else
        CableSamples<false>(c, t0, dt, first, count, v);
}

} // namespace
