// The apparatus common to the three preparations: microelectrodes, the recording electrode with its
// wire, the pre-amplifier, the reference electrode with ground, and the current circuit. Every size
// is a fraction of the pane's W and H, so the same drawing serves the screen and the printer.
#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"
#include "preparation/PreparationDrawing.h"
#include "preparation/PreparationPane.h"

// Both electrode directions share this shape: the caller passes rows a, b and c above the tip row
// y for one pointing down, below it for one pointing up. The fill uses the pen and brush the
// caller has selected, and m_electrodeWidth must already be set. With a width of 28 the body
// reaches 14 pixels to each side of x and the tip 4.
void CPreparationPane::DrawIntactElectrode(CDC& dc, int x, int y, int a, int b, int c)
{
    const int ew = m_electrodeWidth;
    const int xl = x - ew / 2;
    const int xr = x + ew / 2;
    const CPoint outline[]
        = { { xl, a }, { xr, a }, { xr, b }, { x + ew / 6, y }, { x - ew / 6, y }, { xl, b }, { xl, a } };
    dc.Polygon(outline, 7);
    // The walls come after the fill, which would otherwise cover them, and start at row c, beyond
    // the fill's edge a, so the glass stands out past the electrolyte.
    const CSelectedObject walls(dc, &penYellow);
    Lines(dc, { { xl, c }, { xl, b }, { x - ew / 6, y } });
    Lines(dc, { { xr, c }, { xr, b }, { x + ew / 6, y } });
}

void CPreparationPane::DrawWireBar(CDC& dc, int x, int top, int bottom)
{
    const int ew = m_electrodeWidth;
    // The + 1 keeps the bar one column wide when the electrode is narrower than 8 pixels and ew /
    // 8 is 0.
    dc.FillRect(CRect { x - ew / 8, top, x + ew / 8 + 1, bottom }, &brWhite);
}

// The point (x, y) is the tip; the other rows are fractions of H subtracted from y, so the body
// lies above it. For H = 410 and y = 300, c, a and b come to about 254, 258 and 267, in that order
// down the pane.
void CPreparationPane::DrawElectrodeDown(CDC& dc, int x, int y, bool broken)
{
    const CBrush& electrolyte = ElectrolyteBrush();
    const CSelectedObject pen(dc, &penNull);
    const CSelectedObject brush(dc, &electrolyte);
    const int W = m_width;
    const int H = m_height;
    // The member is set along with the local because DrawIntactElectrode and DrawWireBar read it;
    // it has to come before either call.
    const int ew = m_electrodeWidth = Trunc16(0.028 * W);
    const int a = Trunc16(y - 0.102 * H);
    const int b = Trunc16(y - 0.0787 * H);
    const int c = Trunc16(y - 0.11 * H);
    if (!broken) {
        DrawIntactElectrode(dc, x, y, a, b, c);
    } else {
        // The glass has cracked above the tip: the outline stays, the walls are interrupted.
        const int xl = x - ew / 2;
        const int xr = x + ew / 2;
        // The piece below the crack is shifted left against the body: the left wall breaks off at
        // x - p2 and resumes at x - p3, the right one breaks off at x + p3 and resumes at x + p2.
        // For a width of 28, p3 is 8 and p2 is 6.
        const int p3 = RoundHalfUp(0.3 * ew);
        const int p2 = RoundHalfUp(0.2 * ew);
        // The right wall breaks at row d and the left one at e, slightly higher, so the crack
        // slants.
        const int d = Trunc16(y - 0.03 * H);
        const int e = Trunc16(y - 0.035 * H);
        const CPoint outline[] = { { xl, a }, { xr, a }, { xr, b }, { x + p3, d }, { x + p2, d },
            { x + ew / 6, y }, { x - ew / 6, y }, { x - p3, e }, { x - p2, e }, { xl, b }, { xl, a } };
        dc.Polygon(outline, 11);
        const CSelectedObject walls(dc, &penYellow);
        Lines(dc, { { xl, c }, { xl, b }, { x - p2, e } });
        Lines(dc, { { x - p3, e }, { x - ew / 6, y } });
        Lines(dc, { { xr, c }, { xr, b }, { x + p3, d } });
        Lines(dc, { { x + p2, d }, { x + ew / 6, y } });
        // Two black cracks cross the electrolyte, one between the two breaks and one from the
        // right shoulder to the left break. They are drawn after the fill so that they show on it.
        dc.SelectObject(&penBlack);
        Lines(dc, { { x + p3, d }, { x - p3, e } });
        Lines(dc, { { xr, b }, { x - p2, e } });
    }
    // The bar spans 0.0756 to 0.0551 of H from the tip. The wires of the other methods end at 0.07
    // of H, inside that span, so wire and bar join.
    DrawWireBar(dc, x, RoundHalfUp(y - 0.0756 * H), RoundHalfUp(y - 0.0551 * H));
}

// The mirror image of DrawElectrodeDown: the same fractions are added to y, so the body hangs
// below the tip. In the wire bar the two fractions change places, because the smaller one now
// gives the top row.
void CPreparationPane::DrawElectrodeUp(CDC& dc, int x, int y)
{
    const CBrush& electrolyte = ElectrolyteBrush();
    const CSelectedObject pen(dc, &penNull);
    const CSelectedObject brush(dc, &electrolyte);
    const int H = m_height;
    m_electrodeWidth = Trunc16(0.028 * m_width);
    DrawIntactElectrode(dc, x, y, Trunc16(y + 0.102 * H), Trunc16(y + 0.0787 * H), Trunc16(y + 0.11 * H));
    DrawWireBar(dc, x, RoundHalfUp(y + 0.0551 * H), RoundHalfUp(y + 0.0756 * H));
}

// Turns the position, kept as fractions of the pane, into pixels. A printout replaces m_tipX and
// m_tipY with page pixels, but leaves m_screenTipX alone, so the screen's column stays available
// while a page is drawn.
CPoint CPreparationPane::PlaceTip(bool onScreen)
{
    const int xt = Trunc16(m_width * m_posX);
    const int yt = Trunc16(m_height * m_posY);
    if (onScreen)
        m_screenTipX = xt;
    m_tipX = xt;
    m_tipY = yt;
    return { xt, yt };
}

// Needs DrawPreAmplifier to have run for the same pane size, since the wire starts at the box's
// right edge on the row m_electrodeInputY.
void CPreparationPane::DrawMovingElectrode(CDC& dc)
{
    const auto [xt, yt] = PlaceTip(!dc.IsPrinting());
    DrawElectrodeDown(dc, xt, yt, m_broken != 0);
    const CSelectedObject wire(dc, &penWhite);
    Lines(dc,
        { { m_preAmpBox.right, m_electrodeInputY }, { xt, m_electrodeInputY },
            { xt, RoundHalfUp(yt - 0.07 * m_height) } });
}

// Besides drawing the box, this fixes m_preAmpBox and the two input rows from which the electrode
// wires start, so it goes before DrawMovingElectrode and DrawReferenceElectrode.
void CPreparationPane::DrawPreAmplifier(CDC& dc)
{
    const int W = m_width;
    const int H = m_height;
    m_preAmpBox
        = { RoundHalfUp(0.021 * W), RoundHalfUp(0.048 * H), RoundHalfUp(0.262 * W), RoundHalfUp(0.19 * H) };
    const CRect& box = m_preAmpBox;
    const CPen frame(CPen::Style::Solid, RoundHalfUp(0.011 * W), Qt::white);
    const CSelectedObject pen(dc, &frame);
    const CSelectedObject brush(dc, &brBlack);
    dc.Rectangle(box.left, box.top, box.right, box.bottom);

    const QColor oldBk = dc.SetBkColor(Qt::black);
    const QColor oldText = dc.SetTextColor(kYellow);
    const unsigned oldAlign = dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int h = dc.GetTextMetrics().tmHeight;
    dc.TextOut((box.left + box.right) / 2, (box.top + box.bottom) / 2 - h / 2,
        QStringLiteral("Pre-Amplifier [ V ]"));
    // The inputs lie one third and two thirds of the way down the box: rows 24 to 95 give 47 and
    // 71.
    m_electrodeInputY = box.top + (box.bottom - box.top) / 3;
    m_referenceInputY = box.top + 2 * (box.bottom - box.top) / 3;

    dc.SetTextAlign(oldAlign);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
}

// Takes its column and wire start from the pre-amplifier's box, so that must be drawn first. This
// electrode stands three quarters of the way across the box and is drawn intact whatever m_broken
// says.
void CPreparationPane::DrawReferenceElectrode(CDC& dc)
{
    const int H = m_height;
    const int L = m_preAmpBox.left;
    const int R = m_preAmpBox.right;
    const int ex = Trunc16(L + 0.75 * (R - L));
    const int ey = Trunc16(0.45 * H);
    DrawElectrodeDown(dc, ex, ey, false);

    const CSelectedObject wire(dc, &penWhite);
    const int r27 = RoundHalfUp(0.27 * H);
    // The wire turns down at 0.28 of W, clear of the box, whose right edge is at 0.262, then runs
    // back left beneath it to the electrode.
    const int bend = RoundHalfUp(0.28 * m_width);
    Lines(dc,
        { { R, m_referenceInputY }, { bend, m_referenceInputY }, { bend, r27 }, { ex, r27 },
            { ex, RoundHalfUp(ey - 0.07 * H) } });

    // Ground: a wire down from the reference wire to three strokes of decreasing width.
    const int gx = L + (R - L) / 4;
    const int g0 = RoundHalfUp(0.37 * H);
    Lines(dc, { { ex, r27 }, { gx, r27 }, { gx, g0 } });
    const int gw = RoundHalfUp(0.045 * H);
    const int dg = RoundHalfUp(0.01 * H);
    // For H = 600, gw is 27 and the half widths are 13, 8 and 3, with the strokes 6 rows apart.
    const int halfWidths[] = { gw / 2, RoundHalfUp(0.3 * gw), RoundHalfUp(0.1 * gw) };
    for (int i = 0; i < 3; ++i)
        Lines(dc, { { gx - halfWidths[i], g0 + i * dg }, { gx + halfWidths[i], g0 + i * dg } });
}

void CPreparationPane::DrawCurrentCircuit(CDC& dc)
{
    const int W = m_width;
    const int H = m_height;
    const CPoint e1 { RoundHalfUp(0.572 * W), RoundHalfUp(0.591 * H) };
    // The tip row of the left current electrode is kept as the break depth and worked out afresh
    // at each drawing, so it follows the pane's height.
    m_breakDepth = e1.y;
    DrawElectrodeUp(dc, e1.x, e1.y);
    const CPoint e2 { RoundHalfUp(0.754 * W), RoundHalfUp(0.638 * H) };
    DrawElectrodeUp(dc, e2.x, e2.y);

    const int sx = RoundHalfUp(0.661 * W);
    const int sy = RoundHalfUp(0.8 * H);
    const int r = RoundHalfUp(0.025 * W);
    const CSelectedObject pen(dc, &penWhite);
    const CSelectedObject brush(dc, &brBlack);
    dc.Ellipse(sx - r, sy - r, sx + r + 1, sy + r + 1);
    // The arrow points left, the way the current flows through the source.
    Lines(dc, { { sx + r / 2, sy }, { sx - r / 2, sy } });
    // The two barbs run back from the arrow's left end: for r = 25 the shaft spans 12 pixels to
    // each side of sx, and each barb goes 9 columns right and 6 rows up or down.
    Lines(dc, { { sx - r / 2, sy }, { sx - r / 8, sy - r / 4 } });
    Lines(dc, { { sx - r / 2, sy }, { sx - r / 8, sy + r / 4 } });
    // Each wire leaves the side of the circle, runs level to its electrode's column and rises into
    // the wire bar, 0.07 of H below the tip.
    Lines(dc, { { sx - r, sy }, { e1.x, sy }, { e1.x, RoundHalfUp(e1.y + 0.07 * H) } });
    Lines(dc, { { sx + r, sy }, { e2.x, sy }, { e2.x, RoundHalfUp(e2.y + 0.07 * H) } });

    const QColor oldText = dc.SetTextColor(kYellow);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int h = dc.GetTextMetrics().tmHeight;
    dc.TextOut(sx, sy - r - RoundHalfUp(1.2 * h), QStringLiteral("I ( t )"));
    dc.SetTextColor(oldText);
}
