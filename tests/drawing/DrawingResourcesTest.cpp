// The shared palette and the rounding helper.
#include "drawing/DrawingResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compares RoundHalfUp with a table of expected 16-bit results, then the shared brushes, pens and
// pi constants with their expected values. The palette test has to call CreateDrawingResources
// before it reads the shared objects and ReleaseDrawingResources after the last comparison, since
// its tables hold references to those objects and not copies.
TEST(RoundHalfUpTest, RoundsHalvesUpAndWrapsAtSixteenBits)
{
    // Halves go towards positive infinity, so -2.5 gives -2 while -2.6 gives -3. Results outside
    // the 16-bit range wrap by 65536: 65539 becomes 3 and -32769 becomes 32767.
    const std::pair<double, int> cases[] = {
        { 2.5, 3 },
        { -2.5, -2 },
        { -2.6, -3 },
        { 2.4999, 2 },
        { 0.0, 0 },
        { -0.5, 0 },
        { 32767.4, 32767 },
        { 32767.5, -32768 }, // 32768 wraps
        { 65539.0, 3 },
        { -32769.0, 32767 },
        { 1e12, 0 }, // beyond 32 bits: no defined integer, 0
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundHalfUp(x), expected) << x;
}

TEST(DrawingResourcesTest, PaletteColoursAndStyles)
{
    CreateDrawingResources();
    struct BrushCase {
        const CBrush& brush;
        QColor colour;
    };
    const BrushCase brushes[]
        = { { brWhite, QColor(255, 255, 255) }, { brBlack, QColor(0, 0, 0) }, { brOlive, QColor(64, 64, 0) },
              { brPaleCyan, QColor(192, 255, 255) }, { brPaleYellow, QColor(255, 255, 192) } };
    for (const BrushCase& c : brushes) {
        EXPECT_EQ(c.brush.kind(), CBrush::Kind::Solid);
        EXPECT_EQ(c.brush.color(), c.colour);
    }
    EXPECT_TRUE(brHollow.isHollow());

    using S = CPen::Style;
    struct PenCase {
        const CPen& pen;
        S style;
        int width;
        QColor colour;
    };
    // The white dotted pen is the one entry with width 0; the others are 1 wide.
    const PenCase pens[] = {
        { penBlack, S::Solid, 1, QColor(0, 0, 0) },
        { penWhite, S::Solid, 1, QColor(255, 255, 255) },
        { penGray, S::Solid, 1, QColor(128, 128, 128) },
        { penLightGray, S::Solid, 1, QColor(192, 192, 192) },
        { penGrayDot, S::Dot, 1, QColor(128, 128, 128) },
        { penRed, S::Solid, 1, QColor(255, 0, 0) },
        { penRedDot, S::Dot, 1, QColor(255, 0, 0) },
        { penWhiteDot, S::Dot, 0, QColor(255, 255, 255) },
        { penGreen, S::Solid, 1, QColor(0, 255, 0) },
        { penYellow, S::Solid, 1, QColor(255, 255, 0) },
        { penCyan, S::Solid, 1, QColor(0, 255, 255) },
    };
    for (const PenCase& c : pens) {
        EXPECT_EQ(c.pen.style(), c.style);
        EXPECT_EQ(c.pen.width(), c.width);
        EXPECT_EQ(c.pen.color(), c.colour);
    }
    EXPECT_TRUE(penNull.isNull());
    ReleaseDrawingResources();
}

TEST(DrawingResourcesTest, PiToNineDecimals)
{
    // Exact comparison pins the rounded constants, so a more precise pi would fail. The second is
    // twice the rounded first, 6.283185308, whereas two pi rounded by itself would end in 307.
    EXPECT_EQ(kPi, 3.141592654);
    EXPECT_EQ(kTwoPi, 6.283185308);
}

} // namespace
