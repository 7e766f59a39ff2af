// The curve-fitting reports: the items built from the record, the screen's scrolling and controls, and
// the printed pages.
#include "ReportTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/VellamonView.h"
#include "drawing/DrawingResources.h"
#include "models/CurveFitTrial.h"
#include "platform/DeviceContext.h"
#include "record/PointSources.h"
#include "reports/CurveFitReportScreen.h"
#include "reports/ReportParagraph.h"
#include "reports/ReportTableRow.h"
#include "reports/ReportTextItem.h"
#include "support/CaseNames.h"
#include "support/PixelTools.h"

#include <QBuffer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Runs the report screens inside a real view of 1000 by 700 pixels on a record with Computer ID
// 42. A test changes the record, calls Show so that a draw brings the items up to date, and then
// reads them with Texts or prints them with PrintPdf.
class ReportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartView(doc, view, { 1000, 700 });
        doc.m_options.computerId = 42;
    }

    // The cast is unchecked, so id must be that of one of the two curve-fitting reports.
    CCurveFitReportScreen& Report(int id = kNerveReportScreen)
    {
        return *static_cast<CCurveFitReportScreen*>(view.m_screens[id]);
    }

    // Shows the report and draws it on the window surface.
    QImage Show(int id = kNerveReportScreen)
    {
        // Grabbing the view makes it paint, and the paint builds the items. Texts only reads what
        // the last draw left, so a test that changes the record has to call this again first.
        view.SwitchToScreen(id);
        return view.grab().toImage();
    }

    // The texts of the built items: a text item's text, a row's cells joined by '|', a paragraph's text.
    QList<QByteArray> Texts(int id = kNerveReportScreen)
    {
        // An item of any other type is left out, so an index here equals the item's index only
        // while the report consists of these three types.
        QList<QByteArray> texts;
        for (const auto& item : Report(id).items()) {
            if (auto* text = dynamic_cast<CReportTextItem*>(item.get()))
                texts.append(text->m_text);
            else if (auto* row = dynamic_cast<CReportTableRow*>(item.get())) {
                QByteArray joined;
                // An empty last cell still gets its separator: the cells 1, 0.0000, 50.0000 and an
                // empty one give "1|0.0000|50.0000|". That is how tests recognise a row without a
                // calculated value.
                for (const QByteArray& cell : row->m_cells)
                    joined += (joined.isEmpty() ? "" : "|") + cell;
                texts.append(joined);
            } else if (auto* paragraph = dynamic_cast<CReportParagraph*>(item.get()))
                texts.append(paragraph->m_text);
        }
        return texts;
    }

    // Each call writes to the same report.pdf in the test's own folder, so a second call replaces
    // the first one's pages. PrintPage gets no screen id, hence the switch to the wanted report
    // beforehand.
    QString PrintPdf(int id)
    {
        view.SwitchToScreen(id);
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(300);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        view.PrintPage(&printer);
        return path;
    }

    QTemporaryDir dir;
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    // The view holds the address of doc, so doc is declared first: it is built before the view and
    // destroyed after it.
    CVellamonView view { &doc };
};

// The tests of paper need both programs, pdftotext for the words and pdftoppm for the colours, and
// skip when either is not on the search path.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

} // namespace

// The indexes are fixed by the order of the items. Without points there are 14; a fit puts two
// more above the table, which moves its header from 7 to 9, and each point adds a row, so 100
// points give 14 + 2 + 100 = 116.
TEST_F(ReportScreenTest, ItemsOfAnEmptyAndOfAFittedReport)
{
    Show();
    const QList<QByteArray> empty = Texts();
    ASSERT_EQ(empty.size(), 14);
    EXPECT_EQ(empty[0], "Report from Vellamon for Windows");
    EXPECT_EQ(empty[1], "Computer ID = 42");
    EXPECT_EQ(empty[2], "");
    EXPECT_EQ(empty[3], "Curve-Fitting Results from Nerve Fibre");
    EXPECT_EQ(empty[4], "Best-Fit results, from Curve-Fitting, were not available");
    EXPECT_EQ(empty[6], "Membrane Potentials");
    EXPECT_EQ(empty[7], "N|x, mm|V\x80m(exp), mV|V\x80m(calc), mV") << "the header row alone";
    EXPECT_EQ(empty[9], "V\x80m(exp) = 'experimental' value of the Membrane Potential.");
    EXPECT_EQ(empty[10], "V\x80m(calc) = the calculated value of the Membrane Potential,");
    EXPECT_EQ(empty[11], "with the above best-fit Slope.");
    EXPECT_TRUE(empty[13].contains("Then determine \x82l and calculate r\x80m , r\x80i and c\x80m ."));
    EXPECT_TRUE(empty[13].endsWith("determine R\x80m , R\x80i and C\x80m."));

    FillPlot(doc.m_nervePlot, 100, true);
    Show();
    const QList<QByteArray> full = Texts();
    ASSERT_EQ(full.size(), 116);
    EXPECT_EQ(Report().CountItems(), 116);
    const CCurveFitTrial* best = doc.m_nervePlot.bestTrial;
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best, doc.m_nervePlot.trials[1].get());
    // The literal is split after each \x80 because a hex escape takes in every hex digit that
    // follows: joined up, "\x801" would be read as one number.
    EXPECT_EQ(full[4],
        "Best Estimate of Slope = -0.36000 Log\x80"
        "1\x80"
        "0 Units/mm");
    EXPECT_EQ(full[6],
        "Standard Error of Estimate (Root-Mean-Square), S\x80y = "
            + QString::asprintf("%.4f", best->standardError).toLatin1());
    // Rows number from 1; the calculated column is that of the best slope printed above (-0.36), not
    // the latest trial's (-0.3) that the plot's red curve shows.
    const PlotPoint& p = doc.m_nervePlot.points[99];
    // At x = 0 FillPlot adds no wobble, so the point is exactly 50, and the model starts from that
    // same value.
    EXPECT_EQ(full[10], "1|0.0000|50.0000|50.0000");
    // Row 100 is at 10 + 99 = 109, with x = 0.04 * 99 = 3.96. The slope counts powers of ten per
    // mm, hence the factor log(10) in the exponent: 50 * 10^(-0.36 * 3.96) is about 1.88.
    EXPECT_EQ(full[109],
        "100|3.9600|"
            + QString::asprintf("%.4f|%.4f", p.v, 50.0 * std::exp(-3.96 * 0.36 * std::log(10.0))).toLatin1());
    EXPECT_NE(full[109].split('|')[3], QString::asprintf("%.4f", p.vFit).toLatin1());
}

// The calculated column follows the printed slope: with no best fit to print it stays empty, also
// when the cleared trials left their fitted values behind.
TEST_F(ReportScreenTest, WithoutABestFitTheCalculatedColumnIsEmpty)
{
    FillPlot(doc.m_nervePlot, 3, true);
    ClearTrials(doc, doc.m_nervePlot);
    Show();
    const QList<QByteArray> texts = Texts();
    EXPECT_EQ(texts[4], "Best-Fit results, from Curve-Fitting, were not available");
    EXPECT_EQ(texts[8], "1|0.0000|50.0000|");
    // The third row still has four cells; the split returns the empty one after the last separator
    // too.
    EXPECT_EQ(texts[10].split('|').size(), 4);
    EXPECT_TRUE(texts[10].endsWith('|'));
}

// The two fibres have separate plots: filling the muscle's must show up in its own report and
// leave the nerve's without a fit.
TEST_F(ReportScreenTest, MuscleReportReadsTheMuscleFibre)
{
    FillPlot(doc.m_musclePlot, 8, true, kMuscleCurveEnd);
    Show(kMuscleReportScreen);
    const QList<QByteArray> texts = Texts(kMuscleReportScreen);
    EXPECT_EQ(
        Report(kMuscleReportScreen).GetTitle(), QStringLiteral("Report from Muscle Fibre Curve Fitting"));
    EXPECT_EQ(texts[3], "Curve-Fitting Results from Muscle Fibre");
    // With 8 points instead of 100 the table is 92 rows shorter, which leaves 24 items.
    EXPECT_EQ(texts.size(), 116 - 92);
    Show(kNerveReportScreen);
    EXPECT_EQ(Texts()[4], "Best-Fit results, from Curve-Fitting, were not available");
}

TEST_F(ReportScreenTest, FittedWithoutABestTrialIsNotAvailable)
{
    // As after opening a file: the trials are there, the best trial is not stored.
    FillPlot(doc.m_nervePlot, 8, true);
    doc.m_nervePlot.bestTrial = nullptr;
    Show();
    EXPECT_EQ(Texts()[4], "Best-Fit results, from Curve-Fitting, were not available");
    // The best trial is chosen again so that the cleared flag alone can be the reason for the
    // message.
    SelectBestTrial(doc.m_nervePlot);
    doc.m_nervePlot.fitted = 0; // cleared trials: the flag is tested first
    Show();
    EXPECT_EQ(Texts()[4], "Best-Fit results, from Curve-Fitting, were not available");
}

TEST_F(ReportScreenTest, NumbersFollowTheirFormats)
{
    const struct {
        double slope, error;
        const char* slopeText;
        const char* errorText;
    } cases[] = {
        { -0.5, 1.25, "-0.50000", "1.2500" },
        { -1.234567, 0.00004, "-1.23457", "0.0000" },
        { -4.0, 123.45678, "-4.00000", "123.4568" },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            CCurveFitReportScreen::SlopeLine(c.slope).contains(QByteArray("= ") + c.slopeText + " Log"))
            << c.slopeText;
        EXPECT_TRUE(
            CCurveFitReportScreen::StandardErrorLine(c.error).endsWith(QByteArray("= ") + c.errorText));
    }
    EXPECT_TRUE(CCurveFitReportScreen::StandardErrorLine(std::nan("")).endsWith("= ")) << "no value";
}

TEST_F(ReportScreenTest, ScrollRangeFollowsTheItemsAndPositionsClamp)
{
    FillPlot(doc.m_nervePlot, 100, true);
    Show(); // the first draw after "Show Report" already gives the bar its range
    CReportScreen& report = Report();
    QScrollBar* bar = report.scrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 116);
    // The steps run one after another from position 0, so each expected value builds on the one
    // before. A line is 1 and a page 10: 1 + 10 gives 11, and a page up from 1 stops at 0. Only
    // the two thumb codes use the given position, and 500 is cut to 116.
    const struct {
        int code, position, expected;
    } steps[] = {
        { SB_LINEUP, 0, 0 },
        { SB_LINEDOWN, 0, 1 },
        { SB_PAGEDOWN, 0, 11 },
        { SB_PAGEUP, 0, 1 },
        { SB_PAGEUP, 0, 0 },
        { SB_THUMBTRACK, 50, 50 },
        { SB_THUMBPOSITION, 500, 116 },
        { SB_LINEDOWN, 0, 116 },
        { SB_ENDSCROLL, 3, 116 },
        { SB_TOP, 0, 0 },
        { SB_BOTTOM, 0, 116 },
    };
    for (const auto& step : steps) {
        report.OnVScroll(step.code, step.position, bar);
        EXPECT_EQ(report.scrollPos(), step.expected) << step.code;
        EXPECT_EQ(bar->value(), step.expected);
    }
}

TEST_F(ReportScreenTest, ScrollingOneLineMovesTheRestUpByTheProgramLine)
{
    const QImage top = Show();
    const CRect frame = Report().frame();
    Report().OnVScroll(SB_LINEDOWN, 0, Report().scrollBar());
    const QImage scrolled = view.grab().toImage();
    // The font is measured on the view's own surface, because its height in pixels depends on the
    // resolution of the device.
    CDC dc(&view.surface());
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 14, dc.GetDeviceCaps(CDC::LOGPIXELSY));
    dc.SelectObject(&font);
    // With a text height of 22, for example, 1.3 * 22 = 28.6 rounds to a step of 29: the band that
    // began 30 pixels below the frame's top must then begin 1 pixel below it.
    const int step = RoundHalfUp(1.3 * dc.GetTextMetrics().tmHeight);
    // Inside the frame's outline, from just below its top edge.
    const QRect below(frame.left + 1, frame.top + step + 1, frame.Width() - 2, 100);
    EXPECT_EQ(scrolled.copy(below.translated(0, -step)), top.copy(below));
}

TEST_F(ReportScreenTest, ScreenLayoutAndControls)
{
    const QImage image = Show();
    CReportScreen& report = Report();
    const CRect frame = report.frame();
    EXPECT_EQ(frame.left, 50);
    // The 16 pixels taken off the right make room for the scroll bar.
    EXPECT_EQ(frame.right, 950 - 16);
    EXPECT_EQ(frame.bottom, 588);
    EXPECT_EQ(frame.top, report.titleBottom());
    EXPECT_EQ(image.pixelColor(5, 5), QColor(192, 255, 255));
    EXPECT_EQ(image.pixelColor(frame.left + 5, frame.bottom - 5), QColor(Qt::white));
    EXPECT_EQ(report.scrollBar()->geometry(), QRect(frame.right - 1, frame.top, 16, frame.Height()));
    // The buttons are placed evenly: 250 pixels remain on either side of the pair in the 1000 wide
    // window, and 28 above and below them between the frame's end at 588 and the window's at 700.
    EXPECT_EQ(report.menuButton()->geometry(), QRect(250, 616, 200, 56));
    EXPECT_EQ(report.returnButton()->geometry(), QRect(550, 616, 200, 56));
    EXPECT_EQ(report.returnButton()->text(), QStringLiteral("Return from Report"));
    // isVisibleTo asks whether the control would show if the view did, so the answer does not
    // depend on the view being open as a window.
    EXPECT_TRUE(report.menuButton()->isVisibleTo(&view));
    EXPECT_TRUE(report.scrollBar()->isVisibleTo(&view));
    view.SwitchToScreen(kMainMenuScreen);
    EXPECT_FALSE(report.menuButton()->isVisibleTo(&view));
    EXPECT_FALSE(report.returnButton()->isVisibleTo(&view));
    EXPECT_FALSE(report.scrollBar()->isVisibleTo(&view));
}

TEST_F(ReportScreenTest, HundredPointsPrintOnSeveralPagesInBlack)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    FillPlot(doc.m_nervePlot, 100, true);
    Report().OnVScroll(SB_PAGEDOWN, 0, Report().scrollBar());
    const QString pdf = PrintPdf(kNerveReportScreen);
    const QString text = PdfText(pdf, true);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    // A count of 1 over the whole text shows that the heading is not repeated on later pages.
    EXPECT_EQ(text.count(QStringLiteral("Report from Vellamon for Windows")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Computer ID = 42")), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Computer ID = 42")))
        << "printing ignores the scroll position";
    EXPECT_FALSE(text.contains(QStringLiteral("Report from Nerve Fibre Curve Fitting")))
        << "no title on paper";
    EXPECT_FALSE(text.contains(QStringLiteral("Return from Report")));
    // Every row whole on one page, in order, with the best slope's calculated potential.
    const CCurveFitTrial& best = *doc.m_nervePlot.bestTrial;
    // The page only moves forward. A row that is split, missing or printed on an earlier page than
    // its predecessor is not found on the remaining pages, and the search runs past the last one.
    int page = 0;
    for (int i = 0; i < 100; ++i) {
        const PlotPoint& p = doc.m_nervePlot.points[i];
        const double calculated = ModelValue(p.x, doc.m_nervePlot.vAtZero, best.lambda);
        // The word boundaries keep row 1 from matching the end of 11, and the flexible gaps allow
        // for the padding pdftotext puts between columns.
        const QRegularExpression row(QStringLiteral("\\b%1\\s+%2\\s+%3\\s+%4\\b")
                                         .arg(i + 1)
                                         .arg(QString::asprintf("%.4f", p.x), QString::asprintf("%.4f", p.v),
                                             QString::asprintf("%.4f", calculated)));
        while (page < pages.size() && !pages[page].contains(row))
            ++page;
        ASSERT_LT(page, pages.size()) << "row " << i + 1;
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("semi-logarithmic")));

    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
            pdf, prefix });
    // With -singlefile, pdftoppm adds no page number to the name, so the picture is the prefix
    // plus .png.
    const QImage first(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(first.isNull());
    // Black text and its grey edges have no saturation. The window's background (192, 255, 255)
    // has 63, so a limit of 60 would still catch it.
    const CRect coloured = BoxWhere(first, [](QColor c) { return c.saturation() > 60; });
    EXPECT_TRUE(coloured.IsEmpty()) << "no red heading or blue header on paper, no background";
}

// Points measured with different currents cannot lie on one curve: the report says so under the
// table, on the screen and on paper; one current, or typed points, give no such line.
TEST_F(ReportScreenTest, MixedCurrentsAreNotedUnderTheTable)
{
    const QByteArray note
        = "Points measured at 20.0 and 50.0 nA: V is proportional to the current, so use one "
          "current for every point";
    FillPlot(doc.m_nervePlot, 4, true);
    // Two points share one current and the other two have no measured source, which must not count
    // as a mixture.
    for (int k : { 0, 1 })
        doc.m_nervePlot.sources[k] = MeasuredSource(20);
    Show();
    EXPECT_FALSE(Texts().contains(note));
    const qsizetype items = Texts().size();

    doc.m_nervePlot.sources[3] = MeasuredSource(50);
    Show();
    const QList<QByteArray> texts = Texts();
    // The two extra items are the note and the blank line after it.
    ASSERT_EQ(texts.size(), items + 2);
    const qsizetype at = texts.indexOf(note);
    ASSERT_GT(at, 0);
    EXPECT_EQ(texts[at - 2],
        "4|0.1200|" + QString::asprintf("%.4f", doc.m_nervePlot.points[3].v).toLatin1() + "|"
            + QString::asprintf(
                "%.4f", ModelValue(0.12, doc.m_nervePlot.vAtZero, doc.m_nervePlot.bestTrial->lambda))
                  .toLatin1())
        << "the last row of the table, then a blank line";
    EXPECT_EQ(texts[at + 1], "");
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    // The note may wrap on paper; simplified() turns line breaks into single spaces so that it can
    // be found as one string.
    EXPECT_TRUE(PdfText(PrintPdf(kNerveReportScreen)).simplified().contains(QString::fromLatin1(note)));
}

namespace {

// A change of the record after the report has been shown.
struct RecordChange {
    const char* name;
    std::function<void(CVellamonDoc&)> change;
};

// The record of another student's file: 12 points, fitted, Computer ID 9.
QByteArray OtherFile()
{
    // A separate document is filled and stored, so the bytes come from the program's own writer
    // and the record under test stays untouched until it loads them.
    CVellamonDoc other;
    other.OnNewDocument();
    other.m_options.computerId = 9;
    FillPlot(other.m_nervePlot, 12, true);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    other.StoreDocument(buffer);
    return buffer.data();
}

// Each change is applied to a fitted record of 8 points and must alter at least one text of the
// report, or the test's last check fails.
const RecordChange kRecordChanges[] = {
    { "a point edited", [](CVellamonDoc& doc) { doc.m_nervePlot.points[3].v = 12.5; } },
    { "a point added",
        [](CVellamonDoc& doc) {
            // Index 8 is the first free place after 8 points; the point counts only once
            // pointCount includes it.
            doc.m_nervePlot.points[8] = { 0.5, 3.25, 0.0 };
            doc.m_nervePlot.pointCount = 9;
        } },
    { "a better trial added",
        [](CVellamonDoc& doc) {
            // The points decay as exp(-x / 1.2), a slope of -1 / (1.2 * ln 10), about -0.3619, so
            // -0.362 lies closer than the -0.36 chosen before.
            AddTrial(doc.m_nervePlot, -0.362, kNerveCurveEnd);
            SelectBestTrial(doc.m_nervePlot);
        } },
    { "the best trial refitted to edited points",
        [](CVellamonDoc& doc) {
            // The trial is refitted in place: bestTrial still points to the same object with the
            // same slope, so comparing the pointer would not reveal this change.
            FibrePlotData& plot = doc.m_nervePlot;
            plot.points[2].v += 0.75;
            ComputeFit(plot, *plot.bestTrial, 0.0, kNerveCurveEnd, 0.01);
            const FitStatistics statistics = ComputeStatistics(plot);
            plot.bestTrial->standardError = statistics.standardError;
        } },
    { "the best trial's standard error worked out again",
        [](CVellamonDoc& doc) { doc.m_nervePlot.bestTrial->standardError += 0.125; } },
    { "the trials cleared", [](CVellamonDoc& doc) { ClearTrials(doc, doc.m_nervePlot); } },
    { "a file opened", [](CVellamonDoc& doc) { doc.LoadDocument(OtherFile()); } },
    { "a new record", [](CVellamonDoc& doc) { doc.OnNewDocument(); } },
    { "points measured with two currents",
        [](CVellamonDoc& doc) {
            doc.m_nervePlot.sources[0] = MeasuredSource(20);
            doc.m_nervePlot.sources[3] = MeasuredSource(50);
        } },
    { "the Computer ID changed", [](CVellamonDoc& doc) { doc.m_options.computerId = 43; } },
};

class ReportRebuildTest : public ReportScreenTest, public ::testing::WithParamInterface<RecordChange> { };

// GoogleTest finds this overload by the argument's type and shows the name in its messages.
void PrintTo(const RecordChange& change, std::ostream* out)
{
    *out << change.name;
}

} // namespace

// The items a draw leaves are those a report built afresh from the changed record has.
TEST_P(ReportRebuildTest, ADrawAfterAChangeShowsTheChangedRecord)
{
    FillPlot(doc.m_nervePlot, 8, true);
    Show();
    const QList<QByteArray> before = Texts();
    GetParam().change(doc);
    Show();
    const QList<QByteArray> shown = Texts();
    // Building directly from the record gives the reference, whatever the draw decided to keep.
    Report().BuildItems();
    EXPECT_EQ(shown, Texts());
    // Without this check, a change that never reaches the report would pass, since old and fresh
    // items would be equal.
    EXPECT_NE(shown, before);
}

INSTANTIATE_TEST_SUITE_P(Changes, ReportRebuildTest, ::testing::ValuesIn(kRecordChanges), NameOfCase());

TEST_F(ReportScreenTest, DrawsOfAnUnchangedRecordKeepTheItems)
{
    FillPlot(doc.m_nervePlot, 8, true);
    Show();
    // The object's address is compared, not its text: items rebuilt from an unchanged record would
    // read the same.
    const CReportItem* first = Report().items().front().get();
    Show();
    // Leaving the report and coming back must not rebuild the items either.
    view.SwitchToScreen(kMainMenuScreen);
    Show();
    EXPECT_EQ(Report().items().front().get(), first);
}
