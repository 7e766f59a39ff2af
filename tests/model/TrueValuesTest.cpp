#include "record/TrueValues.h"
#include "models/ParameterSets.h"
#include "models/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The parameter tables written out again, so the true values are checked against figures that do
// not come from the program's own tables.
struct SphereRow {
    double tau, radius;
};
constexpr SphereRow kSphere[5]
    = { { 1.8, 0.007 }, { 2.0, 0.008 }, { 2.4, 0.009 }, { 2.8, 0.010 }, { 3.2, 0.011 } };
struct FibreRow {
    double tau, rm, ri;
};
constexpr FibreRow kNerve[5] = { { 1.8, 114000, 3100000 }, { 2.0, 127000, 3060000 }, { 2.2, 140000, 3000000 },
    { 2.4, 153000, 3100000 }, { 2.6, 165000, 2900000 } };
constexpr FibreRow kMuscle[5] = { { 20, 180000, 6700000 }, { 21, 186000, 6600000 }, { 22, 192000, 6700000 },
    { 23, 201000, 6800000 }, { 24, 202000, 6800000 } };

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << ": " << actual << " vs " << expected;
}

} // namespace

TEST(TrueValues, SphereAgreesWithTheTablesAndTheTraces)
{
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        SphereExperiment e;
        FillSphereParams(k, e.params);
        const SphereTrueValues truth = SphereTruth(e.params);

        const double Rm = kSphere[k - 1].tau * 1e-3 / 1e-6; // ohm cm^2, with Cm = 1 uF/cm^2
        const double area = 4 * M_PI * kSphere[k - 1].radius * kSphere[k - 1].radius;
        ExpectRelative(truth.inputResistance, Rm / area / 1e6, 1e-8, "input resistance");
        EXPECT_EQ(truth.tau, kSphere[k - 1].tau);
        ExpectRelative(truth.Rm, Rm, 1e-12, "Rm");
        ExpectRelative(truth.Cm, 1.0, 1e-12, "Cm");

        // The traces: steady state over current, and 1 - 1/e of it one time constant after the step.
        ComputeSphereResponse(e, 20);
        ExpectRelative(e.vSteady / 20, truth.inputResistance, 1e-12, "V/I");
        ExpectRelative(truth.Rm / area / 1e6, truth.inputResistance, 1e-8, "Rm over the area");
        ExpectRelative(truth.tau * 1e-3 / truth.Rm * 1e6, truth.Cm, 1e-12, "tau over Rm");
        const int atTau = 100 + static_cast<int>(std::lround(truth.tau / 0.01));
        ExpectRelative(e.v[atTau], (1 - std::exp(-1.0)) * e.vSteady, 1e-9, "V(tau)");
    }
}

TEST(TrueValues, FibresAgreeWithTheTablesAndTheTraces)
{
    struct Case {
        const char* name;
        const FibreRow* rows;
        bool (*fill)(int, FibreParams&);
        TimeBase base;
    };
    for (const Case& c : { Case { "nerve", kNerve, FillNerveParams, kNerveTimeBase },
             Case { "muscle", kMuscle, FillMuscleParams, kMuscleTimeBase } }) {
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(testing::Message() << c.name << " " << k);
            FibreExperiment e;
            c.fill(k, e.params);
            const FibreTrueValues truth = FibreTruth(e.params);
            const FibreRow& row = c.rows[k - 1];
            ExpectRelative(truth.lambda, std::sqrt(row.rm / row.ri) * 10, 1e-12, "lambda");
            EXPECT_EQ(truth.tau, row.tau);
            ExpectRelative(truth.rm, row.rm, 1e-12, "rm");
            ExpectRelative(truth.ri, row.ri, 1e-12, "ri");

            // The input resistance seen at the current electrode is sqrt(rm ri) / 2, and the steady
            // state falls by e over one space constant.
            ComputeFibreResponse(e, 100, 0.5, c.base);
            ExpectRelative(
                e.vSteadyAtInjection / 100, std::sqrt(truth.rm * truth.ri) / 2 / 1e6, 1e-12, "Rin");
            const double near = e.vSteadyAtX;
            ComputeFibreResponse(e, 100, 0.5 + truth.lambda, c.base);
            ExpectRelative(near / e.vSteadyAtX, std::exp(1.0), 1e-12, "decay over lambda");
        }
    }
}

TEST(TrueValues, GradesByRelativeDifference)
{
    const double truth = 2.3578;
    struct Case {
        double factor;
        ResultGrade grade;
    } cases[] = {
        { 1.0, ResultGrade::Within5Percent },
        { 1.03, ResultGrade::Within5Percent },
        { 0.97, ResultGrade::Within5Percent },
        { 1.05, ResultGrade::Within5Percent },
        { 0.95, ResultGrade::Within5Percent },
        { 1.051, ResultGrade::Within15Percent },
        { 1.10, ResultGrade::Within15Percent },
        { 0.90, ResultGrade::Within15Percent },
        { 1.15, ResultGrade::Within15Percent },
        { 1.151, ResultGrade::NotYet },
        { 1.30, ResultGrade::NotYet },
        { 0.70, ResultGrade::NotYet },
        { -1.0, ResultGrade::NotYet },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradeResult(truth * c.factor, truth), c.grade) << c.factor;

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GradeResult(kNaN, truth), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(kInf, truth), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(1, 0), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(0, 0), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(1, kNaN), ResultGrade::NotYet);

    EXPECT_STREQ(GradeText(ResultGrade::Within5Percent), "within 5 %");
    EXPECT_STREQ(GradeText(ResultGrade::Within15Percent), "within 15 %");
    EXPECT_STREQ(GradeText(ResultGrade::NotYet), "not yet");
}
