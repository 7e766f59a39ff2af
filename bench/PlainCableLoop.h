#pragma once
// The reference the program's cable-response loop is measured against: the same voltage trace for a
// recording electrode away from the current electrode, computed by a plain loop in the vector
// operations of the instruction set this file is compiled for (models/CableLanes.h), with the
// arithmetic of the response and nothing else. Per group of samples: the sample time, one square
// root, one division shared by the two erfc arguments and a^2, one exponential (a Taylor series to
// the 11th power, term by term), the erfc polynomial twice (term by term), the reflection of the
// first erfc and the limit to the steady state. No clamps, no guard against not-a-number, no
// choice between the two electrode positions. Each file that includes it compiles it with the
// flags of the program's loop for the same instruction set.
#include "models/CableLanes.h"
#include "models/CableTerms.h"

namespace {

using PlainVector = Lanes::Vector;

inline PlainVector PlainErfcPolynomial(PlainVector u)
{
    using L = Lanes;
    PlainVector p = L::MulAdd(u, L::Broadcast(1.061405429), L::Broadcast(-1.453152027));
    p = L::MulAdd(u, p, L::Broadcast(1.421413741));
    p = L::MulAdd(u, p, L::Broadcast(-0.284496736));
    return L::MulAdd(u, p, L::Broadcast(0.254829592));
}

// e^-y for 0 <= y <= 708.
inline PlainVector PlainExpOfMinus(PlainVector y)
{
    using L = Lanes;
    constexpr double kShift = 0x1.8p52 + 1023.0;
    const PlainVector shifted = L::MulAdd(y, L::Broadcast(-1.4426950408889634), L::Broadcast(kShift));
    const PlainVector n = L::Sub(shifted, L::Broadcast(kShift));
    const PlainVector m = L::MulAdd(n, L::Broadcast(1.90821492927058770002e-10),
        L::MulAdd(n, L::Broadcast(6.93147180369123816490e-01), y));
    // The series summed in pairs, then pairs of pairs.
    const PlainVector m2 = L::Mul(m, m);
    const PlainVector m4 = L::Mul(m2, m2);
    const auto pair
        = [m](double odd, double even) { return L::MulAdd(m, L::Broadcast(odd), L::Broadcast(even)); };
    const PlainVector low = L::MulAdd(pair(-1.0 / 6.0, 1.0 / 2.0), m2, pair(-1.0, 1.0));
    const PlainVector middle
        = L::MulAdd(pair(-1.0 / 5040.0, 1.0 / 720.0), m2, pair(-1.0 / 120.0, 1.0 / 24.0));
    const PlainVector high
        = L::MulAdd(pair(-1.0 / 39916800.0, 1.0 / 3628800.0), m2, pair(-1.0 / 362880.0, 1.0 / 40320.0));
    const PlainVector p = L::MulAdd(L::Mul(m4, m4), high, L::MulAdd(middle, m4, low));
    return L::Pow2Times(p, shifted, n);
}

inline PlainVector PlainFarSample(const CableTerms& c, PlainVector T)
{
    using L = Lanes;
    const PlainVector p = L::Broadcast(0.3275911);
    const PlainVector h = L::Broadcast(c.halfX);
    const PlainVector s = L::Sqrt(T);
    const PlainVector gap = L::Sub(h, T);
    const PlainVector d1 = L::MulAdd(p, L::Abs(gap), s); // s (1 + p |a - s|)
    const PlainVector d2 = L::MulAdd(p, L::Add(h, T), s); // s (1 + p (a + s))
    const PlainVector d12 = L::Mul(d1, d2);
    const PlainVector q = L::Div(L::Broadcast(1.0), L::Mul(T, d12));
    const PlainVector sTq = L::Mul(L::Mul(s, T), q);
    const PlainVector u1 = L::Mul(sTq, d2);
    const PlainVector u2 = L::Mul(sTq, d1);
    const PlainVector E = PlainExpOfMinus(L::MulAdd(L::Broadcast(c.halfX * c.halfX), L::Mul(d12, q), T));
    const PlainVector first = L::Mul(L::Mul(u1, PlainErfcPolynomial(u1)), E);
    const PlainVector second = L::Mul(L::Mul(u2, PlainErfcPolynomial(u2)), E);
    const PlainVector reflected
        = L::Select(L::Greater(T, h), L::Sub(L::Broadcast(2.0 * c.expMinusX), first), first);
    const PlainVector v = L::Mul(L::Broadcast(c.halfAtInjection), L::Sub(reflected, second));
    const PlainVector limit = L::Broadcast(c.atX < 0 ? -c.atX : c.atX);
    return L::Select(L::Greater(L::Abs(v), limit), L::Broadcast(c.atX), v);
}

inline PlainVector PlainSamplesAt(const CableTerms& c, double t0, double dt, PlainVector index)
{
    using L = Lanes;
    return PlainFarSample(
        c, L::Mul(L::Add(L::Mul(index, L::Broadcast(dt)), L::Broadcast(t0)), L::Broadcast(c.inverseTau)));
}

inline void PlainCableLoop(
    const CableTerms& c, double t0, double dt, int first, int count, double* i, double* v)
{
    using L = Lanes;
    double lanes[L::kWidth];
    for (int k = 0; k < L::kWidth; ++k)
        lanes[k] = first + k;
    PlainVector index = L::Load(lanes);
    int k = first;
    for (; k + L::kWidth <= count; k += L::kWidth) {
        L::Store(i + k, L::Broadcast(c.current));
        L::Store(v + k, PlainSamplesAt(c, t0, dt, index));
        index = L::Add(index, L::Broadcast(L::kWidth));
    }
    L::Store(lanes, PlainSamplesAt(c, t0, dt, index));
    for (int n = 0; k + n < count; ++n) {
        i[k + n] = c.current;
        v[k + n] = lanes[n];
    }
}

} // namespace
