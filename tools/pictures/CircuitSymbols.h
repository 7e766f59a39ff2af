#pragma once
// Circuit symbols and labels for the tutorial pictures, drawn on a CDC in the selected pen.
#include "platform/DeviceContext.h"

#include <QByteArray>

namespace pictures {

void Line(CDC& dc, int x0, int y0, int x1, int y1);
// A line of dashes from (x0, y) to (x1, y).
void DashedLine(CDC& dc, int x0, int x1, int y);
// A resistor as a zig-zag between (x, y0) and (x, y1) (vertical) with leads of `lead` pixels.
void ResistorVertical(CDC& dc, int x, int y0, int y1, int lead);
// A resistor as a zig-zag between (x0, y) and (x1, y) (horizontal).
void ResistorHorizontal(CDC& dc, int x0, int x1, int y, int lead);
// A capacitor between (x, y0) and (x, y1): two plates of half-width w around the middle.
void CapacitorVertical(CDC& dc, int x, int y0, int y1, int w);
// The ground symbol below (x, y).
void Ground(CDC& dc, int x, int y);
// A current source: a circle of radius r at (x, y) with an arrow pointing up inside.
void CurrentSource(CDC& dc, int x, int y, int r);
// An open terminal circle at (x, y).
void Terminal(CDC& dc, int x, int y);
// An arrowhead at (x, y) pointing in direction (dx, dy) (one of the four axes).
void Arrowhead(CDC& dc, int x, int y, int dx, int dy, int size);
// A formula text label with its top-left corner at (x, y), or centred on x when centred.
void Label(CDC& dc, const QByteArray& text, int x, int y, const CFont* symbol, bool centred = false);

} // namespace pictures
