// Report items drawn into an image: line steps, skipping, the stop at the frame's bottom, centring,
// table columns, long texts and paragraphs, and a paragraph printed across a page break.
#include "ReportTestSupport.h"
#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"
#include "reports/ReportParagraph.h"
#include "reports/ReportTableRow.h"
#include "reports/ReportTextItem.h"
#include "support/PixelTools.h"

#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Draws report items into a white image, or at the end into a PDF, and checks how far they move
// the line count and y, and where their ink falls. Both values are handed on from item to item, so
// each starts where the one before left off; a skipped line is counted but leaves y alone.
// Expected positions come from the font's measured height, not from fixed pixels, so they hold
// whatever font stands in for Arial.
constexpr QRgb kWhite = 0xFFFFFFFF;

class ReportItemTest : public ::testing::Test {
protected:
    // A new QImage has undefined pixels, which could pass for ink.
    ReportItemTest() { image.fill(Qt::white); }

    // Draws the items in order as the report screen does; returns the final y.
    int DrawAll(const std::vector<CReportItem*>& items, int skip = 0)
    {
        CDC dc(&image);
        dc.SetBkMode(CDC::TRANSPARENT);
        // Each call is a new report from the frame's top, but the image keeps its old ink: a test
        // that draws twice has to clear or swap it in between.
        lines = 0;
        int y = frame.top;
        for (CReportItem* item : items)
            item->Draw(dc, frame, skip, lines, y, nullptr);
        return y;
    }

    int Height(int points = 10)
    {
        CDC dc(&image);
        CFont font;
        font.CreatePointFont(QStringLiteral("Arial"), points, dc.GetDeviceCaps(CDC::LOGPIXELSY));
        dc.SelectObject(&font);
        return dc.GetTextMetrics().tmHeight;
    }
    // The line step the items are expected to use: a height of 16 gives 20.8, rounded to 21.
    int Step(int points = 10) { return RoundHalfUp(1.3 * Height(points)); }

    CRect Ink(int top, int bottom) const { return InkBox(image.copy(0, top, image.width(), bottom - top)); }

    QImage image { 600, 400, QImage::Format_RGB32 };
    // Leaves 40 white pixels at the sides and 20 above and below, so ink that passes the frame
    // still lands on the image and is found.
    CRect frame { 40, 20, 560, 380 };
    int lines = 0;
};

} // namespace

TEST_F(ReportItemTest, BlankLineTakesOneStepAndDrawsNothing)
{
    CReportTextItem blank;
    EXPECT_EQ(DrawAll({ &blank }), frame.top + Step());
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(InkBox(image).IsEmpty());
}

TEST_F(ReportItemTest, FourteenPointLineStepsByItsOwnHeight)
{
    CReportTextItem title("Report from Vellamon for Windows", 14);
    EXPECT_EQ(DrawAll({ &title }), frame.top + Step(14));
    // If both sizes measured the same, the check above could not tell them apart.
    EXPECT_GT(Step(14), Step(10));
}

TEST_F(ReportItemTest, TextIsCentredByItsPlainWidth)
{
    // The markup bytes take no width of their own: "V" [sub m] "(exp)" is centred as "Vm(exp)".
    CReportTextItem item("V" + FormulaSub('m') + "(exp) centred");
    DrawAll({ &item });
    const CRect ink = InkBox(image);
    ASSERT_FALSE(ink.IsEmpty());
    const int centre = (frame.left + frame.right) / 2;
    // The middle is (40 + 560) / 2 = 300. Ink does not fill the letters' full advance widths,
    // hence the 3 pixels; markup bytes counted as text would shift the line by half their width.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, centre, 3.0);
}

TEST_F(ReportItemTest, SkippedLinesLeaveTheFourthAtTheTop)
{
    CReportTextItem a("first"), b("second"), c("third"), d("fourth");
    const int y = DrawAll({ &a, &b, &c, &d }, 3);
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(y, frame.top + Step());
    const CRect ink = InkBox(image);
    EXPECT_GE(ink.top, frame.top);
    EXPECT_LT(ink.bottom, frame.top + Step());

    QImage alone(image.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    // DrawAll always draws into the member image, so the blank one is swapped in and alone now
    // holds the first drawing.
    std::swap(image, alone);
    DrawAll({ &d });
    EXPECT_EQ(image, alone) << "the fourth item drawn where it would be drawn alone";
}

TEST_F(ReportItemTest, ParagraphIsNeverSkipped)
{
    CReportTextItem a("first");
    CReportParagraph paragraph("A paragraph that is drawn even when the report is scrolled past it.");
    // Skipping five lines passes over the text item as well, so the ink found is the paragraph's.
    DrawAll({ &a, &paragraph }, 5);
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(InkBox(image).IsEmpty());
}

TEST_F(ReportItemTest, OnScreenDrawingStopsAtTheFrameBottom)
{
    std::vector<std::unique_ptr<CReportTextItem>> owned;
    std::vector<CReportItem*> items;
    for (int i = 0; i < 40; ++i) {
        owned.push_back(std::make_unique<CReportTextItem>(QByteArray("line ") + QByteArray::number(i)));
        items.push_back(owned.back().get());
    }
    const int y = DrawAll(items);
    // A line is drawn only if its full height fits. With height 16 and step 21, (380 - 20 - 16) /
    // 21 + 1 = 17 lines: the 17th ends at 372, an 18th would end at 393. Lines that do not fit are
    // not counted either.
    const int fitting = (frame.bottom - frame.top - Height()) / Step() + 1;
    EXPECT_EQ(lines, fitting);
    EXPECT_EQ(y, frame.top + fitting * Step());
    EXPECT_LE(InkBox(image).bottom, frame.bottom);
}

TEST_F(ReportItemTest, TableColumnsStartAtTheirOffsets)
{
    CReportTableRow row({ "1", "2", "3", "4" });
    DrawAll({ &row });
    int c = 0;
    {
        CDC dc(&image);
        CFont font;
        font.CreatePointFont(QStringLiteral("Arial"), 10, dc.GetDeviceCaps(CDC::LOGPIXELSY));
        dc.SelectObject(&font);
        // A column is as wide as eleven capital A's in the row's font.
        c = dc.GetTextExtent(QStringLiteral("AAAAAAAAAAA")).cx;
    }
    // Placed from left + right / 2, not from the frame's middle: for c = 100 the columns start at
    // 120, 220, 320 and 420.
    const int x0 = frame.left + frame.right / 2 - (c * 4) / 2;
    EXPECT_EQ(CReportTableRow::FirstColumn(frame, c, 4), x0);
    for (int k = 0; k < 4; ++k) {
        // The strip begins at the column, so cell.left is the distance from it; 3 pixels allow for
        // the blank edge of a digit.
        const CRect cell = InkBox(image.copy(x0 + k * c, 0, c, image.height()));
        ASSERT_FALSE(cell.IsEmpty()) << k;
        EXPECT_LE(cell.left, 3) << "cell " << k << " starts at its column";
    }
}

TEST_F(ReportItemTest, ScreenColourAndLongTextsStayInTheFrame)
{
    QByteArray words;
    while (words.size() < 300)
        words += "longword ";
    CReportTextItem item(words, 10, QColor(255, 0, 0));
    const int y = DrawAll({ &item });
    EXPECT_EQ(y, frame.top + Step()) << "one line only";
    const CRect ink = InkBox(image);
    EXPECT_GE(ink.left, frame.left);
    EXPECT_LE(ink.right, frame.right);
    EXPECT_LT(ink.bottom, frame.top + Step());
    EXPECT_GT(CountColour(image, QColor(255, 0, 0)), 0);

    // Clears the first item's ink, which InkBox would otherwise include.
    image.fill(Qt::white);
    CReportTableRow row({ QByteArray(250, '9'), "b" });
    DrawAll({ &row });
    EXPECT_LE(InkBox(image).right, frame.right) << "a wide cell is cut at the frame";
}

TEST_F(ReportItemTest, ParagraphLinesBelowTheFrameAreNotDrawnOnScreen)
{
    QByteArray text;
    for (int i = 0; i < 60; ++i)
        text += "Words of a long paragraph. ";
    CReportParagraph paragraph(text);
    // Room for five steps only. The ink must pass the third and stop by the bottom, which shows
    // that several lines were drawn and the rest left out, while y still moves by one step.
    frame.bottom = frame.top + 5 * Step();
    const int y = DrawAll({ &paragraph });
    EXPECT_EQ(y, frame.top + Step()) << "a paragraph takes a single line step";
    EXPECT_LE(InkBox(image).bottom, frame.bottom);
    EXPECT_GT(InkBox(image).bottom, frame.top + 3 * Step());
}

TEST(ReportItemPrintTest, ParagraphContinuesOnOneNewPageAndIsCutThere)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paragraph.pdf"));
    QByteArray words;
    constexpr int kWords = 3000; // more than two pages of lines
    // Numbered words let the page break be located in the text read back.
    for (int i = 1; i <= kWords; ++i)
        words += "w" + QByteArray::number(i) + ' ';
    int lines = 0;
    {
        // The block ends the drawing, context first and then printer, so that the PDF is complete
        // before pdftotext opens it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(300);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        CDC dc(&printer);
        ASSERT_TRUE(dc.Active());
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const CRect frame { page.width() / 20, page.height() / 20, page.width() * 19 / 20,
            page.height() * 19 / 20 };
        CReportTextItem first("first line");
        CReportParagraph paragraph(words);
        int y = frame.top;
        first.Draw(dc, frame, 0, lines, y, nullptr);
        // The paragraph starts here and ends on a new page, where y restarts from the top plus one
        // step: the same value again. Without the restart it would be two steps down.
        const int afterFirst = y;
        paragraph.Draw(dc, frame, 0, lines, y, nullptr);
        EXPECT_EQ(y - frame.top, afterFirst - frame.top) << "one line step at the top of the new page";
    }
    EXPECT_EQ(lines, 2);
    // pdftotext closes each page with a form feed, so the empty part after the last one is
    // dropped.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << "one continuation page, then the paragraph is cut";
    EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("first line")));
    // Line breaks become single spaces, so "first" and "line" are entries 0 and 1 and the
    // paragraph begins at 2. If this page ended with w1400, the next would have to begin with
    // w1401.
    const QStringList onFirst = pages[0].simplified().split(QLatin1Char(' '));
    const QStringList onSecond = pages[1].simplified().split(QLatin1Char(' '));
    ASSERT_GE(onFirst.size(), 3);
    EXPECT_EQ(onFirst[2], QStringLiteral("w1"));
    // The second page goes on with the word after the first page's last, and stops short of the end.
    EXPECT_EQ(onSecond.first(), QStringLiteral("w%1").arg(onFirst.last().mid(1).toInt() + 1));
    EXPECT_LT(onSecond.last().mid(1).toInt(), kWords);
}
