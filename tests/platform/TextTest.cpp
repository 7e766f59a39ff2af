// Fonts, character maps, text output and metrics, and printer contexts.
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/TextCache.h"
#include "support/PixelTools.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Tests tell parts of a drawing apart by exact colour. White is what the fixture's image is filled
// with, blue is the text background box (and the glyphs in the remembered-glyph test), and black
// is the glyphs. The comparisons need exact pixel values, so the checks that sort pixels into two
// colours only hold for text drawn without smoothing.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// The expected height is points * dpi / 72, cut towards zero and negated. 14 points at 96 dpi is
// 18.67 and gives -18, not -19; 9 points at 300 dpi is 37.5 and gives -37. Rounding to nearest
// would fail on several rows.
TEST(FontTest, PointFontHeights)
{
    struct Case {
        int points;
        int dpi;
        int height;
    };
    // In the last row 1000 * 9600 / 72 is 133333, which does not fit 16 bits. Adding 2 * 65536 to
    // -133333 leaves -2261, so the height stays negative after the wrap.
    const Case cases[] = {
        { 10, 96, -13 }, { 18, 96, -24 }, { 9, 96, -12 }, { 14, 96, -18 }, { 8, 96, -10 }, // screen
        { 10, 600, -83 }, { 10, 300, -41 }, { 9, 600, -75 }, { 9, 300, -37 }, // 600 x 300 printer
        { 14, 300, -58 }, { 18, 300, -75 },
        { 1000, 9600, static_cast<int16_t>(static_cast<uint16_t>(-133333)) }, // wraps at 16 bits
    };
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(QStringLiteral("Arial"), c.points, c.dpi));
        EXPECT_EQ(font.height(), c.height) << c.points << " pt at " << c.dpi;
        EXPECT_EQ(font.escapement(), 0);
        // A negative height stands for the character height without the leading, so its magnitude
        // must be the pixel size of the Qt font. The wrapped row takes this branch too, with 2261
        // pixels.
        if (c.height < 0) {
            EXPECT_EQ(font.qfont().pixelSize(), -c.height);
        }
    }
    // The escapement counts tenths of a degree, so 900 is a quarter turn anticlockwise. The turn
    // must not affect the size: 9 points at 96 dpi is still 12 pixels.
    CFont vertical;
    vertical.CreatePointFont(QStringLiteral("Arial"), 9, 96, true);
    EXPECT_EQ(vertical.escapement(), 900);
    EXPECT_EQ(vertical.height(), -12);
}

TEST(FontTest, FacesResolveToLiberationSans)
{
    // Stops the test here if the face is missing, because the checks below could then only report
    // whatever substitute the system picked.
    ASSERT_TRUE(CFont::IsFaceInstalled(QStringLiteral("Liberation Sans")))
        << "Liberation Sans must be installed";
    // QFontInfo reports the face that was really matched, not the one requested. Symbol ends up on
    // the same face as Arial, so isSymbol() is what still tells the two apart and lets character
    // codes be mapped to Greek.
    for (const char* face : { "Arial", "MS Sans Serif", "Symbol" }) {
        CFont font;
        font.CreatePointFont(QString::fromLatin1(face), 10, 96);
        EXPECT_EQ(QFontInfo(font.qfont()).family(), QStringLiteral("Liberation Sans")) << face;
        EXPECT_EQ(font.isSymbol(), QByteArray(face) == "Symbol");
        EXPECT_EQ(font.qfont().weight(), QFont::Normal);
    }
}

TEST(FontTest, SymbolCodesMapToGreekAndSigns)
{
    // The codes are unsigned char because values such as 0xA5 would be negative in a signed char
    // and miss their entry. Digits, the parenthesis and the space must come through unchanged,
    // since labels mix them with Greek letters.
    const std::pair<unsigned char, char16_t> cases[] = { { 'W', 0x03A9 }, { 'l', 0x03BB }, { 'm', 0x03BC },
        { 'p', 0x03C0 }, { 't', 0x03C4 }, { 0xA5, 0x221E }, { 'a', 0x03B1 }, { 'b', 0x03B2 }, { 'D', 0x0394 },
        { 'w', 0x03C9 }, { 'q', 0x03B8 }, { 'S', 0x03A3 }, { 0xB1, 0x00B1 }, { 0xB4, 0x00D7 },
        { 0xD6, 0x221A }, { 0xF2, 0x222B }, { 0xFE, 0x23AD }, { '1', '1' }, { '(', '(' }, { ' ', ' ' } };
    for (const auto& [code, unicode] : cases)
        EXPECT_EQ(CFont::SymbolToUnicode(code).unicode(), unicode) << int(code);
}

TEST(FontTest, Windows1252)
{
    // Windows-1252 departs from Latin-1 only between 0x80 and 0x9F, where most of these rows lie.
    // 0x81 has no character assigned there and must map to its own value; 0xB5 and 0xE9 lie above
    // that range and equal their Unicode values.
    const std::pair<unsigned char, char16_t> cases[]
        = { { 0x80, 0x20AC }, { 0x85, 0x2026 }, { 0x91, 0x2018 }, { 0x96, 0x2013 }, { 0x9F, 0x0178 },
              { 0x81, 0x0081 }, { 'A', 'A' }, { 0xB5, 0x00B5 }, { 0xE9, 0x00E9 } };
    for (const auto& [byte, unicode] : cases)
        EXPECT_EQ(Cp1252ToUnicode(byte).unicode(), unicode) << int(byte);
}

// Gives each test a fresh white image of 300 x 200 pixels and three 10 point fonts at 96 dpi,
// which makes them 13 pixels high. Tests create their own CDC on the image and select these fonts
// by address; as members, the fonts outlive a context that is local to the test body.
class TextDrawTest : public ::testing::Test {
protected:
    TextDrawTest()
        : m_image(300, 200, QImage::Format_RGB32)
    {
        m_image.fill(kWhite);
        m_font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
        m_vertical.CreatePointFont(QStringLiteral("Arial"), 10, 96, true);
        m_symbol.CreatePointFont(QStringLiteral("Symbol"), 10, 96);
    }

    QImage m_image;
    CFont m_font;
    CFont m_vertical;
    CFont m_symbol;
};

TEST_F(TextDrawTest, MetricsOfTenPointArial)
{
    CDC dc(&m_image);
    dc.SelectObject(&m_font);
    const TextMetrics tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // The bounds are loose because exact metrics depend on the font engine. The cell cannot be
    // lower than the 13 pixel character height.
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 17);
    EXPECT_GE(tm.tmAscent, 10);
    EXPECT_LE(tm.tmAscent, 14);
    EXPECT_GE(tm.tmAveCharWidth, 4);
    EXPECT_LE(tm.tmAveCharWidth, 8);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    const CSize one = dc.GetTextExtent(QStringLiteral("W"));
    EXPECT_EQ(one.cy, tm.tmHeight);
    // No kerning: a string is as wide as its characters.
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("AVAV")).cx, 2 * dc.GetTextExtent(QStringLiteral("AV")).cx);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("AV")).cx,
        dc.GetTextExtent(QStringLiteral("A")).cx + dc.GetTextExtent(QStringLiteral("V")).cx);
    // With the Symbol font selected, the code 'p' must be measured as the pi it is drawn as, not
    // as a Latin p. A string that already holds U+03C0 must give the same width.
    dc.SelectObject(&m_symbol);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("p")).cx, dc.GetTextExtent(QString(QChar(0x03C0))).cx);
}

// The opaque background box shows where the text was placed for each alignment.
TEST_F(TextDrawTest, AlignmentPlacesTheTextBox)
{
    CDC dc(&m_image);
    dc.SelectObject(&m_font);
    const TextMetrics tm = dc.GetTextMetrics();
    const QString text = QStringLiteral("Hello");
    const int w = dc.GetTextExtent(text).cx;
    const int h = tm.tmHeight;
    struct Case {
        unsigned align;
        int left;
        int top;
    };
    // The reference point is the middle of the image, so the box fits whichever side of the point
    // the alignment puts it on.
    const int x = 150;
    const int y = 100;
    // The halves use integer division, so a box 31 pixels wide that is centred on 150 starts at
    // 135. Baseline rows move the box up by the ascent alone, bottom rows by the whole cell.
    const Case cases[] = {
        { CDC::TA_LEFT | CDC::TA_TOP, x, y },
        { CDC::TA_CENTER | CDC::TA_TOP, x - w / 2, y },
        { CDC::TA_RIGHT | CDC::TA_TOP, x - w, y },
        { CDC::TA_LEFT | CDC::TA_BASELINE, x, y - tm.tmAscent },
        { CDC::TA_LEFT | CDC::TA_BOTTOM, x, y - h },
        { CDC::TA_CENTER | CDC::TA_BASELINE, x - w / 2, y - tm.tmAscent },
    };
    for (const Case& c : cases) {
        // Without a new fill, InkBox would also enclose the boxes of the cases before.
        m_image.fill(kWhite);
        dc.SetBkMode(CDC::OPAQUE);
        dc.SetBkColor(kBlue);
        dc.SetTextColor(kBlack);
        dc.SetTextAlign(c.align);
        dc.TextOut(x, y, text);
        // InkBox takes in whatever is not white, so it measures the background box together with
        // the glyphs, while BoxOf below finds the glyphs alone. Right and bottom edges are
        // exclusive. The parentheses around the CRect keep the macro from splitting its arguments
        // at the commas.
        EXPECT_EQ(InkBox(m_image, kWhite), (CRect { c.left, c.top, c.left + w, c.top + h })) << c.align;
        const CRect ink = BoxOf(m_image, kBlack);
        EXPECT_GE(ink.left, c.left);
        EXPECT_LE(ink.right, c.left + w);
        EXPECT_GE(ink.top, c.top);
        EXPECT_LE(ink.bottom, c.top + tm.tmAscent + 1); // "Hello" has no descenders
    }
}

TEST_F(TextDrawTest, TransparentTextLeavesTheBackground)
{
    CDC dc(&m_image);
    dc.SelectObject(&m_font);
    dc.SetBkMode(CDC::TRANSPARENT);
    // Blue is set although the mode is transparent, so that a background drawn by mistake would
    // show up in the check below.
    dc.SetBkColor(kBlue);
    dc.SetTextColor(kBlack);
    // Moves the logical origin, so text put at (0, 0) has to appear from pixel (20, 30) on.
    dc.SetViewportOrg(20, 30);
    dc.TextOut(0, 0, QStringLiteral("Hello"));
    EXPECT_EQ(BoxOf(m_image, kBlue).IsEmpty(), true);
    const CRect ink = InkBox(m_image, kWhite);
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.right, 20 + dc.GetTextExtent(QStringLiteral("Hello")).cx);
    // Aliased glyphs: every drawn pixel is the text colour.
    for (int yy = ink.top; yy < ink.bottom; ++yy) {
        for (int xx = ink.left; xx < ink.right; ++xx) {
            const QColor c = m_image.pixelColor(xx, yy);
            // An assertion rather than an expectation, so that a smoothed text reports its first
            // bad pixel and not hundreds of them.
            ASSERT_TRUE(c == kWhite || c == kBlack) << xx << "," << yy;
        }
    }
}

TEST_F(TextDrawTest, TextIgnoresTheRasterOperation)
{
    m_image.fill(QColor(10, 20, 30));
    CDC dc(&m_image);
    dc.SelectObject(&m_font);
    // If the raster operation applied, the blue box over (10, 20, 30) would become (10, 20, 225),
    // and black text would leave the pixels below it unchanged. Finding pure blue and some black
    // rules out both. The test relies on a new context having an opaque background and black text.
    dc.SetROP2(CDC::R2_XORPEN);
    dc.SetBkColor(kBlue);
    dc.TextOut(10, 10, QStringLiteral("Hi"));
    EXPECT_EQ(m_image.pixelColor(10, 10), kBlue);
    EXPECT_FALSE(BoxOf(m_image, kBlack).IsEmpty());
}

TEST_F(TextDrawTest, VerticalTextRunsUpFromTheReferencePoint)
{
    CDC dc(&m_image);
    dc.SelectObject(&m_vertical);
    const int w = dc.GetTextExtent(QStringLiteral("mV")).cx;
    const int h = dc.GetTextMetrics().tmHeight;
    dc.SetBkMode(CDC::OPAQUE);
    dc.SetBkColor(kBlue);
    dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
    dc.TextOut(50, 150, QStringLiteral("mV"));
    // The box is the upright one turned on its side: the cell height runs to the right of x and
    // the text width runs up from y. With a width of 20 and a height of 15 it would span (50, 130)
    // to (65, 150).
    EXPECT_EQ(InkBox(m_image, kWhite), (CRect { 50, 150 - w, 50 + h, 150 }));

    // Centred: the box is centred vertically on the reference point.
    m_image.fill(kWhite);
    // The mode is still opaque here, so the whole box is measured and not just the glyphs. The
    // tolerance of one pixel allows for an odd text width, which cannot be halved exactly.
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(50, 100, QStringLiteral("mV"));
    const CRect centred = InkBox(m_image, kWhite);
    EXPECT_EQ(centred.left, 50);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 100, 1.0);

    // Reading upwards: the first character is at the bottom. "I" then spaces puts all ink low.
    m_image.fill(kWhite);
    dc.SetBkMode(CDC::TRANSPARENT);
    dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
    // Spaces leave no ink in transparent mode but do count in the extent. The ink must therefore
    // stay in the lower half of the run; text running downwards or starting at the top would put
    // it elsewhere.
    const QString text = QStringLiteral("I      ");
    const int tw = dc.GetTextExtent(text).cx;
    dc.TextOut(50, 150, text);
    const CRect ink = InkBox(m_image, kWhite);
    EXPECT_GT(ink.top, 150 - tw / 2);
    EXPECT_LE(ink.bottom, 150);
    // Glyph strokes of "I" lie across the column direction: tall in x (the cell height), thin in y.
    EXPECT_GT(ink.Width(), ink.Height());
    // Rotated glyphs are aliased too.
    for (int yy = ink.top; yy < ink.bottom; ++yy) {
        for (int xx = ink.left; xx < ink.right; ++xx) {
            const QColor c = m_image.pixelColor(xx, yy);
            ASSERT_TRUE(c == kWhite || c == kBlack) << xx << "," << yy;
        }
    }
}

TEST_F(TextDrawTest, SymbolFontDrawsTheGreekLetter)
{
    // Copied while the image is still blank, so both drawings start from the same pixels. The two
    // fonts have the same size and resolve to the same face, which leaves the character mapping as
    // the only thing that can make the images differ.
    QImage greek = m_image.copy();
    {
        CDC dc(&m_image);
        dc.SelectObject(&m_symbol);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.TextOut(10, 10, QStringLiteral("Wlmpt") + QChar(0xA5));
    }
    {
        CDC dc(&greek);
        dc.SelectObject(&m_font);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.TextOut(10, 10, QString::fromUtf16(u"\u03A9\u03BB\u03BC\u03C0\u03C4\u221E"));
    }
    // Two blank images would be equal as well, so this makes sure something was drawn.
    EXPECT_FALSE(InkBox(greek, kWhite).IsEmpty());
    EXPECT_EQ(m_image, greek);
}

TEST(PrinterTest, PdfPageSizeAndPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        // The context lives in its own block so that it is gone, and the document finished, before
        // the file is read back. The first page is open from the start: text goes out without a
        // StartPage call.
        CDC dc(&printer);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(CDC::LOGPIXELSX), printer.resolution());
        EXPECT_EQ(dc.GetDeviceCaps(CDC::LOGPIXELSY), printer.resolution());
        // The sizes in millimetres are those of the whole A4 sheet, whereas HORZRES and VERTRES
        // count the pixels of the printable area only.
        EXPECT_EQ(dc.GetDeviceCaps(CDC::HORZSIZE), 210);
        EXPECT_EQ(dc.GetDeviceCaps(CDC::VERTSIZE), 297);
        const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
        EXPECT_EQ(dc.GetDeviceCaps(CDC::HORZRES), paint.width());
        EXPECT_EQ(dc.GetDeviceCaps(CDC::VERTRES), paint.height());
        CFont font;
        // The font is created for the printer's resolution, otherwise it would come out tiny. At
        // 1200 dpi its height is -166, so the check expects a cell of about 191 pixels, give or
        // take 33.
        font.CreatePointFont(QStringLiteral("Arial"), 10, dc.GetDeviceCaps(CDC::LOGPIXELSY));
        dc.SelectObject(&font);
        EXPECT_NEAR(dc.GetTextMetrics().tmHeight, -font.height() * 1.15, -font.height() * 0.2);
        dc.TextOut(100, 100, QStringLiteral("Page one"));
        dc.EndPage();
        dc.StartPage();
        dc.Rectangle(100, 100, 1000, 1000);
        dc.EndPage();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Type /Page" is part of the pattern because the page tree's own "/Type
    // /Pages" would be counted otherwise. Two pages also means that the final EndPage did not add
    // an empty one.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

} // namespace

namespace {

// Text drawn from remembered glyphs sets the pixels that drawing the text itself sets: upright and
// upward, smoothed and not, opaque and transparent, clipped, Greek, at odd positions, drawn twice.
TEST_F(TextDrawTest, RememberedGlyphsDrawTheSamePixels)
{
    struct Case {
        const CFont* font;
        const char* text;
        int x, y;
        unsigned align;
        bool smooth, opaque, clipped;
    };
    // The "nA" row ends right at the corner of the image, and the clipped row starts 10 pixels
    // left of its clip. The empty text must draw nothing even with an opaque background.
    const Case cases[] = {
        { &m_font, "Membrane Potential Vm = -70.00 mV", 3, 5, CDC::TA_LEFT | CDC::TA_TOP, false, false,
            false },
        { &m_font, "0.25", 151, 77, CDC::TA_CENTER | CDC::TA_BASELINE, true, false, false },
        { &m_font, "nA", 299, 199, CDC::TA_RIGHT | CDC::TA_BOTTOM, false, true, false },
        { &m_font, "Time (ms) 12.5 WWWiii", 40, 60, CDC::TA_LEFT | CDC::TA_TOP, true, true, true },
        { &m_vertical, "Voltage (mV)", 20, 190, CDC::TA_LEFT | CDC::TA_TOP, false, false, false },
        { &m_vertical, "Current (nA)", 60, 150, CDC::TA_CENTER | CDC::TA_TOP, true, true, false },
        { &m_symbol, "l = 1.07 mm, t = 2 ms", 10, 120, CDC::TA_LEFT | CDC::TA_TOP, false, false, false },
        { &m_font, "", 10, 10, CDC::TA_LEFT | CDC::TA_TOP, false, true, false },
    };
    // Draws a case twice onto one image, so that with shortcuts on the second pass can use glyphs
    // remembered by the first. Smoothed edges blend twice, but in both modes alike. A new context
    // per pass keeps the clip and other settings from carrying over. The fill differs from the
    // white text background, so an opaque box is visible as well.
    auto draw = [this](const Case& c, bool shortcuts) {
        ForBenchmarks::SetDrawingShortcuts(shortcuts);
        QImage image(m_image.size(), QImage::Format_RGB32);
        image.fill(QColor(192, 255, 255));
        for (int pass = 0; pass < 2; ++pass) {
            CDC dc(&image);
            dc.SetTextAntialiasing(c.smooth);
            dc.SelectObject(c.font);
            dc.SetTextAlign(c.align);
            dc.SetTextColor(kBlue);
            dc.SetBkColor(kWhite);
            dc.SetBkMode(c.opaque ? CDC::OPAQUE : CDC::TRANSPARENT);
            if (c.clipped)
                dc.IntersectClipRect(50, 0, 120, 200);
            dc.TextOut(c.x, c.y, QString::fromLatin1(c.text));
        }
        // The switch outlives this call, so it is set back for whatever draws next.
        ForBenchmarks::SetDrawingShortcuts(true);
        return image;
    };
    for (const Case& c : cases) {
        const QImage remembered = draw(c, true);
        const QImage drawn = draw(c, false);
        EXPECT_TRUE(remembered == drawn) << c.text;
        // Equal images prove nothing if both are blank. Fewer fill-coloured pixels than the 60000
        // of the image means that something was drawn, which must hold unless the text is empty.
        const bool inked = CountColour(drawn, QColor(192, 255, 255)) < drawn.width() * drawn.height();
        EXPECT_EQ(inked, c.text[0] != 0) << c.text;
    }
}

// Remembered widths are those of the font and device asked for: interleaved texts, faces, sizes,
// weights and resolutions (a 1200 dpi printer page beside a 96 dpi image), and more texts than are
// kept at once, each against a fresh measurement.
TEST(TextWidthTest, RememberedWidthsMatchAFreshMeasurement)
{
    QImage screen(10, 10, QImage::Format_RGB32);
    QImage page(10, 10, QImage::Format_RGB32);
    // 47244 dots per metre times 0.0254 is 1199.998, which rounds to 1200 dpi.
    page.setDotsPerMeterX(47244); // 1200 dpi
    page.setDotsPerMeterY(47244);
    std::vector<QFont> fonts;
    for (int pixels : { 12, 13, 40 }) {
        for (auto weight : { QFont::Normal, QFont::Bold }) {
            QFont font(CFont::ResolveFace(QStringLiteral("Arial")));
            font.setPixelSize(pixels);
            font.setWeight(weight);
            fonts.push_back(font);
        }
    }
    // A size in points depends on the device: 9 points is 12 pixels at 96 dpi but 150 at 1200. A
    // width remembered without regard to the resolution would be wrong for one of the two images,
    // which the pixel-sized fonts might not reveal.
    QFont points(CFont::ResolveFace(QStringLiteral("Arial")));
    points.setPointSize(9); // measured through the device's resolution
    fonts.push_back(points);
    const QString texts[] = { QStringLiteral("Vm = -70.00 mV"), QStringLiteral("W"), QStringLiteral("i"),
        QStringLiteral("0.00"), QString() };
    // The second round asks again for the same 70 combinations of text, font and device, now that
    // they have been measured once.
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : texts) {
            for (const QFont& font : fonts) {
                for (const QImage* device : { &screen, &page }) {
                    EXPECT_EQ(
                        TextWidth(font, device, text), QFontMetrics(font, device).horizontalAdvance(text))
                        << text.toStdString() << " " << font.pixelSize() << " px, " << device->logicalDpiY()
                        << " dpi";
                }
            }
        }
    }
    // Steps of 1.25 print exactly with two decimals, so the texts "0.00", "1.25" up to "12498.75"
    // all differ. The seven fonts take turns, which mixes new texts with changes of font.
    for (int i = 0; i < 10000; ++i) {
        const QString text = QString::number(i * 1.25, 'f', 2);
        ASSERT_EQ(TextWidth(fonts[i % fonts.size()], &screen, text),
            QFontMetrics(fonts[i % fonts.size()], &screen).horizontalAdvance(text))
            << text.toStdString();
    }
}

} // namespace
