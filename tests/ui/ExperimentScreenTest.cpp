// The measurement screens: layout of the areas and buttons, the drawing order in both layouts,
// expanding and contracting the graphs, forwarding of mouse, scroll, timer and movement, printing.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"

#include "drawing/DrawingResources.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "graphs/ResponsePanel.h"
#include "graphs/ScopePane.h"
#include "platform/core/Archive.h"
#include "preparation/NerveFibrePane.h"
#include "preparation/SphericalNeuronPane.h"

#include <QBuffer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// What the probes below saw.
struct Log {
    // Entries with the same index belong together: draws with rects, events with points. Each
    // probe call therefore appends to both lists of a pair.
    std::vector<std::string> draws;
    std::vector<CRect> rects;
    std::vector<std::string> events;
    std::vector<CPoint> points;
};

// Drawing and mouse input are recorded and not passed on to the base class, so the tests see only
// what the screen forwards and with which coordinates.
class ProbeScope : public CScopePane {
public:
    ProbeScope(CVellamonView* view, CMeasurementScreen* owner, Log& log)
        : CScopePane(view, owner, -1, 10, 100, 50, nullptr, nullptr)
        , m_log(log)
    {
    }
    void DrawIn(CDC&, const CRect& rect) override { Record("scope", rect); }
    void OnLButtonDown(unsigned, int x, int y) override { Event("left", x, y); }
    void OnMouseMove(unsigned, int x, int y) override { Event("move", x, y); }
    void OnRButtonDown(unsigned, int x, int y) override { Event("right", x, y); }

private:
    void Record(const char* name, const CRect& rect)
    {
        m_log.draws.push_back(name);
        m_log.rects.push_back(rect);
    }
    void Event(const char* name, int x, int y)
    {
        m_log.events.push_back(name);
        m_log.points.push_back({ x, y });
    }
    Log& m_log;
};

class ProbeResults : public CResponsePanel {
public:
    ProbeResults(CVellamonView* view, CMeasurementScreen* owner, Log& log)
        : CResponsePanel(view, owner)
        , m_log(log)
    {
    }
    void DrawIn(CDC&, const CRect& rect) override
    {
        m_log.draws.push_back("results");
        m_log.rects.push_back(rect);
    }
    // The scroll code and position are stored as the x and y of a point, so that scrolling fits
    // the same log as the mouse.
    void OnVScroll(int code, int position, QScrollBar*) override
    {
        m_log.events.push_back("scroll");
        m_log.points.push_back({ code, position });
    }

private:
    Log& m_log;
};

// Unlike the other two probes this one also calls the base class, so the real preparation picture
// is still drawn after the call has been logged.
class ProbeSpherePane : public CSphericalNeuronPane {
public:
    ProbeSpherePane(CVellamonView* view, CMeasurementScreen* owner, Log& log)
        : CSphericalNeuronPane(view, owner)
        , m_log(log)
    {
    }
    void DrawIn(CDC& dc, const CRect& rect) override
    {
        m_log.draws.push_back("preparation");
        m_log.rects.push_back(rect);
        CSphericalNeuronPane::DrawIn(dc, rect);
    }

private:
    Log& m_log;
};

// A nerve pane that remembers the distance its position label showed on each device.
class ProbeNervePane : public CNerveFibrePane {
public:
    using CNerveFibrePane::CNerveFibrePane;
    // The pane keeps one tip position for the device being drawn and one for the screen. The probe
    // converts the one that fits the device, then lets the base class draw the label.
    void DrawPositionLabel(CDC& dc) override
    {
        (dc.IsPrinting() ? printed : shown) = PixelToMm(dc.IsPrinting() ? m_tipX : m_screenTipX);
        CNerveFibrePane::DrawPositionLabel(dc);
    }
    // The left end of the fibre is at -4 mm, so -99 cannot be mistaken for a reading if no label
    // was drawn.
    double printed = -99;
    double shown = -99;
};

// The screen is created but neither drawn nor activated. Tests that need areas or button positions
// call Draw first, and those that need visible buttons call Activate.
class ScreenTest : public ExperimentTest {
protected:
    void SetUp() override
    {
        ExperimentTest::SetUp();
        m_screen = std::make_unique<CSphericalNeuronScreen>(m_view.get());
    }

    // Replaces the screen's panes with the probes.
    void UseProbes()
    {
        // The screen holds its panes as plain pointers, so the old ones are deleted before the
        // probes take their places. Call this before the first Draw that should be logged.
        delete m_screen->m_preparationPane;
        delete m_screen->m_resultsPanel;
        delete m_screen->m_scopePane;
        m_screen->m_preparationPane = new ProbeSpherePane(m_view.get(), m_screen.get(), m_log);
        m_screen->m_resultsPanel = new ProbeResults(m_view.get(), m_screen.get(), m_log);
        m_screen->m_scopePane = new ProbeScope(m_view.get(), m_screen.get(), m_log);
    }

    QImage Draw(CMeasurementScreen& screen)
    {
        // The image has the size of the view, so the screen computes the same layout as on the
        // view itself. The buttons are child widgets and do not appear in it.
        QImage image = FilledImage(m_view->width(), m_view->height(), Qt::white);
        CDC dc(&image);
        screen.Draw(dc);
        return image;
    }

    std::unique_ptr<CSphericalNeuronScreen> m_screen;
    Log m_log;
};

TEST_F(ScreenTest, LayoutOfA1000By600View)
{
    // The areas and button positions are set while drawing, so nothing below is valid before this
    // call.
    Draw(*m_screen);
    EXPECT_EQ(m_screen->m_prepRect, (CRect { 10, 48, 700, 450 }));
    EXPECT_EQ(m_screen->m_tableRect, (CRect { 450, 456, 700, 594 }));
    EXPECT_EQ(m_screen->m_graphRect, (CRect { 710, 300, 990, 594 }));
    EXPECT_EQ(m_screen->m_drawWidth, 1000);
    EXPECT_EQ(m_screen->m_drawHeight, 600);
    // The movement buttons form a cross with columns 100 pixels and rows 60 pixels apart. The
    // inject and expand buttons span its three columns, from 710 to 990, which are also the edges
    // of the graph area.
    const std::pair<QPushButton*, QRect> buttons[] = {
        { m_screen->m_upButton, QRect(810, 6, 80, 48) },
        { m_screen->m_leftButton, QRect(710, 66, 80, 48) },
        { m_screen->m_stopButton, QRect(810, 66, 80, 48) },
        { m_screen->m_rightButton, QRect(910, 66, 80, 48) },
        { m_screen->m_downButton, QRect(810, 126, 80, 48) },
        { m_screen->m_injectButton, QRect(710, 186, 280, 48) },
        { m_screen->m_expandButton, QRect(710, 245, 280, 48) }, // 0.41 x 600 is just below 246
        { m_screen->m_showReportButton, QRect(10, 480, 130, 48) },
        { m_screen->m_menuButton, QRect(10, 540, 130, 48) },
    };
    for (const auto& [button, geometry] : buttons)
        EXPECT_EQ(button->geometry(), geometry) << button->text().toStdString();
}

TEST_F(ScreenTest, ButtonsTheirCommandsAndVisibility)
{
    const std::pair<QPushButton*, const char*> texts[] = { { m_screen->m_leftButton, "Left" },
        { m_screen->m_rightButton, "Right" }, { m_screen->m_upButton, "Up" },
        { m_screen->m_downButton, "Down" }, { m_screen->m_stopButton, "Stop" },
        { m_screen->m_menuButton, "Menu" }, { m_screen->m_showReportButton, "Show Report" },
        { m_screen->m_expandButton, "Expand the Graphs" }, { m_screen->m_injectButton, "Inject a Current" } };
    for (const auto& [button, text] : texts) {
        EXPECT_EQ(button->text(), QString::fromLatin1(text));
        EXPECT_TRUE(button->isHidden()) << text;
    }
    m_screen->Activate(true);
    // Show Report is the one button that stays hidden when the screen is activated.
    for (const auto& [button, text] : texts)
        EXPECT_EQ(button->isHidden(), button == m_screen->m_showReportButton) << text;
    m_screen->Activate(false);
    for (const auto& [button, text] : texts)
        EXPECT_TRUE(button->isHidden()) << text;
    // A click on "Up" is command 1100 to the view, which moves the electrode up.
    m_view->m_current = m_screen.get();
    // The click travels through the view to its current screen, so it has no effect on this screen
    // unless m_current is set first.
    m_screen->m_upButton->click();
    EXPECT_EQ(m_screen->m_preparationPane->m_motion, CPreparationPane::kMovingUp);
    m_view->m_current = nullptr;
}

TEST_F(ScreenTest, TitlesAndRanges)
{
    CNerveFibreScreen nerve(m_view.get());
    CMuscleFibreScreen muscle(m_view.get());
    struct Case {
        CMeasurementScreen* screen;
        const char* title;
        double minimum, maximum;
    };
    const Case cases[] = { { m_screen.get(), "Simulated Spherical Neuron Measurements", 10, 50 },
        { &nerve, "Simulated Nerve Fibre Measurements", 10, 250 },
        { &muscle, "Simulated Muscle Fibre Measurements", 10, 100 } };
    for (const Case& c : cases) {
        EXPECT_EQ(c.screen->GetTitle(), QString::fromLatin1(c.title));
        double minimum = -1;
        double maximum = -1;
        c.screen->GetCurrentRange(minimum, maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        // The title is centred at 40 % of the width in the top band of the screen.
        const QImage image = Draw(*c.screen);
        // Grows to enclose each pixel that is not background. The 46 rows end above the
        // preparation area, which starts at 48, so the title is the only ink expected.
        QRect ink;
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 1000; ++x)
                if (image.pixel(x, y) != qRgb(192, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.center().x(), 400, 3) << c.title;
        // Rules out that a few stray pixels near the centre pass for the title.
        EXPECT_GT(ink.width(), 200);
    }
    double minimum = -1;
    double maximum = -1;
    // The base class has no range of its own but must still overwrite both values, which is why
    // they start at -1.
    CMeasurementScreen base(m_view.get());
    base.GetCurrentRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(base.GetTitle(), QStringLiteral("Simulated Measurements Base Class"));
}

TEST_F(ScreenTest, PanesAreDrawnInTheirAreasInOrder)
{
    UseProbes();
    Draw(*m_screen);
    EXPECT_EQ(m_log.draws, (std::vector<std::string> { "preparation", "results", "scope" }));
    EXPECT_EQ(m_log.rects,
        (std::vector<CRect> { { 10, 48, 700, 450 }, { 450, 456, 700, 594 }, { 710, 300, 990, 594 } }));
    // Emptied so that the second drawing is compared on its own.
    m_log = {};
    m_screen->OnExpandGraphs();
    Draw(*m_screen);
    // In the expanded layout the scope takes over the preparation area, the preparation is not
    // drawn at all, and the results keep their place.
    EXPECT_EQ(m_log.draws, (std::vector<std::string> { "scope", "results" }));
    EXPECT_EQ(m_log.rects, (std::vector<CRect> { { 10, 48, 700, 450 }, { 450, 456, 700, 594 } }));
}

TEST_F(ScreenTest, DrawsWithoutScopeAndResultsPanes)
{
    delete m_screen->m_scopePane;
    // The pointers must be cleared after the delete, because a null pointer is how the screen
    // knows that a pane is absent.
    m_screen->m_scopePane = nullptr;
    delete m_screen->m_resultsPanel;
    m_screen->m_resultsPanel = nullptr;
    // The first pass draws the normal layout and the second the expanded one. Each pass ends with
    // a toggle, so the calls after the loop meet the normal layout again.
    for (int expanded = 0; expanded < 2; ++expanded) {
        const QImage image = Draw(*m_screen);
        EXPECT_EQ(image.pixel(5, 5), qRgb(192, 255, 255));
        EXPECT_EQ(image.pixel(800, 500), qRgb(192, 255, 255));
        // This point lies in the lower left of the preparation area. The preparation paints it
        // black; in the expanded layout the area belongs to the absent scope and only the
        // background shows.
        EXPECT_EQ(image.pixel(20, 440), expanded ? qRgb(192, 255, 255) : qRgb(0, 0, 0));
        m_screen->OnExpandGraphs();
    }
    // These calls have no pane to go to. The test passes if they return without touching a null
    // pointer.
    m_screen->OnMouseMove(0, 720, 310);
    m_screen->OnVScroll(SB_LINEDOWN, 0, nullptr);
    QImage image = FilledImage(100, 100, Qt::white);
    CDC dc(&image);
    m_screen->DrawResultsPanel(dc);
}

TEST_F(ScreenTest, MouseReachesTheScopePaneRelativeToItsArea)
{
    UseProbes();
    Draw(*m_screen);
    // The scope area starts at 710, 300, so 715, 305 arrives as 5, 5. The point 700, 290 lies
    // outside and is still forwarded, as -10, -10.
    m_screen->OnLButtonDown(1, 715, 305);
    m_screen->OnMouseMove(0, 720, 310);
    m_screen->OnRButtonDown(2, 700, 290);
    m_screen->OnExpandGraphs();
    Draw(*m_screen);
    // After expanding, the scope area starts at 10, 48, so 15, 53 arrives as 5, 5 again. The Draw
    // before it lays out the new areas.
    m_screen->OnMouseMove(0, 15, 53);
    EXPECT_EQ(m_log.events, (std::vector<std::string> { "left", "move", "right", "move" }));
    EXPECT_EQ(m_log.points, (std::vector<CPoint> { { 5, 5 }, { 10, 10 }, { -10, -10 }, { 5, 5 } }));
}

TEST_F(ScreenTest, ScrollingReachesTheResultsPanelOnlyFromItsScrollBar)
{
    UseProbes();
    QScrollBar other(Qt::Vertical);
    QScrollBar ours(Qt::Vertical);
    // The screen recognises its scroll bar by this property. A null pointer and a bar without the
    // property are ignored.
    ours.setProperty("controlId", kScrollBarId);
    m_screen->OnVScroll(SB_LINEDOWN, 0, nullptr);
    m_screen->OnVScroll(SB_LINEDOWN, 0, &other);
    m_screen->OnVScroll(SB_THUMBTRACK, 4, &ours);
    EXPECT_EQ(m_log.events, (std::vector<std::string> { "scroll" }));
    EXPECT_EQ(m_log.points, (std::vector<CPoint> { { SB_THUMBTRACK, 4 } }));
}

TEST_F(ScreenTest, ExpandingStopsTheElectrodeAndDisablesTheControls)
{
    CPreparationPane* pane = m_screen->m_preparationPane;
    QPushButton* movement[] = { m_screen->m_leftButton, m_screen->m_rightButton, m_screen->m_upButton,
        m_screen->m_downButton, m_screen->m_stopButton };
    for (const int contact : { 0, 1 }) {
        pane->m_inContact = contact;
        // Setting m_inContact directly does not update the button, so the test brings the two into
        // agreement itself.
        m_screen->m_injectButton->setEnabled(contact == 1);
        // The electrode has to be moving, or the check that expanding stops it would prove
        // nothing.
        m_screen->OnLeft();
        m_screen->OnExpandGraphs();
        EXPECT_EQ(m_screen->m_graphsExpanded, 1);
        EXPECT_EQ(pane->m_motion, CPreparationPane::kStopped);
        EXPECT_EQ(m_screen->m_expandButton->text(), QStringLiteral("Contract the Graphs"));
        for (QPushButton* button : movement)
            EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(m_screen->m_injectButton->isEnabled());
        // A movement command can still arrive by key while the buttons are disabled, so it must be
        // ignored here as well.
        m_screen->OnRight();
        EXPECT_EQ(pane->m_motion, CPreparationPane::kStopped);

        m_screen->OnExpandGraphs();
        EXPECT_EQ(m_screen->m_graphsExpanded, 0);
        // Contracting gives the controls back but does not resume the earlier movement.
        EXPECT_EQ(pane->m_motion, CPreparationPane::kStopped);
        EXPECT_EQ(m_screen->m_expandButton->text(), QStringLiteral("Expand the Graphs"));
        for (QPushButton* button : movement)
            EXPECT_TRUE(button->isEnabled());
        // The inject button is not simply switched on again: it returns only if the tip is in
        // contact.
        EXPECT_EQ(m_screen->m_injectButton->isEnabled(), contact == 1);
    }
}

TEST_F(ScreenTest, TimerMovementAndStoringReachThePreparationPane)
{
    Draw(*m_screen);
    {
        CClientDC dc(m_view.get());
        m_screen->Draw(dc);
    }
    CPreparationPane* pane = m_screen->m_preparationPane;
    // The commands are pointers to members of the base class CScreen, the interface through which
    // the view calls its current screen.
    const std::pair<void (CScreen::*)(), int> commands[] = { { &CScreen::OnUp, CPreparationPane::kMovingUp },
        { &CScreen::OnDown, CPreparationPane::kMovingDown },
        { &CScreen::OnLeft, CPreparationPane::kMovingLeft },
        { &CScreen::OnRight, CPreparationPane::kMovingRight },
        { &CScreen::OnStop, CPreparationPane::kStopped } };
    for (const auto& [command, motion] : commands) {
        (m_screen.get()->*command)();
        EXPECT_EQ(pane->m_motion, motion);
    }
    m_screen->OnRight();
    m_screen->OnTimer(1);
    // The start position is the float 0.572f, which differs slightly from the double 0.572. The
    // cast compares with exactly that value, so a single tick is enough to exceed it.
    EXPECT_GT(pane->m_posX, static_cast<double>(0.572f));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::Mode::Store);
    m_screen->Serialize(ar);
    // The archive buffers its output, so the size is only complete after the flush.
    ar.Flush();
    EXPECT_EQ(bytes.size(), 16);
}

// Printing.

struct PrintCase {
    const char* name;
    QPageLayout::Orientation orientation;
    double heightFraction;
};

class PrintTest : public ScreenTest, public ::testing::WithParamInterface<PrintCase> { };

TEST_P(PrintTest, PrintedSizeFollowsThePaperAndTheButtonsStay)
{
    // Gives the buttons their screen positions, which must be the same after printing.
    Draw(*m_screen);
    const QRect upBefore = m_screen->m_upButton->geometry();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("screen.pdf")));
    printer.setPageOrientation(GetParam().orientation);
    m_view->m_current = m_screen.get();
    m_view->PrintPage(&printer);
    m_view->m_current = nullptr;
    // The width is 93 % of the paper in both orientations, while the height fraction depends on
    // the orientation. A paper width of 1005 gives 934.65, rounded to 935.
    EXPECT_EQ(m_screen->m_drawWidth, RoundHalfUp(0.93 * m_view->m_printWidth));
    EXPECT_EQ(m_screen->m_drawHeight, RoundHalfUp(GetParam().heightFraction * m_view->m_printHeight));
    // The areas are cut off and not rounded: 0.7 x 935 = 654.5 becomes 654.
    EXPECT_EQ(m_screen->m_prepRect.right, static_cast<int>(0.7 * m_screen->m_drawWidth));
    // Printing computes the layout for the paper, but the child widgets must not be moved to paper
    // coordinates.
    EXPECT_EQ(m_screen->m_upButton->geometry(), upBefore);
}

INSTANTIATE_TEST_SUITE_P(Paper, PrintTest,
    ::testing::Values(PrintCase { "Portrait", QPageLayout::Portrait, 0.4 },
        PrintCase { "Landscape", QPageLayout::Landscape, 0.9 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, PrintingKeepsTheScreenGeometryOfThePreparationPane)
{
    CNerveFibreScreen nerve(m_view.get());
    delete nerve.m_preparationPane;
    auto* pane = new ProbeNervePane(m_view.get(), &nerve);
    // From here on the screen owns the probe; the local pointer is only for looking at it.
    nerve.m_preparationPane = pane;
    pane->m_posX = CPreparationPane::kMinX;
    {
        CClientDC dc(m_view.get());
        nerve.Draw(dc);
    }
    // Taken before printing, because drawing on the printer uses the same pane with other pixel
    // sizes. Hit testing, the break depth and the distance must be back in screen pixels
    // afterwards.
    const CRect hit = pane->hitRect();
    const int breakDepth = pane->m_breakDepth;
    const int tipY = pane->m_tipY;
    const double distance = pane->GetElectrodeDistance();
    EXPECT_DOUBLE_EQ(distance, -4.0);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("nerve.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    m_view->m_current = &nerve;
    m_view->PrintPage(&printer);
    m_view->m_current = nullptr;
    // The printout's label shows the screen's distance; afterwards the pane works in screen pixels.
    EXPECT_EQ(QString::asprintf("%1.2lf", pane->printed), QString::asprintf("%1.2lf", distance));
    EXPECT_EQ(pane->hitRect(), hit);
    EXPECT_EQ(pane->m_breakDepth, breakDepth);
    EXPECT_EQ(pane->m_tipY, tipY);
    EXPECT_DOUBLE_EQ(pane->GetElectrodeDistance(), distance);
    // The right edge belongs to the pane, hence the + 1: an area from 10 to 700 is 691 pixels
    // wide.
    EXPECT_EQ(pane->paneWidth(), hit.right - hit.left + 1);
    // The next animation step still draws the screen picture.
    pane->OnUp();
    pane->OnTimer(1);
    // A complete repaint serves as the reference for the picture left by the animation step.
    // Geometry left over from the printer would show as differing pixels in this corner of the
    // pane.
    const QImage full = FullPaint(*pane, hit, m_view->surface().size());
    EXPECT_EQ(DifferingPixels(full, m_view->surface(), QRect(hit.left, hit.top, 300, 300)), 0);
}

} // namespace
