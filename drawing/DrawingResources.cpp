/*
 * Defines the shared pens and brushes as constant objects, which is why the two hooks have nothing
 * to create or release, and rounds computed coordinates to 16-bit pixel values.
 */
#include "drawing/DrawingResources.h"

#include "platform/Geometry.h"

#include <cmath>
#include <cstdint>

const CBrush brWhite(QColor(255, 255, 255));
const CBrush brBlack(QColor(0, 0, 0));
const CBrush brHollow = CBrush::Hollow();
const CBrush brOlive(QColor(64, 64, 0));
const CBrush brPaleCyan(QColor(192, 255, 255));
const CBrush brPaleYellow(QColor(255, 255, 192));

const CPen penBlack(CPen::Style::Solid, 1, QColor(0, 0, 0));
const CPen penWhite(CPen::Style::Solid, 1, QColor(255, 255, 255));
const CPen penGray(CPen::Style::Solid, 1, QColor(128, 128, 128));
const CPen penLightGray(CPen::Style::Solid, 1, QColor(192, 192, 192));
const CPen penGrayDot(CPen::Style::Dot, 1, QColor(128, 128, 128));
const CPen penNull(CPen::Style::Null, 1, QColor(0, 0, 0));
const CPen penRed(CPen::Style::Solid, 1, QColor(255, 0, 0));
const CPen penRedDot(CPen::Style::Dot, 1, QColor(255, 0, 0));
const CPen penWhiteDot(CPen::Style::Dot, 0, QColor(255, 255, 255));
const CPen penGreen(CPen::Style::Solid, 1, QColor(0, 255, 0));
const CPen penYellow(CPen::Style::Solid, 1, QColor(255, 255, 0));
const CPen penCyan(CPen::Style::Solid, 1, QColor(0, 255, 255));

void CreateDrawingResources() { }

void ReleaseDrawingResources() { }

int RoundHalfUp(double x)
{
    // Halves go up, not away from zero: 2.5 gives 3, and -2.5 gives -2.
    const double r = std::floor(x + 0.5);
    // Tested before the cast, because converting an out-of-range double to int is undefined. The
    // negated form also catches NaN, for which both comparisons are false.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        return 0;
    // 40000 passes the range test and wraps to -25536.
    return To16(static_cast<int>(r));
}
