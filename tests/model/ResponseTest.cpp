/*
 * Checks the computed voltage responses of a sphere and of nerve and muscle fibres to a current
 * step, along with the time bases and the Erfc function. An experiment is first filled with a
 * numbered parameter set, then handed to a compute function, which writes the current, the steady
 * voltages and the sampled traces v and i back into it. Fibre traces are held against
 * ReferenceCable, which works from std::erf and std::erfc, and against fixed figures. Later tests
 * repeat, reverse and overstretch the injection to see that the traces follow the latest input and
 * stay finite.
 */
#include "models/Response.h"
#include "models/ParameterSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cable response evaluated independently, with the library's exact erf and erfc.
double ReferenceCable(const FibreParams& p, double current, double x, double t)
{
    // There is no response before the step, and leaving here also keeps s above zero, which
    // matters because s is a divisor further down.
    if (t <= 0)
        return 0;
    const double vInjection = current * 5e-7 * std::sqrt(p.rm * p.ri);
    const double X = std::abs(x) / p.lambda;
    const double s = std::sqrt(t / p.tau);
    // At x = 0 both forms agree, since erfc(-s) - erfc(s) is 2 * erf(s). Away from zero they
    // differ, so this limit has to match the one the computed response uses.
    if (std::abs(x) <= 0.1)
        return vInjection * std::exp(-X) * std::erf(s);
    return vInjection / 2
        * (std::exp(-X) * std::erfc(X / (2 * s) - s) - std::exp(X) * std::erfc(X / (2 * s) + s));
}

// Gives a fibre with its parameters set and no response computed yet. Nerve and Muscle share one
// signature so that a table can hold either as a function pointer.
FibreExperiment Nerve(int set)
{
    FibreExperiment e;
    FillNerveParams(set, e.params);
    return e;
}

FibreExperiment Muscle(int set)
{
    FibreExperiment e;
    FillMuscleParams(set, e.params);
    return e;
}

void ExpectAllFinite(const std::vector<double>& values, const char* what)
{
    // The assertion leaves this helper at the first bad sample, so a broken trace yields one
    // message instead of thousands, while the calling test goes on.
    for (size_t k = 0; k < values.size(); ++k)
        ASSERT_TRUE(std::isfinite(values[k])) << what << "[" << k << "] = " << values[k];
}

// Traces of n samples that are zero before sample onset, where the current switches on.
template <class Experiment> void ExpectStepAt(const Experiment& e, size_t n, size_t onset, double current)
{
    // The sizes come first because the checks below index both traces up to n - 1.
    ASSERT_EQ(e.i.size(), n);
    ASSERT_EQ(e.v.size(), n);
    for (size_t k = 0; k < onset; ++k) {
        ASSERT_EQ(e.i[k], 0.0) << k;
        ASSERT_EQ(e.v[k], 0.0) << k;
    }
    // At onset t is 0: the current is already on, but the voltage has had no time to rise and must
    // still be exactly zero.
    EXPECT_EQ(e.i[onset], current);
    EXPECT_EQ(e.v[onset], 0.0);
    EXPECT_EQ(e.i[n - 1], current);
}

} // namespace

TEST(TimeBase, SampleCountsAndTimes)
{
    EXPECT_EQ(SampleCount(kSphereTimeBase), 1100);
    EXPECT_EQ(SampleCount(kNerveTimeBase), 1100);
    EXPECT_EQ(SampleCount(kMuscleTimeBase), 11000);
    EXPECT_EQ(SampleTime(kNerveTimeBase, 100), 0.0);
    EXPECT_EQ(SampleTime(kMuscleTimeBase, 1000), 0.0);
    // Samples are 0.01 apart and sample 100 lies at zero, so sample 1099 falls at (1099 - 100) *
    // 0.01 = 9.99. The muscle base has its zero at sample 1000 instead.
    EXPECT_NEAR(SampleTime(kNerveTimeBase, 1099), 9.99, 1e-12);
    EXPECT_NEAR(SampleTime(kMuscleTimeBase, 10999), 99.99, 1e-12);
    EXPECT_LT(SampleTime(kNerveTimeBase, 99), 0.0);
}

TEST(TimeBase, MeaninglessBaseHasNoSamples)
{
    EXPECT_EQ(SampleCount({ 0, 1, 0 }), 0);
    EXPECT_EQ(SampleCount({ 0, -1, 0.01 }), 0);
    EXPECT_EQ(SampleCount({ 0, kNaN, 0.01 }), 0);
    // These values are finite, yet 1e300 / 1e-300 overflows a double, so a count derived from them
    // cannot be represented.
    EXPECT_EQ(SampleCount({ 0, 1e300, 1e-300 }), 0);
}

TEST(Erfc, AgreesWithTheExactFunctionOnBothSides)
{
    double worst = 0;
    for (double z = -6; z <= 6; z += 0.0005)
        worst = std::max(worst, std::abs(Erfc(z) - std::erfc(z)));
    EXPECT_LE(worst, 1.5e-7);
}

TEST(Erfc, ReflectsNegativeArgumentsAndStaysBounded)
{
    // Zero is left out of the exact comparison: there it would require Erfc(0) to be exactly 1,
    // while the check below allows a deviation of 1e-8.
    for (double z : { 0.01, 0.3, 1.0, 2.4, 5.0 })
        EXPECT_EQ(Erfc(-z), 2.0 - Erfc(z)) << z;
    EXPECT_NEAR(Erfc(0), 1.0, 1e-8);
    EXPECT_EQ(Erfc(kInf), 0.0);
    EXPECT_EQ(Erfc(-kInf), 2.0);
    // exp(-40 * 40) is far below the smallest double, so the result underflows to a plain zero.
    EXPECT_EQ(Erfc(40), 0.0);
}

TEST(SphereResponse, SetOneAtTwentyNanoamps)
{
    SphereExperiment e;
    FillSphereParams(1, e.params);
    ComputeSphereResponse(e, 20);

    EXPECT_EQ(e.current, 20);
    EXPECT_EQ(e.measured, 1);
    EXPECT_NEAR(e.vSteady, 58.465, 0.001);
    ExpectStepAt(e, 1100, 100, 20);
    // Sample 280 lies at (280 - 100) * 0.01 = 1.8, so the trace has reached 1 - 1/e, about 63 % of
    // its steady value.
    EXPECT_NEAR(e.v[280] / e.vSteady, 1 - std::exp(-1.0), 1e-9); // t = tau
    EXPECT_NEAR(e.v[1099], e.vSteady * (1 - std::exp(-9.99 / 1.8)), 1e-9);
}

// Every trace of every fibre set at distances on both sides, against the exact cable formula.
TEST(FibreResponse, FollowsTheCableEquation)
{
    struct Fibre {
        const char* name;
        FibreExperiment (*make)(int);
        TimeBase base;
        double current;
    };
    const Fibre fibres[]
        = { { "nerve", Nerve, kNerveTimeBase, 250 }, { "muscle", Muscle, kMuscleTimeBase, 100 } };
    // The entries 0.1 and 0.1001 lie on either side of the switch between the two forms in
    // ReferenceCable.
    const double distances[] = { 0, 0.05, 0.1, 0.1001, 0.15, 0.5, 1, 1.7, 2, -2, 3.5, 4, -4 };
    for (const Fibre& f : fibres) {
        for (int set = 1; set <= kParameterSetCount; ++set) {
            for (double x : distances) {
                FibreExperiment e = f.make(set);
                ComputeFibreResponse(e, f.current, x, f.base);
                ASSERT_EQ(e.v.size(), static_cast<size_t>(SampleCount(f.base)));
                double worst = 0;
                for (size_t k = 0; k < e.v.size(); ++k) {
                    const double t = SampleTime(f.base, static_cast<int>(k));
                    worst = std::max(worst, std::abs(e.v[k] - ReferenceCable(e.params, f.current, x, t)));
                    // Both currents in the table are positive, so the steady value is an upper
                    // bound that no rounding or approximation error may cross.
                    ASSERT_LE(e.v[k], e.vSteadyAtX) << k;
                }
                // An error in erfc is multiplied by up to vInjection / 2 * exp(X), which grows
                // with distance, so the tolerance is much wider than the 1.5e-7 asked of Erfc
                // itself.
                EXPECT_LE(worst, 1e-4) << f.name << " set " << set << " x = " << x;
            }
        }
    }
}

// The response rises smoothly to its steady state; it does not jump to it part way along the trace.
TEST(FibreResponse, NerveSetOneAtOneMillimetre)
{
    FibreExperiment e = Nerve(1);
    ComputeFibreResponse(e, 250, 1.0, kNerveTimeBase);

    EXPECT_EQ(e.current, 250);
    EXPECT_EQ(e.measured, 1);
    EXPECT_NEAR(e.vSteadyAtInjection, 74.3093, 1e-4);
    EXPECT_NEAR(e.vSteadyAtX, 44.1136, 1e-4);
    EXPECT_NEAR(e.v[500], 41.5715, 1e-4); // t = 4 ms
    EXPECT_NEAR(e.v[557], 42.3499, 1e-4); // t = 4.57 ms
    // Starting at 101 makes the first comparison one against the zero at onset, so the rise has to
    // begin with the very next sample.
    for (size_t k = 101; k < e.v.size(); ++k) {
        ASSERT_GT(e.v[k], e.v[k - 1]) << k;
        ASSERT_LT(e.v[k], e.vSteadyAtX) << k;
    }
}

TEST(FibreResponse, NearTheCurrentElectrodeFollowsErf)
{
    for (double x : { 0.0, 0.05, -0.1 }) {
        FibreExperiment e = Nerve(1);
        ComputeFibreResponse(e, 100, x, kNerveTimeBase);
        // Dividing by the steady value at x cancels exp(-X) and leaves erf(sqrt(t / tau)), so the
        // three distances share one expected ratio.
        EXPECT_NEAR(e.v[280] / e.vSteadyAtX, std::erf(1.0), 1e-6) << x; // t = tau
        EXPECT_NEAR(e.v[280] / e.vSteadyAtX, 0.843, 5e-4);
    }
}

TEST(FibreResponse, SignOfTheDistanceDoesNotMatter)
{
    FibreExperiment left = Nerve(2), right = Nerve(2);
    ComputeFibreResponse(left, 120, -1.5, kNerveTimeBase);
    ComputeFibreResponse(right, 120, 1.5, kNerveTimeBase);
    // Exact equality of whole traces holds as long as the distance enters the computation by its
    // magnitude alone.
    EXPECT_EQ(left.v, right.v);
    EXPECT_EQ(left.i, right.i);
    EXPECT_EQ(left.vSteadyAtX, right.vSteadyAtX);
}

TEST(FibreResponse, AtLambdaTheSteadyStateIsAFractionOneOverE)
{
    FibreExperiment e = Nerve(3);
    ComputeFibreResponse(e, 200, e.params.lambda, kNerveTimeBase);
    EXPECT_NEAR(e.vSteadyAtX, e.vSteadyAtInjection * std::exp(-1.0), 1e-12);
    EXPECT_LT(e.v.back(), e.vSteadyAtX);
    EXPECT_GT(e.v.back(), 0.99 * e.vSteadyAtX);
}

TEST(FibreResponse, MuscleTimeBase)
{
    FibreExperiment e = Muscle(1);
    ComputeFibreResponse(e, 100, 0.5, kMuscleTimeBase);
    EXPECT_NEAR(e.vSteadyAtInjection, 54.91, 0.01);
    ExpectStepAt(e, 11000, 1000, 100);
    EXPECT_GT(e.v[1001], 0.0);
}

// A second injection leaves nothing of the first: the result equals that of a fresh experiment.
TEST(Injection, AgainReplacesEverything)
{
    FibreExperiment fresh = Nerve(4);
    ComputeFibreResponse(fresh, 10, 3.0, kNerveTimeBase);

    FibreExperiment reused = Nerve(4);
    // One trace starts too long and the other too short, both with a value that does not belong
    // there, so leftover samples or a wrong length would show in the comparison.
    reused.v.assign(20000, 999.0);
    reused.i.assign(5, 999.0);
    // This injection lies within 0.1 of the electrode and the next one beyond it, so the reused
    // experiment also passes from one form of the response to the other.
    ComputeFibreResponse(reused, 250, 0.05, kNerveTimeBase);
    ComputeFibreResponse(reused, 10, 3.0, kNerveTimeBase);
    EXPECT_EQ(reused.current, fresh.current);
    EXPECT_EQ(reused.vSteadyAtInjection, fresh.vSteadyAtInjection);
    EXPECT_EQ(reused.vSteadyAtX, fresh.vSteadyAtX);
    EXPECT_EQ(reused.v, fresh.v);
    EXPECT_EQ(reused.i, fresh.i);

    SphereExperiment sphere;
    FillSphereParams(2, sphere.params);
    ComputeSphereResponse(sphere, 50);
    ComputeSphereResponse(sphere, 10);
    SphereExperiment once;
    FillSphereParams(2, once.params);
    ComputeSphereResponse(once, 10);
    EXPECT_EQ(sphere.vSteady, once.vSteady);
    EXPECT_EQ(sphere.v, once.v);
    EXPECT_EQ(sphere.i, once.i);
}

// A reversed current gives the mirrored response; the limit to the steady state works for both signs.
TEST(Injection, NegativeCurrentMirrorsThePositiveOne)
{
    FibreExperiment up = Nerve(1), down = Nerve(1);
    ComputeFibreResponse(up, 80, 0.7, kNerveTimeBase);
    ComputeFibreResponse(down, -80, 0.7, kNerveTimeBase);
    // The zeros before onset may differ in sign here, which does no harm because -0.0 == 0.0.
    for (size_t k = 0; k < up.v.size(); ++k)
        ASSERT_EQ(down.v[k], -up.v[k]) << k;
}

TEST(Injection, ExtremeInputsGiveFiniteTraces)
{
    // The list covers a negative zero, a subnormal value (1e-320), and magnitudes that overflow as
    // soon as they are multiplied by more than one.
    const double currents[] = { 0, -0.0, 1e-320, 1e300, -1e300, kMax, -kMax, kNaN };
    const double distances[] = { 0, -0.0, 0.1, 4, -4, 2.5, 50, 1e300, kMax, kInf, kNaN };
    for (double current : currents) {
        SphereExperiment sphere;
        FillSphereParams(1, sphere.params);
        ComputeSphereResponse(sphere, current);
        EXPECT_TRUE(std::isfinite(sphere.vSteady)) << current;
        EXPECT_EQ(sphere.v.size(), 1100u);
        ExpectAllFinite(sphere.v, "sphere v");
        ExpectAllFinite(sphere.i, "sphere i");

        for (double x : distances) {
            FibreExperiment e = Muscle(5);
            ComputeFibreResponse(e, current, x, kMuscleTimeBase);
            SCOPED_TRACE(testing::Message() << "current " << current << " x " << x);
            // Since NaN is among the currents, the stored current cannot simply be the argument;
            // it has to be a finite value in its place.
            EXPECT_TRUE(std::isfinite(e.current));
            EXPECT_TRUE(std::isfinite(e.vSteadyAtInjection));
            EXPECT_TRUE(std::isfinite(e.vSteadyAtX));
            ASSERT_EQ(e.v.size(), 11000u);
            ASSERT_EQ(e.i.size(), 11000u);
            ExpectAllFinite(e.v, "fibre v");
            ExpectAllFinite(e.i, "fibre i");
        }
    }
}
