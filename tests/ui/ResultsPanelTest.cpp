// Results panels: row layout, scrolling by whole rows, the response and cursor values, and the
// points, trials and best estimates of a fibre's plot results.
#include "GraphsTestSupport.h"
#include "support/CaseNames.h"

#include "experiments/MeasurementScreen.h"
#include "framework/Screen.h"
#include "graphs/CursorPanel.h"
#include "graphs/FibreResponsePanel.h"
#include "graphs/PlotResultsPanel.h"
#include "graphs/ResponsePanel.h"
#include "models/CurveFitTrial.h"

#include <QScrollBar>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr CRect kPanelRect { 10, 20, 309, 219 };
constexpr unsigned kCentreTop = CDC::TA_CENTER | CDC::TA_TOP;

// A screen with the shared scroll bar of the analysis screens.
class ScrollingScreen : public CScreen {
public:
    explicit ScrollingScreen(CVellamonView* view)
        : CScreen(view)
    {
        CreateScrollBar();
    }
};

class ResultsPanelTest : public GraphsTest {
protected:
    void SetUp() override
    {
        GraphsTest::SetUp();
        m_screen = std::make_unique<ScrollingScreen>(m_view.get());
    }

    // Paints a panel on the view's surface.
    void Paint(CResultsPanel& panel)
    {
        CClientDC dc(m_view.get());
        panel.DrawIn(dc, kPanelRect);
    }

    // View y of content row r of a panel scrolled by its scroll position.
    static int RowY(const CResultsPanel& panel, int row)
    {
        return kPanelRect.top + (row - panel.scrollPosition()) * panel.rowHeight();
    }

    // Column at a fraction num / den of the panel width (integer division), in view coordinates.
    static int Column(int num, int den)
    {
        return kPanelRect.left + num * (kPanelRect.right - kPanelRect.left + 1) / den;
    }

    ::testing::AssertionResult ShowsAt(const CResultsPanel& panel, int row, int x, const QString& text)
    {
        return TextDrawnAt(m_view->surface(), x, RowY(panel, row), kCentreTop, text);
    }

    // Red pixels in the band of content row r.
    int RedPixelsInRow(const CResultsPanel& panel, int row) const
    {
        int red = 0;
        const int top = RowY(panel, row);
        for (int y = top; y < top + panel.rowHeight(); ++y)
            for (int x = kPanelRect.left + 1; x < kPanelRect.right; ++x) {
                // Red ink; smoothed edges blend into the white.
                const QRgb pixel = m_view->surface().pixel(x, y);
                red += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
            }
        return red;
    }

    void AddTrial(FibrePlotData& plot, double slope, double meanSquare, double standardError = 1.0)
    {
        auto trial = std::make_unique<CCurveFitTrial>();
        trial->slope = slope;
        trial->meanSquare = meanSquare;
        trial->standardError = standardError;
        plot.trials.push_back(std::move(trial));
    }

    static void AddPoints(FibrePlotData& plot, int count)
    {
        for (int i = 0; i < count; ++i)
            plot.points[i] = { 0.5 * i, 50.0 - i, 0.0 };
        plot.pointCount = count;
    }

    // More rows than the panel shows, and more than 9 beyond them: 20 points and 3 trials, each
    // with the standard error 0.12345.
    void AddRowsBeyondNine(FibrePlotData& plot)
    {
        AddPoints(plot, 20);
        for (int t = 0; t < 3; ++t)
            AddTrial(plot, -0.25 * (t + 1), 1.0 + t, 0.12345);
    }

    std::unique_ptr<ScrollingScreen> m_screen;
};

struct ScrollCase {
    const char* name;
    int start;
    int code;
    int position;
    int expected;
};

class ResultsPanelScrollTest : public ResultsPanelTest, public ::testing::WithParamInterface<ScrollCase> { };

TEST_P(ResultsPanelScrollTest, ScrollsByWholeRowsWithinZeroToNine)
{
    const ScrollCase c = GetParam();
    // A panel of the experiment screens' kind: its range stays 0 .. 9 whatever its rows.
    CResultsPanel panel(m_view.get(), m_screen.get());
    Paint(panel);
    QScrollBar* bar = m_screen->scrollBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 9);
    panel.OnVScroll(SB_THUMBPOSITION, c.start, bar);
    ASSERT_EQ(panel.scrollPosition(), c.start);
    panel.OnVScroll(c.code, c.position, bar);
    EXPECT_EQ(panel.scrollPosition(), c.expected);
    EXPECT_EQ(bar->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, ResultsPanelScrollTest,
    ::testing::Values(ScrollCase { "line_up", 5, SB_LINEUP, 0, 4 },
        ScrollCase { "line_down", 5, SB_LINEDOWN, 0, 6 },
        ScrollCase { "page_up_to_the_top", 5, SB_PAGEUP, 0, 0 },
        ScrollCase { "page_down_to_the_bottom", 5, SB_PAGEDOWN, 0, 9 },
        ScrollCase { "line_up_at_the_top", 0, SB_LINEUP, 0, 0 },
        ScrollCase { "line_down_at_the_bottom", 9, SB_LINEDOWN, 0, 9 },
        ScrollCase { "thumb_track", 3, SB_THUMBTRACK, 7, 7 },
        ScrollCase { "thumb_position_past_the_bottom", 3, SB_THUMBPOSITION, 12, 9 },
        ScrollCase { "thumb_track_above_the_top", 3, SB_THUMBTRACK, -2, 0 },
        ScrollCase { "top", 6, SB_TOP, 4, 0 }, ScrollCase { "bottom", 2, SB_BOTTOM, 4, 9 },
        ScrollCase { "end_of_scrolling_stays", 4, SB_ENDSCROLL, 8, 4 }),
    NameOfCase());

TEST_F(ResultsPanelTest, RowsFollowTheScrollPositionAndRedrawAtOnce)
{
    const double zero = 0;
    CCursorPanel panel(m_view.get(), m_screen.get(), &zero, &zero);
    Paint(panel);
    EXPECT_GT(panel.rowHeight(), 0);
    EXPECT_EQ(panel.visibleRows(), (kPanelRect.bottom - kPanelRect.top + 1) / panel.rowHeight() - 1);
    EXPECT_EQ(panel.hitRect(), kPanelRect);
    EXPECT_GT(RedPixelsInRow(panel, 0), 10);
    // One row down: the heading scrolls off and the x row takes the top; no repaint is needed.
    panel.OnVScroll(SB_LINEDOWN, 0, m_screen->scrollBar());
    ASSERT_EQ(panel.scrollPosition(), 1);
    EXPECT_EQ(RedPixelsInRow(panel, 1), 0);
    EXPECT_TRUE(ShowsAt(panel, 1, Column(2, 10), QStringLiteral("x, mm")));
    EXPECT_EQ(m_view->surface().pixel(kPanelRect.left, kPanelRect.top + 5), qRgb(0, 0, 0));
}

TEST_F(ResultsPanelTest, CursorPanelShowsZerosBeforeAnyReadout)
{
    double x = 0, v = 0;
    CCursorPanel panel(m_view.get(), m_screen.get(), &x, &v);
    Paint(panel);
    EXPECT_TRUE(ShowsAt(panel, 1, Column(2, 10), QStringLiteral("x, mm")));
    EXPECT_TRUE(ShowsAt(panel, 1, Column(4, 10), QStringLiteral("=")));
    EXPECT_TRUE(ShowsAt(panel, 1, Column(6, 10), QStringLiteral("0.00")));
    EXPECT_TRUE(ShowsAt(panel, 2, Column(2, 10), QStringLiteral("V ( x )")));
    EXPECT_TRUE(ShowsAt(panel, 2, Column(6, 10), QStringLiteral("0.00")));
    x = 1.234;
    v = -37.5;
    Paint(panel);
    EXPECT_TRUE(ShowsAt(panel, 1, Column(6, 10), QStringLiteral("1.23")));
    EXPECT_TRUE(ShowsAt(panel, 2, Column(6, 10), QStringLiteral("-37.50")));
}

TEST_F(ResultsPanelTest, ResponsePanelsShowTheirPreparation)
{
    m_doc.m_sphere.vSteady = 42.5;
    m_doc.m_sphere.current = 30;
    m_doc.m_nerve.vSteadyAtX = 7.25;
    m_doc.m_nerve.current = 150;
    CResponsePanel sphere(m_view.get(), nullptr);
    Paint(sphere);
    EXPECT_GT(RedPixelsInRow(sphere, 0), 10);
    EXPECT_TRUE(ShowsAt(sphere, 1, Column(6, 10), QStringLiteral("42.50")));
    EXPECT_TRUE(ShowsAt(sphere, 2, Column(6, 10), QStringLiteral("0.00")));
    EXPECT_TRUE(ShowsAt(sphere, 4, Column(6, 10), QStringLiteral("30.00")));
    EXPECT_TRUE(ShowsAt(sphere, 4, Column(4, 10), QStringLiteral("=")));
    CFibreResponsePanel nerve(m_view.get(), nullptr, &m_doc.m_nerve);
    Paint(nerve);
    EXPECT_TRUE(ShowsAt(nerve, 1, Column(6, 10), QStringLiteral("7.25")));
    EXPECT_TRUE(ShowsAt(nerve, 4, Column(6, 10), QStringLiteral("150.00")));
}

TEST_F(ResultsPanelTest, ResponsePanelShowsTheScreensCursorValues)
{
    CMeasurementScreen screen(m_view.get());
    screen.m_cursorTime = 1.5;
    screen.m_cursorV = 33.333;
    CResponsePanel panel(m_view.get(), &screen);
    Paint(panel);
    EXPECT_TRUE(ShowsAt(panel, 2, Column(6, 10), QStringLiteral("1.50")));
    EXPECT_TRUE(ShowsAt(panel, 3, Column(6, 10), QStringLiteral("33.33")));
}

// A readout or a scroll step redraws a panel through a fresh client context, which starts with an
// opaque text background; a full paint hands it one with a transparent background. Both must give
// the same pixels (opaque character boxes would cut the smoothed edges of the characters before).
TEST_F(ResultsPanelTest, PixelsDoNotDependOnTheContextsBackgroundMode)
{
    m_doc.m_nerve.vSteadyAtX = 7.25;
    const double x = 1.25, v = -3.5;
    FibrePlotData& plot = m_doc.m_musclePlot;
    AddPoints(plot, 3);
    AddTrial(plot, -0.5, 1.25);
    CMeasurementScreen screen(m_view.get());
    screen.m_cursorTime = 1.5;
    CResponsePanel sphere(m_view.get(), &screen);
    CFibreResponsePanel nerve(m_view.get(), &screen, &m_doc.m_nerve);
    CCursorPanel cursor(m_view.get(), m_screen.get(), &x, &v);
    CPlotResultsPanel results(m_view.get(), m_screen.get(), &plot);
    for (CResultsPanel* panel :
        std::initializer_list<CResultsPanel*> { &sphere, &nerve, &cursor, &results }) {
        QImage painted[2];
        for (const int mode : { CDC::TRANSPARENT, CDC::OPAQUE }) {
            {
                CClientDC dc(m_view.get());
                dc.SetBkMode(mode);
                panel->DrawIn(dc, kPanelRect);
                EXPECT_EQ(dc.GetBkMode(), mode) << "the panel gives the context back as it came";
            }
            painted[mode == CDC::OPAQUE] = m_view->surface().copy();
        }
        EXPECT_EQ(CountDifferences(painted[1], painted[0]), 0) << typeid(*panel).name();
    }
}

TEST_F(ResultsPanelTest, PlotResultsCountRows)
{
    struct Case {
        int points;
        int trials;
        int rows;
    };
    for (const Case c : { Case { 0, 0, 1 }, Case { 3, 0, 6 }, Case { 0, 2, 18 }, Case { 3, 2, 23 } }) {
        FibrePlotData plot;
        AddPoints(plot, c.points);
        for (int t = 0; t < c.trials; ++t)
            AddTrial(plot, -0.5, 1.0);
        CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
        EXPECT_EQ(panel.CountRows(), c.rows) << c.points << " points, " << c.trials << " trials";
    }
}

TEST_F(ResultsPanelTest, PlotResultsShowPointsAndTrials)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    AddPoints(plot, 2);
    AddTrial(plot, -0.5, 1.25);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    EXPECT_EQ(RedPixelsInRow(panel, 1), 0);
    EXPECT_GT(RedPixelsInRow(panel, 2), 10);
    EXPECT_GT(RedPixelsInRow(panel, 3), 5);
    EXPECT_TRUE(ShowsAt(panel, 4, Column(1, 6), QStringLiteral("1")));
    EXPECT_TRUE(ShowsAt(panel, 5, Column(1, 6), QStringLiteral("2")));
    EXPECT_TRUE(ShowsAt(panel, 5, Column(3, 6), QStringLiteral("0.50")));
    EXPECT_TRUE(ShowsAt(panel, 5, Column(5, 6), QStringLiteral("49.00")));
    // An empty row, then the trials from row 7: title, column heads, their units, the trials.
    EXPECT_GT(RedPixelsInRow(panel, 7), 10);
    EXPECT_GT(RedPixelsInRow(panel, 9), 10);
    EXPECT_TRUE(ShowsAt(panel, 10, Column(1, 4), QStringLiteral("-0.5")));
    EXPECT_TRUE(ShowsAt(panel, 10, Column(3, 4), QStringLiteral("1.250")));
}

TEST_F(ResultsPanelTest, WithoutPointsTheTrialsStartAtRowTwo)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    AddTrial(plot, -1.5, 2.0);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    EXPECT_EQ(RedPixelsInRow(panel, 1), 0);
    EXPECT_GT(RedPixelsInRow(panel, 2), 10);
    EXPECT_TRUE(ShowsAt(panel, 5, Column(1, 4), QStringLiteral("-1.5")));
    EXPECT_TRUE(ShowsAt(panel, 8, Column(1, 2), QStringLiteral("Slope = -1.5000")));
}

// Trials of close slopes never look alike: each slope reads as it was typed.
TEST_F(ResultsPanelTest, CloseTrialSlopesReadApart)
{
    FibrePlotData& plot = m_doc.m_musclePlot;
    const char* const slopes[] = { "-0.18", "-0.182", "-0.185" };
    for (const char* slope : slopes)
        AddTrial(plot, std::atof(slope), 1.0);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(ShowsAt(panel, 5 + k, Column(1, 4), QString::fromLatin1(slopes[k]))) << slopes[k];
}

TEST_F(ResultsPanelTest, BestTrialIsTheFirstOfEqualMeanSquares)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    AddTrial(plot, -0.3, 4.0);
    AddTrial(plot, -0.4, 2.5);
    AddTrial(plot, -0.6, 2.5);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    ASSERT_EQ(plot.bestTrial, plot.trials[1].get());
}

TEST_F(ResultsPanelTest, AutoScrollShowsTheLastRowBeyondNine)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    AddRowsBeyondNine(plot);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    EXPECT_EQ(panel.scrollPosition(), 0);

    m_doc.m_scrollToNewTrial = 1;
    Paint(panel);
    m_doc.m_scrollToNewTrial = 0;
    const int expected = panel.CountRows() - panel.visibleRows();
    ASSERT_GT(expected, 9);
    EXPECT_EQ(panel.scrollPosition(), expected);
    // The standard error, the last row, is on the panel.
    EXPECT_TRUE(ShowsAt(panel, panel.CountRows(), Column(1, 2), QStringLiteral("= 0.12345")));
    // The scroll bar reaches that position: a step up and a step down come back to it.
    EXPECT_EQ(m_screen->scrollBar()->maximum(), expected);
    EXPECT_EQ(m_screen->scrollBar()->value(), expected);
    panel.OnVScroll(SB_LINEUP, 0, m_screen->scrollBar());
    EXPECT_EQ(panel.scrollPosition(), expected - 1);
    panel.OnVScroll(SB_LINEDOWN, 0, m_screen->scrollBar());
    EXPECT_EQ(panel.scrollPosition(), expected);
}

TEST_F(ResultsPanelTest, APrintedPageKeepsTheBestEstimatesAndLeavesTheScreensScrolling)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    AddRowsBeyondNine(plot);
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    panel.OnVScroll(SB_THUMBPOSITION, 2, m_screen->scrollBar());
    const int rowHeight = panel.rowHeight();
    const int visible = panel.visibleRows();
    const int maximum = m_screen->scrollBar()->maximum();

    // A page as the copied picture draws it: the same panel rectangle on an image of the view's size.
    QImage page = WhiteImage(m_view->width(), m_view->height());
    {
        CDC dc(&page, CDC::PrintedPage {});
        panel.DrawIn(dc, kPanelRect);
    }
    // Its last rows are the last content rows, the standard error at the bottom.
    const int first = panel.CountRows() - visible;
    ASSERT_GT(first, 2);
    EXPECT_TRUE(TextDrawnAt(
        page, Column(1, 2), kPanelRect.top + visible * rowHeight, kCentreTop, QStringLiteral("= 0.12345")));
    // The screen's rows and scroll bar are as they were.
    EXPECT_EQ(panel.scrollPosition(), 2);
    EXPECT_EQ(panel.rowHeight(), rowHeight);
    EXPECT_EQ(panel.visibleRows(), visible);
    EXPECT_EQ(m_screen->scrollBar()->maximum(), maximum);
    EXPECT_EQ(m_screen->scrollBar()->value(), 2);
}

TEST_F(ResultsPanelTest, NonFiniteTrialValuesAreDrawnAsPrintfPrintsThem)
{
    FibrePlotData& plot = m_doc.m_nervePlot;
    AddPoints(plot, 1);
    plot.points[0].v = std::numeric_limits<double>::infinity();
    AddTrial(plot, 0.0, std::nan(""), std::numeric_limits<double>::infinity());
    CPlotResultsPanel panel(m_view.get(), m_screen.get(), &plot);
    Paint(panel);
    EXPECT_EQ(plot.bestTrial, plot.trials[0].get());
    EXPECT_EQ(FormatValue("%1.3f", std::nan("")).remove(QLatin1Char('-')), QStringLiteral("nan"));
    EXPECT_EQ(FormatValue("%1.2lf", -std::numeric_limits<double>::infinity()), QStringLiteral("-inf"));
}

} // namespace
