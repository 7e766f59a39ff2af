#pragma once
// Small helpers of the preparation drawings: pixel conversion, lines and the dot-pattern brushes.
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"
#include "resources/Patterns.h"

#include <cmath>
#include <initializer_list>

// v truncated toward zero as a 16-bit value; 0 when v is not a number or beyond 32 bits.
inline int Trunc16(double v)
{
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        return 0;
    return To16(static_cast<int>(t));
}

// A line from (x0, y0) to (x1, y1), the end point not drawn.
inline void Line(CDC& dc, int x0, int y0, int x1, int y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// A line through the points; the last point is not drawn.
inline void Lines(CDC& dc, std::initializer_list<CPoint> points)
{
    dc.Polyline(points.begin(), static_cast<int>(points.size()));
}

// The yellow of the captions, the pre-amplifier text and the cell's dots.
inline const QColor kYellow(255, 255, 0);

// Sparse yellow dots on black: the inside of the cell and of the fibres. Made once: every paint
// of the moving electrode uses the brushes.
inline const CBrush& CytoplasmBrush()
{
    static const CBrush brush = CBrush::Pattern(kCytoplasmPattern, kYellow, Qt::black);
    return brush;
}

// Sparse cyan dots on black: the electrolyte inside a microelectrode.
inline const CBrush& ElectrolyteBrush()
{
    static const CBrush brush = CBrush::Pattern(kElectrolytePattern, QColor(0, 255, 255), Qt::black);
    return brush;
}
