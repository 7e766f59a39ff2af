// Formula text: markup, Greek letters, word-wrapping, justification, line steps and the splitter's
// behaviour on awkward input.
#include "drawing/FormulaText.h"

#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "support/CaseNames.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks DrawFormulaText and SplitFormulaLines by painting into in-memory images and comparing
// pixels. The first fixture holds one image drawn by the function under test and a second one
// painted by hand or by a simpler call; several tests first split the text and then use the lines
// to predict what drawing must do. The second fixture draws each text twice, with the drawing
// shortcuts on and off, and expects equal images. That switch is shared by the whole process, so
// it must be turned on again after use.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// Columns [left, right) of the pixels of a colour in row y (right = left when there are none).
std::pair<int, int> ColumnsOf(const QImage& image, int y, QColor colour)
{
    // The two bounds start crossed over, so a row without the colour ends as the empty range [0,
    // 0). Otherwise the range runs from the first match to just past the last one, and gaps
    // between them go unnoticed.
    int left = image.width();
    int right = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
            left = std::min(left, x);
            right = x + 1;
        }
    }
    return { std::min(left, right), right };
}

// Both images start white and equal, and both contexts are set up by Prepare, so a difference
// between the images comes from how the text was drawn.
class FormulaTextTest : public ::testing::Test {
protected:
    FormulaTextTest()
        : m_image(400, 300, QImage::Format_RGB32)
        , m_expected(400, 300, QImage::Format_RGB32)
    {
        m_image.fill(kWhite);
        m_expected.fill(kWhite);
        m_font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
        m_symbol.CreatePointFont(QStringLiteral("Symbol"), 10, 96);
        m_dc = std::make_unique<CDC>(&m_image);
        Prepare(*m_dc);
        // Read after Prepare, because the metrics are those of the font selected at that moment.
        m_h = m_dc->GetTextMetrics().tmHeight;
    }
    void Prepare(CDC& dc) const
    {
        dc.SelectObject(&m_font);
        dc.SetBkMode(CDC::TRANSPARENT);
        dc.SetTextColor(kBlack);
    }
    int Width(const QString& s) const { return m_dc->GetTextExtent(s).cx; }
    // Distance between lines of one paragraph, cut to whole pixels: a height of 16 gives 20.8 and
    // so 20. Expected positions must multiply this whole number, not 1.3 times the height.
    int Step() const { return static_cast<int>(1.3 * m_h); }

    QImage m_image;
    QImage m_expected;
    CFont m_font;
    CFont m_symbol;
    // Declared after the images and fonts so that it is destroyed before them; it paints into
    // m_image and has m_font selected.
    std::unique_ptr<CDC> m_dc;
    int m_h = 0;
};

// The literal is split before "2" because a hex escape takes in all hex digits that follow it, and
// \x812 would be a single escape.
TEST_F(FormulaTextTest, MarkupLowersRaisesAndMapsCharacters)
{
    // "R" [sub o] " , " [sym t] " and " [sym l] "  cm" [sup -] [sup 2]
    const QByteArray text = "R\x80o , \x82t and \x82l  cm\x81-\x81"
                            "2";
    // The return value -1 means that every line was drawn.
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, 50, 390, 290 }, 0, &m_symbol), -1);
    {
        CDC dc(&m_expected);
        Prepare(dc);
        int x = 10;
        // Draws one piece and moves x on by its measured width, so the next piece starts where
        // this one ends. A positive dy lowers the piece and a negative one raises it; with a
        // height of 16 the shift of m_h / 3 is 5 pixels.
        const auto put = [&](const QString& s, int dy) {
            dc.TextOut(x, 50 + dy, s);
            x += dc.GetTextExtent(s).cx;
        };
        put(QStringLiteral("R"), 0);
        put(QStringLiteral("o"), m_h / 3);
        put(QStringLiteral(" , "), 0);
        put(QString(QChar(0x03C4)), 0);
        put(QStringLiteral(" and "), 0);
        put(QString(QChar(0x03BB)), 0);
        put(QStringLiteral("  cm"), 0);
        put(QStringLiteral("-"), -(m_h / 3));
        put(QStringLiteral("2"), -(m_h / 3));
    }
    EXPECT_EQ(m_image, m_expected);
    // Raised and lowered characters must not leave another text alignment behind in the caller's
    // context.
    EXPECT_EQ(m_dc->GetTextAlign(), unsigned(CDC::TA_LEFT | CDC::TA_TOP));
}

TEST_F(FormulaTextTest, SixSymbolCodesShowTheirSigns)
{
    DrawFormulaText(*m_dc, "\x82W\x82l\x82m\x82p\x82t\x82\xA5", { 10, 10, 390, 290 }, 0, &m_symbol);
    {
        CDC dc(&m_expected);
        Prepare(dc);
        // Drawn with the ordinary font from Prepare, so the signs must come out as Unicode
        // characters of that font and not as glyphs of m_symbol.
        dc.TextOut(10, 10, QString::fromUtf16(u"\u03A9\u03BB\u03BC\u03C0\u03C4\u221E"));
    }
    EXPECT_EQ(m_image, m_expected);
}

TEST_F(FormulaTextTest, WithoutSymbolFontTheLatinLetterIsDrawn)
{
    // With a null symbol font the markup byte still takes no space and the letter after it stays
    // as it is.
    DrawFormulaText(*m_dc, "V ( \x82t )", { 10, 10, 390, 290 }, 0, nullptr);
    {
        CDC dc(&m_expected);
        Prepare(dc);
        dc.TextOut(10, 10, QStringLiteral("V ( t )"));
    }
    EXPECT_EQ(m_image, m_expected);
}

// With an opaque background every drawn cell shows: justified lines cover the whole width.
TEST_F(FormulaTextTest, ParagraphLinesAreJustifiedButTheLast)
{
    const QByteArray text
        = "The membrane time constant is the product of the membrane resistance and capacitance "
          "of the cell.";
    const CRect rect { 20, 10, 220, 290 };
    const FormulaLines split = SplitFormulaLines(*m_dc, text, rect);
    // Makes sure that there are justified lines before the last one; a text that fitted on one
    // line would leave that branch untested.
    ASSERT_GE(split.lines.size(), 3u);
    m_dc->SetBkMode(CDC::OPAQUE);
    m_dc->SetBkColor(kBlue);
    EXPECT_EQ(DrawFormulaText(*m_dc, text, rect, 0, nullptr), -1);
    const size_t last = split.lines.size() - 1;
    for (size_t i = 0; i < split.lines.size(); ++i) {
        // Samples one pixel row inside each line's cell. Plain multiples of Step are right because
        // the text is one paragraph with no extra space between its lines.
        const int y = rect.top + static_cast<int>(i) * Step() + 1;
        const std::pair<int, int> cols = ColumnsOf(m_image, y, kBlue);
        EXPECT_EQ(cols.first, rect.left) << i;
        if (i < last) {
            EXPECT_FALSE(split.hardBreaks[i]);
            EXPECT_EQ(cols.second, rect.right) << i;
        } else {
            EXPECT_TRUE(split.hardBreaks[i]);
            // The last line keeps its natural width. The right bound is exclusive, so it equals
            // the left edge plus the measured extent.
            EXPECT_EQ(cols.second, rect.left + Width(QString::fromLatin1(split.lines[i]))) << i;
        }
    }
}

TEST_F(FormulaTextTest, ThreeLineParagraphAdvance)
{
    // Three lines, the first two broken at spaces; then a fourth line after the paragraph end.
    const QByteArray paragraph = "aaaa bbbb cccc";
    // Wide enough for one word and the first letter of the next, so each word has to go on a line
    // of its own.
    const int width = Width(QStringLiteral("aaaa b"));
    const QByteArray text = paragraph + "\nX";
    // The rectangle has no height, yet all four lines are expected: splitting depends on the
    // width, and only drawing stops at the bottom.
    const FormulaLines split = SplitFormulaLines(*m_dc, text, { 0, 0, width, 0 });
    ASSERT_EQ(split.lines, (std::vector<QByteArray> { "aaaa", "bbbb", "cccc", "X" }));
    ASSERT_EQ(split.hardBreaks, (std::vector<bool> { false, false, true, true }));
    // Three line steps plus half a line after the paragraph end. With a height of 16 that is 3 *
    // 20 + 8 = 68.
    const int advance = 3 * Step() + m_h / 2;
    // The fourth line needs y + tmHeight <= bottom.
    const int top = 10;
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, top, 10 + width, top + advance + m_h }, 0, nullptr), -1);
    // One pixel less and "X" no longer fits, so its index, 3, is returned. A caller can pass that
    // index as the first line to go on from there.
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, top, 10 + width, top + advance + m_h - 1 }, 0, nullptr), 3);
    // The fourth line is drawn at the advanced position.
    m_image.fill(kWhite);
    m_dc->SetBkMode(CDC::OPAQUE);
    m_dc->SetBkColor(kBlue);
    DrawFormulaText(*m_dc, text, { 10, top, 10 + width, 290 }, 0, nullptr);
    // The opaque background marks the top of the cell exactly: the first row of "X" is blue and
    // the row above it is still white.
    EXPECT_EQ(m_image.pixelColor(10, top + advance), kBlue);
    EXPECT_EQ(m_image.pixelColor(10, top + advance - 1), kWhite);
}

TEST_F(FormulaTextTest, FirstLineTwoStartsWithTheThirdLine)
{
    const QByteArray text = "one\ntwo\nthree\nfour";
    // Skipped lines take up no room, so "three" lands at the top of the rectangle, just as if the
    // text had begun there.
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, 20, 390, 290 }, 2, nullptr), -1);
    {
        CDC dc(&m_expected);
        Prepare(dc);
        DrawFormulaText(dc, "three\nfour", { 10, 20, 390, 290 }, 0, nullptr);
    }
    EXPECT_EQ(m_image, m_expected);
}

TEST_F(FormulaTextTest, FullRectangleReturnsTheFirstLineNotDrawn)
{
    const QByteArray text = "one\ntwo\nthree";
    // Each line here ends its paragraph, so the half line is added after every one of them.
    const int lineStep = Step() + m_h / 2;
    // Room for exactly two lines: the last of them ends where a third would not fit.
    EXPECT_EQ(DrawFormulaText(*m_dc, "one\ntwo", { 10, 0, 390, lineStep + m_h }, 0, nullptr), -1);
    // The second line starts at lineStep and ends exactly at the bottom, which still counts as
    // fitting; the third does not, hence 2.
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, 0, 390, lineStep + m_h }, 0, nullptr), 2);
    // The first line is drawn even when it does not fit.
    m_image.fill(kWhite);
    // Drawing the first line regardless means that each call makes progress, so a caller
    // continuing from the returned line cannot get stuck in a rectangle that is too low.
    EXPECT_EQ(DrawFormulaText(*m_dc, text, { 10, 0, 390, 2 }, 0, nullptr), 1);
    // m_expected is still blank here, so any difference proves that the line was painted.
    EXPECT_NE(m_image, m_expected);
}

TEST_F(FormulaTextTest, LineEndsBreakLines)
{
    const CRect wide { 0, 0, 390, 0 };
    FormulaLines split = SplitFormulaLines(*m_dc, "ab\ncd", wide);
    EXPECT_EQ(split.lines, (std::vector<QByteArray> { "ab", "cd" }));
    EXPECT_EQ(split.hardBreaks, (std::vector<bool> { true, true }));
    split = SplitFormulaLines(*m_dc, "ab\n", wide);
    EXPECT_EQ(split.lines, (std::vector<QByteArray> { "ab", "" }));
    EXPECT_EQ(split.hardBreaks, (std::vector<bool> { true, true }));
    // Only the line end itself is dropped; the blanks after it stay as an indent.
    split = SplitFormulaLines(*m_dc, "ab\r  cd", wide);
    EXPECT_EQ(split.lines, (std::vector<QByteArray> { "ab", "  cd" }));
    // The trailing empty line takes a line step and half a line.
    const int oneLine = Step() + m_h / 2;
    EXPECT_EQ(DrawFormulaText(*m_dc, "ab\n", { 0, 0, 390, oneLine + m_h - 1 }, 0, nullptr), 1);
    EXPECT_EQ(DrawFormulaText(*m_dc, "ab\n", { 0, 0, 390, oneLine + m_h }, 0, nullptr), -1);
}

TEST_F(FormulaTextTest, MarkupBytesAreAllowedForWhenFitting)
{
    // Measured as characters, "R" [sub o] " R" [sub o] fits up to its second markup byte; the
    // allowance for the two markup bytes then takes in the rest, so the text stays on one line.
    const QString measured = QStringLiteral("R") + Cp1252ToUnicode(0x80) + QStringLiteral("o R");
    // Byte 0x80 is the euro sign in code page 1252, and its width is part of the measured text
    // although it is never drawn as a character.
    const FormulaLines split = SplitFormulaLines(*m_dc, "R\x80o R\x80o", { 0, 0, Width(measured), 0 });
    EXPECT_EQ(split.lines, (std::vector<QByteArray> { "R\x80o R\x80o" }));
}

// Whatever the input, the splitter ends, keeps lines within 199 bytes and walks the text in order,
// dropping at most one separator between lines.
void ExpectWellFormedSplit(const CDC& dc, const QByteArray& text, int width)
{
    const FormulaLines split = SplitFormulaLines(dc, text, { 10, 0, 10 + width, 0 });
    // A zero byte ends the text as in a C string, so "ab\0cd" has to split like "ab".
    const qsizetype zero = text.indexOf('\0');
    const QByteArray body = zero < 0 ? text : text.left(zero);
    ASSERT_FALSE(split.lines.empty());
    ASSERT_EQ(split.lines.size(), split.hardBreaks.size());
    EXPECT_TRUE(split.hardBreaks.back());
    // Position in the body of the next byte not yet accounted for. It moves past each line and
    // each dropped separator, which shows that nothing is lost, repeated or reordered.
    qsizetype pos = 0;
    for (size_t i = 0; i < split.lines.size(); ++i) {
        const QByteArray& line = split.lines[i];
        EXPECT_LE(line.size(), kFormulaMaxLine);
        ASSERT_EQ(body.mid(pos, line.size()), line) << "line " << i;
        pos += line.size();
        if (i + 1 < split.lines.size()) {
            ASSERT_LT(pos, body.size() + 1);
            const char sep = body.at(pos);
            // A separator between two lines may vanish once. Where a line was cut without one, it
            // must hold at least one byte, or the splitter could go on forever at the same place.
            if (sep == ' ' || sep == '\n' || sep == '\r')
                ++pos;
            else
                EXPECT_FALSE(line.isEmpty()) << "no progress at line " << i;
        }
    }
    // After the last line the whole body must be used up, so text cut off at the end is noticed
    // too.
    EXPECT_EQ(pos, body.size());
}

TEST_F(FormulaTextTest, SplitterCopesWithAwkwardInput)
{
    // At 199 bytes a line this needs at least three lines, 199 + 199 + 52, even when the width is
    // no limit.
    const QByteArray longWord(450, 'w');
    const QByteArray spaced = QByteArray(300, ' ') + "x";
    struct Case {
        const char* name;
        QByteArray text;
        int width;
    };
    const Case cases[] = {
        { "empty", "", 100 },
        { "word wider than the width", "short enormouslylongwordthatcannotfit end", 40 },
        { "narrower than one character", "abc def", 1 },
        { "zero width", "abc def", 0 },
        { "negative width", "abc def", -50 },
        { "only markup", "\x80\x81\x82", 100 },
        { "only markup, narrow", "\x80\x81\x82\x80", 0 },
        { "markup last", "ab\x80", 100 },
        { "markup last, narrow", "ab\x82", 0 },
        { "over 199 bytes without spaces", longWord, 100000 },
        { "over 199 bytes, narrow", longWord, 30 },
        { "many spaces", spaced, 100000 },
        { "spaces, narrow", spaced, 3 },
        { "line ends only", "\n\r\n\n", 100 },
        { "embedded terminator", QByteArray("ab\0cd", 5), 100 },
        { "high bytes", "\xA5\xB5\xFF\xA0 \x9F\x90", 10 },
    };
    for (const Case& c : cases) {
        // The assertions are in a helper shared by all cases, so the trace is what tells which
        // case failed.
        SCOPED_TRACE(c.name);
        ExpectWellFormedSplit(*m_dc, c.text, c.width);
    }
    // Empty text still gives one empty line, not an empty list.
    EXPECT_EQ(SplitFormulaLines(*m_dc, "", { 0, 0, 100, 0 }).lines, (std::vector<QByteArray> { "" }));
    // A marked character is not split from its markup byte.
    for (const QByteArray& line : SplitFormulaLines(*m_dc, "\x80W\x80W\x80W", { 0, 0, 1, 0 }).lines)
        EXPECT_EQ(line, QByteArray("\x80W"));
}

TEST_F(FormulaTextTest, DrawingAwkwardInputDoesNotFail)
{
    const CRect narrow { 10, 10, 20, 290 };
    for (const QByteArray& text :
        { QByteArray("ab\x80"), QByteArray("\x81"), QByteArray(500, 'm'), QByteArray() }) {
        const int lines = static_cast<int>(SplitFormulaLines(*m_dc, text, narrow).lines.size());
        const int result = DrawFormulaText(*m_dc, text, narrow, 0, &m_symbol);
        // Zero is never accepted because the first line is always drawn; any other stop must name
        // an existing line.
        EXPECT_TRUE(result == -1 || (result > 0 && result < lines)) << result;
    }
    // Line i is drawn while 10 + i * Step + m_h is at most 290, so the last one is (280 - m_h) /
    // Step and the next is returned. With a height of 16 and a step of 20 that is 264 / 20 = 13,
    // hence 14. No half lines come in, as the letters form one paragraph.
    EXPECT_EQ(DrawFormulaText(*m_dc, QByteArray(500, 'm'), narrow, 0, nullptr), (280 - m_h) / Step() + 1);
    // A first line beyond the end leaves nothing to draw and counts as finished; a negative one is
    // accepted as well.
    EXPECT_EQ(DrawFormulaText(*m_dc, "a\nb", { 10, 10, 100, 290 }, 5, nullptr), -1);
    EXPECT_EQ(DrawFormulaText(*m_dc, "a\nb", { 10, 10, 100, 290 }, -3, nullptr), -1);
}

} // namespace

namespace {

// A formula text drawn in one way of drawing: runs of characters drawn at once, or (without the
// drawing's shortcuts) each character drawn and measured by itself.
struct FormulaDrawing {
    const char* name;
    QByteArray text;
    bool opaque;
    bool smoothed;
    bool clipped = false; // cut off at x = 150
};

// The same text appears with and without smoothing, since neighbouring characters can meet
// differently when their edges are blended.
const FormulaDrawing kFormulaDrawings[] = {
    { "table cell", "48.6198", false, false },
    { "table cell smoothed", "48.6198", false, true },
    { "heading with subscripts",
        "V\x80m(exp), mV and Log\x80"
        "1\x80"
        "0 Units/mm",
        false, true },
    { "justified paragraph",
        "Now, you should plot both the experimental and fitted points on the semi-logarithmic graph "
        "paper provided.\nThen determine \x82l and calculate r\x80m , r\x80i and c\x80m .",
        false, false },
    { "justified paragraph smoothed",
        "Now, you should plot both the experimental and fitted points on the semi-logarithmic graph "
        "paper provided.\nThen determine \x82l and calculate r\x80m , r\x80i and c\x80m .",
        false, true },
    { "opaque paragraph",
        "Tutorial text on a coloured background, word-wrapped and justified across the width.", true, true },
    { "clipped paragraph",
        "Now, you should plot both the experimental and fitted points on the semi-logarithmic graph "
        "paper provided.",
        false, true, true },
    { "symbols and accents", "\x82W \x82m\x82p caf\xE9 \x93quoted\x94 \x80\x81", false, true },
};

class FormulaDrawingTest : public ::testing::TestWithParam<FormulaDrawing> {
protected:
    // Restores the process-wide switch even if a test body ends early, so later tests do not run
    // without the shortcuts.
    void TearDown() override { ForBenchmarks::SetDrawingShortcuts(true); }

    // Builds the image, fonts and context anew on each call, so two drawings of one case can
    // differ only through the shortcut switch.
    static QImage Draw(const FormulaDrawing& drawing)
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(kWhite);
        if (drawing.smoothed)
            CDC::MarkAsScreenImage(image);
        CFont font;
        CFont symbol;
        font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
        symbol.CreatePointFont(QStringLiteral("Symbol"), 10, 96);
        CDC dc(&image);
        dc.SelectObject(&font);
        dc.SetBkMode(drawing.opaque ? CDC::OPAQUE : CDC::TRANSPARENT);
        dc.SetBkColor(QColor(192, 255, 255));
        dc.SetTextColor(kBlue);
        // The text area reaches to 290, so the clip cuts through lines and also through runs that
        // are drawn at once.
        if (drawing.clipped)
            dc.IntersectClipRect(0, 0, 150, 200);
        DrawFormulaText(dc, drawing.text, { 7, 5, 290, 195 }, 0, &symbol);
        return image;
    }
};

void PrintTo(const FormulaDrawing& drawing, std::ostream* out)
{
    *out << drawing.name;
}

} // namespace

TEST_P(FormulaDrawingTest, RunsDrawnAtOnceGiveThePixelsOfEachCharacterDrawnAlone)
{
    const QImage atOnce = Draw(GetParam());
    ForBenchmarks::SetDrawingShortcuts(false);
    const QImage eachAlone = Draw(GetParam());
    // Must come before the blank drawing below, which is meant to be made with the usual settings.
    ForBenchmarks::SetDrawingShortcuts(true);
    EXPECT_EQ(atOnce, eachAlone);
    // Two blank images would also be equal, so the result is compared with a drawing of empty text
    // that has the same smoothing.
    EXPECT_NE(atOnce, Draw({ "", QByteArray(), false, GetParam().smoothed })) << "something is drawn";
}

INSTANTIATE_TEST_SUITE_P(Texts, FormulaDrawingTest, ::testing::ValuesIn(kFormulaDrawings), NameOfCase());
