// The graph plotting screens as a student uses them: the layout of panes, buttons and scroll bar,
// entering points, trying slopes in the trial dialog, clearing the trials, the plot's dots, curve
// and mouse readout, printing, the report switch and the save and open round trip.
#include "GraphsTestSupport.h"
#include "UiTestSupport.h"
#include "support/CaseNames.h"
#include "support/PixelTools.h"

#include "analysis/CurveFitTrialDlg.h"
#include "analysis/FibrePlotPane.h"
#include "analysis/MuscleFibrePlottingScreen.h"
#include "analysis/NerveFibrePlottingScreen.h"
#include "analysis/SphericalNeuronPlottingScreen.h"
#include "analysis/model/CurveFit.h"
#include "app/MainFrame.h"
#include "dataentry/DataEntryDialog.h"
#include "drawing/DrawingResources.h"
#include "framework/CommandIds.h"
#include "framework/ScreenAccessibility.h"
#include "graphs/CursorPanel.h"
#include "graphs/PlotResultsPanel.h"
#include "models/CurveFitTrial.h"
#include "platform/ForBenchmarks.h"
#include "record/PointSources.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

namespace {

// Drives the plotting screens through their handlers and checks the points and trials in m_doc,
// the pixels on the view's surface and the dialogs that were asked for. A typical test fills a
// FibrePlotData, paints, calls a handler and looks at the result. Painting comes first where
// layout, button states or the pixel mapping matter, because drawing brings them up to date.
// Message boxes and trial dialogs are answered by m_answers unless a test sets its own handler,
// and the data entry dialog by static hooks. PlottingViewTest works with the view's own screens
// instead, for commands, printing and a new record.
class GraphPlottingTest : public GraphsTest {
protected:
    void SetUp() override
    {
        GraphsTest::SetUp();
        // The expected rectangles in the layout tests are worked out for this size.
        m_view->resize(1000, 700);
        m_nerve = std::make_unique<CNerveFibrePlottingScreen>(m_view.get());
        m_muscle = std::make_unique<CMuscleFibrePlottingScreen>(m_view.get());
    }
    void TearDown() override
    {
        // The hooks are static and would otherwise outlive the test, along with any local
        // variables they captured.
        CDataEntryDialog::SetModalHook(nullptr);
        CDataEntryDialog::SetQuestionHook(nullptr);
    }

    // Replaces the points from the front of the array, which must have room for them. Entries
    // after the last new point and the sources are left as they were, so tests set sources
    // afterwards.
    static void SetPoints(FibrePlotData& plot, const std::vector<std::pair<double, double>>& points)
    {
        plot.pointCount = 0;
        for (const auto& [x, v] : points)
            plot.points[plot.pointCount++] = { x, v, 0 };
    }
    // Two points, (0, 80) and (1, 20), and a trial of slope -0.5 with its curve to curveEnd.
    static void FitTwoPoints(FibrePlotData& plot, double curveEnd)
    {
        SetPoints(plot, { { 0, 80 }, { 1, 20 } });
        // OnTryCurveFit takes this voltage from the point at x = 0; as the trial is added directly
        // here, it has to be set by hand.
        plot.vAtZero = 80;
        AddTrial(plot, -0.5, curveEnd);
    }
    void Paint(CGraphPlottingScreen& screen)
    {
        // The drawing lands on the view's surface, which the tests read back with
        // m_view->surface().
        CClientDC dc(m_view.get());
        screen.Draw(dc);
    }
    // Answers the trial dialogs with the texts in turn (an empty list cancels); records what each offered.
    void AnswerTrials(QStringList texts)
    {
        // The list is captured by value and the lambda is mutable, so each dialog uses up one text
        // and a later dialog gets the next.
        m_answers.dialogs = [this, texts](CDialog& dialog) mutable {
            auto* trial = dynamic_cast<CCurveFitTrialDlg*>(&dialog);
            EXPECT_NE(trial, nullptr);
            if (!trial || texts.isEmpty())
                return IDCANCEL;
            // Read before the next line overwrites the field, so it holds what the screen
            // proposed.
            m_offered.append(dialog.GetDlgItemText(CCurveFitTrialDlg::IDC_VALUE));
            dialog.SetDlgItemText(CCurveFitTrialDlg::IDC_VALUE, texts.takeFirst());
            // A refused text ends the dialog as cancelled, so DoModal is not left waiting for a
            // better one.
            return dialog.PressOK() ? IDOK : IDCANCEL;
        };
    }

    CMainFrame m_frame;
    // Yes lets OnClearTrials through without a handler of the test's own.
    ScopedDialogAnswers m_answers { MbResult::Yes };
    // Adds up over the dialogs of a test; clear it before looking at a later one alone.
    QStringList m_offered;
    std::unique_ptr<CNerveFibrePlottingScreen> m_nerve;
    std::unique_ptr<CMuscleFibrePlottingScreen> m_muscle;
};

TEST_F(GraphPlottingTest, PanesButtonsAndScrollBarByFractionsOfTheScreen)
{
    m_nerve->Activate(true);
    Paint(*m_nerve);
    const int tb = m_nerve->m_titleBottom;
    CFont title;
    title.CreatePointFont(
        QStringLiteral("Arial"), 18, CDC(&m_view->surface()).GetDeviceCaps(CDC::LOGPIXELSY));
    QImage probe = WhiteImage(10, 10);
    CDC dc(&probe);
    dc.SelectObject(&title);
    // The title's height is cut to a whole number, not rounded, and everything below starts from
    // it.
    EXPECT_EQ(tb, static_cast<int>(1.3 * dc.GetTextMetrics().tmHeight));
    // The numbers are shares of the 1000 x 700 view: the plot runs from 0.02 to 0.66 of the width
    // and ends at 0.84 of the height, 588.
    EXPECT_EQ(m_nerve->m_plotRect, (CRect { 20, tb, 660, 588 }));
    EXPECT_EQ(m_nerve->m_resultsRect, (CRect { 680, tb, 964, 588 }));
    EXPECT_EQ(m_nerve->m_cursorRect, (CRect { 680, 602, 980, 693 }));
    // Buttons are 0.18 of the width and 0.06 of the height, in two rows that start at 0.86 and
    // 0.93 of the height: 602 and 651.
    const std::pair<QPushButton*, QRect> buttons[] = {
        { m_nerve->m_menuButton, QRect(50, 602, 180, 42) },
        { m_nerve->m_enterDataButton, QRect(250, 602, 180, 42) },
        { m_nerve->m_tryFitButton, QRect(450, 602, 180, 42) },
        { m_nerve->m_clearTrialsButton, QRect(50, 651, 180, 42) },
        { m_nerve->m_showReportButton, QRect(450, 651, 180, 42) },
    };
    for (const auto& [button, geometry] : buttons) {
        EXPECT_EQ(button->geometry(), geometry) << button->text().toStdString();
        EXPECT_TRUE(button->isVisibleTo(m_view.get()));
    }
    EXPECT_EQ(m_nerve->m_clearTrialsButton->text(), QStringLiteral("Clear Curve Fit Trials..."));
    EXPECT_EQ(m_nerve->m_clearTrialsButton->font(), m_frame.frameFont(1).qfont());
    EXPECT_EQ(m_nerve->m_menuButton->font(), m_frame.frameFont(2).qfont());
    ASSERT_NE(m_nerve->scrollBar(), nullptr);
    // The bar fills the 16 columns between the right edge of the results, 964, and that of the
    // cursor panel, 980. The added 1 takes in row 588 itself.
    EXPECT_EQ(m_nerve->scrollBar()->geometry(), QRect(964, tb, 16, 588 - tb + 1));
    EXPECT_TRUE(m_nerve->scrollBar()->isVisibleTo(m_view.get()));
    m_nerve->Activate(false);
    EXPECT_FALSE(m_nerve->m_menuButton->isVisibleTo(m_view.get()));
    EXPECT_FALSE(m_nerve->scrollBar()->isVisibleTo(m_view.get()));
}

// The spherical neuron has nothing to plot: only "Menu" acts, and the screen says where the
// neuron's results come from instead of showing an empty plot and a cursor position.
TEST_F(GraphPlottingTest, TheSphereScreenSaysWhatItIsForAndOnlyMenuActs)
{
    CSphericalNeuronPlottingScreen sphere(m_view.get());
    sphere.Activate(true);
    Paint(sphere);
    EXPECT_EQ(sphere.GetScreenTitle(), QStringLiteral("Spherical Neuron Graph Plotting"));
    // Pane, results panel and scroll bar are null on this screen, so code shared by the three
    // screens has to check them before use.
    EXPECT_EQ(sphere.m_plotPane, nullptr);
    EXPECT_EQ(sphere.m_resultsPanel, nullptr);
    EXPECT_EQ(sphere.scrollBar(), nullptr);
    EXPECT_TRUE(sphere.m_menuButton->isEnabled());
    for (QPushButton* button : { sphere.m_enterDataButton, sphere.m_tryFitButton, sphere.m_clearTrialsButton,
             sphere.m_showReportButton }) {
        // Disabled but still in place: the screen keeps the same set of buttons as the fibre
        // screens.
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        EXPECT_TRUE(button->isVisibleTo(m_view.get()));
    }
    // Calling the handlers directly bypasses the disabled buttons; they must return without a
    // message and without touching the null panes.
    sphere.OnTryCurveFit();
    sphere.OnClearTrials();
    sphere.OnEnterData();
    EXPECT_TRUE(m_answers.messages.isEmpty());

    // The explanation in a white box where a fibre's plot is, and no cursor panel.
    const QImage& shown = m_view->surface();
    // The plot rectangle is laid out even though there is no plot pane, and the text box uses it.
    const CRect box = sphere.m_plotRect;
    EXPECT_EQ(shown.pixel(box.left, box.top + box.Height() / 2), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(box.right - 3, box.bottom - 3), qRgb(255, 255, 255));
    // An outline on white gives two colours; the many shades come from the smoothed edges of
    // letters.
    EXPECT_GT(CountDistinctColours(shown.copy(box.ToQRect())), 12) << "text in the box";
    const QRect cursorArea(680, 602, 300, 91); // where a fibre screen's cursor panel is
    // Each pixel of the area must have the screen's background colour, so the count has to equal
    // the area.
    EXPECT_EQ(
        CountColour(shown.copy(cursorArea), QColor(192, 255, 255)), cursorArea.width() * cursorArea.height());
    // Pixels cannot show which words were drawn, so the wording is checked through the description
    // given for accessibility.
    const std::vector<AccessiblePane> panes = sphere.AccessiblePanes();
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_TRUE(panes[0].description.contains(QStringLiteral("Ro = V(\u221e) / I")))
        << panes[0].description.toStdString();
    EXPECT_TRUE(panes[0].description.contains(QStringLiteral("nerve and muscle fibres")));
}

TEST_F(GraphPlottingTest, ButtonsFollowThePointsAndTrials)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 50 } });
    // Button states are refreshed by drawing, so each change of the data is followed by a paint.
    // One point is too few for a fit; two are enough.
    Paint(*m_nerve);
    EXPECT_FALSE(m_nerve->m_tryFitButton->isEnabled());
    EXPECT_FALSE(m_nerve->m_clearTrialsButton->isEnabled());
    SetPoints(plot, { { 0, 50 }, { 1, 25 } });
    Paint(*m_nerve);
    EXPECT_TRUE(m_nerve->m_tryFitButton->isEnabled());
    AddTrial(plot, -0.3, kNerveCurveEnd);
    Paint(*m_nerve);
    EXPECT_TRUE(m_nerve->m_clearTrialsButton->isEnabled());
}

TEST_F(GraphPlottingTest, ATrialNeedsAPointAtExactlyZero)
{
    // 0.01 is close to zero but does not count: V(0) is taken from a measured point, not estimated
    // from a neighbour.
    SetPoints(m_doc.m_nervePlot, { { 0.01, 50 }, { 1, 25 } });
    AnswerTrials({ QStringLiteral("-0.3") });
    m_nerve->OnTryCurveFit();
    ASSERT_EQ(m_answers.messages.size(), 1);
    EXPECT_EQ(m_answers.messages[0],
        QStringLiteral("Please enter a Membrane Potential fo x = 0.0 .\nThe Curve-Fitting functions need to "
                       "know this voltage."));
    EXPECT_EQ(m_answers.captions[0], QStringLiteral("Zero Point Needed"));
    // No text was offered, so the refusal came before the trial dialog opened.
    EXPECT_TRUE(m_offered.isEmpty());
    EXPECT_TRUE(m_doc.m_nervePlot.trials.empty());
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(GraphPlottingTest, TrialsOfferTheLastSlopeAndMarkTheRecord)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 50 }, { 1, 25 }, { 2, 12.5 } });
    Paint(*m_nerve);
    AnswerTrials({ QStringLiteral("-0.30103") });
    m_nerve->OnTryCurveFit();
    ASSERT_EQ(plot.trials.size(), 1u);
    // With no earlier trial, -0.5 is the slope proposed.
    EXPECT_EQ(m_offered, QStringList { QStringLiteral("-0.5") });
    // The voltage halves with each mm and log10(0.5) = -0.30103, so this slope goes through all
    // three points and the mean square is 0. Lambda is log10(e) / 0.30103 = 0.4343 / 0.30103 =
    // 1.4427 mm.
    EXPECT_NEAR(plot.trials[0]->lambda, 1.4427, 1e-4);
    EXPECT_NEAR(plot.trials[0]->meanSquare, 0, 1e-6);
    EXPECT_EQ(plot.vAtZero, 50);
    EXPECT_TRUE(plot.fitted);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_nerve->m_lastSlope, -0.30103);

    // Cancel adds nothing; vAtZero is taken all the same.
    m_doc.SetModifiedFlag(false);
    // A new voltage at x = 0 shows that vAtZero is read afresh when a trial is started, before the
    // dialog is answered.
    plot.points[0].v = 60;
    AnswerTrials({});
    m_nerve->OnTryCurveFit();
    EXPECT_EQ(plot.trials.size(), 1u);
    EXPECT_EQ(plot.vAtZero, 60);
    // Taking vAtZero alone does not count as a change of the record.
    EXPECT_FALSE(m_doc.IsModified());

    // The confirmation is answered with Yes by m_answers.
    m_nerve->OnClearTrials();
    EXPECT_TRUE(plot.trials.empty());
    EXPECT_FALSE(plot.fitted);
    EXPECT_TRUE(m_doc.IsModified());
    AnswerTrials({ QStringLiteral("-0.4") });
    m_offered.clear();
    m_nerve->OnTryCurveFit();
    // The last accepted slope belongs to the screen, not to the trials, so neither the cancelled
    // dialog nor the clearing has changed it.
    EXPECT_EQ(m_offered, QStringList { QStringLiteral("-0.30103") });
    EXPECT_EQ(plot.trials.size(), 1u);
}

TEST_F(GraphPlottingTest, ClearingAsksFirstWithNoAsTheDefault)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    SetPoints(plot, { { 0, 50 }, { 1, 25 } });
    AddTrial(plot, -0.3, kMuscleCurveEnd);
    // Both start with values other than the expected ones, so the checks fail if the question is
    // not asked.
    MbButtons buttons = MbButtons::Ok;
    MbIcon icon = MbIcon::None;
    // Takes over from the Yes of m_answers; with No the trials and the modified flag must stay as
    // they are.
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        EXPECT_EQ(request.text, QStringLiteral("Are you sure that you want to clear the Curve Fit Trials?"));
        EXPECT_EQ(request.caption, QStringLiteral("Confirm"));
        buttons = request.buttons;
        icon = request.icon;
        return MbResult::No;
    });
    m_muscle->OnClearTrials();
    EXPECT_EQ(buttons, MbButtons::YesNoDefaultNo);
    EXPECT_EQ(icon, MbIcon::Question);
    EXPECT_EQ(plot.trials.size(), 1u);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(GraphPlottingTest, ClearingTheTrialsClearsTheCurvesReadout)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    FitTwoPoints(plot, kNerveCurveEnd);
    Paint(*m_nerve);
    const CRect plotRect = m_nerve->m_plotRect;
    const CFibrePlotPane& pane = *m_nerve->m_plotPane;
    // The handler takes view coordinates, while plotLeft and plotTop count from the pane's own
    // corner, so the corner of m_plotRect is added. 40 pixels in gives an x above 0.
    m_nerve->OnMouseMove(0, plotRect.left + pane.plotLeft() + 40, plotRect.top + pane.plotTop() + 5);
    ASSERT_GT(m_nerve->m_cursorX, 0);
    ASSERT_TRUE(m_frame.statusText().startsWith(QStringLiteral("Mouse Point")));

    SetMessageBoxHandler([](const MessageBoxRequest&) { return MbResult::Yes; });
    m_nerve->OnClearTrials();
    SetMessageBoxHandler(nullptr);
    ASSERT_TRUE(plot.trials.empty());
    EXPECT_EQ(m_nerve->m_cursorX, 0.0);
    EXPECT_EQ(m_nerve->m_cursorV, 0.0);
    // Index 0 stands for no reading, so the next mouse move starts afresh and not from a curve
    // that is gone.
    EXPECT_EQ(pane.lastReading().index, 0);
    EXPECT_EQ(m_frame.statusText(), QStringLiteral("Ready"));
}

struct SlopeCase {
    const char* text;
    // Decides which half of the test runs.
    const char* message; // null when accepted
    double slope = 0; // the slope accepted
};

// GoogleTest finds this by argument lookup and uses it to show the case in its output; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const SlopeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TrialDialogTest : public GraphPlottingTest, public ::testing::WithParamInterface<SlopeCase> { };

TEST_P(TrialDialogTest, RefusesAllButASlopeInRange)
{
    ScopedDialogAnswers answers;
    CCurveFitTrialDlg dialog(m_view.get());
    // A value that a refused text must leave alone.
    dialog.m_value = -0.5;
    bool closed = false;
    answers.dialogs = [&](CDialog& open) {
        open.SetDlgItemText(CCurveFitTrialDlg::IDC_VALUE, QString::fromLatin1(GetParam().text));
        closed = open.PressOK();
        // A refused dialog is still open at this point; cancelling it lets DoModal return.
        return closed ? IDOK : IDCANCEL;
    };
    dialog.DoModal();
    if (!GetParam().message) {
        EXPECT_TRUE(closed);
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_EQ(dialog.m_value, GetParam().slope);
        return;
    }
    EXPECT_FALSE(closed);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0], QString::fromLatin1(GetParam().message));
    // The refused text stays in the field, fully selected, so that typing replaces it.
    EXPECT_EQ(
        dialog.GetEdit(CCurveFitTrialDlg::IDC_VALUE)->selectedText(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(dialog.m_value, -0.5);
}

// Both limits, -4 and -0.1, are accepted, and -4.01 and -0.09 lie just outside. Spaces around the
// number are ignored. A single comma is read as the decimal sign, but a comma together with a
// point, as in -1,000.5, is refused. The words nan and inf are not accepted as numbers.
INSTANTIATE_TEST_SUITE_P(Slopes, TrialDialogTest,
    ::testing::Values(SlopeCase { "-4", nullptr, -4 }, SlopeCase { "-0.1", nullptr, -0.1 },
        SlopeCase { " -2.5 ", nullptr, -2.5 }, SlopeCase { "-0,30103", nullptr, -0.30103 },
        SlopeCase { "-0,09", "Please enter a number between -4 and -0.1." },
        SlopeCase { "-1,000.5", "Please enter a number." }, SlopeCase { "abc", "Please enter a number." },
        SlopeCase { "", "Please enter a number." }, SlopeCase { "nan", "Please enter a number." },
        SlopeCase { "inf", "Please enter a number." },
        SlopeCase { "-4.01", "Please enter a number between -4 and -0.1." },
        SlopeCase { "-0.09", "Please enter a number between -4 and -0.1." },
        SlopeCase { "0", "Please enter a number between -4 and -0.1." }),
    NameOfText());

TEST_F(GraphPlottingTest, TrialDialogExplanationIsSmoothedOnTheWindow)
{
    CCurveFitTrialDlg dialog(nullptr);
    // grab() renders the dialog to a pixmap without showing it on the screen.
    const QImage shown = dialog.grab().toImage();
    // The explanation above the edit field and the buttons.
    const int editTop = dialog.GetDlgItem(CCurveFitTrialDlg::IDC_VALUE)->y();
    // The copy stops 2 pixels above the edit field to keep its frame out. Smoothed text has many
    // in-between shades, text drawn without smoothing just a few.
    EXPECT_GT(CountDistinctColours(shown.copy(0, 0, shown.width(), editTop - 2)), 12);
}

TEST_F(GraphPlottingTest, TrialDialogTextsPerFibre)
{
    CCurveFitTrialDlg dialog(m_view.get());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Curve-Fitting Trial"));
    EXPECT_TRUE(dialog.Explanation().startsWith("At this point, we want to fit the Data to the Equation"));
    // The slope is in log10 units per mm, said as the report and the results panel say it.
    EXPECT_TRUE(dialog.Explanation().contains("the Slope in Log\x80"
                                              "1\x80"
                                              "0 Units/mm."));
    EXPECT_FALSE(dialog.Explanation().contains("mV/logunit"));
    EXPECT_TRUE(
        dialog.Explanation().endsWith("\nFor Nerve Fibre, the Slope value should be between -4.0 and -0.1"));
    // The text is put together at each call, so the same dialog gives the other fibre's wording
    // once this is set.
    dialog.m_muscle = 1;
    EXPECT_TRUE(
        dialog.Explanation().endsWith("\nFor Muscle Fibre, the Slope value should be between -4.0 and -0.1"));
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), QStringLiteral("OK"));
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), QStringLiteral("Cancel"));
}

TEST_F(GraphPlottingTest, ANewTrialScrollsTheResultsToTheEnd)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    // Forty points on an exact decay of slope -0.3, from 0 to 3.9 mm, give more rows than the
    // results panel can show.
    for (int i = 0; i < 40; ++i)
        plot.points[i] = { 0.1 * i, 50 * std::pow(10, -0.3 * 0.1 * i), 0 };
    plot.pointCount = 40;
    Paint(*m_nerve);
    EXPECT_EQ(m_nerve->m_resultsPanel->scrollPosition(), 0);
    AnswerTrials({ QStringLiteral("-0.3") });
    m_nerve->OnTryCurveFit();
    const CPlotResultsPanel& results = *m_nerve->m_resultsPanel;
    EXPECT_GT(results.scrollPosition(), 0);
    // The end is the position at which the last row is the last one visible, not the last row at
    // the top.
    EXPECT_EQ(results.scrollPosition(), results.CountRows() - results.visibleRows());
    // The request is back at 0 once it has been served, so it stands for one scroll and not for
    // one at each paint.
    EXPECT_EQ(m_doc.m_scrollToNewTrial, 0);
}

TEST_F(GraphPlottingTest, TheScrollBarReachesTheLastRowsAfterATrial)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    for (int i = 0; i < 40; ++i)
        plot.points[i] = { 0.1 * i, 50 * std::pow(10, -0.3 * 0.1 * i), 0 };
    plot.pointCount = 40;
    plot.vAtZero = 50;
    // Slopes from -0.1 to -1.3; the trial made through the dialog below is the fourteenth.
    for (int t = 0; t < 13; ++t)
        AddTrial(plot, -0.1 - 0.1 * t, kNerveCurveEnd);
    Paint(*m_nerve);
    AnswerTrials({ QStringLiteral("-1.5") });
    m_nerve->OnTryCurveFit();
    const CPlotResultsPanel& results = *m_nerve->m_resultsPanel;
    const int last = results.CountRows() - results.visibleRows();
    // The steps below page by 10 rows, so the range must allow at least that many.
    ASSERT_GT(last, 9);
    ASSERT_EQ(results.scrollPosition(), last);
    QScrollBar* bar = m_nerve->scrollBar();
    // The cursor panel, drawn after the results and at every mouse readout, leaves the range alone.
    {
        CClientDC dc(m_view.get());
        // Both panels belong to one screen, but the scroll range depends on the results alone.
        m_nerve->RedrawCursorPanel(dc);
    }
    EXPECT_EQ(bar->maximum(), last);
    EXPECT_EQ(bar->value(), last);

    struct Step {
        int code;
        int expected;
    };
    // Each step starts where the one before ended: line down at the end stays there, line up goes
    // to last - 1, and page up takes 10 more off, to last - 11. From the top, page down leads to
    // 10.
    for (const Step step :
        { Step { SB_LINEDOWN, last }, Step { SB_LINEUP, last - 1 }, Step { SB_PAGEUP, last - 11 },
            Step { SB_BOTTOM, last }, Step { SB_TOP, 0 }, Step { SB_PAGEDOWN, 10 } }) {
        m_nerve->OnVScroll(step.code, 0, bar);
        EXPECT_EQ(results.scrollPosition(), step.expected) << "scroll code " << step.code;
        EXPECT_EQ(bar->value(), step.expected) << "scroll code " << step.code;
    }
    // A window that shows every row needs no scrolling: the range shrinks and the rows come back.
    m_view->resize(1000, 2000);
    Paint(*m_nerve);
    // If all rows fit, the difference is zero or negative and the position must be 0, even though
    // the panel was scrolled further before.
    EXPECT_EQ(results.scrollPosition(), std::max(0, results.CountRows() - results.visibleRows()));
    EXPECT_EQ(bar->maximum(), results.scrollPosition());
}

// With the drawing shortcuts (no background under the panes, remembered text) a plotting screen
// paints exactly the pixels it paints without them, at several sizes and with a fitted curve.
TEST_F(GraphPlottingTest, ShortcutsPaintTheSamePixels)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    for (int i = 0; i < 30; ++i)
        plot.points[i] = { 0.1 * i, 40 * std::pow(10, -0.25 * 0.1 * i), 0 };
    plot.pointCount = 30;
    AnswerTrials({ QStringLiteral("-0.25") });
    m_muscle->OnTryCurveFit();
    // Paints twice on the same image, so that with shortcuts the second pass can use the text
    // remembered from the first.
    auto paint = [this](QSize size, bool shortcuts) {
        ForBenchmarks::SetDrawingShortcuts(shortcuts);
        m_view->resize(size);
        QImage image = WhiteImage(size.width(), size.height());
        for (int pass = 0; pass < 2; ++pass) {
            CDC dc(&image);
            m_muscle->Draw(dc);
        }
        // The switch is global, so it goes back on before other drawing takes place.
        ForBenchmarks::SetDrawingShortcuts(true);
        return image;
    };
    for (const QSize size : { QSize(1920, 1080), QSize(1000, 700), QSize(800, 560) }) {
        const QImage with = paint(size, true);
        const QImage without = paint(size, false);
        EXPECT_TRUE(with == without) << size.width() << " x " << size.height();
        // Two blank images would be equal as well; the background colour proves that the screen
        // was drawn.
        EXPECT_GT(CountColour(with, QColor(192, 255, 255)), 0);
    }
}

TEST_F(GraphPlottingTest, DotsSitOnTheirValuesAndOddPointsDrawSafely)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    // The first point alone belongs inside the plot. 0 and -5 sit on the floor below the axis,
    // 1e300 and 1e308 are far off the scale, and NaN has no place on it.
    SetPoints(plot, { { 1, 10 }, { 2, 0 }, { 3, -5 }, { 1e300, 50 }, { std::nan(""), 20 }, { 3.5, 1e308 } });
    CFibrePlotPane& pane = *m_nerve->m_plotPane;
    QImage image = WhiteImage(1000, 700);
    {
        CDC dc(&image);
        pane.DrawIn(dc, { 0, 0, 800, 600 });
    }
    EXPECT_EQ(pane.DotRadius(), 4);
    // The pane starts at 0, 0, so its coordinates are also those of the image.
    const int px = pane.XToPixel(1);
    const int py = pane.YToPixel(10);
    EXPECT_EQ(image.pixel(px, py), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(px + 3, py), qRgb(0, 0, 0));
    // Six pixels from the centre is past the radius of 4.
    EXPECT_NE(image.pixel(px + 6, py), qRgb(0, 0, 0));
    // Nothing but the one dot is black inside the plot area.
    int black = 0;
    const CRect plotArea = pane.plotRect();
    for (int y = plotArea.top + 1; y < plotArea.bottom; ++y)
        for (int x = plotArea.left + 1; x < plotArea.right; ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 20);
    // A dot of radius 4 fits into 9 x 9 = 81 pixels and covers about 50 of them, so a second dot
    // would push the count over the limit.
    EXPECT_LT(black, 81);
    {
        CDC dc(&image);
        pane.DrawIn(dc, { 0, 0, 400, 300 });
    }
    // The radius follows the size of the pane: 4 at 800 x 600, 3 at 400 x 300.
    EXPECT_EQ(pane.DotRadius(), 3);
}

TEST_F(GraphPlottingTest, DotsAtThePaneEdgesAreCutAtTheEdges)
{
    CFibrePlotPane& pane = *m_nerve->m_plotPane;
    // The pane keeps 50 pixels from each side of the image, so ink that spills over lands on white
    // and can be counted.
    const CRect rect { 50, 50, 850, 650 };
    QImage image = WhiteImage(900, 700);
    {
        CDC dc(&image);
        pane.DrawIn(dc, rect); // sets the mapping for the values below
    }
    const int w = pane.paneWidth();
    const int h = pane.paneHeight();
    // Row y stands for 10 to the power 2 * (plotBottom - y) / span mV. The two values below solve
    // this for y = -2 and y = h + 2, which puts the centres of the dots just outside the pane.
    const double span = pane.plotBottom() - pane.plotTop();
    // 2 pixels above the pane's top edge on the 1 .. 100 mV axis.
    const double aboveTop = std::pow(10.0, 2 * (pane.plotBottom() + 2) / span);
    // 2 pixels below the pane's bottom edge.
    const double belowBottom = std::pow(10.0, 2 * (pane.plotBottom() - h - 2) / span);
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { pane.PixelToX(w + 1), 10 }, { 1, aboveTop }, { 2, belowBottom } });
    // A fresh image, so that the first drawing does not count.
    image = WhiteImage(900, 700);
    {
        CDC dc(&image);
        pane.DrawIn(dc, rect);
    }
    // The distances chosen rely on this radius: centres 1 or 2 pixels outside leave part of each
    // dot inside.
    ASSERT_EQ(pane.DotRadius(), 4);
    const QRect inside(rect.left, rect.top, w, h);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            outside += !inside.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(outside, 0);
    // The parts inside are drawn.
    const int py = rect.top + pane.YToPixel(10);
    // The centre is at column w + 1, so column w - 2 is 3 pixels away and within the radius.
    EXPECT_EQ(image.pixel(rect.left + w - 2, py), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(rect.left + pane.XToPixel(1), rect.top + 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(rect.left + pane.XToPixel(2), rect.top + h - 2), qRgb(0, 0, 0));
}

// Points left of the current electrode (negative x) lie on the same decay at their distance |x|:
// they are drawn there as rings, beside the solid dots of the right side.
TEST_F(GraphPlottingTest, PointsOnTheLeftSideAreRingsAtTheirDistance)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { -0.6, 30 }, { 0, 50 }, { 1.5, 20 } });
    CFibrePlotPane& pane = *m_nerve->m_plotPane;
    QImage image = WhiteImage(1000, 700);
    {
        CDC dc(&image);
        pane.DrawIn(dc, { 0, 0, 800, 600 });
    }
    const int r = pane.DotRadius();
    // The point at -0.6 is looked for at +0.6, its distance from the electrode.
    const int lx = pane.XToPixel(0.6);
    const int ly = pane.YToPixel(30);
    EXPECT_NE(image.pixel(lx, ly), qRgb(0, 0, 0)) << "hollow inside";
    // The ring's line runs at the full radius, so it is met exactly r pixels from the centre to
    // the right, to the left and above.
    EXPECT_EQ(image.pixel(lx + r, ly), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(lx - r, ly), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(lx, ly - r), qRgb(0, 0, 0));
    const int rx = pane.XToPixel(1.5);
    const int ry = pane.YToPixel(20);
    EXPECT_EQ(image.pixel(rx, ry), qRgb(0, 0, 0)) << "solid on the right side";
    // One pixel inside the rim, so a filled dot is told from a ring by its centre and its edge.
    EXPECT_EQ(image.pixel(rx + r - 1, ry), qRgb(0, 0, 0));
}

TEST_F(GraphPlottingTest, TheCurveIsDrawnOnlyInsideThePlot)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 200 }, { 4, 0.5 } });
    plot.vAtZero = 200;
    AddTrial(plot, -0.7, kNerveCurveEnd); // above 100 mV up to 0.43 mm, below 1 mV after 3.29 mm
    CFibrePlotPane& pane = *m_nerve->m_plotPane;
    QImage image = WhiteImage(1000, 700);
    {
        CDC dc(&image);
        pane.DrawIn(dc, { 0, 0, 800, 600 });
    }
    // Starts empty and grows by each red pixel to the smallest rectangle that holds the whole
    // curve.
    QRect red;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(pane.plotRect().ToQRect().contains(red)) << red.x() << "," << red.y() << " " << red.width();
    // The curve enters where 200 * 10^(-0.7 x) = 100, so x = log10(2) / 0.7, and leaves where the
    // same expression is 1, so x = log10(200) / 0.7. The 3 pixels allow for rounding and the width
    // of the line.
    EXPECT_NEAR(red.left(), pane.XToPixel(std::log10(2.0) / 0.7), 3);
    EXPECT_NEAR(red.right(), pane.XToPixel(std::log10(200.0) / 0.7), 3);
}

TEST_F(GraphPlottingTest, MouseReadoutFollowsTheCurveToItsLastPoint)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    FitTwoPoints(plot, kMuscleCurveEnd);
    Paint(*m_muscle);
    // Kept from before the cross-hair, to show later that taking it away restores the pixels
    // underneath.
    const QImage before = m_view->surface().copy();
    const CRect plotRect = m_muscle->m_plotRect;
    const CFibrePlotPane& pane = *m_muscle->m_plotPane;

    // The pointer is near the right edge of the plot, past the end of the curve, so the reading
    // stays on the last of its 200 points, number 199 at 1.99 mm.
    m_muscle->OnMouseMove(0, plotRect.left + pane.plotRight() - 1, plotRect.top + pane.plotTop() + 5);
    ASSERT_TRUE(pane.crossHairShown());
    EXPECT_EQ(pane.lastReading().index, 199);
    EXPECT_FLOAT_EQ(pane.lastReading().time, 1.99f);
    // The readout passes through float, so the comparison is with 1.99f; the double 1.99 differs
    // from it in the later digits.
    EXPECT_DOUBLE_EQ(m_muscle->m_cursorX, 1.99f);
    EXPECT_DOUBLE_EQ(m_muscle->m_cursorV, static_cast<float>(plot.curve[199].v));
    EXPECT_EQ(m_frame.statusText(),
        QString::asprintf(
            "Mouse Point : 1.990 mm, %1.3f mV", static_cast<double>(static_cast<float>(plot.curve[199].v))));
    const CPoint cross = pane.crossHairPosition();
    // The cross-hair sits on the curve at the reading, not at the height of the pointer.
    EXPECT_EQ(cross.y, plotRect.top + pane.YToPixel(plot.curve[199].v));
    // Three pixels left of the centre lies on the horizontal arm.
    EXPECT_EQ(m_view->surface().pixel(cross.x - 3, cross.y), qRgb(255, 0, 0));

    // Leaving the plot takes the cross-hair away and keeps the readout.
    m_muscle->OnMouseMove(0, 2, 2);
    EXPECT_FALSE(pane.crossHairShown());
    QImage after = m_view->surface().copy();
    // The cursor panel shows the new values; the rest is as it was.
    const QRect cursor = m_muscle->m_cursorRect.ToQRect().adjusted(0, 0, 1, 1);
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (!cursor.contains(x, y)) {
                // ASSERT stops at the first difference instead of reporting thousands of pixels.
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_DOUBLE_EQ(m_muscle->m_cursorX, 1.99f);
    // A full paint now shows exactly what the readout drew.
    Paint(*m_muscle);
    // The readout draws parts of the screen directly; a full paint must agree with it, or the
    // picture would change at the next repaint.
    EXPECT_EQ(CountDifferences(m_view->surface(), after), 0);
}

TEST_F(GraphPlottingTest, NoReadoutBeforeATrial)
{
    SetPoints(m_doc.m_nervePlot, { { 0, 50 }, { 1, 25 } });
    Paint(*m_nerve);
    const CRect plotRect = m_nerve->m_plotRect;
    // Two points allow a fit, but until one is made there is no curve to read from.
    m_nerve->OnMouseMove(0, plotRect.left + 200, plotRect.top + 200);
    EXPECT_FALSE(m_nerve->m_plotPane->crossHairShown());
    EXPECT_EQ(m_nerve->m_cursorX, 0);
}

TEST_F(GraphPlottingTest, EnteredPointsAreSortedAndMarkTheRecord)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 50 } });
    // Marks the whole array, unused entries included, so that any fitted value written later would
    // show.
    for (PlotPoint& p : plot.points)
        p.vFit = -1;
    Paint(*m_nerve);
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        // Row 0 holds the point already there, so the seven pasted rows start below it and make
        // eight points.
        dialog.table()->setCurrentCell(1, 0);
        dialog.PasteText(QStringLiteral("3\t7.9\n1\t28\n0.5\t38\n2\t17.5\n1.5\t21\n4\t3.5\n2.5\t12.1\n"));
        dialog.accept();
        // The hook stands in for the modal loop and has to return the dialog's result itself.
        return dialog.result();
    });
    m_nerve->OnEnterData();
    ASSERT_EQ(plot.pointCount, 8);
    for (int i = 1; i < 8; ++i)
        EXPECT_LT(plot.points[i - 1].x, plot.points[i].x);
    EXPECT_EQ(plot.points[0].v, 50);
    EXPECT_EQ(plot.points[7].v, 3.5);
    // No trial exists, so neither the editing nor the sorting may put in fitted values.
    for (const PlotPoint& p : plot.points)
        EXPECT_EQ(p.vFit, -1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_nerve->m_tryFitButton->isEnabled());

    m_doc.SetModifiedFlag(false);
    CDataEntryDialog::SetQuestionHook([](const QString&) { return true; }); // discard the paste
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        dialog.PasteText(QStringLiteral("9\t9\n"));
        // Rejecting the dialog must leave the record and its modified flag untouched, although the
        // table held a new row.
        dialog.reject();
        return dialog.result();
    });
    m_nerve->OnEnterData();
    EXPECT_EQ(plot.pointCount, 8);
    EXPECT_FALSE(m_doc.IsModified());
}

// The editor shows where each point came from; after it closes the sources are still those of their
// points, which are put in order of x: a changed reading is typed, pasted points are typed.
TEST_F(GraphPlottingTest, EditedPointsKeepTheirSources)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 50 }, { 0.6, 41.27 }, { 1.2, 33.5 } });
    plot.sources[1] = MeasuredSource(20);
    plot.sources[2] = MeasuredSource(50);
    QStringList shown;
    CDataEntryDialog::SetModalHook([&shown](CDataEntryDialog& dialog) {
        for (int row = 0; row < 3; ++row) {
            const QTableWidgetItem* source = dialog.table()->item(row, CDataEntryDialog::kSourceColumn);
            // A cell may have no item; the placeholder then shows up in the comparison instead of
            // a null pointer being used.
            shown.append(source ? source->text() : QStringLiteral("<none>"));
        }
        dialog.table()->item(2, 1)->setText(QStringLiteral("33.6")); // the reading at 1.2 mm changed
        dialog.table()->setCurrentCell(3, 0);
        // The negative x goes to the front when sorted, so the points already there change their
        // places.
        dialog.PasteText(QStringLiteral("0.3\t45\n-0.6\t41\n"));
        dialog.accept();
        return dialog.result();
    });
    m_doc.SetModifiedFlag(false);
    m_nerve->OnEnterData();
    EXPECT_EQ(shown, (QStringList { "typed", "measured, 20.0 nA", "measured, 50.0 nA" }));
    ASSERT_EQ(plot.pointCount, 5);
    const double xs[] = { -0.6, 0, 0.3, 0.6, 1.2 };
    // The reading at 0.6 alone is still measured: the one at 1.2 was changed by hand, and the
    // others were typed or pasted.
    const int measured[] = { 0, 0, 0, 1, 0 };
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(plot.points[k].x, xs[k]) << k;
        EXPECT_EQ(plot.sources[k].measured, measured[k]) << k;
    }
    // The source moved with its point from place 1 to place 3.
    EXPECT_EQ(plot.sources[3].current, 20);
    EXPECT_TRUE(m_doc.IsModified());

    // The same number typed again is still the reading, and no change.
    m_doc.SetModifiedFlag(false);
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        // Row 3 is now x = 0.6. The text 0.60 differs from what the cell showed, but it is the
        // number that counts.
        dialog.table()->item(3, 0)->setText(QStringLiteral("0.60"));
        dialog.accept();
        return dialog.result();
    });
    m_nerve->OnEnterData();
    EXPECT_EQ(plot.sources[3].current, 20);
    EXPECT_FALSE(m_doc.IsModified());
}

// After a fit, deleting point 2 of 8 in the editor refits every trial on the 7 points left: the
// list, the best estimate, the fitted values and the curve are those of the points on screen.
TEST_F(GraphPlottingTest, EditingThePointsRefitsTheTrials)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot,
        { { 0, 50 }, { 0.2857, 39 }, { 0.5714, 32.2 }, { 1, 17.7 }, { 1.5, 11.2 }, { 2, 5.8 }, { 3, 2 },
            { 4, 0.7 } });
    AnswerTrials({ QStringLiteral("-0.45"), QStringLiteral("-0.5") });
    m_nerve->OnTryCurveFit();
    m_nerve->OnTryCurveFit();
    // Saved before the edit, so the checks can tell a new fit from values left over.
    const double oldMeanSquare = plot.trials[1]->meanSquare;
    const double deletedFit = plot.points[1].vFit;
    m_doc.SetModifiedFlag(false);

    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        // Row 1 is the second point, x = 0.2857; the point at zero stays, so the trials can be
        // fitted again.
        dialog.table()->setCurrentCell(1, 0);
        dialog.DeleteSelectedRows();
        dialog.accept();
        return dialog.result();
    });
    m_nerve->OnEnterData();
    ASSERT_EQ(plot.pointCount, 7);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_answers.messages.isEmpty());
    ASSERT_EQ(plot.trials.size(), 2u);
    EXPECT_TRUE(TrialsMatchPoints(plot));
    EXPECT_NE(plot.trials[1]->meanSquare, oldMeanSquare);
    EXPECT_NE(plot.points[1].vFit, deletedFit);
    // Fitted values and curve belong to the latest trial, -0.5, whether or not it is the best.
    // They come from the same function with the same inputs, so exact equality is expected.
    EXPECT_EQ(plot.points[1].vFit, ModelValue(0.5714, 50, LambdaFromSlope(-0.5)));
    EXPECT_EQ(plot.bestTrial, FindBestTrial(plot)) << "the best estimate is chosen on the new points";
    EXPECT_EQ(plot.curve[57].v, ModelValue(plot.curve[57].x, 50, LambdaFromSlope(-0.5)));
}

// Editing that leaves no trial possible: the student is told, and the trials go. Without a point at
// x = 0 there is no V(0) to fit from; one point fits every slope.
struct ClearingEditCase {
    const char* name;
    bool muscle;
    std::vector<std::pair<double, double>> points;
    int deletedRow;
    int pointsLeft;
    // Caption and text of the message box, joined by a vertical bar.
    const char* message;
};

class ClearingEditTest : public GraphPlottingTest, public ::testing::WithParamInterface<ClearingEditCase> { };

TEST_P(ClearingEditTest, TellsTheStudentAndClearsTheTrials)
{
    const ClearingEditCase& c = GetParam();
    FibrePlotData& plot = c.muscle ? m_doc.m_musclePlot : m_doc.m_nervePlot;
    // The two screens have different types; the cast to the common base gives the conditional a
    // single type.
    CGraphPlottingScreen& screen = c.muscle ? static_cast<CGraphPlottingScreen&>(*m_muscle) : *m_nerve;
    SetPoints(plot, c.points);
    AnswerTrials({ QStringLiteral("-0.45") });
    screen.OnTryCurveFit();
    const int row = c.deletedRow;
    CDataEntryDialog::SetModalHook([row](CDataEntryDialog& dialog) {
        dialog.table()->setCurrentCell(row, 0);
        dialog.DeleteSelectedRows();
        dialog.accept();
        return dialog.result();
    });
    QStringList messages;
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        messages.append(request.caption + QLatin1Char('|') + request.text);
        // Said over the screen as it now is: the trials gone.
        EXPECT_TRUE(plot.trials.empty());
        // The button is already disabled when the message appears, so the trials were cleared and
        // the screen brought up to date before the message was shown.
        EXPECT_FALSE(screen.m_clearTrialsButton->isEnabled());
        return MbResult::Ok;
    });
    screen.OnEnterData();
    ASSERT_EQ(plot.pointCount, c.pointsLeft);
    EXPECT_EQ(messages, QStringList { QString::fromLatin1(c.message) });
    EXPECT_TRUE(plot.trials.empty());
    EXPECT_EQ(plot.fitted, 0);
    // bestTrial points into the list of trials, so it has to become null when they go.
    EXPECT_EQ(plot.bestTrial, nullptr);
    EXPECT_FALSE(screen.m_clearTrialsButton->isEnabled());
}

// The first case keeps two points but loses the one at zero; the second keeps the one at zero but
// has no other.
INSTANTIATE_TEST_SUITE_P(Edits, ClearingEditTest,
    ::testing::Values(
        ClearingEditCase { "zero_point_edited_away", true, { { 0, 50 }, { 0.5, 30 }, { 1, 18 } }, 0, 2,
            "Zero Point Needed|There is no longer a Membrane Potential for x = 0.0 .\nThe Curve Fit Trials "
            "need this voltage, so they have been cleared." },
        ClearingEditCase { "edited_down_to_the_zero_point", false, { { 0, 50 }, { 0.5, 30 } }, 1, 1,
            "Two Points Needed|Only one point is left.\nThe Curve Fit Trials need at least two points, so "
            "they "
            "have been cleared." }),
    NameOfCase());

TEST_F(GraphPlottingTest, PointsTrialsAndBestEstimateSurviveSaveAndOpen)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        // Pasted out of order; the editor sorts the points before they are stored.
        dialog.PasteText(QStringLiteral("1\t30\n0\t80\n0.5\t50\n1.5\t20\n"));
        dialog.accept();
        return dialog.result();
    });
    m_muscle->OnEnterData();
    // The slope -0.45 is given twice to get two trials with equal mean squares.
    AnswerTrials(
        { QStringLiteral("-0.3"), QStringLiteral("-0.45"), QStringLiteral("-0.45"), QStringLiteral("-0.6") });
    for (int i = 0; i < 4; ++i)
        m_muscle->OnTryCurveFit();
    ASSERT_EQ(plot.trials.size(), 4u);
    SelectBestTrial(plot);
    EXPECT_EQ(plot.bestTrial, plot.trials[1].get()); // the first of two equal ones

    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ASSERT_EQ(m_doc.StoreDocument(out), DocumentFileResult::Ok);
    CVellamonDoc loaded;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(loaded.LoadDocument(in), DocumentFileResult::Ok);
    const FibrePlotData& back = loaded.m_musclePlot;
    ASSERT_EQ(back.pointCount, 4);
    // Compares the whole array byte for byte, so unused entries and fitted values have to survive
    // as well.
    EXPECT_EQ(std::memcmp(back.points, plot.points, sizeof plot.points), 0);
    ASSERT_EQ(back.trials.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.trials[i]->slope, plot.trials[i]->slope);
        EXPECT_EQ(back.trials[i]->meanSquare, plot.trials[i]->meanSquare);
        EXPECT_EQ(back.trials[i]->standardError, plot.trials[i]->standardError);
    }
    EXPECT_EQ(back.curveCount, 200);
    EXPECT_EQ(back.fitted, 1);
    FibrePlotData& reloaded = loaded.m_musclePlot;
    // The pointer has to lead to a trial of the loaded document, so the choice is made again on
    // its own list.
    SelectBestTrial(reloaded);
    EXPECT_EQ(reloaded.bestTrial, reloaded.trials[1].get());

    // The screen shows the opened record exactly as it showed the saved one.
    Paint(*m_muscle);
    const QImage saved = m_view->surface().copy();
    QBuffer again(&bytes);
    again.open(QIODevice::ReadOnly);
    // Loads over the document the screens are drawn from, so the same screen shows first the saved
    // and then the opened record.
    ASSERT_EQ(m_doc.LoadDocument(again), DocumentFileResult::Ok);
    Paint(*m_muscle);
    EXPECT_EQ(CountDifferences(saved, m_view->surface()), 0);
}

class PlottingViewTest : public GraphPlottingTest {
protected:
    void SetUp() override
    {
        GraphPlottingTest::SetUp();
        // Set before OnInitialUpdate, so that a wizard started from there is answered at once and
        // does not wait for input.
        m_view->SetWizardRunner([](int) { return true; });
        m_view->OnInitialUpdate();
    }
};

TEST_F(PlottingViewTest, ShowReportSwitchesToTheFibresReport)
{
    m_view->OnCommand(ID_MODE_GRAPH_NERVE);
    // The cast gives null for any other screen, so this checks the type of the screen and not just
    // its number.
    ASSERT_NE(dynamic_cast<CNerveFibrePlottingScreen*>(m_view->m_current), nullptr);
    m_view->OnCommand(ID_BUTTON_SHOW_REPORT);
    EXPECT_EQ(m_view->m_currentId, kNerveReportScreen);
    m_view->OnCommand(ID_MODE_GRAPH_MUSCLE);
    ASSERT_NE(dynamic_cast<CMuscleFibrePlottingScreen*>(m_view->m_current), nullptr);
    m_view->OnCommand(ID_BUTTON_SHOW_REPORT);
    EXPECT_EQ(m_view->m_currentId, kMuscleReportScreen);
    m_view->OnCommand(ID_MODE_GRAPH_SPHERE);
    ASSERT_NE(dynamic_cast<CSphericalNeuronPlottingScreen*>(m_view->m_current), nullptr);
    m_view->OnCommand(ID_BUTTON_SHOW_REPORT);
    // The sphere has no report to show from here, so the command leaves its graph screen in place.
    EXPECT_EQ(m_view->m_currentId, kSphereGraphScreen);
}

TEST_F(PlottingViewTest, NewAndOpenClearTheCursorPanelsAndTheCrossHair)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    FitTwoPoints(plot, kNerveCurveEnd);
    m_view->SwitchToScreen(kNerveGraphScreen);
    // This is the view's own screen, not m_nerve of the base fixture, which OnInitialUpdate has no
    // part in.
    auto& nerve = *static_cast<CGraphPlottingScreen*>(m_view->m_current);
    Paint(nerve);
    const CRect plotRect = nerve.m_plotRect;
    const CFibrePlotPane& pane = *nerve.m_plotPane;
    nerve.OnMouseMove(0, plotRect.left + pane.plotLeft() + 40, plotRect.top + pane.plotTop() + 5);
    ASSERT_TRUE(pane.crossHairShown());
    ASSERT_GT(nerve.m_cursorX, 0);
    ASSERT_TRUE(m_frame.statusText().startsWith(QStringLiteral("Mouse Point")));
    auto& sphere = *static_cast<CGraphPlottingScreen*>(m_view->m_screens[kSphereGraphScreen]);
    // The sphere has no curve to read, so values are put in by hand to see that they are reset as
    // well.
    sphere.m_cursorX = 1.5;
    sphere.m_cursorV = 12.5;

    m_doc.OnNewDocument();
    m_view->OnInitialUpdate(); // what File > New and File > Open do after the record changed
    for (const int id : { kSphereGraphScreen, kNerveGraphScreen, kMuscleGraphScreen }) {
        const auto& screen = *static_cast<CGraphPlottingScreen*>(m_view->m_screens[id]);
        EXPECT_EQ(screen.m_cursorX, 0.0) << id;
        EXPECT_EQ(screen.m_cursorV, 0.0) << id;
    }
    // The pane reference was taken before OnInitialUpdate, so this relies on the view keeping its
    // screens and resetting them in place.
    EXPECT_FALSE(pane.crossHairShown());
    EXPECT_EQ(pane.lastReading().index, 0);
    EXPECT_EQ(m_frame.statusText(), QStringLiteral("Ready"));
    // The screen in use stays; what it shows is reset.
    EXPECT_EQ(m_view->m_currentId, kNerveGraphScreen);
}

TEST_F(PlottingViewTest, PrintsTitlePlotAndResultsWithoutButtonsOrCursorPanel)
{
    SetPoints(m_doc.m_nervePlot, { { 0, 50 }, { 1, 25 } });
    m_view->OnCommand(ID_MODE_GRAPH_NERVE);
    auto* screen = static_cast<CGraphPlottingScreen*>(m_view->m_current);
    Paint(*screen);
    // Printing lays the screen out for the page, and the positions in the window must be the same
    // afterwards.
    const QRect menuButton = screen->m_menuButton->geometry();
    const CRect cursorRect = screen->m_cursorRect;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Portrait);
    m_view->PrintPage(&printer);
    EXPECT_EQ(screen->m_drawWidth, RoundHalfUp(0.93 * m_view->m_printWidth));
    EXPECT_EQ(screen->m_drawHeight, RoundHalfUp(0.4 * m_view->m_printHeight));
    EXPECT_EQ(screen->m_menuButton->geometry(), menuButton);
    EXPECT_EQ(screen->m_cursorRect, cursorRect);
    QProcess process;
    // Needs the pdftotext program on the search path; the dash sends the text to standard output,
    // where it can be read back.
    process.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    process.waitForFinished(20000);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Nerve Fibre Graph Plotting")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data and Results")));
    EXPECT_TRUE(text.contains(QStringLiteral("x, mm")));
    // Cursor panel and buttons have a use on the screen only, so their texts must not reach the
    // page.
    EXPECT_FALSE(text.contains(QStringLiteral("Cursor Position")));
    EXPECT_FALSE(text.contains(QStringLiteral("Enter/Edit Data")));
}

} // namespace

// Measured points of different currents cannot lie on one curve: the plot says so in dark red
// along its top, on one line in a wide window and on two, broken after the currents, in a narrow
// one. Points of one current, or typed ones, give no note.
TEST_F(GraphPlottingTest, MixedCurrentsAreNotedAlongTheTopOfThePlot)
{
    const QColor noteColour(192, 0, 0);
    FibrePlotData& plot = m_doc.m_nervePlot;
    SetPoints(plot, { { 0, 40 }, { 0.5, 24 }, { 1, 14.5 }, { 1.5, 9 } });
    // The other two points keep their default source, so 20 is the one measured current at first.
    plot.sources[0] = MeasuredSource(20);
    plot.sources[1] = MeasuredSource(20);
    // Counts the rows of the plot that hold at least one pixel of the note's exact colour, which
    // measures the height of its text. Smoothed edges have other shades and do not count.
    auto rowsWithNote = [&](QSize size) {
        m_view->resize(size);
        QImage image = WhiteImage(size.width(), size.height());
        {
            CDC dc(&image);
            m_nerve->Draw(dc);
        }
        // Read after Draw, which lays the plot out for the new size.
        const CRect plotArea = m_nerve->m_plotRect;
        int rows = 0;
        for (int y = plotArea.top; y < plotArea.bottom; ++y) {
            bool inked = false;
            for (int x = plotArea.left; x < plotArea.right && !inked; ++x)
                inked = image.pixelColor(x, y) == noteColour;
            rows += inked;
        }
        return rows;
    };
    EXPECT_EQ(rowsWithNote({ 1000, 700 }), 0);

    // A second current among the measured points is what brings up the note.
    plot.sources[3] = MeasuredSource(50);
    const int wide = rowsWithNote({ 1600, 900 });
    EXPECT_GT(wide, 0);
    const int narrow = rowsWithNote({ 800, 560 });
    // Two lines give roughly twice the inked rows; asking for more than one and a half times
    // leaves room for a different text size in the smaller window. With 10 rows when wide, more
    // than 15 are needed.
    EXPECT_GT(narrow, wide * 3 / 2) << "two lines";
}
