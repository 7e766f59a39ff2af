/*
 * Checks how a random number picks one of five parameter sets, and the values that the sphere,
 * nerve and muscle sets then give. Derived values are compared both with worked-out tables and
 * with their formulas. An index outside 1 to 5 must make the fill functions return false.
 */
#include "models/ParameterSets.h"
#include "models/Random.h"
#include "record/VellamonDoc.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParameterIndex, DrawBoundaries)
{
    struct Case {
        int r, k;
    };
    // The range 0 to 32767 is cut into five parts of 32768 / 5 = 6553.6 values, so the index
    // changes after 6553 and after 13107.
    for (const Case c : { Case { 0, 1 }, { 6553, 1 }, { 6554, 2 }, { 13107, 2 }, { 13108, 3 }, { 32767, 5 } })
        EXPECT_EQ(ParameterIndexFromRandom(c.r), c.k) << "r = " << c.r;
}

TEST(ParameterIndex, EveryValueOfTheGeneratorGivesAValidIndex)
{
    int counts[6] = {};
    for (int r = 0; r <= kRandomMax; ++r)
        ++counts[ParameterIndexFromRandom(r)];
    // 6553.6 is not whole, so three indexes get 6554 values and two get 6553: 19662 + 13106 =
    // 32768.
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(counts[k] == 6553 || counts[k] == 6554) << k;
}

TEST(Random, StaysInRange)
{
    SeedRandom(12345);
    for (int n = 0; n < 100000; ++n) {
        const int r = NextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandomMax);
    }
}

TEST(SphereParams, DerivedValuesOfEverySet)
{
    const double ro[] = { 2.923254e6, 2.486796e6, 2.357851e6, 2.228169e6, 2.104529e6 };
    const double rm[] = { 1800, 2000, 2400, 2800, 3200 };
    for (int k = 1; k <= 5; ++k) {
        SphereParams p {};
        ASSERT_TRUE(FillSphereParams(k, p));
        EXPECT_DOUBLE_EQ(p.Rm, rm[k - 1]);
        EXPECT_DOUBLE_EQ(p.area, 3.141592654 * p.radius * p.radius * 4);
        EXPECT_NEAR(p.Ro, ro[k - 1], 1.0) << k;
        EXPECT_DOUBLE_EQ(p.C, p.area * 1e-6);
    }
    SphereParams p {};
    FillSphereParams(3, p);
    EXPECT_NEAR(p.area, 0.0010178760199, 1e-13);
    EXPECT_NEAR(p.C, 1.01788e-9, 1e-14);
}

TEST(FibreParams, LambdaOfEverySet)
{
    const double nerve[] = { 1.91766, 2.03724, 2.16025, 2.22159, 2.38530 };
    const double muscle[] = { 1.63908, 1.67874, 1.69283, 1.71927, 1.72354 };
    for (int k = 1; k <= 5; ++k) {
        FibreParams n {}, m {};
        ASSERT_TRUE(FillNerveParams(k, n));
        ASSERT_TRUE(FillMuscleParams(k, m));
        EXPECT_NEAR(n.lambda, nerve[k - 1], 5e-6);
        EXPECT_NEAR(m.lambda, muscle[k - 1], 5e-6);
        // rm / ri is in cm squared and 10 turns cm into mm; nerve set 2 gives 2.03724.
        EXPECT_DOUBLE_EQ(n.lambda, std::sqrt(n.rm / n.ri) * 10);
        EXPECT_DOUBLE_EQ(n.radius, 0.0025);
        EXPECT_DOUBLE_EQ(m.radius, 0.003);
        EXPECT_DOUBLE_EQ(m.Cm, 1e-6);
        EXPECT_EQ(n.reserved0, 0.0);
    }
}

TEST(ParameterSets, IndexOutsideTheTableIsRefused)
{
    for (int k : { 0, 6, -1 }) {
        SphereParams s {};
        FibreParams f {};
        EXPECT_FALSE(FillSphereParams(k, s));
        EXPECT_FALSE(FillNerveParams(k, f));
        EXPECT_FALSE(FillMuscleParams(k, f));
    }
}
