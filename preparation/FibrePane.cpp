/*
 * Draws a fibre with its millimetre scale and labels, and converts between pixel columns and
 * distances along it. DrawPreparation works out the fibre's geometry from the pane's size and
 * stores it in members; the end pieces, scale, labels, contact test and conversions all read
 * these, so it has to run before them. The geometry belongs to the latest drawing, on screen or on
 * a page, which is why a printout carries the electrode's distance in a separate member.
 */
#include "preparation/FibrePane.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"
#include "preparation/PreparationDrawing.h"

#include <utility>

namespace {

// The infinity signs at the ends of the scale (Symbol code 0xA5).
const QByteArray kPlusInfinity("\x82\xA5");
const QByteArray kMinusInfinity("-\x82\xA5");

} // namespace

CFibrePane::CFibrePane(CScreenHost* view, CMeasurementScreen* owner, FibrePaneConstants constants)
    : CPreparationPane(view, owner)
    , m_constants(std::move(constants))
{
    Reset();
}

CFibrePane::~CFibrePane() = default;

// The fibre's length stands for spanMm, with 0 mm at m_originX in its middle. With a span of 6 mm,
// a length of 300 pixels and the origin at column 400, 2 mm gives column 500. The span must not be
// zero.
int CFibrePane::MmToPixel(double mm)
{
    const double k = 1.0 / m_constants.spanMm;
    return m_originX + RoundHalfUp((m_fibreRect.right - m_fibreRect.left) * k * mm);
}

// The inverse of MmToPixel: with the same numbers, column 450 gives 1 mm. A fibre without length
// gives 0.0 instead of a division by zero.
double CFibrePane::PixelToMm(int px)
{
    const int length = m_fibreRect.right - m_fibreRect.left;
    if (length == 0)
        return 0.0;
    return static_cast<double>(px - m_originX) * m_constants.spanMm / length;
}

double CFibrePane::GetElectrodeDistance()
{
    return PixelToMm(m_screenTipX);
}

void CFibrePane::PaintDirect(CDC& dc, const CRect& rect)
{
    // The page has its own scale, on which the printed tip column rounds to another distance; a
    // printout shows the distance the screen shows and an injection uses.
    m_printedDistance = m_width > 0 ? std::optional(GetElectrodeDistance()) : std::nullopt;
    // The distance has to be taken before this call, because drawing the page replaces the origin
    // and fibre rectangle that the conversion reads. It is cleared afterwards so that it serves
    // this one printout.
    CPreparationPane::PaintDirect(dc, rect);
    m_printedDistance.reset();
}

// Only the tip's row counts, and both membrane rows are included; the column is not tested.
int CFibrePane::IsInContact()
{
    return m_fibreRect.top <= m_tipY && m_tipY <= m_fibreRect.bottom ? 1 : 0;
}

void CFibrePane::DrawPreparation(CDC& dc)
{
    const int W = m_width;
    const int H = m_height;
    const CBrush& cytoplasm = CytoplasmBrush();
    const CSelectedObject pen(dc, &penNull);
    const CSelectedObject brush(dc, &cytoplasm);
    m_axisY = RoundHalfUp(0.575 * H);
    // DrawCurrentCircuit puts its left electrode at the same fraction of W, so x = 0 lies at that
    // electrode.
    m_originX = RoundHalfUp(0.572 * W);
    m_fibreThickness = RoundHalfUp(0.0362 * H);
    m_fibreLength = RoundHalfUp(0.542 * W);
    // Halving in whole pixels keeps the fibre symmetric about the origin; an odd length of 301 is
    // drawn as 300.
    m_fibreRect = { m_originX - m_fibreLength / 2, m_axisY - m_fibreThickness / 2,
        m_originX + m_fibreLength / 2, m_axisY + m_fibreThickness / 2 };
    const CRect& f = m_fibreRect;
    dc.Rectangle(f.left, f.top, f.right, f.bottom + 1);
    dc.SelectObject(&penRed);
    Line(dc, f.left, f.top, f.right, f.top);
    Line(dc, f.left, f.bottom, f.right, f.bottom);
    DrawEndPieces(dc);
}

// Expects DrawPreparation's red pen and cytoplasm brush to be selected still: they give each end
// piece its outline and filling.
void CFibrePane::DrawEndPieces(CDC& dc)
{
    const int W = m_width;
    const CRect& f = m_fibreRect;
    m_leftBreakRect
        = { m_originX - RoundHalfUp(0.346 * W), f.top, m_originX - RoundHalfUp(0.31 * W), f.bottom };
    m_rightBreakRect
        = { m_originX + RoundHalfUp(0.31 * W), f.top, m_originX + RoundHalfUp(0.346 * W), f.bottom };
    const CRect& lb = m_leftBreakRect;
    const CRect& rb = m_rightBreakRect;
    dc.Rectangle(lb.left, lb.top, lb.right + 1, lb.bottom + 1);
    dc.Rectangle(rb.left, rb.top, rb.right + 1, rb.bottom + 1);
    // Black lines over the inner edges remove the red outline there, so each piece looks open
    // towards the fibre and closed at its far end.
    dc.SelectObject(&penBlack);
    Line(dc, lb.right, f.top, lb.right, f.bottom);
    Line(dc, rb.left, f.top, rb.left, f.bottom);
    // Dotted membranes bridge the gaps: for W = 1000 the fibre ends 271 pixels from the origin and
    // the end pieces start at 310.
    dc.SelectObject(&penRedDot);
    Line(dc, lb.right, f.top, f.left, f.top);
    Line(dc, lb.right, f.bottom, f.left, f.bottom);
    Line(dc, rb.left, f.top, f.right, f.top);
    Line(dc, rb.left, f.bottom, f.right, f.bottom);
}

void CFibrePane::DrawScale(CDC& dc)
{
    const int W = m_width;
    const int H = m_height;
    const TextMetrics tm = dc.GetTextMetrics();
    const int h = tm.tmHeight;
    const int w = tm.tmAveCharWidth;
    const int ya = RoundHalfUp(0.913 * H);
    const int te = ya + RoundHalfUp(0.0157 * H);
    const int labelY = te + h / 4;
    const CRect& f = m_fibreRect;
    const CRect& lb = m_leftBreakRect;
    const CRect& rb = m_rightBreakRect;

    const CSelectedObject pen(dc, &penWhite);
    Line(dc, f.left, ya, f.right, ya);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.SetTextColor(Qt::white);
    for (const int tick : m_constants.ticksMm) {
        const int px = MmToPixel(tick);
        Line(dc, px, te, px, ya);
        dc.TextOut(px, labelY, QString::asprintf("%1i", tick));
    }
    // Over each end piece the axis has a single tick, at the outer end, where the infinity sign
    // goes.
    dc.MoveTo(lb.left, te);
    dc.LineTo(lb.left, ya);
    dc.LineTo(lb.right, ya);
    dc.MoveTo(rb.right, te);
    dc.LineTo(rb.right, ya);
    dc.LineTo(rb.left, ya);

    dc.SetTextColor(kYellow);
    DrawFormulaText(
        dc, kPlusInfinity, CRect { rb.right - RoundHalfUp(0.75 * w), labelY, W, H }, 0, &m_greekFont);
    DrawFormulaText(
        dc, kMinusInfinity, CRect { lb.left - RoundHalfUp(1.1 * w), labelY, W, H }, 0, &m_greekFont);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(lb.left - 6 * w, labelY, QStringLiteral("x  ="));
    dc.TextOut(rb.right + 5 * w, labelY, QStringLiteral("mm"));

    // The dotted axis spans the same gaps as the dotted membranes, starting and ending one pixel
    // clear of the solid parts.
    dc.SelectObject(&penWhiteDot);
    Line(dc, f.left - 1, ya, lb.right + 1, ya);
    Line(dc, f.right + 1, ya, rb.left - 1, ya);
}

void CFibrePane::DrawPositionLabel(CDC& dc)
{
    // The spaces at both ends, drawn opaque, wipe out a longer previous text.
    dc.SetTextColor(kYellow);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int oldMode = dc.SetBkMode(CDC::OPAQUE);
    const QColor oldBk = dc.SetBkColor(Qt::black);
    // The screen uses its own tip column, a printout the distance PaintDirect stored, and a
    // printout without one the page's tip column.
    const double distance = !dc.IsPrinting() ? PixelToMm(m_screenTipX)
        : m_printedDistance                  ? *m_printedDistance
                                             : PixelToMm(m_tipX);
    dc.TextOut(RoundHalfUp(0.9 * m_width), RoundHalfUp(0.8 * m_height),
        QString::asprintf("   x = %1.2lf mm   ", distance));
    dc.SetBkColor(oldBk);
    dc.SetBkMode(oldMode);
}

void CFibrePane::DrawLabels(CDC& dc)
{
    const QColor oldText = dc.SetTextColor(kYellow);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int a = dc.GetTextMetrics().tmAscent;
    const int captionX = Trunc16(0.15 * m_width);
    // Text is placed by its top edge, so half the ascent is taken off to centre the caption on the
    // fibre's axis.
    dc.TextOut(captionX, m_axisY - a / 2, m_constants.caption);
    dc.TextOut(Trunc16(0.661 * m_width), RoundHalfUp(0.213 * m_height), QStringLiteral("V ( x, t )"));
    // The radius caption centred under the fibre's name, by the width of its characters.
    QString plain;
    // Bytes from 0x80 up are left out of the measured text. The cast matters where char is signed:
    // such bytes would be negative and pass the test.
    for (const char c : m_constants.radiusCaption)
        if (static_cast<unsigned char>(c) < 0x80)
            plain += QLatin1Char(c);
    const int width = dc.GetTextExtent(plain).cx;
    DrawFormulaText(dc, m_constants.radiusCaption,
        CRect { captionX - width / 2, RoundHalfUp(0.709 * m_height), m_width, m_height }, 0, &m_greekFont);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.SetTextColor(oldText);
}
