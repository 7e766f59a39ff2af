// The vectorised fibre response against the scalar code it replaced, on every instruction-set path
// the processor offers.
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "support/ScalarCableResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

const char* PathName(CablePath path)
{
    switch (path) {
    case CablePath::Sse2:
        return "Sse2";
    case CablePath::Avx2:
        return "Avx2";
    case CablePath::Avx512:
        return "Avx512";
    }
    return "";
}

struct Fibre {
    const char* name;
    bool (*fill)(int, FibreParams&);
    TimeBase base;
};
const Fibre kFibres[]
    = { { "nerve", FillNerveParams, kNerveTimeBase }, { "muscle", FillMuscleParams, kMuscleTimeBase } };

class CablePathTest : public testing::TestWithParam<CablePath> {
protected:
    void SetUp() override
    {
        if (!HasCablePath(GetParam()))
            GTEST_SKIP() << "the processor or the system does not run the " << PathName(GetParam())
                         << " path";
    }

    // Both computations of one trace; returns the largest difference of the voltages, after checking
    // that everything else is identical.
    static double WorstDifference(const Fibre& f, int set, double current, double x, CablePath path)
    {
        FibreExperiment reference, vector;
        f.fill(set, reference.params);
        f.fill(set, vector.params);
        scalar_reference::ComputeFibreResponse(reference, current, x, f.base);
        ComputeFibreResponse(vector, current, x, f.base, path);
        EXPECT_EQ(vector.current, reference.current);
        EXPECT_EQ(vector.vSteadyAtInjection, reference.vSteadyAtInjection);
        EXPECT_EQ(vector.vSteadyAtX, reference.vSteadyAtX);
        EXPECT_EQ(vector.i, reference.i);
        EXPECT_EQ(vector.v.size(), reference.v.size());
        double worst = 0;
        for (size_t k = 0; k < std::min(vector.v.size(), reference.v.size()); ++k) {
            if (!std::isfinite(vector.v[k]))
                return std::numeric_limits<double>::infinity();
            worst = std::max(worst, std::abs(vector.v[k] - reference.v[k]));
        }
        return worst;
    }
};

// Every trace of all five sets of both fibres at thirteen distances on both sides of the current
// electrode, with currents of both signs up to the largest a student can inject.
TEST_P(CablePathTest, EqualsTheScalarCodeOnEveryTrace)
{
    const double distances[] = { 0, 0.05, 0.1, 0.1001, 0.15, 0.3, 0.5, 1, 1.7, 2, 2.5, 3.5, 4 };
    const double currents[] = { 250, -100, 1000 };
    for (const Fibre& f : kFibres)
        for (int set = 1; set <= kParameterSetCount; ++set)
            for (double x : distances)
                for (double side : { 1.0, -1.0 })
                    for (double current : currents)
                        EXPECT_LE(WorstDifference(f, set, current, side * x, GetParam()), 1e-9)
                            << f.name << " set " << set << " x " << side * x << " current " << current;
}

// Far outside what the program asks for, the traces still agree relative to their size.
TEST_P(CablePathTest, AgreesOnExtremeInputs)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    const double currents[] = { 0, -0.0, 1e-320, 1e300, -kMax, std::numeric_limits<double>::quiet_NaN() };
    const double distances[] = { 0, 0.1, 50, -300, 1e300, kMax, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN() };
    for (double current : currents)
        for (double x : distances) {
            const double scale = std::isfinite(current) ? std::max(1.0, std::abs(current)) : 1.0;
            EXPECT_LE(WorstDifference(kFibres[1], 5, current, x, GetParam()), 1e-12 * scale)
                << "current " << current << " x " << x;
        }
}

INSTANTIATE_TEST_SUITE_P(Paths, CablePathTest,
    testing::Values(CablePath::Sse2, CablePath::Avx2, CablePath::Avx512),
    [](const testing::TestParamInfo<CablePath>& info) { return std::string(PathName(info.param)); });

TEST(CablePath, TheFastestIsAvailable)
{
    EXPECT_TRUE(HasCablePath(CablePath::Sse2));
    EXPECT_TRUE(HasCablePath(FastestCablePath()));
}

} // namespace
