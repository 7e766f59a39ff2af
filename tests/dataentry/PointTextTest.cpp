// Reading typed and pasted numbers.
#include "dataentry/PointText.h"

#include <gtest/gtest.h>

TEST(PointText, Placeholder)
{
    double v = 0;
    EXPECT_TRUE(ParsePointNumber("1,5", true, v));
}
