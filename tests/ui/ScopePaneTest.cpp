// The oscilloscope pane: layout of its two graphs, the exclusive-or cross-hair over the traces and
// the mouse readout in the status bar.
#include "GraphsTestSupport.h"

#include "app/MainFrame.h"
#include "experiments/MeasurementScreen.h"
#include "graphs/FibreScopePane.h"
#include "graphs/ResponsePanel.h"
#include "graphs/ScopePane.h"

#include <QCursor>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>

namespace {

// Both corners belong to the rectangle: the pane is 400 by 400 pixels and the table 300 by 200.
constexpr CRect kPaneRect { 20, 30, 419, 429 };
constexpr CRect kTableRect { 440, 30, 739, 229 };

// Tests call Paint before they move the mouse, since the plots are laid out by drawing and m_clean
// is the picture that later changes are counted against.
class ScopePaneTest : public GraphsTest {
protected:
    void SetUp() override
    {
        GraphsTest::SetUp();
        m_frame = std::make_unique<CMainFrame>();
        // A known text shows whether a mouse move wrote to the status bar at all.
        m_frame->SetStatusText(QStringLiteral("before"));
        // 0 .. 11 ms of a rising voltage and a 20 nA step.
        for (int i = 0; i <= 1100; ++i) {
            // Samples are 0.01 ms apart, so the voltage climbs from 0 to 55 mV and the current
            // steps up at sample 100, which the readout calls time 0.
            m_doc.m_sphere.v.push_back(0.05 * i);
            m_doc.m_sphere.i.push_back(i < 100 ? 0.0 : 20.0);
        }
        // The pane is given the addresses of the document's vectors, so a test can replace their
        // contents afterwards and paint again. The null argument means no owner screen; UseScreen
        // supplies one.
        m_pane = std::make_unique<CScopePane>(
            m_view.get(), nullptr, -1, 10, 100, 50, &m_doc.m_sphere.v, &m_doc.m_sphere.i);
    }

    // Paints the pane on the view's surface and keeps a copy of the result.
    void Paint()
    {
        {
            // The inner block ends the device context before the surface is copied.
            CClientDC dc(m_view.get());
            m_pane->DrawIn(dc, kPaneRect);
        }
        m_clean = m_view->surface().copy();
    }

    // A pane-local point inside a graph's plot, at a fraction of its width, half-way down.
    static CPoint Inside(const CTraceGraph& graph, double fraction)
    {
        const CRect p = graph.plotRect();
        return { p.left + static_cast<int>(fraction * (p.right - p.left)), (p.top + p.bottom) / 2 };
    }

    // Calls the handler directly with pane-local coordinates, without a window system event.
    void MoveTo(CPoint point) { m_pane->OnMouseMove(0, point.x, point.y); }

    // Pixels that differ from the clean painting lie in the cross-hair's square around position.
    void ExpectOnlyCrossHairAt(CPoint position)
    {
        QRect box;
        const int changed = CountDifferences(m_clean, m_view->surface(), &box);
        const int s = CScopePane::kCrossHairSize;
        // The lower limit catches a cross-hair that was not drawn; the box below catches one that
        // was drawn in the wrong place or left behind.
        EXPECT_GE(changed, 2 * s);
        // The square reaches s pixels to each side of the centre, hence 2 s + 1. Any remnant of an
        // earlier cross-hair outside it stretches the box and fails the check.
        EXPECT_TRUE(QRect(position.x - s, position.y - s, 2 * s + 1, 2 * s + 1).contains(box))
            << "changed box " << box.x() << ", " << box.y() << " " << box.width() << " x " << box.height();
    }

    // Readings are relative to the pane, while the surface and crossHairPosition use view
    // coordinates. A reading at (50, 60) is at (70, 90) in the view.
    CPoint ViewPosition() const
    {
        const TraceReading& r = m_pane->lastReading();
        return { r.x + kPaneRect.left, r.y + kPaneRect.top };
    }

    // Gives the pane an owner screen whose results panel shows the cursor values.
    void UseScreen()
    {
        // Call this before Paint: it replaces the pane made in SetUp, and the new one has not been
        // laid out yet.
        m_screen = std::make_unique<CMeasurementScreen>(m_view.get());
        m_screen->m_resultsPanel = new CResponsePanel(m_view.get(), m_screen.get());
        m_pane = std::make_unique<CScopePane>(
            m_view.get(), m_screen.get(), -1, 10, 100, 50, &m_doc.m_sphere.v, &m_doc.m_sphere.i);
        CClientDC dc(m_view.get());
        m_screen->m_resultsPanel->DrawIn(dc, kTableRect);
    }

    // Members are destroyed from the last to the first, so the pane goes before the screen whose
    // pointer it was given. Keep this order.
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CMeasurementScreen> m_screen;
    std::unique_ptr<CScopePane> m_pane;
    QImage m_clean;
};

TEST_F(ScopePaneTest, GraphsShareThePaneOneAboveTheOther)
{
    Paint();
    EXPECT_EQ(m_pane->hitRect(), kPaneRect);
    EXPECT_EQ(m_pane->rect(), kPaneRect);
    const CRect voltage = m_pane->voltageGraph().plotRect();
    const CRect current = m_pane->currentGraph().plotRect();
    // The 1 counts the inclusive bottom row, which makes half 200. Plot rectangles are pane-local,
    // so they are compared with 0 and half, not with kPaneRect.top.
    const int half = (kPaneRect.bottom - kPaneRect.top + 1) / 2;
    EXPECT_GT(voltage.top, 0);
    EXPECT_LT(voltage.bottom, half);
    EXPECT_GT(current.top, half);
    EXPECT_LT(current.bottom, kPaneRect.bottom - kPaneRect.top);
    // Equal left and right edges put the same time at the same column in both graphs.
    EXPECT_EQ(voltage.left, current.left);
    EXPECT_EQ(voltage.right, current.right);
    // The pane's white face with a black outline.
    EXPECT_EQ(m_view->surface().pixel(kPaneRect.left, kPaneRect.top + 50), qRgb(0, 0, 0));
    EXPECT_EQ(m_view->surface().pixel(kPaneRect.left + 3, kPaneRect.top + 50), qRgb(255, 255, 255));
}

TEST_F(ScopePaneTest, PrintingKeepsTheMouseArea)
{
    Paint();
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("scope.pdf")));
    const CRect printed { 100, 200, 1100, 1200 };
    {
        CDC dc(&printer);
        m_pane->DrawIn(dc, printed);
    }
    // Drawing on the printer moves rect to the page, but hitRect has to stay where the pane is on
    // the screen, or mouse moves after printing would be tested against the paper's coordinates.
    EXPECT_EQ(m_pane->rect(), printed);
    EXPECT_EQ(m_pane->hitRect(), kPaneRect);
}

TEST_F(ScopePaneTest, GraphTitles)
{
    CFibreScopePane fibre(m_view.get(), nullptr, -10, 100, 100, 100, &m_doc.m_muscle.v, &m_doc.m_muscle.i);
    EXPECT_EQ(m_pane->GetGraphTitle(0), QStringLiteral("Voltage V ( t )"));
    EXPECT_EQ(m_pane->GetGraphTitle(1), QStringLiteral("Current I ( t )"));
    EXPECT_EQ(fibre.GetGraphTitle(0), QStringLiteral("Voltage V ( x, t )"));
    EXPECT_EQ(fibre.GetGraphTitle(1), QStringLiteral("Current I ( x, t )"));
}

TEST_F(ScopePaneTest, CrossHairIsRedAndErasesExactly)
{
    Paint();
    MoveTo(Inside(m_pane->voltageGraph(), 0.5));
    ASSERT_TRUE(m_pane->crossHairShown());
    EXPECT_EQ(m_view->cursor().shape(), Qt::CrossCursor);
    const CPoint first = ViewPosition();
    EXPECT_EQ(m_pane->crossHairPosition(), first);
    ExpectOnlyCrossHairAt(first);
    // On the white face of the plot the cross-hair shows red.
    int red = 0;
    // Only pixels that were white before are counted, because exclusive-or drawing gives other
    // colours over the trace or the axes.
    for (int d = -CScopePane::kCrossHairSize; d < CScopePane::kCrossHairSize; ++d)
        if (m_clean.pixel(first.x + d, first.y) == qRgb(255, 255, 255))
            red += m_view->surface().pixel(first.x + d, first.y) == qRgb(255, 0, 0);
    EXPECT_GE(red, 5);

    // Over the current graph: the first cross-hair is gone, the new one is all that changed.
    MoveTo(Inside(m_pane->currentGraph(), 0.3));
    ASSERT_TRUE(m_pane->crossHairShown());
    const CPoint second = ViewPosition();
    EXPECT_GT(second.y, first.y + 50);
    ExpectOnlyCrossHairAt(second);

    // Leaving both plots erases it and keeps the last readout.
    const QString readout = m_frame->statusText();
    // The last position was over the current graph, so the kept readout ends in its unit.
    EXPECT_TRUE(readout.endsWith(QStringLiteral(" nA"))) << readout.toStdString();
    // This point lies in the pane's corner, outside both plots.
    MoveTo({ 2, 2 });
    EXPECT_FALSE(m_pane->crossHairShown());
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(CountDifferences(m_clean, m_view->surface()), 0);
    EXPECT_EQ(m_frame->statusText(), readout);
    // A second move outside must not erase again: drawing an exclusive-or cross-hair once more
    // would bring it back.
    MoveTo({ 3, 3 });
    EXPECT_EQ(CountDifferences(m_clean, m_view->surface()), 0);
}

TEST_F(ScopePaneTest, MovingAlongTheTraceLeavesOnlyTheNewestCrossHair)
{
    Paint();
    // Ten positions from 0.05 to 0.95. Each move has to erase the cross-hair at its old place
    // before drawing the new one.
    for (double f = 0.05; f < 1.0; f += 0.1)
        MoveTo(Inside(m_pane->voltageGraph(), f));
    ExpectOnlyCrossHairAt(ViewPosition());
}

TEST_F(ScopePaneTest, RepaintForgetsTheCrossHair)
{
    Paint();
    MoveTo(Inside(m_pane->voltageGraph(), 0.5));
    ASSERT_TRUE(m_pane->crossHairShown());
    // The repaint already wipes the cross-hair from the surface. If the pane still remembered it,
    // the next move would try to erase it and so draw it anew.
    Paint();
    EXPECT_FALSE(m_pane->crossHairShown());
    MoveTo({ 2, 2 });
    EXPECT_EQ(CountDifferences(m_clean, m_view->surface()), 0);
}

TEST_F(ScopePaneTest, StatusTextReadsTheLastSampleBeyondTheRecording)
{
    // 0 .. 2.99 ms recorded; the mouse at the right end of the plots reads sample 299.
    m_doc.m_sphere.v.assign(300, 1.0);
    m_doc.m_sphere.i.assign(300, 2.0);
    m_doc.m_sphere.v[299] = 12.3456;
    m_doc.m_sphere.i[299] = 20.5;
    Paint();
    const CRect voltage = m_pane->voltageGraph().plotRect();
    MoveTo({ voltage.right - 1, voltage.top + 5 });
    // The shown time is the sample's time less 1 ms: sample 299 is at 2.99 ms and reads 1.990. The
    // value 12.3456 is rounded to three decimals.
    EXPECT_EQ(m_frame->statusText(), QStringLiteral("Mouse Point : 1.990 ms, 12.346 mV"));
    const CRect current = m_pane->currentGraph().plotRect();
    MoveTo({ current.right - 1, current.top + 5 });
    EXPECT_EQ(m_frame->statusText(), QStringLiteral("Mouse Point : 1.990 ms, 20.500 nA"));
    MoveTo({ current.left, current.top + 5 });
    // The left edge reads sample 0, at 0 ms less 1 ms.
    EXPECT_EQ(m_frame->statusText(), QStringLiteral("Mouse Point : -1.000 ms, 2.000 nA"));
}

TEST_F(ScopePaneTest, ScreenGetsTheVoltageAlsoOverTheCurrentGraphAndRedrawsItsTable)
{
    UseScreen();
    Paint();
    MoveTo(Inside(m_pane->currentGraph(), 0.4));
    const TraceReading& reading = m_pane->lastReading();
    // Past sample 100 the current is 20 nA and no longer 0.
    ASSERT_GT(reading.index, 100);
    EXPECT_EQ(reading.unit, QStringLiteral("nA"));
    EXPECT_EQ(m_screen->m_cursorTime, static_cast<double>(reading.time));
    EXPECT_EQ(m_screen->m_cursorV, m_doc.m_sphere.v[reading.index]);
    // The traces have equal numbers at sample 400, where 0.05 * 400 is 20. The mouse position has
    // to stay off that sample for this check to tell voltage from current.
    EXPECT_NE(m_screen->m_cursorV, m_doc.m_sphere.i[reading.index]);
    // The table on the surface shows the new values at once (rows 2 and 3, value column).
    const CResultsPanel& table = *m_screen->m_resultsPanel;
    // The value column is centred six tenths across the table: 440 + 6 * 300 / 10 = 620.
    const int valueX = kTableRect.left + 6 * (kTableRect.right - kTableRect.left + 1) / 10;
    const unsigned centreTop = CDC::TA_CENTER | CDC::TA_TOP;
    EXPECT_TRUE(TextDrawnAt(m_view->surface(), valueX, kTableRect.top + 2 * table.rowHeight(), centreTop,
        QString::asprintf("%1.2f", m_screen->m_cursorTime)));
    EXPECT_TRUE(TextDrawnAt(m_view->surface(), valueX, kTableRect.top + 3 * table.rowHeight(), centreTop,
        QString::asprintf("%1.2f", m_screen->m_cursorV)));
}

TEST_F(ScopePaneTest, EmptyTraceShowsACrossCursorAndNothingElse)
{
    m_doc.m_sphere.v.clear();
    m_doc.m_sphere.i.clear();
    Paint();
    MoveTo(Inside(m_pane->voltageGraph(), 0.5));
    // The cursor shape depends on being over a plot, not on having a sample to read.
    EXPECT_EQ(m_view->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(m_pane->crossHairShown());
    EXPECT_EQ(CountDifferences(m_clean, m_view->surface()), 0);
    // Still the text from SetUp, so no readout was written.
    EXPECT_EQ(m_frame->statusText(), QStringLiteral("before"));
}

TEST_F(ScopePaneTest, ButtonPressesAreIgnored)
{
    Paint();
    const CPoint inside = Inside(m_pane->voltageGraph(), 0.5);
    // No mouse move comes first, so any cross-hair found below would have been drawn by a button
    // press.
    m_pane->OnLButtonDown(0, inside.x, inside.y);
    m_pane->OnRButtonDown(0, inside.x, inside.y);
    EXPECT_FALSE(m_pane->crossHairShown());
    EXPECT_EQ(CountDifferences(m_clean, m_view->surface()), 0);
}

} // namespace
