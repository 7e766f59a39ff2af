#include "Pictures.h"

#include "CircuitSymbols.h"

#include "app/VellamonView.h"
#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"
#include "preparation/NerveFibrePane.h"
#include "record/VellamonDoc.h"

namespace pictures {

namespace {

// The fonts of the labels, made for the picture's device.
struct LabelFonts {
    explicit LabelFonts(CDC& dc)
    {
        const int dpi = dc.GetDeviceCaps(CDC::LOGPIXELSY);
        text.CreatePointFont(QStringLiteral("Arial"), 10, dpi);
        symbol.CreatePointFont(QStringLiteral("Symbol"), 10, dpi);
        dc.SelectObject(&text);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.SetTextColor(Qt::black);
        dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
    }
    CFont text;
    CFont symbol;
};

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

void WhiteGround(CDC& dc, int w, int h)
{
    dc.FillRect(CRect { 0, 0, w, h }, &brWhite);
    dc.SelectObject(&penBlack);
    dc.SelectObject(&brWhite);
}

// One membrane element at x between the outside line (top) and the inside line (bottom): a
// capacitor and a resistor in parallel.
void MembraneElement(CDC& dc, const LabelFonts& fonts, int x, int top, int bottom)
{
    const int splitTop = top + 12;
    const int splitBottom = bottom - 12;
    const int capX = x - 20;
    const int resX = x + 20;
    Line(dc, x, top, x, splitTop);
    Line(dc, x, splitBottom, x, bottom);
    Line(dc, capX, splitTop, resX, splitTop);
    Line(dc, capX, splitBottom, resX, splitBottom);
    CapacitorVertical(dc, capX, splitTop, splitBottom, 10);
    ResistorVertical(dc, resX, splitTop, splitBottom, 8);
    const int labelY = (splitTop + splitBottom) / 2 - 8;
    Label(dc, QByteArray("c") + FormulaSub('m'), capX - 32, labelY, &fonts.symbol);
    Label(dc, QByteArray("r") + FormulaSub('m'), resX + 11, labelY, &fonts.symbol);
    for (int y : { top, bottom })
        dc.Ellipse(x - 2, y - 2, x + 3, y + 3); // junction dots
}

} // namespace

void DrawNeuronCircuit(CDC& dc)
{
    const int w = 276;
    const int h = 115;
    WhiteGround(dc, w, h);
    const LabelFonts fonts(dc);
    const int top = 24;
    const int bottom = 90;
    const int sourceX = 34;
    const int capX = 128;
    const int resX = 188;
    const int outX = 256;

    // The wires: the recording line on top, ground below.
    Line(dc, sourceX, top, outX, top);
    Line(dc, sourceX, bottom, outX - 20, bottom);
    Terminal(dc, outX + 3, top);
    Label(dc, "V(t)", outX - 14, top - 21, nullptr);
    dc.SelectObject(&brBlack);
    for (int x : { capX, resX }) {
        dc.Ellipse(x - 2, top - 2, x + 3, top + 3);
        dc.Ellipse(x - 2, bottom - 2, x + 3, bottom + 3);
    }
    dc.SelectObject(&brWhite);
    Ground(dc, outX - 20, bottom);

    // The current source with the rectangular pulse it delivers.
    const int middle = (top + bottom) / 2;
    Line(dc, sourceX, top, sourceX, middle - 13);
    Line(dc, sourceX, middle + 13, sourceX, bottom);
    CurrentSource(dc, sourceX, middle, 13);
    const int pulseX = sourceX + 20;
    const CPoint pulse[] = { { pulseX, middle + 4 }, { pulseX + 6, middle + 4 }, { pulseX + 6, middle - 8 },
        { pulseX + 20, middle - 8 }, { pulseX + 20, middle + 4 }, { pulseX + 27, middle + 4 } };
    dc.Polyline(pulse, 6);
    Label(dc, QByteArray("I") + FormulaSub('o'), pulseX + 7, middle + 8, nullptr);

    // The cell: C and R in parallel inside a dashed outline.
    CapacitorVertical(dc, capX, top, bottom, 11);
    ResistorVertical(dc, resX, top, bottom, 14);
    Label(dc, QByteArray("C") + FormulaSub('o'), capX - 34, middle - 10, nullptr);
    Label(dc, QByteArray("R") + FormulaSub('o'), resX + 11, middle - 10, nullptr);
    const int boxLeft = capX - 40;
    const int boxRight = resX + 38;
    const int boxTop = top + 10;
    const int boxBottom = bottom - 10;
    for (int y : { boxTop, boxBottom })
        DashedLine(dc, boxLeft, boxRight, y);
    for (int y = boxTop; y < boxBottom; y += 7) {
        Line(dc, boxLeft, y, boxLeft, std::min(y + 3, boxBottom));
        Line(dc, boxRight, y, boxRight, std::min(y + 3, boxBottom));
    }
    Label(dc, "Cell", (capX + resX) / 2, boxTop + 3, nullptr, true);
}

void DrawCableCircuit(CDC& dc)
{
    const int w = 440;
    const int h = 141;
    WhiteGround(dc, w, h);
    const LabelFonts fonts(dc);
    const int outside = 22;
    const int inside = 98;
    const int left = 44;
    const int right = 396;
    const int element1 = 150;
    const int element2 = 290;

    // The outside line (the external solution has no resistance) and its dashed continuations.
    Line(dc, left, outside, right, outside);
    DashedLine(dc, left, 6, outside);
    DashedLine(dc, right, w - 6, outside);
    Label(dc, "OUTSIDE", 8, outside - 19, nullptr);

    // The inside line: core resistances between and beyond the elements.
    DashedLine(dc, left, 6, inside);
    DashedLine(dc, right, w - 6, inside);
    const int segment = element2 - element1;
    const int resistors[][2] = { { left, element1 }, { element1, element2 }, { element2, right } };
    for (const auto& r : resistors) {
        const int inset = (r[1] - r[0]) / 4;
        ResistorHorizontal(dc, r[0], r[1], inside, inset);
        Label(dc, QByteArray("r") + FormulaSub('i'), (r[0] + r[1]) / 2, inside + 8, &fonts.symbol, true);
    }
    Label(dc, "INSIDE", 8, inside + 8, nullptr);

    dc.SelectObject(&brBlack);
    MembraneElement(dc, fonts, element1, outside, inside);
    MembraneElement(dc, fonts, element2, outside, inside);
    dc.SelectObject(&brWhite);
    Label(dc, "MEMBRANE", 8, (outside + inside) / 2 - 8, nullptr);

    // The green dimension line: 1 cm from one element to the next.
    const CPen green(CPen::Style::Solid, 1, kGreen);
    dc.SelectObject(&green);
    dc.SetTextColor(kGreen);
    const int dim = inside + 32;
    Line(dc, element1, inside + 26, element1, dim + 5);
    Line(dc, element2, inside + 26, element2, dim + 5);
    const int gapHalf = 22;
    const int middle = element1 + segment / 2;
    Line(dc, element1, dim, middle - gapHalf, dim);
    Line(dc, middle + gapHalf, dim, element2, dim);
    Arrowhead(dc, element1, dim, -1, 0, 6);
    Arrowhead(dc, element2, dim, 1, 0, 6);
    Label(dc, "1 cm", middle, dim - 8, nullptr, true);
    dc.SetTextColor(Qt::black);
    dc.SelectObject(&penBlack);
}

void DrawFibreSection(CDC& dc)
{
    const int w = 418;
    const int h = 99;
    WhiteGround(dc, w, h);
    const LabelFonts fonts(dc);
    // Room above the fibre for the area labels, the superscript of A_c included.
    const int labelTop = 5;
    const int top = labelTop + 20;
    const int bottom = top + 50;
    const int axis = (top + bottom) / 2;
    const int left = 24;
    const int right = 376;
    const int endHalf = 9; // half-width of an end's ellipse
    const int cutLeft = 150;
    const int cutRight = 270;

    // The 1 cm section, hatched in green: its surface and its circular end (the cross-section).
    const CPen green(CPen::Style::Solid, 1, kGreen);
    static const unsigned char kHatch[8] = { 0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11 };
    const CBrush hatch = CBrush::Pattern(kHatch, kGreen, Qt::white);
    dc.SelectObject(&penNull);
    dc.SelectObject(&hatch);
    dc.Rectangle(cutLeft, top, cutRight + 1, bottom + 1);
    dc.SelectObject(&green);
    dc.Ellipse(cutLeft - endHalf, top, cutLeft + endHalf + 1, bottom + 1);
    Line(dc, cutRight, top, cutRight, bottom);

    // The fibre: a long cylinder whose far end is open to the left.
    dc.SelectObject(&penBlack);
    dc.SelectObject(&brWhite);
    Line(dc, left, top, right, top);
    Line(dc, left, bottom, right, bottom);
    dc.SelectObject(&brHollow);
    dc.Ellipse(right - endHalf, top, right + endHalf + 1, bottom + 1);
    for (int y = top; y <= bottom; y += 6)
        Line(dc, left, y, left, std::min(y + 2, bottom));
    dc.SelectObject(&brWhite);

    // The radius, in red, at the near end.
    const CPen red(CPen::Style::Solid, 1, kRed);
    dc.SelectObject(&red);
    dc.SetTextColor(kRed);
    const int rx = right + 24;
    Line(dc, right, axis, rx + 4, axis);
    Line(dc, right, top, rx + 4, top);
    Line(dc, rx, axis, rx, top);
    Arrowhead(dc, rx, top, 0, -1, 5);
    Arrowhead(dc, rx, axis, 0, 1, 5);
    Label(dc, "a", rx + 6, (top + axis) / 2 - 8, nullptr);
    dc.SetPixel(right, axis, kRed);

    // The areas and the length of the section.
    dc.SelectObject(&penBlack);
    dc.SetTextColor(Qt::black);
    Label(dc, QByteArray("A") + FormulaSub('c') + " = " + FormulaSym('p') + "a" + FormulaSup('2'), 40,
        labelTop, &fonts.symbol);
    Line(dc, 92, labelTop + 15, cutLeft - 2, axis - 4);
    Label(
        dc, QByteArray("A") + FormulaSub('s') + " = 2" + FormulaSym('p') + "a", 286, labelTop, &fonts.symbol);
    Line(dc, 290, labelTop + 15, cutRight - 20, top + 10);
    const CPen greenDim(CPen::Style::Solid, 1, kGreen);
    dc.SelectObject(&greenDim);
    dc.SetTextColor(kGreen);
    const int dim = bottom + 15;
    Line(dc, cutLeft, bottom + 3, cutLeft, dim + 4);
    Line(dc, cutRight, bottom + 3, cutRight, dim + 4);
    const int middle = (cutLeft + cutRight) / 2;
    Line(dc, cutLeft, dim, middle - 20, dim);
    Line(dc, middle + 20, dim, cutRight, dim);
    Arrowhead(dc, cutLeft, dim, -1, 0, 6);
    Arrowhead(dc, cutRight, dim, 1, 0, 6);
    Label(dc, "1 cm", middle, dim - 8, nullptr, true);
    dc.SetTextColor(Qt::black);
    dc.SelectObject(&penBlack);
}

void DrawNerveSetup(CDC& dc)
{
    // The program's own nerve fibre pane draws the set-up, with the recording electrode above the
    // current electrode (x = 0) and not yet lowered. The pane is a little narrower than the picture,
    // so that the unit it writes at its right edge stays inside the picture.
    CVellamonDoc document;
    CVellamonView view(&document);
    CNerveFibrePane pane(&view, nullptr);
    dc.FillRect(CRect { 0, 0, 390, 261 }, &brBlack);
    const CRect rect { 0, 0, 373, 260 };
    pane.PaintDirect(dc, rect);
    pane.m_posX = (pane.m_originX + 0.5) / (rect.right - rect.left + 1); // the middle of its column
    pane.PaintDirect(dc, rect);
}

} // namespace pictures
