/*
 * Holds the base values of each preparation in tables and derives the remaining parameters from
 * them. Nerve and muscle share FillFibre and differ only in table and radius. The sphere is filled
 * in dependency order: Rm and area come before Ro, which divides them.
 */
#include "models/ParameterSets.h"

#include "models/Constants.h"

#include <cmath>

namespace {

constexpr double kCm = 1e-6; // F/cm^2 for every preparation

struct SphereRow {
    double tau, radius;
};
constexpr SphereRow kSphereRows[kParameterSetCount]
    = { { 1.8, 0.007 }, { 2.0, 0.008 }, { 2.4, 0.009 }, { 2.8, 0.010 }, { 3.2, 0.011 } };

struct FibreRow {
    double tau, rm, ri;
};
constexpr FibreRow kNerveRows[kParameterSetCount] = { { 1.8, 114000, 3100000 }, { 2.0, 127000, 3060000 },
    { 2.2, 140000, 3000000 }, { 2.4, 153000, 3100000 }, { 2.6, 165000, 2900000 } };
constexpr FibreRow kMuscleRows[kParameterSetCount] = { { 20, 180000, 6700000 }, { 21, 186000, 6600000 },
    { 22, 192000, 6700000 }, { 23, 201000, 6800000 }, { 24, 202000, 6800000 } };

constexpr double kNerveRadius = 0.0025; // cm
constexpr double kMuscleRadius = 0.003; // cm

bool InRange(int k)
{
    return k >= 1 && k <= kParameterSetCount;
}

bool FillFibre(int k, const FibreRow* rows, double radius, FibreParams& p)
{
    if (!InRange(k))
        return false;
    p.Cm = kCm;
    p.radius = radius;
    const FibreRow& row = rows[k - 1];
    p.tau = row.tau;
    p.rm = row.rm;
    p.ri = row.ri;
    // rm / ri is in cm^2, so the root is in cm and 10 turns it into mm: nerve set 1 gives about
    // 1.92.
    p.lambda = std::sqrt(p.rm / p.ri) * 10;
    return true;
}

} // namespace

int ParameterIndexFromRandom(int r)
{
    // The factor is 5 / 32768: r = 6553 gives 0.99991, so index 1; 6554 gives 1.00006, so index 2.
    return static_cast<int>(std::floor(r * 0.000152587890625)) + 1;
}

bool FillSphereParams(int k, SphereParams& p)
{
    if (!InRange(k))
        return false;
    p.Cm = kCm;
    p.tau = kSphereRows[k - 1].tau;
    p.radius = kSphereRows[k - 1].radius;
    // 0.001 turns ms into s: 1.8 ms gives 1800 ohm cm^2.
    p.Rm = p.tau * 0.001 / p.Cm;
    p.area = kPi * p.radius * p.radius * 4;
    p.Ro = p.Rm / p.area;
    p.C = p.area * p.Cm;
    return true;
}

bool FillNerveParams(int k, FibreParams& p)
{
    return FillFibre(k, kNerveRows, kNerveRadius, p);
}

bool FillMuscleParams(int k, FibreParams& p)
{
    return FillFibre(k, kMuscleRows, kMuscleRadius, p);
}
