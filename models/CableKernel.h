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
    // Taylor series to r^12 / 12!: the remainder stays below 2e-16 relative. Summed in pairs, then
    // pairs of pairs (Estrin's scheme) rather than term by term: the sample loop waits on this
    // chain of dependent steps, and pairing makes it four steps deep instead of twelve.
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double p01 = MulAdd(r, 1.0, 1.0);
    const double p23 = MulAdd(r, 1.0 / 6.0, 0.5);
    const double p45 = MulAdd(r, 1.0 / 120.0, 1.0 / 24.0);
    const double p67 = MulAdd(r, 1.0 / 5040.0, 1.0 / 720.0);
    const double p89 = MulAdd(r, 1.0 / 362880.0, 1.0 / 40320.0);
    const double p1011 = MulAdd(r, 1.0 / 39916800.0, 1.0 / 3628800.0);
    const double p0to3 = MulAdd(p23, r2, p01);
    const double p4to7 = MulAdd(p67, r2, p45);
    const double p8to11 = MulAdd(p1011, r2, p89);
    const double p0to7 = MulAdd(p4to7, r4, p0to3);
    const double p8to12 = MulAdd(1.0 / 479001600.0, r4, p8to11);
    const double p = MulAdd(p8to12, r8, p0to7);
    // 2^n from the exponent field: the low 12 bits of the shifted value's pattern plus the bias.
    const unsigned long long bits = __builtin_bit_cast(unsigned long long, shifted);
    const double scale = __builtin_bit_cast(double, (bits + 1023ULL) << 52);
    return p * scale;
}

// The polynomial of the erfc approximation in u = 1 / (1 + 0.3275911 z): for z >= 0,
// erfc(z) = u ErfcPolynomial(u) exp(-z^2).
inline double ErfcPolynomial(double u)
{
    double poly = MulAdd(u, 1.061405429, -1.453152027);
    poly = MulAdd(u, poly, 1.421413741);
    poly = MulAdd(u, poly, -0.284496736);
    return MulAdd(u, poly, 0.254829592);
}

constexpr double kErfcP = 0.3275911;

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

// Voltage at the current electrode: atX (1 - erfc(s)) with s = sqrt(T).
inline double NearSample(const CableTerms& c, double T)
{
    const double s = __builtin_sqrt(T);
    const double u = 1.0 / MulAdd(kErfcP, s, 1.0);
    return c.atX * (1.0 - u * ErfcPolynomial(u) * ExpSample(-T));
}

// Voltage away from it: half (e^-X erfc(a - s) - e^X erfc(a + s)) with s = sqrt(T), a = X / (2 s)
// and erfc(z) = 2 - erfc(-z) for the first argument once it turns negative. Multiplied through by
// s, the erfc arguments need no division: 1 + p |a -+ s| = (s + p |X/2 -+ T|) / s; the two of them
// and a^2 = (X/2)^2 / T then share one.
inline double FarSample(const CableTerms& c, double T)
{
    const double s = __builtin_sqrt(T);
    const double h = c.halfX;
    const bool negative = h < T; // a - s < 0
    const double gap = negative ? T - h : h - T;
    const double d1 = MulAdd(kErfcP, gap, s);
    const double d2 = MulAdd(kErfcP, h + T, s);
    const double d12 = d1 * d2;
    const double q = 1.0 / (T * d12);
    const double sTq = s * T * q;
    const double u1 = sTq * d2;
    const double u2 = sTq * d1;
    const double e = ExpSample(-MulAdd(h * h, d12 * q, T));
    const double first = u1 * ErfcPolynomial(u1) * e;
    const double second = u2 * ErfcPolynomial(u2) * e;
    const double reflected = negative ? 2.0 * c.expMinusX - first : first;
    return c.halfAtInjection * (reflected - second);
}

// Fills v[first] .. v[count - 1] with the samples of a trace whose times k dt + t0 are all above 0,
// and i[first] .. i[count - 1] with the current.
template <bool Near>
inline void CableSamples(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v)
{
#pragma omp simd
    for (int k = first; k < count; ++k) {
        i[k] = c.current;
        const double T = (static_cast<double>(k) * dt + t0) * c.inverseTau;
        const double raw = Near ? NearSample(c, T) : FarSample(c, T);
        v[k] = RepresentableSample(LimitSample(raw, c.atX));
    }
}

inline void CableKernel(const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v)
{
    if (c.near)
        CableSamples<true>(c, t0, dt, first, count, i, v);
    else
        CableSamples<false>(c, t0, dt, first, count, i, v);
}

} // namespace
