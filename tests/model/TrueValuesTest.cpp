/*
 * Checks the true values that measured answers are graded against, and the grading itself. The
 * truth computed for each parameter set is compared with a table of independent figures; then a
 * pretended student measures the computed response, turns the readings into membrane constants and
 * has to earn the best grade. The remaining tests fix the units of the quantities, the limits of
 * the three grades and the wording of the hint that can follow a wrong answer.
 */
#include "record/TrueValues.h"
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compares the ratio with 1, so one tolerance suits values as far apart as 3100000 and 0.0158.
// expected must not be zero: the division would give infinity or NaN and the check would fail.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << ": " << actual << " vs " << expected;
}

// Every value for each parameter set, worked out separately from the parameter tables with the
// textbook relations and pi to full precision, and written down to 7 significant digits.
struct SphereCase {
    const char* name;
    int set;
    double inputResistance, tau, Rm, Cm;
};

const SphereCase kSphereCases[] = {
    { "set 1", 1, 2.923254, 1.8, 1800, 1 },
    { "set 2", 2, 2.486796, 2.0, 2000, 1 },
    { "set 3", 3, 2.357851, 2.4, 2400, 1 },
    { "set 4", 4, 2.228169, 2.8, 2800, 1 },
    { "set 5", 5, 2.104528, 3.2, 3200, 1 },
};

struct FibreCase {
    const char* name;
    bool (*fill)(int, FibreParams&);
    int set;
    TimeBase base;
    // Rows are filled by position, so this order must match the table. Small letters belong to a
    // length of fibre, capitals to the material, and the radius links them: the figures of nerve
    // set 1 imply 0.0025 cm, so Rm = 114000 * 2π * 0.0025 = 1790.7.
    double inputResistance, lambda, tau, rm, ri, cm, Rm, Ri, Cm;
};

const FibreCase kFibreCases[] = {
    { "nerve set 1", FillNerveParams, 1, kNerveTimeBase, 0.2972373, 1.91766, 1.8, 114000, 3100000, 0.01578947,
        1790.708, 60.86836, 1.005189 },
    { "nerve set 2", FillNerveParams, 2, kNerveTimeBase, 0.311697, 2.037235, 2, 127000, 3060000, 0.01574803,
        1994.911, 60.08296, 1.002551 },
    { "nerve set 3", FillNerveParams, 3, kNerveTimeBase, 0.324037, 2.160247, 2.2, 140000, 3000000, 0.01571429,
        2199.115, 58.90486, 1.000402 },
    { "nerve set 4", FillNerveParams, 4, kNerveTimeBase, 0.3443472, 2.221595, 2.4, 153000, 3100000,
        0.01568627, 2403.318, 60.86836, 0.9986193 },
    { "nerve set 5", FillNerveParams, 5, kNerveTimeBase, 0.3458685, 2.3853, 2.6, 165000, 2900000, 0.01575758,
        2591.814, 56.94137, 1.003158 },
    { "muscle set 1", FillMuscleParams, 1, kMuscleTimeBase, 0.5490902, 1.639075, 20, 180000, 6700000,
        0.1111111, 3392.92, 189.438, 5.894628 },
    { "muscle set 2", FillMuscleParams, 2, kMuscleTimeBase, 0.5539856, 1.678744, 21, 186000, 6600000,
        0.1129032, 3506.017, 186.6106, 5.989702 },
    { "muscle set 3", FillMuscleParams, 3, kMuscleTimeBase, 0.5670979, 1.692829, 22, 192000, 6700000,
        0.1145833, 3619.115, 189.438, 6.078835 },
    { "muscle set 4", FillMuscleParams, 4, kMuscleTimeBase, 0.5845511, 1.719268, 23, 201000, 6800000,
        0.1144279, 3788.761, 192.2655, 6.070587 },
    { "muscle set 5", FillMuscleParams, 5, kMuscleTimeBase, 0.5860034, 1.723539, 24, 202000, 6800000,
        0.1188119, 3807.61, 192.2655, 6.303166 },
};

// 7 significant digits, and pi as the program has it (to nine decimals).
constexpr double kTableTolerance = 1e-6;

// The time (ms) at which a trace first reaches fraction of level.
double TimeToReach(const std::vector<double>& v, const TimeBase& base, double level)
{
    // Takes the first sample at or above the level without interpolating, so the result can be up
    // to one sample late.
    for (size_t k = 0; k < v.size(); ++k) {
        if (v[k] >= level)
            return SampleTime(base, static_cast<int>(k));
    }
    // A trace that stays below the level gives NaN, which GradeResult turns into NotYet, so the
    // student tests fail instead of grading a made-up time.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

class SphereTruthTest : public testing::TestWithParam<SphereCase> { };

TEST_P(SphereTruthTest, AgreesWithTheWorkedOutTable)
{
    const SphereCase& c = GetParam();
    SphereParams params {};
    FillSphereParams(c.set, params);
    const SphereTrueValues truth = SphereTruth(params);
    ExpectRelative(truth.inputResistance, c.inputResistance, kTableTolerance, "input resistance");
    ExpectRelative(truth.tau, c.tau, kTableTolerance, "tau");
    ExpectRelative(truth.Rm, c.Rm, kTableTolerance, "Rm");
    ExpectRelative(truth.Cm, c.Cm, kTableTolerance, "Cm");
}

// A student reads the input resistance from the steady state and tau from the time the response
// reaches 1 - 1/e of it, and works out Rm and Cm from the radius: every value passes.
TEST_P(SphereTruthTest, AStudentWhoMeasuresWellPasses)
{
    SphereExperiment e;
    FillSphereParams(GetParam().set, e.params);
    ComputeSphereResponse(e, 20);
    const double inputResistance = e.vSteady / 20;
    // A sphere charges as 1 - exp(-t/tau), which is 1 - 1/e, about 0.632, at t = tau.
    const double tau = TimeToReach(e.v, kSphereTimeBase, (1 - std::exp(-1.0)) * e.vSteady);
    // Input resistance times the surface 4πa², with 1e6 taking MOhm to Ohm. Set 1 gives 2.923254e6
    // * 6.1575e-4 cm² = 1800.
    const double Rm = inputResistance * 1e6 * 4 * M_PI * e.params.radius * e.params.radius;
    const double Cm = tau * 1e-3 / Rm * 1e6;
    const SphereTrueValues truth = SphereTruth(e.params);
    EXPECT_EQ(GradeResult(inputResistance, truth.inputResistance), ResultGrade::Within5Percent);
    EXPECT_EQ(GradeResult(tau, truth.tau), ResultGrade::Within5Percent);
    EXPECT_EQ(GradeResult(Rm, truth.Rm), ResultGrade::Within5Percent);
    EXPECT_EQ(GradeResult(Cm, truth.Cm), ResultGrade::Within5Percent);
}

INSTANTIATE_TEST_SUITE_P(Sets, SphereTruthTest, testing::ValuesIn(kSphereCases), NameOfCase());

class FibreTruthTest : public testing::TestWithParam<FibreCase> { };

TEST_P(FibreTruthTest, AgreesWithTheWorkedOutTable)
{
    const FibreCase& c = GetParam();
    FibreParams params {};
    c.fill(c.set, params);
    const FibreTrueValues truth = FibreTruth(params);
    ExpectRelative(truth.inputResistance, c.inputResistance, kTableTolerance, "input resistance");
    ExpectRelative(truth.lambda, c.lambda, kTableTolerance, "lambda");
    ExpectRelative(truth.tau, c.tau, kTableTolerance, "tau");
    ExpectRelative(truth.rm, c.rm, kTableTolerance, "rm");
    ExpectRelative(truth.ri, c.ri, kTableTolerance, "ri");
    ExpectRelative(truth.cm, c.cm, kTableTolerance, "cm");
    ExpectRelative(truth.Rm, c.Rm, kTableTolerance, "Rm");
    ExpectRelative(truth.Ri, c.Ri, kTableTolerance, "Ri");
    ExpectRelative(truth.Cm, c.Cm, kTableTolerance, "Cm");
}

// A student measures like the tutorial says: the input resistance from the steady state at the
// current electrode, tau where the response there reaches erf(1) = 0.843 of it, lambda from the
// decay of the steady state between two distances; then works out the rest with the formulas of
// "Completing the Experiments". Every value passes within 5 %, and for the muscle fibre the stored
// Cm of 1 uF/cm^2 would fail the same student.
TEST_P(FibreTruthTest, AStudentWhoMeasuresWellPasses)
{
    const FibreCase& c = GetParam();
    FibreExperiment e;
    c.fill(c.set, e.params);
    // Each of the three calls overwrites vSteadyAtX, so the input resistance and tau are taken
    // from the run at distance 0 before the next one starts.
    ComputeFibreResponse(e, 100, 0, c.base);
    const double inputResistance = e.vSteadyAtX / 100; // MOhm
    // At the electrode of a long fibre the response rises as erf(sqrt(t/tau)), hence erf(1) at t =
    // tau.
    const double tau = TimeToReach(e.v, c.base, std::erf(1.0) * e.vSteadyAtX);
    ComputeFibreResponse(e, 100, 0.5, c.base);
    const double near = e.vSteadyAtX;
    ComputeFibreResponse(e, 100, 1.5, c.base);
    // The steady state falls as exp(-x/lambda), so the ratio of the values at 0.5 and 1.5 mm is
    // exp(1/lambda), and the 1.0 is the distance between them. A lambda of 1.91766 mm gives a
    // ratio of about 1.6845, whose logarithm is 0.52147.
    const double lambda = 1.0 / std::log(near / e.vSteadyAtX); // mm

    const double rOhm = inputResistance * 1e6;
    // The formulas below work in cm like the radius, while lambda is in mm.
    const double lambdaCm = lambda / 10;
    const double a = e.params.radius;
    // For a fibre running both ways from the electrode R = sqrt(rm * ri) / 2 and lambda = sqrt(rm
    // / ri), so their product and quotient give rm and ri. Nerve set 1: 2 * 297237.3 * 0.191766 =
    // 114000.
    const double rm = 2 * rOhm * lambdaCm;
    const double ri = 2 * rOhm / lambdaCm;
    const double cm = tau * 1e-3 / rm * 1e6;
    // Kept in the order of FibreQuantities, since the loop below pairs them by index. rm is
    // multiplied and cm divided by the circumference; ri is multiplied by the cross-section.
    const double student[] = { inputResistance, lambda, tau, rm, ri, cm, rm * 2 * M_PI * a, ri * M_PI * a * a,
        cm / (2 * M_PI * a) };

    const QList<TrueQuantity> truth = FibreQuantities(FibreTruth(e.params));
    // Stops the test here on a different count, as the loop could otherwise read past the end of
    // student.
    ASSERT_EQ(truth.size(), static_cast<qsizetype>(std::size(student)));
    for (qsizetype k = 0; k < truth.size(); ++k) {
        EXPECT_EQ(GradeResult(student[k], truth[k].value), ResultGrade::Within5Percent)
            << truth[k].name.toStdString() << ": " << student[k] << " vs " << truth[k].value;
    }
    if (c.fill == FillMuscleParams) {
        // The stored Cm is in F/cm². The student arrives at about 5.9 to 6.3 µF/cm² for the five
        // muscle sets, far outside 15 % of 1.
        EXPECT_EQ(GradeResult(student[8], e.params.Cm * 1e6), ResultGrade::NotYet);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, FibreTruthTest, testing::ValuesIn(kFibreCases), NameOfCase());

TEST(TrueValues, QuantitiesCarryTheStudentsUnits)
{
    // Collects the units in list order, so an added or dropped quantity fails as a wrong unit
    // does.
    const auto units = [](const QList<TrueQuantity>& quantities) {
        QStringList list;
        for (const TrueQuantity& quantity : quantities)
            list.append(quantity.unit);
        return list;
    };
    EXPECT_EQ(units(SphereQuantities({})), (QStringList { "MΩ", "ms", "Ω·cm²", "µF/cm²" }));
    EXPECT_EQ(units(FibreQuantities({})),
        (QStringList { "MΩ", "mm", "ms", "Ω·cm", "Ω/cm", "µF/cm", "Ω·cm²", "Ω·cm", "µF/cm²" }));
    EXPECT_EQ(QuantityLabel(FibreQuantities({})[1]), QStringLiteral("Space constant, λ"));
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

    // Comparisons of size with NaN are false, so a grade reached by testing for too large a
    // difference would let it pass as correct.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GradeResult(kNaN, truth), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(kInf, truth), ResultGrade::NotYet);
    // A truth of zero allows no relative difference, so even an answer of zero is not accepted.
    EXPECT_EQ(GradeResult(1, 0), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(0, 0), ResultGrade::NotYet);
    EXPECT_EQ(GradeResult(1, kNaN), ResultGrade::NotYet);

    EXPECT_STREQ(GradeText(ResultGrade::Within5Percent), "within 5 %");
    EXPECT_STREQ(GradeText(ResultGrade::Within15Percent), "within 15 %");
    EXPECT_STREQ(GradeText(ResultGrade::NotYet), "not yet");
}

namespace {

struct HintCase {
    const char* name;
    double factor; // answer over truth
    const char* text; // what the student sees
};

// The hint rows sit around the slips that are recognised: powers of ten up to 10¹², with room for
// a small error as well (11.2 and 0.0097), then 2, one half, π and 1/π. Factors near none of them,
// such as 5 or 20, get the bare grade, and so does a negative answer whose size matches a tenth.
const HintCase kHintCases[] = {
    { "right", 1.0, "within 5 %" },
    { "15 percent over", 1.15, "within 15 %" },
    { "15 percent under", 0.85, "within 15 %" },
    { "16 percent over", 1.16, "not yet" },
    { "one and a half times", 1.5, "not yet" },
    { "ten times", 10, "not yet — your value is 10 times the expected one: check the units" },
    { "ten times and 12 percent over", 11.2,
        "not yet — your value is 10 times the expected one: check the units" },
    { "a tenth", 0.1, "not yet — your value is a tenth of the expected one: check the units" },
    { "a hundredth", 0.0097, "not yet — your value is a hundredth of the expected one: check the units" },
    { "a thousand times", 1000, "not yet — your value is 1000 times the expected one: check the units" },
    { "a million times", 1e6, "not yet — your value is 10⁶ times the expected one: check the units" },
    { "a ten thousandth", 1e-4, "not yet — your value is 10⁻⁴ times the expected one: check the units" },
    { "1e12 times", 1e12, "not yet — your value is 10¹² times the expected one: check the units" },
    { "1e13 times", 1e13, "not yet" },
    { "twice", 2, "not yet — your value is 2 times the expected one: check the formula" },
    { "half", 0.52, "not yet — your value is half of the expected one: check the formula" },
    { "pi times", M_PI, "not yet — your value is π times the expected one: check the formula" },
    { "over pi", 1 / M_PI, "not yet — your value is 1/π of the expected one: check the formula" },
    { "over 2 pi", 0.5 / M_PI, "not yet" },
    { "five times", 5, "not yet" },
    { "twenty times", 20, "not yet" },
    { "ten times too small and negative", -0.1, "not yet" },
};

} // namespace

class ResultTextTest : public testing::TestWithParam<HintCase> { };

TEST_P(ResultTextTest, GradesAndNamesTheSlip)
{
    const double truth = 0.5490902;
    EXPECT_EQ(ResultText(truth * GetParam().factor, truth), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Answers, ResultTextTest, testing::ValuesIn(kHintCases), NameOfCase());

TEST(ResultText, NoHintForAnAnswerWithin15Percent)
{
    const double truth = 3392.92;
    // Steps of 0.001 in the logarithm put answers about 0.23 % apart across 26 decades, so some
    // 130 of them fall between 0.85 and 1.15 times the truth and reach the check.
    for (double logRatio = -13; logRatio <= 13; logRatio += 0.001) {
        const double answer = truth * std::pow(10.0, logRatio);
        if (GradeResult(answer, truth) != ResultGrade::NotYet) {
            ASSERT_TRUE(SlipHint(answer, truth).isEmpty()) << answer;
        }
    }
    // No ratio can be formed with a zero truth or a NaN answer, so there is no slip to name.
    EXPECT_EQ(SlipHint(10, 0), QString());
    EXPECT_EQ(SlipHint(std::numeric_limits<double>::quiet_NaN(), 1), QString());
}
