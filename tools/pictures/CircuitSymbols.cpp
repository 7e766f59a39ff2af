/*
 * Draws circuit symbols in whole pixels, nearly all of them built from Line. The caller's selected
 * pen gives the colour and the selected brush fills the circles; nothing here selects either, so
 * the caller must do so first.
 */
#include "CircuitSymbols.h"

#include "drawing/FormulaText.h"

#include <algorithm>

namespace pictures {

// LineTo leaves out its end point, so without the extra pixel strokes that meet at a corner could
// show a gap.
void Line(CDC& dc, int x0, int y0, int x1, int y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
    dc.SetPixel(x1, y1, dc.currentPen()->color()); // the end point too
}

void DashedLine(CDC& dc, int x0, int x1, int y)
{
    // Dashes start every 7 pixels and cover 4, both ends included; the last is cut at x1. From 0
    // to 9 they are 0-3 and 7-9. Equal ends draw nothing.
    const int step = x1 > x0 ? 1 : -1;
    for (int x = x0; step * (x1 - x) > 0; x += 7 * step)
        Line(dc, x, y, step > 0 ? std::min(x + 3 * step, x1) : std::max(x + 3 * step, x1), y);
}

namespace {

// A zig-zag resistor from start to end along an axis; point(along, across) gives the pixel at a
// distance along the axis and a sideways offset.
template <typename Point> void Resistor(CDC& dc, int start, int end, int lead, Point point)
{
    const int a = start + lead;
    const int b = end - lead;
    const CPoint s0 = point(start, 0);
    const CPoint sa = point(a, 0);
    const CPoint sb = point(b, 0);
    const CPoint s1 = point(end, 0);
    Line(dc, s0.x, s0.y, sa.x, sa.y);
    Line(dc, sb.x, sb.y, s1.x, s1.y);
    const int zigs = 6;
    CPoint previous = sa;
    for (int i = 1; i <= zigs; ++i) {
        // Peaks sit at odd twelfths of the span. With a = 38 and b = 76 the first is at 41, the
        // second at 47, the last at 72. Multiplying before dividing keeps rounding from adding up.
        const CPoint next = point(a + (b - a) * (2 * i - 1) / (2 * zigs), i % 2 ? 6 : -6);
        Line(dc, previous.x, previous.y, next.x, next.y);
        previous = next;
    }
    Line(dc, previous.x, previous.y, sb.x, sb.y);
}

} // namespace

void ResistorVertical(CDC& dc, int x, int y0, int y1, int lead)
{
    Resistor(dc, y0, y1, lead, [x](int along, int across) { return CPoint { x + across, along }; });
}

void ResistorHorizontal(CDC& dc, int x0, int x1, int y, int lead)
{
    Resistor(dc, x0, x1, lead, [y](int along, int across) { return CPoint { along, y - across }; });
}

void CapacitorVertical(CDC& dc, int x, int y0, int y1, int w)
{
    const int middle = (y0 + y1) / 2;
    Line(dc, x, y0, x, middle - 3);
    Line(dc, x, middle + 3, x, y1);
    // Each plate is two rows thick, with five clear rows between them.
    for (int row : { middle - 3, middle - 4, middle + 3, middle + 4 })
        Line(dc, x - w, row, x + w, row);
}

void Ground(CDC& dc, int x, int y)
{
    Line(dc, x, y, x, y + 5);
    Line(dc, x - 10, y + 5, x + 10, y + 5);
    Line(dc, x - 6, y + 9, x + 6, y + 9);
    Line(dc, x - 2, y + 13, x + 2, y + 13);
}

void CurrentSource(CDC& dc, int x, int y, int r)
{
    // The right and bottom bounds are exclusive, so the + 1 keeps the circle centred on (x, y).
    dc.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    Line(dc, x, y + r - 4, x, y - r + 4);
    Arrowhead(dc, x, y - r + 4, 0, -1, 4);
}

void Terminal(CDC& dc, int x, int y)
{
    dc.Ellipse(x - 3, y - 3, x + 4, y + 4);
}

void Arrowhead(CDC& dc, int x, int y, int dx, int dy, int size)
{
    // The two barbs run back from the point, perpendicular to the direction, spread by size / 2.
    const int bx = -dx * size;
    const int by = -dy * size;
    // Only one of dx and dy may be non-zero. Pointing up with size 4, the barbs start at (x - 3, y
    // + 4) and (x + 3, y + 4).
    const int sx = dy != 0 ? size / 2 + 1 : 0;
    const int sy = dx != 0 ? size / 2 + 1 : 0;
    Line(dc, x + bx + sx, y + by + sy, x, y);
    Line(dc, x + bx - sx, y + by - sy, x, y);
}

void Label(CDC& dc, const QByteArray& text, int x, int y, const CFont* symbol, bool centred)
{
    if (centred) {
        QByteArray plain;
        for (char c : text) {
            // Bytes 0x80 to 0x82 do not count towards the width. The casts matter where char is
            // signed: such bytes would be negative and pass as below 0x80.
            if (static_cast<unsigned char>(c) < 0x80 || static_cast<unsigned char>(c) > 0x82)
                plain += c;
        }
        x -= dc.GetTextExtent(QString::fromLatin1(plain)).cx / 2;
    }
    DrawFormulaLine(dc, text, x, y, 1000, true, symbol);
}

} // namespace pictures
