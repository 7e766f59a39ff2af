// The mouse wheel scrolls what is under the mouse as its scroll bar does: a plotting screen's
// results panel and a report's frame, by the desktop's lines per notch; a fine-grained wheel's small
// steps add up to notches.
#include "ReportTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "support/CaseNames.h"

#include "analysis/GraphPlottingScreen.h"
#include "app/VellamonView.h"
#include "graphs/PlotResultsPanel.h"
#include "reports/ReportScreen.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

enum class Over { Results, Plot, ReportFrame, ReportTitle };

struct WheelCase {
    const char* name;
    int screen;
    Over over;
    QList<int> angles; // the events' angle deltas, eighths of a degree (positive: away from the user)
    int start; // scroll position before
    int lines; // expected change, in desktop wheel lines
};

class WheelScrollTest : public ::testing::TestWithParam<WheelCase> {
protected:
    void SetUp() override
    {
        StartView(m_doc, m_view, { 1000, 700 });
        FillPlot(m_doc.m_nervePlot, 40, true);
        m_view.SwitchToScreen(GetParam().screen);
        m_view.grab();
    }

    // The scroll position of the current screen's scrolled part, and where the mouse is over it.
    int Position() const
    {
        if (auto* plot = dynamic_cast<CGraphPlottingScreen*>(m_view.m_current))
            return plot->m_resultsPanel->scrollPosition();
        return static_cast<CReportScreen*>(m_view.m_current)->scrollPos();
    }
    QPoint Point(Over over) const
    {
        if (auto* plot = dynamic_cast<CGraphPlottingScreen*>(m_view.m_current)) {
            const CRect& r = over == Over::Results ? plot->m_resultsRect : plot->m_plotRect;
            return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        }
        const CRect& frame = static_cast<CReportScreen*>(m_view.m_current)->frame();
        return over == Over::ReportFrame ? QPoint((frame.left + frame.right) / 2, frame.top + 20)
                                         : QPoint(frame.left + 5, frame.top / 2);
    }
    void Turn(QPoint at, int angle)
    {
        QWheelEvent event(QPointF(at), QPointF(m_view.mapToGlobal(at)), QPoint(), QPoint(0, angle),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_view, &event);
    }

    ScopedDialogAnswers m_answers;
    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
};

TEST_P(WheelScrollTest, ScrollsWhatIsUnderTheMouse)
{
    const WheelCase& c = GetParam();
    m_view.m_current->OnVScroll(SB_THUMBPOSITION, c.start, m_view.m_current->scrollBar());
    ASSERT_EQ(Position(), c.start);
    for (const int angle : c.angles)
        Turn(Point(c.over), angle);
    EXPECT_EQ(Position(), c.start + c.lines * QApplication::wheelScrollLines());
    EXPECT_EQ(m_view.m_current->scrollBar()->value(), Position());
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelScrollTest,
    ::testing::Values(
        WheelCase { "results one notch down", kNerveGraphScreen, Over::Results, { -120 }, 0, 1 },
        WheelCase { "results two notches up", kNerveGraphScreen, Over::Results, { 120, 120 }, 8, -2 },
        WheelCase { "results halves add up", kNerveGraphScreen, Over::Results, { -60, -60, -30 }, 0, 1 },
        WheelCase { "results not above the top", kNerveGraphScreen, Over::Results, { 120 }, 0, 0 },
        WheelCase { "plot does not scroll the results", kNerveGraphScreen, Over::Plot, { -120 }, 0, 0 },
        WheelCase { "report one notch down", kNerveReportScreen, Over::ReportFrame, { -120 }, 0, 1 },
        WheelCase { "report one notch up", kNerveReportScreen, Over::ReportFrame, { 120 }, 6, -1 },
        WheelCase { "report title does not scroll", kNerveReportScreen, Over::ReportTitle, { -120 }, 0, 0 }),
    NameOfCase {});

} // namespace
