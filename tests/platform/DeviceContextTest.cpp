// Pixel tests of the device context: shapes, lines, pens, brushes, text, raster operations, copies.
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/SelectedObject.h"
#include "support/PixelTools.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// The context hands back the address of what is selected, so these have to outlive a context that
// uses them; as constants of the file they do.
const CPen kBlackPen(CPen::Style::Solid, 1, kBlack);
const CPen kRedPen(CPen::Style::Solid, 1, kRed);
const CPen kRedDot(CPen::Style::Dot, 1, kRed);
const CPen kNullPen(CPen::Style::Null, 1, kBlack);
const CBrush kRedBrush(kRed);
const CBrush kGreenBrush(kGreen);

// A row of pixels as text: '#' for the colour, '.' for anything else.
std::string Row(const QImage& image, int y, int x0, int x1, QColor colour)
{
    std::string s;
    // x1 is left out, so the text has x1 - x0 characters and its first one stands for x0.
    for (int x = x0; x < x1; ++x)
        s += image.pixelColor(x, y) == colour ? '#' : '.';
    return s;
}

// Gives each test a white 200 x 120 image with a context open on it. The tests read the pixels
// straight from m_image while the context is still open, so drawing has to reach the image at
// once, without a flush.
class DrawTest : public ::testing::Test {
protected:
    DrawTest()
        : m_image(200, 120, QImage::Format_RGB32)
    {
        m_image.fill(kWhite);
        m_dc = std::make_unique<CDC>(&m_image);
    }
    QColor At(int x, int y) const { return m_image.pixelColor(x, y); }

    // Declared before m_dc, so that the context is destroyed while its image still exists.
    QImage m_image;
    std::unique_ptr<CDC> m_dc;
};

TEST_F(DrawTest, ASelectedObjectPutsBackWhatWasSelectedBeforeItWhateverCameBetween)
{
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 9, 96);
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    const CFont* before = m_dc->currentFont();
    {
        const CSelectedObject pen(*m_dc, &kRedPen);
        const CSelectedObject brush(*m_dc, &kGreenBrush);
        const CSelectedObject text(*m_dc, &font);
        EXPECT_EQ(m_dc->currentPen(), &kRedPen);
        EXPECT_EQ(m_dc->currentBrush(), &kGreenBrush);
        EXPECT_EQ(m_dc->currentFont(), &font);
        // Selected directly, without a guard: the inner guard must come back to this pen, while
        // the outer one still restores the black pen it found when it was made.
        m_dc->SelectObject(&kNullPen);
        {
            const CSelectedObject inner(*m_dc, &kRedDot);
        }
        EXPECT_EQ(m_dc->currentPen(), &kNullPen);
    }
    EXPECT_EQ(m_dc->currentPen(), &kBlackPen);
    EXPECT_EQ(m_dc->currentBrush(), &kRedBrush);
    EXPECT_EQ(m_dc->currentFont(), before);
}

TEST_F(DrawTest, RectangleOutlineInsideExclusiveBounds)
{
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    // Right and bottom are exclusive, so the outline runs over columns 10 to 19 and rows 20 to 25.
    // That leaves 8 x 4 pixels for the brush.
    m_dc->Rectangle(10, 20, 20, 26);
    EXPECT_EQ(InkBox(m_image), (CRect { 10, 20, 20, 26 }));
    EXPECT_EQ(Row(m_image, 20, 10, 20, kBlack), "##########");
    EXPECT_EQ(Row(m_image, 25, 10, 20, kBlack), "##########");
    EXPECT_EQ(Row(m_image, 22, 10, 20, kBlack), "#........#");
    EXPECT_EQ(Row(m_image, 22, 10, 20, kRed), ".########.");
    EXPECT_EQ(CountColour(m_image, kRed), 8 * 4);
}

TEST_F(DrawTest, NullPenRectangleFillsOneLessRightAndBottom)
{
    m_dc->SelectObject(&kNullPen);
    m_dc->SelectObject(&kRedBrush);
    m_dc->Rectangle(10, 20, 20, 26);
    // Without a pen the fill stops one column and one row sooner than the outline would: 9 x 5
    // instead of 10 x 6.
    EXPECT_EQ(InkBox(m_image), (CRect { 10, 20, 19, 25 }));
    EXPECT_EQ(CountColour(m_image, kRed), 9 * 5);
}

TEST_F(DrawTest, HollowBrushLeavesInside)
{
    const CBrush hollow = CBrush::Hollow();
    // A blue ground tells a hollow brush from one that fills with white.
    m_image.fill(kBlue);
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&hollow);
    m_dc->Rectangle(10, 10, 20, 20);
    EXPECT_EQ(At(15, 15), kBlue);
    // The outline of a 10 x 10 box: 4 * 10 less the 4 corners counted twice.
    EXPECT_EQ(CountColour(m_image, kBlack), 36);
}

TEST_F(DrawTest, WidePenRectangleCentresItsBandsOnTheOutline)
{
    const CPen thick(CPen::Style::Solid, 3, kBlack);
    m_dc->SelectObject(&thick);
    m_dc->SelectObject(&kRedBrush);
    m_dc->Rectangle(10, 10, 30, 30);
    // The outline lies at 10 and 29, and a pen of width 3 adds one pixel on each side: the bands
    // cover 9 to 11 and 28 to 30, and the fill takes the 16 columns between.
    EXPECT_EQ(InkBox(m_image), (CRect { 9, 9, 31, 31 }));
    EXPECT_EQ(Row(m_image, 20, 8, 32, kBlack), ".###................###.");
    EXPECT_EQ(At(12, 12), kRed);
}

TEST_F(DrawTest, EllipseStaysInsideItsBoxAndTouchesEverySide)
{
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    // Odd sides put a middle pixel at (25, 30), which lets the four extreme points be tested
    // exactly and makes 60 - y the mirror of row y.
    m_dc->Ellipse(10, 20, 41, 41); // 31 x 21
    EXPECT_EQ(InkBox(m_image), (CRect { 10, 20, 41, 41 }));
    EXPECT_EQ(At(25, 30), kRed);
    EXPECT_EQ(At(10, 30), kBlack);
    EXPECT_EQ(At(40, 30), kBlack);
    EXPECT_EQ(At(25, 20), kBlack);
    EXPECT_EQ(At(25, 40), kBlack);
    EXPECT_EQ(At(10, 20), kWhite); // corners stay clear
    // Mirror-symmetric about both axes.
    for (int y = 20; y < 41; ++y) {
        const std::string row = Row(m_image, y, 10, 41, kBlack);
        EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << y;
        EXPECT_EQ(row, Row(m_image, 60 - y, 10, 41, kBlack)) << y;
    }
}

TEST_F(DrawTest, EllipseOutlineIsClosedAndThin)
{
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    m_dc->Ellipse(50, 10, 101, 61);
    // Flood from the centre through red pixels never reaches the outside (no gaps in the ring).
    QImage filled = m_image;
    std::vector<QPoint> stack { { 75, 35 } };
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        // A pixel already turned green is dropped here, which is what ends the loop when
        // neighbours push each other again.
        if (!filled.rect().contains(p) || filled.pixelColor(p) != kRed)
            continue;
        filled.setPixelColor(p, kGreen);
        stack.insert(stack.end(), { p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1) });
    }
    EXPECT_EQ(CountColour(filled, kRed), 0);
    // Thin: no 2 x 2 block of outline pixels.
    for (int y = 10; y < 60; ++y) {
        for (int x = 50; x < 100; ++x) {
            const bool block = At(x, y) == kBlack && At(x + 1, y) == kBlack && At(x, y + 1) == kBlack
                && At(x + 1, y + 1) == kBlack;
            EXPECT_FALSE(block) << x << "," << y;
        }
    }
}

TEST_F(DrawTest, LineEndPointIsNotDrawn)
{
    struct Case {
        CPoint from, to;
        // The longer of the two distances, as a line takes one pixel per step along it and leaves
        // out its end: (10, 10) to (13, 40) gives 30.
        int pixels;
    };
    const Case cases[] = {
        { { 10, 10 }, { 20, 10 }, 10 }, // horizontal
        { { 20, 10 }, { 10, 10 }, 10 }, // backwards
        { { 10, 10 }, { 10, 30 }, 20 }, // vertical
        { { 10, 10 }, { 30, 15 }, 20 }, // shallow
        { { 10, 10 }, { 13, 40 }, 30 }, // steep
        { { 30, 30 }, { 10, 10 }, 20 }, // diagonal backwards
        { { 10, 10 }, { 10, 10 }, 0 }, // zero length
    };
    for (const Case& c : cases) {
        m_image.fill(kWhite);
        m_dc->SelectObject(&kBlackPen);
        m_dc->MoveTo(c.from.x, c.from.y);
        m_dc->LineTo(c.to.x, c.to.y);
        EXPECT_EQ(CountColour(m_image, kBlack), c.pixels) << c.to.x << "," << c.to.y;
        EXPECT_EQ(At(c.to.x, c.to.y), kWhite);
        if (c.pixels > 0) {
            EXPECT_EQ(At(c.from.x, c.from.y), kBlack);
        }
        // The position moves to the end point although that pixel stays undrawn, so the next line
        // starts by drawing it.
        EXPECT_EQ(m_dc->GetCurrentPosition(), c.to);
    }
}

// A level or upright line is filled as one box; it must cover the pixels a line drawn pixel by
// pixel covers (a polyline lists its pixels), for every pen width and both directions.
TEST_F(DrawTest, LevelAndUprightLinesCoverTheirPixelsAtEveryWidth)
{
    // The last pair starts and ends outside the 200-pixel image, so clipping is compared too.
    const CPoint ends[][2]
        = { { { 40, 50 }, { 90, 50 } }, { { 90, 50 }, { 40, 50 } }, { { 60, 20 }, { 60, 100 } },
              { { 60, 100 }, { 60, 20 } }, { { 40, 50 }, { 41, 50 } }, { { -20, 5 }, { 250, 5 } } };
    for (int width = 1; width <= 6; ++width) {
        const CPen pen(CPen::Style::Solid, width, kRed);
        const CPen dotWide(CPen::Style::Dot, width, kBlue); // a dot pen wider than one draws solid
        for (const CPen* p : { &pen, &dotWide }) {
            for (const auto& end : ends) {
                QImage byLine(m_image.size(), QImage::Format_RGB32);
                QImage byPixels(m_image.size(), QImage::Format_RGB32);
                for (QImage* image : { &byLine, &byPixels }) {
                    image->fill(kWhite);
                    CDC dc(image);
                    dc.SelectObject(p);
                    dc.SetViewportOrg(3, 2);
                    dc.MoveTo(end[0].x, end[0].y);
                    // One image takes the line through LineTo, the other as a polyline with a
                    // single point; the offset origin applies to both.
                    if (image == &byLine)
                        dc.LineTo(end[1].x, end[1].y);
                    else
                        dc.PolylineTo(&end[1], 1);
                }
                EXPECT_EQ(byLine, byPixels) << "width " << width << " from " << end[0].x << "," << end[0].y
                                            << " to " << end[1].x << "," << end[1].y;
            }
        }
    }
}

TEST_F(DrawTest, ConnectedLinesDrawEveryCornerOnce)
{
    m_dc->SelectObject(&kBlackPen);
    const CPoint points[] = { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 }, { 10, 10 } };
    m_dc->Polyline(points, 5);
    // Four sides of 10 pixels: each side leaves out its end, and the corner is drawn as the start
    // of the side that leaves it.
    EXPECT_EQ(CountColour(m_image, kBlack), 40);
    EXPECT_EQ(InkBox(m_image), (CRect { 10, 10, 21, 21 }));
}

TEST_F(DrawTest, DottedPenGapsFollowBackgroundMode)
{
    m_dc->SelectObject(&kRedDot);
    m_dc->SetBkColor(kBlue);
    m_dc->SetBkMode(CDC::TRANSPARENT);
    m_dc->MoveTo(0, 5);
    m_dc->LineTo(10, 5);
    // The pattern starts with a dot at the first pixel. Column 10 is the end point, so it keeps
    // the ground colour in both modes, while the gaps at 1, 3, 5, 7 and 9 take blue when opaque.
    EXPECT_EQ(Row(m_image, 5, 0, 11, kRed), "#.#.#.#.#..");
    EXPECT_EQ(Row(m_image, 5, 0, 11, kWhite), ".#.#.#.#.##");
    m_dc->SetBkMode(CDC::OPAQUE);
    m_dc->MoveTo(0, 7);
    m_dc->LineTo(10, 7);
    EXPECT_EQ(Row(m_image, 7, 0, 11, kRed), "#.#.#.#.#..");
    EXPECT_EQ(Row(m_image, 7, 0, 11, kBlue), ".#.#.#.#.#.");
}

TEST_F(DrawTest, PolygonFillsInsideAndOutlinesThroughTheCorners)
{
    m_dc->SelectObject(&kRedBrush);
    m_dc->SelectObject(&kNullPen);
    const CPoint square[] = { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 } };
    m_dc->Polygon(square, 4);
    // Without an outline the fill covers 10 to 19 both ways. Rectangle with the same pen and the
    // same numbers would stop at 18.
    EXPECT_EQ(InkBox(m_image), (CRect { 10, 10, 20, 20 }));
    EXPECT_EQ(CountColour(m_image, kRed), 100);

    m_image.fill(kWhite);
    m_dc->SelectObject(&kBlackPen);
    const CPoint triangle[] = { { 50, 10 }, { 70, 50 }, { 30, 50 } };
    m_dc->Polygon(triangle, 3);
    EXPECT_EQ(InkBox(m_image), (CRect { 30, 10, 71, 51 }));
    EXPECT_EQ(At(50, 40), kRed);
    EXPECT_EQ(At(50, 10), kBlack);
    EXPECT_EQ(At(70, 50), kBlack);
    // At row 40 the left edge is at 50 - 20 * 30 / 40 = 35, so column 31 lies outside though it is
    // inside the bounding box.
    EXPECT_EQ(At(31, 40), kWhite); // outside the left edge
}

TEST_F(DrawTest, PatternBrushIsAlignedToTheDeviceOrigin)
{
    const unsigned char rows[8] = { 0x80, 0, 0, 0, 0x08, 0, 0, 0 }; // dots at (0, 0) and (4, 4)
    const CBrush dots = CBrush::Pattern(rows, QColor(0, 255, 255), kBlack);
    m_dc->SetViewportOrg(3, 5);
    m_dc->FillRect({ 0, 0, 40, 30 }, &dots);
    for (int y = 5; y < 35; ++y) {
        for (int x = 3; x < 43; ++x) {
            // The pattern repeats every 8 device pixels and ignores the viewport origin: the fill
            // starts at device (3, 5), yet the dot is at (8, 8) and not in that corner.
            const bool dot = (x % 8 == 0 && y % 8 == 0) || (x % 8 == 4 && y % 8 == 4);
            ASSERT_EQ(At(x, y), dot ? QColor(0, 255, 255) : kBlack) << x << "," << y;
        }
    }
    EXPECT_EQ(At(2, 5), kWhite);
    EXPECT_EQ(At(43, 5), kWhite);
}

TEST_F(DrawTest, PatternBrushRepeatsFromTheBrushOrigin)
{
    const unsigned char rows[8] = { 0x80, 0, 0, 0, 0x08, 0, 0, 0 };
    const CBrush dots = CBrush::Pattern(rows, QColor(0, 255, 255), kBlack);
    EXPECT_EQ(m_dc->SetBrushOrg(3, 5), (CPoint { 0, 0 }));
    // One large box (the painter's fill) and rows of small ones (written straight into the image).
    m_dc->FillRect({ 0, 0, 40, 15 }, &dots);
    for (int y = 15; y < 30; ++y)
        m_dc->FillRect({ 0, y, 40, y + 1 }, &dots);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Adding 5 stands for subtracting 3 and keeps the operand positive, because % gives no
            // positive remainder for a negative left side. Column 0 has phase 5, and the origin
            // (3, 5) has phase (0, 0).
            const int px = (x + 5) % 8; // (x - 3) mod 8
            const int py = (y + 3) % 8;
            const bool dot = (px == 0 && py == 0) || (px == 4 && py == 4);
            ASSERT_EQ(At(x, y), dot ? QColor(0, 255, 255) : kBlack) << x << "," << y;
        }
    }
    EXPECT_EQ(m_dc->SetBrushOrg(0, 0), (CPoint { 3, 5 }));
}

TEST_F(DrawTest, ViewportOriginOffsetsEveryPrimitive)
{
    m_dc->SetViewportOrg(50, 20);
    EXPECT_EQ(m_dc->GetViewportOrg(), (CPoint { 50, 20 }));
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    m_dc->Rectangle(0, 0, 10, 10);
    m_dc->MoveTo(0, 30);
    m_dc->LineTo(5, 30);
    m_dc->SetPixel(20, 0, kBlue);
    EXPECT_EQ(At(50, 20), kBlack);
    // The box ends at logical 9, which is device 59 and 29; the line's last pixel is logical (4,
    // 30), device (54, 50).
    EXPECT_EQ(At(59, 29), kBlack);
    EXPECT_EQ(At(60, 29), kWhite);
    EXPECT_EQ(At(54, 50), kBlack);
    EXPECT_EQ(At(70, 20), kBlue);
    EXPECT_EQ(m_dc->GetPixel(20, 0), kBlue);
    EXPECT_EQ(m_dc->SetViewportOrg(0, 0), (CPoint { 50, 20 }));
}

// Exclusive-or drawing twice gives back the image exactly, on every kind of background.
TEST_F(DrawTest, ExclusiveOrTwiceRestoresTheImage)
{
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x)
            m_image.setPixelColor(x, y, QColor((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    }
    // A deep copy, so that later drawing on m_image cannot change it.
    const QImage original = m_image.copy();
    for (int rop : { int(CDC::R2_XORPEN), int(CDC::R2_NOTXORPEN) }) {
        m_dc->SelectObject(&kRedPen);
        m_dc->SelectObject(&kGreenBrush);
        m_dc->SetROP2(rop);
        for (int pass = 0; pass < 2; ++pass) {
            // The two lines cross, so the shared pixel is combined twice in each pass;
            // exclusive-or still undoes itself after the second.
            m_dc->MoveTo(10, 50);
            m_dc->LineTo(60, 50);
            m_dc->MoveTo(35, 25);
            m_dc->LineTo(35, 75);
            m_dc->Rectangle(80, 10, 120, 40);
            m_dc->Ellipse(130, 10, 170, 50);
            if (pass == 0) {
                // GDI semantics: pen ^ screen, or its inverse.
                const QRgb before = original.pixel(20, 50);
                const QRgb after = m_image.pixel(20, 50);
                // The background at (20, 50) is 0x8C8AE8: a red pen makes it 0x738AE8 with
                // exclusive-or, and the inverse mode gives 0x8C7517. The top byte is masked off
                // below because ~ flips it too.
                const QRgb expected = rop == CDC::R2_XORPEN ? (before ^ 0xFF0000) : (~(before ^ 0xFF0000));
                EXPECT_EQ(after & 0xFFFFFF, expected & 0xFFFFFF);
                // Inverting the whole result equals using the inverted brush colour, and 0x00FF00
                // inverted is 0xFF00FF.
                const QRgb fill = rop == CDC::R2_XORPEN ? 0x00FF00 : 0xFF00FF;
                EXPECT_EQ(m_image.pixel(100, 25) & 0xFFFFFF, (original.pixel(100, 25) ^ fill) & 0xFFFFFF);
            }
        }
        m_dc->SetROP2(CDC::R2_COPYPEN);
        ASSERT_EQ(m_image, original) << rop;
        // The alpha byte of the stored pixels stays opaque.
        EXPECT_EQ(reinterpret_cast<const QRgb*>(m_image.constScanLine(50))[20] >> 24, 0xFFu);
    }
}

TEST_F(DrawTest, NotXorShowsTheRedPenOnWhite)
{
    m_dc->SelectObject(&kRedPen);
    m_dc->SetROP2(CDC::R2_NOTXORPEN);
    m_dc->MoveTo(10, 10);
    m_dc->LineTo(20, 10);
    // White ^ red is 0x00FFFF, inverted 0xFF0000; the second line turns red ^ red = 0 into
    // 0xFFFFFF.
    EXPECT_EQ(At(12, 10), kRed);
    m_dc->MoveTo(10, 10);
    m_dc->LineTo(20, 10);
    EXPECT_EQ(At(12, 10), kWhite);
    // Read from the scan line, since pixel() reports an RGB32 image as opaque whatever its top
    // byte holds.
    EXPECT_EQ(reinterpret_cast<const QRgb*>(m_image.constScanLine(10))[12] >> 24, 0xFFu);
}

TEST_F(DrawTest, BitBltCopiesBetweenImagesWithTheirOrigins)
{
    QImage source(50, 40, QImage::Format_RGB32);
    source.fill(kBlue);
    CDC src(&source); // kept open while copying, as the off-screen scenes are
    src.SelectObject(&kNullPen);
    src.SelectObject(&kRedBrush);
    src.SetViewportOrg(5, 5);
    // The bounds are 11 because a rectangle without a pen stops one short, leaving the 10 x 10 red
    // pixels counted below.
    src.Rectangle(0, 0, 11, 11); // device (5, 5) .. (14, 14)
    m_dc->SetViewportOrg(100, 50);
    m_dc->BitBlt(-10, -10, 20, 20, src, 0, 0); // source device (5, 5) to destination device (90, 40)
    EXPECT_EQ(InkBox(m_image), (CRect { 90, 40, 110, 60 }));
    EXPECT_EQ(At(90, 40), kRed);
    EXPECT_EQ(At(99, 49), kRed);
    EXPECT_EQ(At(100, 50), kBlue);
    EXPECT_EQ(CountColour(m_image, kRed), 100);
}

TEST_F(DrawTest, BitBltWithinOneImage)
{
    m_dc->FillRect({ 0, 0, 10, 10 }, &kRedBrush);
    // Source and target overlap between 5 and 9 both ways. Column 14 of row 4 stays white, since
    // the target begins at row 5.
    m_dc->BitBlt(5, 5, 10, 10, *m_dc, 0, 0);
    EXPECT_EQ(InkBox(m_image), (CRect { 0, 0, 15, 15 }));
    EXPECT_EQ(At(14, 14), kRed);
    EXPECT_EQ(At(14, 4), kWhite);
}

TEST_F(DrawTest, CompatibleImageKeepsTheDevicePixelRatio)
{
    QImage surface(100, 60, QImage::Format_RGB32);
    // Two device pixels to each logical one: sizes and coordinates passed to the contexts are
    // logical, while the images and InkBox count device pixels. The width of 100 is therefore
    // reported as 50.
    surface.setDevicePixelRatio(2.0);
    surface.fill(kWhite);
    CDC screen(&surface);
    QImage buffer = screen.CreateCompatibleImage(20, 10);
    EXPECT_EQ(buffer.size(), QSize(40, 20));
    EXPECT_EQ(buffer.devicePixelRatio(), 2.0);
    EXPECT_EQ(screen.GetDeviceCaps(CDC::HORZRES), 50);
    {
        CDC dc(&buffer);
        dc.SelectObject(&kNullPen);
        dc.SelectObject(&kRedBrush);
        dc.Rectangle(0, 0, 6, 4); // logical 5 x 3
        EXPECT_EQ(InkBox(buffer), (CRect { 0, 0, 10, 6 }));
        screen.BitBlt(10, 10, 20, 10, dc, 0, 0);
    }
    // Logical (10, 10) is device (20, 20), and the 5 x 3 box becomes 10 x 6 pixels.
    EXPECT_EQ(InkBox(surface), (CRect { 20, 20, 30, 26 }));
}

TEST_F(DrawTest, ImageDeviceCaps)
{
    // 3780 * 0.0254 = 96.01, which has to be reported as the whole number 96.
    m_image.setDotsPerMeterX(3780); // 96 dpi
    m_image.setDotsPerMeterY(3780);
    CDC dc(&m_image);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(CDC::LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(CDC::LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(CDC::HORZRES), 200);
    EXPECT_EQ(dc.GetDeviceCaps(CDC::VERTRES), 120);
}

TEST_F(DrawTest, TwoContextsOnOneImageBothDraw)
{
    {
        CDC second(&m_image); // as a client context opened while a paint is in progress
        second.SetROP2(CDC::R2_XORPEN);
        second.SetPixel(5, 5, kRed);
    }
    m_dc->SetPixel(6, 5, kBlue); // still copies: the other context's raster operation is its own
    // Red combined with white by exclusive-or gives cyan: 0xFFFFFF ^ 0xFF0000 = 0x00FFFF.
    EXPECT_EQ(At(5, 5), QColor(0, 255, 255));
    EXPECT_EQ(At(6, 5), kBlue);
}

TEST_F(DrawTest, SelectObjectReturnsThePreviousObject)
{
    // A new context already has a pen, a brush and a font, so the pointer returned can be kept and
    // selected again to restore it.
    const CPen* defaultPen = m_dc->SelectObject(&kRedPen);
    ASSERT_NE(defaultPen, nullptr);
    EXPECT_EQ(m_dc->SelectObject(defaultPen), &kRedPen);
    const CBrush* defaultBrush = m_dc->SelectObject(&kRedBrush);
    ASSERT_NE(defaultBrush, nullptr);
    EXPECT_EQ(m_dc->SelectObject(defaultBrush), &kRedBrush);
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
    const CFont* defaultFont = m_dc->SelectObject(&font);
    ASSERT_NE(defaultFont, nullptr);
    EXPECT_EQ(m_dc->SelectObject(defaultFont), &font);
    EXPECT_EQ(m_dc->SetTextColor(kRed), kBlack);
    EXPECT_EQ(m_dc->SetBkColor(kBlue), kWhite);
    EXPECT_EQ(m_dc->SetBkMode(CDC::TRANSPARENT), int(CDC::OPAQUE));
}

TEST_F(DrawTest, ClipBoxCutsEveryPrimitiveUntilRestored)
{
    const CPoint origin = m_dc->SetViewportOrg(5, 5);
    const CRect old = m_dc->IntersectClipRect(10, 10, 40, 30); // device (15, 15) to (45, 35)
    m_dc->SelectObject(&kBlackPen);
    m_dc->SelectObject(&kRedBrush);
    m_dc->Rectangle(0, 0, 60, 60);
    m_dc->MoveTo(-20, 20);
    m_dc->LineTo(100, 20);
    QImage source(50, 50, QImage::Format_RGB32);
    source.fill(kBlue);
    {
        const CDC from(&source);
        // The target starts at device (35, 5), so of its 40 columns only 35 to 44 pass the clip,
        // and the source has to be read from row 10 on.
        m_dc->BitBlt(30, 0, 40, 40, from, 0, 0);
    }
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 20, 96);
    m_dc->SelectObject(&font);
    m_dc->SetBkMode(CDC::OPAQUE);
    m_dc->SetBkColor(kGreen);
    // Starts at device (-5, 17), left of the clip, and its opaque ground must be cut like the
    // letters; row 15, tested below, stays above it.
    m_dc->TextOut(-10, 12, QStringLiteral("WWWWWWWW"));
    EXPECT_EQ(InkBox(m_image), (CRect { 15, 15, 45, 35 }));
    // The copy lands only inside the clip, from the matching part of the source.
    EXPECT_EQ(At(44, 15), kBlue);
    EXPECT_EQ(At(46, 15), kWhite);

    // With the clip still in force the line at row 100 would not show at all.
    m_dc->RestoreClip(old);
    m_dc->SetViewportOrg(origin.x, origin.y);
    m_dc->SelectObject(&kRedPen);
    m_dc->MoveTo(0, 100);
    m_dc->LineTo(200, 100);
    EXPECT_EQ(CountColour(m_image.copy(0, 100, 200, 1), kRed), 200);
}

// Every primitive, in colours given as bytes and as fractions, partly off the image and partly
// cut by a clip box.
void DrawEveryPrimitive(CDC& dc, QColor colour)
{
    const CPen thin(CPen::Style::Solid, 1, colour.darker(120));
    const CPen wide(CPen::Style::Solid, 5, colour.darker());
    const CPen dotted(CPen::Style::Dot, 1, colour);
    const CBrush brush(colour);
    dc.SetBkMode(CDC::OPAQUE);
    dc.SetBkColor(colour.darker(150));
    dc.SelectObject(&brush);
    dc.FillRect({ -30, -20, 40, 25 }, &brush);
    dc.FillRect({ 180, 100, 260, 200 }, &brush);
    dc.FillRect({ -50, 10, -5, 30 }, &brush); // wholly off the image
    dc.SelectObject(&thin);
    dc.Rectangle(20, 30, 90, 70);
    dc.Ellipse(-8, 60, 25, 130);
    dc.Ellipse(150, 5, 170, 15);
    const CPoint triangle[] = { { 100, 10 }, { 190, 40 }, { 120, 90 } };
    dc.Polygon(triangle, 3);
    dc.SelectObject(&wide);
    dc.MoveTo(-10, 110);
    dc.LineTo(210, 80);
    // The ends are 4000000000 apart, more than a 32-bit int holds, so the length must not be
    // worked out in one.
    dc.MoveTo(-2000000000, 95); // a wide level line far beyond both sides
    dc.LineTo(2000000000, 95);
    dc.SelectObject(&dotted);
    dc.MoveTo(5, 5);
    dc.LineTo(195, 115);
    dc.SetPixel(199, 0, colour);
    const CRect old = dc.IntersectClipRect(60, 20, 140, 100);
    dc.SelectObject(&thin);
    // The ellipse passes the clip box on all four sides, by 10 pixels each.
    dc.Ellipse(50, 10, 150, 110);
    dc.RestoreClip(old);
}

// Opaque fills on a plain screen image skip the painter; they must leave the painter's pixels.
TEST(DirectFillTest, GivesThePaintersPixels)
{
    // The fractions can fall between whole byte values, 0.61 * 255 = 155.55 for instance, so both
    // ways of filling have to round alike.
    const QColor colours[]
        = { QColor(255, 0, 0), QColor(1, 2, 3), QColor(192, 255, 255), QColor::fromRgbF(0.3f, 0.61f, 0.999f),
              QColor::fromRgbF(0.001f, 0.5f, 0.25f), QColor::fromHsv(200, 90, 180) };
    for (const QColor& colour : colours) {
        QImage painted[2];
        for (const bool direct : { false, true }) {
            // The switch outlives the contexts, so it is set for each pass and turned on again
            // after the loop for the tests that follow.
            ForBenchmarks::SetDrawingShortcuts(direct);
            QImage image(200, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                CDC dc(&image);
                DrawEveryPrimitive(dc, colour);
            }
            // Stored after the context has closed; index 0 is the painter's result, index 1 the
            // direct one.
            painted[direct] = image;
        }
        ForBenchmarks::SetDrawingShortcuts(true);
        EXPECT_EQ(painted[1], painted[0]) << colour.name().toStdString();
        // Two blank images would be equal too, so less than half of the 24000 pixels may still be
        // white.
        EXPECT_LT(CountColour(painted[1], Qt::white), 200 * 120 / 2) << "most of the image is drawn on";
    }
}

TEST(TextAntialiasingTest, SmoothedOnScreenImagesOnlyAndMeasuredAlike)
{
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
    const QString text = QStringLiteral("Voltage V ( t ) = 58.47 mV");
    auto draw = [&](bool screen, int& width) {
        QImage image(240, 40, QImage::Format_RGB32);
        if (screen)
            CDC::MarkAsScreenImage(image);
        image.fill(kWhite);
        CDC dc(&image);
        EXPECT_EQ(dc.TextAntialiasing(), screen);
        dc.SelectObject(&font);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.TextOut(10, 10, text);
        // A line drawn after the text stays on the exact pixel grid.
        dc.SelectObject(&kBlackPen);
        dc.MoveTo(0, 35);
        dc.LineTo(240, 35);
        width = dc.GetTextExtent(text).cx;
        return image;
    };
    int plainWidth = 0;
    int smoothWidth = 0;
    const QImage plain = draw(false, plainWidth);
    const QImage smooth = draw(true, smoothWidth);
    auto greys = [](const QImage& image) {
        int n = 0;
        // Stops at row 33, above the line in row 35, and counts pixels that are neither paper nor
        // ink: these appear where edges are smoothed.
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c != kWhite && c != kBlack;
            }
        return n;
    };
    EXPECT_EQ(greys(plain), 0);
    EXPECT_GT(greys(smooth), 20);
    // Equal widths mean a layout worked out with one kind of image fits the other.
    EXPECT_EQ(plainWidth, smoothWidth);
    // Smoothing left on for lines could turn some of these 240 pixels grey.
    EXPECT_EQ(CountColour(plain.copy(0, 35, 240, 1), kBlack), 240);
    EXPECT_EQ(CountColour(smooth.copy(0, 35, 240, 1), kBlack), 240);
    // An image made compatible with a screen context carries the mark on.
    QImage screenImage(10, 10, QImage::Format_RGB32);
    CDC::MarkAsScreenImage(screenImage);
    const CDC screenDc(&screenImage);
    const QImage compatible = screenDc.CreateCompatibleImage(5, 5);
    EXPECT_TRUE(CDC::IsScreenImage(compatible));
    QImage offScreen(10, 10, QImage::Format_RGB32);
    const CDC offScreenDc(&offScreen);
    EXPECT_FALSE(CDC::IsScreenImage(offScreenDc.CreateCompatibleImage(5, 5)));
}

} // namespace
