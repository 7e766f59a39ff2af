#pragma once
// The sample loop of the cable response, written once over the vector operations of CableLanes.h
// and compiled into one translation unit per instruction set (CableTraceSse2.cpp,
// CableTraceAvx2.cpp, CableTraceAvx512.cpp). Everything here has internal linkage and uses no
// library template, so no function compiled for a wider instruction set can be shared with the
// rest of the program through the linker.
//
// The loop evaluates exactly the formula of the scalar code, rearranged so that each sample needs
// one exponential and one division: with a = X / (2 s), exp(-(a - s)^2) = E e^X and
// exp(-(a + s)^2) = E e^-X where E = exp(-(a^2 + s^2)), because 2 a s = X. The factor in front of
// the erfc terms is folded into the erfc polynomial's coefficients once per trace. There are no
// branches, only selects. The files are built with -ffp-contract=off so that sample times are
// rounded as in the scalar code; fused multiply-adds are asked for where they are meant.
#include "models/CableLanes.h"
#include "models/CableTerms.h"

namespace {

using Vector = Lanes::Vector;

// The coefficients of the erfc approximation's polynomial in u = 1 / (1 + 0.3275911 z), highest
// first: for z >= 0, erfc(z) = u P(u) exp(-z^2).
constexpr double kErfcCoefficients[] = { 1.061405429, -1.453152027, 1.421413741, -0.284496736, 0.254829592 };
constexpr double kErfcP = 0.3275911;

// Adding it to x log2(e) rounds to a whole number n held in the low bits, with the exponent bias
// added: the bits shifted into the exponent field then make 2^n.
constexpr double kExpShift = 0x1.8p52 + 1023.0;

// What stays the same along one trace, spread over the lanes.
struct TraceConstants {
    TraceConstants(const CableTerms& c, double t0, double dt, double factor)
        : t0(Lanes::Broadcast(t0))
        , dt(Lanes::Broadcast(dt))
        , inverseTau(Lanes::Broadcast(c.inverseTau))
        , halfX(Lanes::Broadcast(c.halfX))
        , halfXSquared(Lanes::Broadcast(c.halfX * c.halfX))
        , reflection(Lanes::Broadcast(2.0 * c.expMinusX * c.halfAtInjection))
        , atX(Lanes::Broadcast(c.atX))
        , limit(Lanes::Broadcast(c.atX < 0 ? -c.atX : c.atX))
        , current(Lanes::Broadcast(c.current))
    {
        for (int k = 0; k < 5; ++k)
            erfc[k] = Lanes::Broadcast(kErfcCoefficients[k] * factor);
    }

    Vector t0, dt, inverseTau;
    Vector halfX, halfXSquared; // X / 2 and its square
    Vector reflection; // 2 e^-X times half the steady state at the current electrode
    Vector atX, limit; // the steady state at the recording electrode and its size
    Vector current;
    Vector erfc[5]; // the erfc polynomial times the factor in front of the erfc terms
};

// factor P(u), with the coefficients already multiplied by the factor.
inline Vector ErfcPolynomial(const TraceConstants& c, Vector u)
{
    Vector poly = Lanes::MulAdd(u, c.erfc[0], c.erfc[1]);
    poly = Lanes::MulAdd(u, poly, c.erfc[2]);
    poly = Lanes::MulAdd(u, poly, c.erfc[3]);
    return Lanes::MulAdd(u, poly, c.erfc[4]);
}

// e^-y for y >= 0 to within a few units in the last place; y above 708 gives e^-708 (about
// 3e-308); not-a-number stays not-a-number.
inline Vector ExpOfMinus(Vector y)
{
    using L = Lanes;
    constexpr double kLog2e = 1.4426950408889634;
    constexpr double kLn2Hi = 6.93147180369123816490e-01; // n kLn2Hi is exact
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    y = L::Min(L::Broadcast(708.0), y);
    const Vector shifted = L::MulAdd(y, L::Broadcast(-kLog2e), L::Broadcast(kExpShift));
    const Vector n = L::Sub(shifted, L::Broadcast(kExpShift)); // the nearest whole number to -y log2(e)
    // e^-y = 2^n e^-m with m = y + n ln 2, |m| <= ln 2 / 2.
    const Vector m = L::MulAdd(n, L::Broadcast(kLn2Lo), L::MulAdd(n, L::Broadcast(kLn2Hi), y));
    // Taylor series of e^-m to m^11 / 11!: the remainder stays below 1e-14 relative. Summed in
    // pairs, then pairs of pairs (Estrin's scheme) rather than term by term, so the chain of
    // dependent steps is four deep instead of eleven.
    const Vector m2 = L::Mul(m, m);
    const Vector m4 = L::Mul(m2, m2);
    const Vector m8 = L::Mul(m4, m4);
    const auto pair
        = [m](double odd, double even) { return L::MulAdd(m, L::Broadcast(odd), L::Broadcast(even)); };
    const Vector p01 = pair(-1.0, 1.0);
    const Vector p23 = pair(-1.0 / 6.0, 1.0 / 2.0);
    const Vector p45 = pair(-1.0 / 120.0, 1.0 / 24.0);
    const Vector p67 = pair(-1.0 / 5040.0, 1.0 / 720.0);
    const Vector p89 = pair(-1.0 / 362880.0, 1.0 / 40320.0);
    const Vector p1011 = pair(-1.0 / 39916800.0, 1.0 / 3628800.0);
    const Vector p0to3 = L::MulAdd(p23, m2, p01);
    const Vector p4to7 = L::MulAdd(p67, m2, p45);
    const Vector p8to11 = L::MulAdd(p1011, m2, p89);
    const Vector p0to7 = L::MulAdd(p4to7, m4, p0to3);
    return L::Pow2Times(L::MulAdd(p8to11, m8, p0to7), shifted, n);
}

// Voltage at the current electrode: atX (1 - erfc(s)) with s = sqrt(T); the erfc coefficients
// carry atX.
inline Vector NearSample(const TraceConstants& c, Vector T, Vector s)
{
    using L = Lanes;
    const Vector u = L::Div(L::Broadcast(1.0), L::MulAdd(L::Broadcast(kErfcP), s, L::Broadcast(1.0)));
    const Vector erfcTimesAtX = L::Mul(L::Mul(u, ErfcPolynomial(c, u)), ExpOfMinus(T));
    return L::Sub(c.atX, erfcTimesAtX);
}

// Voltage away from it: half (e^-X erfc(a - s) - e^X erfc(a + s)) with s = sqrt(T), a = X / (2 s)
// and erfc(z) = 2 - erfc(-z) for the first argument once it turns negative; the erfc
// coefficients carry the half. Multiplied through by s, the erfc arguments need no division:
// 1 + p |a -+ s| = (s + p |X/2 -+ T|) / s; the two of them and a^2 = (X/2)^2 / T then share one.
inline Vector FarSample(const TraceConstants& c, Vector T, Vector s)
{
    using L = Lanes;
    const Vector p = L::Broadcast(kErfcP);
    const Vector gap = L::Sub(c.halfX, T); // negative where a - s is
    const Vector d1 = L::MulAdd(p, L::Abs(gap), s);
    const Vector d2 = L::MulAdd(p, L::Add(c.halfX, T), s);
    const Vector d12 = L::Mul(d1, d2);
    const Vector q = L::Div(L::Broadcast(1.0), L::Mul(T, d12));
    const Vector sTq = L::Mul(L::Mul(s, T), q);
    const Vector u1 = L::Mul(sTq, d2);
    const Vector u2 = L::Mul(sTq, d1);
    const Vector e = ExpOfMinus(L::MulAdd(c.halfXSquared, L::Mul(d12, q), T));
    // Both erfc terms in units of E; where a - s < 0 the first is 2 e^-X / E - erfc(s - a).
    const Vector first = L::NegateWhereNegative(L::Mul(u1, ErfcPolynomial(c, u1)), gap);
    const Vector second = L::Mul(u2, ErfcPolynomial(c, u2));
    return L::MulAdd(L::Sub(first, second), e, L::WhereNegative(gap, c.reflection));
}

// The recorded voltage never goes beyond the steady state at the recording electrode, and a
// stored value is finite: not-a-number becomes 0 (within the limit nothing can overflow).
inline Vector StoredSample(const TraceConstants& c, Vector v)
{
    return Lanes::ZeroWhereNaN(Lanes::Select(Lanes::Greater(Lanes::Abs(v), c.limit), c.atX, v));
}

// The times k dt + t0 rounded as in the scalar code, in time constants, and their square roots.
struct Times {
    Times(const TraceConstants& c, Vector index)
        : T(Lanes::Mul(Lanes::Add(Lanes::Mul(index, c.dt), c.t0), c.inverseTau))
        , s(Lanes::Sqrt(T))
    {
    }
    Vector T, s;
};

template <bool Near> inline Vector SamplesAt(const TraceConstants& c, const Times& t)
{
    return StoredSample(c, Near ? NearSample(c, t.T, t.s) : FarSample(c, t.T, t.s));
}

// Fills v[first] .. v[count - 1] with the samples of a trace whose times k dt + t0 are all above 0,
// and i[first] .. i[count - 1] with the current. The square roots of each group's times are taken
// while the group before it is computed: they take long, and the rest of a group waits on them.
template <bool Near>
inline void CableSamples(
    const CableTerms& terms, double t0, double dt, int first, int count, double* i, double* v)
{
    constexpr int kWidth = Lanes::kWidth;
    const TraceConstants c(terms, t0, dt, Near ? terms.atX : terms.halfAtInjection);
    double lanes[kWidth];
    for (int k = 0; k < kWidth; ++k)
        lanes[k] = first + k;
    Vector index = Lanes::Load(lanes);
    const Vector step = Lanes::Broadcast(kWidth);
    Times times(c, index);
    int k = first;
    for (; k + kWidth <= count; k += kWidth) {
        index = Lanes::Add(index, step);
        const Times next(c, index);
        Lanes::Store(i + k, c.current);
        Lanes::Store(v + k, SamplesAt<Near>(c, times));
        times = next;
    }
    if (k < count) {
        Lanes::Store(lanes, SamplesAt<Near>(c, times));
        for (int n = 0; k + n < count; ++n) {
            i[k + n] = terms.current;
            v[k + n] = lanes[n];
        }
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
