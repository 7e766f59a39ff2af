/*
 * Runs what measurement screens share: the layout of three panes, the buttons, the cursor reading
 * and the injection of a current. Each drawing computes the pane rectangles from the window or
 * page size, and m_graphsExpanded then decides which pane fills which rectangle, for painting as
 * for the mouse. The movement buttons are passed on to the preparation pane. An injection stops
 * the electrode, asks for the current, hands it to a callback that computes the response, and then
 * refreshes the cursor, the document and the view. A pane pointer may be null, so it is tested
 * before use.
 */
#include "experiments/MeasurementScreen.h"

#include "drawing/DrawingResources.h"
#include "experiments/InjectCurrentDlg.h"
#include "framework/ClientDC.h"
#include "framework/CommandIds.h"
#include "framework/FrameHost.h"
#include "framework/Pane.h"
#include "framework/ScreenHost.h"
#include "graphs/ResultsPanel.h"
#include "graphs/ScopePane.h"
#include "models/Response.h"
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/SelectedObject.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <QPushButton>
#include <QScrollBar>

namespace {

// A fraction of a length, truncated toward zero, as a 16-bit value.
int Frac(double fraction, int length)
{
    return To16(static_cast<int>(fraction * length));
}

// The area of a fraction table row.
CRect FracRect(double l, double t, double r, double b, int W, int H)
{
    // Each edge is truncated by itself from the whole length, so rounding does not add up from one
    // area to the next.
    return { Frac(l, W), Frac(t, H), Frac(r, W), Frac(b, H) };
}

} // namespace

CMeasurementScreen::CMeasurementScreen(CScreenHost* view)
    : CScreen(view)
    , m_leftButton(CreateButton(QStringLiteral("Left"), ID_BUTTON_LEFT))
    , m_rightButton(CreateButton(QStringLiteral("Right"), ID_BUTTON_RIGHT))
    , m_upButton(CreateButton(QStringLiteral("Up"), ID_BUTTON_UP))
    , m_downButton(CreateButton(QStringLiteral("Down"), ID_BUTTON_DOWN))
    , m_stopButton(CreateButton(QStringLiteral("Stop"), ID_BUTTON_STOP))
    , m_menuButton(CreateButton(QStringLiteral("Menu"), ID_BUTTON_MENU))
    , m_showReportButton(CreateButton(QStringLiteral("Show Report"), ID_BUTTON_SHOW_REPORT))
    , m_expandButton(CreateButton(QStringLiteral("Expand the Graphs"), ID_BUTTON_EXPAND))
    , m_injectButton(CreateButton(QStringLiteral("Inject a Current"), ID_BUTTON_INJECT))
{
}

// The screen owns its panes and buttons. Deleting a null pane does nothing, and a deleted button
// leaves its Qt parent, so the parent will not delete it a second time.
CMeasurementScreen::~CMeasurementScreen()
{
    delete m_preparationPane;
    delete m_resultsPanel;
    delete m_scopePane;
    for (QPushButton* button : { m_leftButton, m_rightButton, m_upButton, m_downButton, m_stopButton,
             m_menuButton, m_showReportButton, m_expandButton, m_injectButton })
        delete button;
}

QString CMeasurementScreen::GetTitle() const
{
    return QStringLiteral("Simulated Measurements Base Class");
}

void CMeasurementScreen::GetCurrentRange(double& minimum, double& maximum) const
{
    // AskForCurrent hands this range to the dialog, so with 0 to 0 no current but 0 is accepted.
    minimum = 0;
    maximum = 0;
}

void CMeasurementScreen::Activate(bool show)
{
    for (QPushButton* button : { m_leftButton, m_rightButton, m_upButton, m_downButton, m_stopButton,
             m_menuButton, m_injectButton, m_expandButton })
        button->setVisible(show);
    // Hidden whether the screen is shown or not, so a screen with a report to offer has to show
    // the button after this call.
    m_showReportButton->hide();
    // A screen out of sight keeps no pane-sized images.
    if (!show && m_preparationPane)
        m_preparationPane->ReleaseImages();
}

void CMeasurementScreen::Draw(CDC& dc)
{
    CSelectedObject brush(dc, &brWhite);
    CSelectedObject pen(dc, &penBlack);
    UpdateSizeFor(dc);
    dc.SetBkColor(QColor(192, 255, 255));
    dc.SetBkMode(CDC::TRANSPARENT);
    const int W = m_width;
    const int H = m_height;
    // DrawTitle places the title by this width, so it must be set before the title is drawn.
    m_drawWidth = W;
    m_drawHeight = H;
    // Has to come before the background and the panes, which take their areas from these
    // rectangles through PanePlaces. The rectangles stay set afterwards for MousePane and
    // AskForCurrent.
    LayOut(W, H);
    FillBackground(dc, W, H);
    DrawPanes(dc);
    // The buttons are widgets of the window, and a page's size would move them out of place there.
    if (!dc.IsPrinting())
        PlaceButtons(W, H);
    DrawTitle(dc);
}

void CMeasurementScreen::LayOut(int W, int H)
{
    // At 805 by 610 this gives left 8, top 48, right 563 and bottom 457. The fractions leave a gap
    // of 0.01 between neighbouring areas, so the panes do not overlap.
    m_prepRect = FracRect(0.01, 0.08, 0.7, 0.75, W, H);
    m_tableRect = FracRect(0.45, 0.76, 0.7, 0.99, W, H);
    m_graphRect = FracRect(0.71, 0.5, 0.99, 0.99, W, H);
}

// The one list behind both the background and the painting of the panes. A null pane is left out,
// so callers may use each entry's pointer without a test.
std::vector<CScreen::PaneArea> CMeasurementScreen::PanePlaces() const
{
    std::vector<PaneArea> places;
    auto add = [&places](CPane* pane, const CRect& rect) {
        if (pane)
            places.push_back({ pane, rect });
    };
    if (!m_graphsExpanded) {
        add(m_preparationPane, m_prepRect);
        add(m_resultsPanel, m_tableRect);
        add(m_scopePane, m_graphRect);
    } else {
        // The scope takes over the large area and the preparation pane is not listed, so it is not
        // drawn while the graphs are expanded.
        add(m_scopePane, m_prepRect);
        add(m_resultsPanel, m_tableRect);
    }
    return places;
}

// The pale cyan background; on the screen not under the panes that paint over their whole rectangle.
void CMeasurementScreen::FillBackground(CDC& dc, int W, int H) const
{
    std::vector<CRect> covered;
    // When printing, or with the shortcuts off, the list stays empty and the whole rectangle is
    // filled. Otherwise the covered parts are skipped because a pane paints them right after.
    if (!dc.IsPrinting() && ForBenchmarks::DrawingShortcuts()) {
        for (const PaneArea& place : PanePlaces())
            covered.push_back(place.pane->CoveredArea(dc, place.area));
    }
    dc.FillRectAround(CRect { 0, 0, W, H }, &brPaleCyan, covered);
}

void CMeasurementScreen::DrawPanes(CDC& dc)
{
    for (const PaneArea& place : PanePlaces())
        place.pane->DrawIn(dc, place.area);
}

void CMeasurementScreen::PlaceButtons(int W, int H) const
{
    struct Placement {
        QPushButton* button;
        double x, y, w, h;
    };
    const Placement placements[] = {
        { m_upButton, 0.81, 0.01, 0.08, 0.08 },
        { m_downButton, 0.81, 0.21, 0.08, 0.08 },
        { m_leftButton, 0.71, 0.11, 0.08, 0.08 },
        { m_rightButton, 0.91, 0.11, 0.08, 0.08 },
        { m_stopButton, 0.81, 0.11, 0.08, 0.08 },
        { m_menuButton, 0.01, 0.9, 0.13, 0.08 },
        { m_showReportButton, 0.01, 0.8, 0.13, 0.08 },
        { m_injectButton, 0.71, 0.31, 0.28, 0.08 },
        { m_expandButton, 0.71, 0.41, 0.28, 0.08 },
    };
    for (const Placement& p : placements)
        MoveButton(p.button, Frac(p.x, W), Frac(p.y, H), Frac(p.w, W), Frac(p.h, H));
}

void CMeasurementScreen::DrawTitle(CDC& dc)
{
    CreateFonts(dc);
    {
        CSelectedObject font(dc, &m_titleFont);
        const TextMetrics tm = dc.GetTextMetrics();
        const unsigned oldAlign = dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
        dc.TextOut(Frac(0.4, m_drawWidth), tm.tmHeight / 4, GetTitle());
        dc.SetTextAlign(oldAlign);
    }
    // Comes after the inner block, so m_titleFont is no longer selected into dc when the fonts are
    // deleted.
    DeleteFonts();
}

void CMeasurementScreen::DrawResultsPanel(CDC& dc)
{
    if (m_resultsPanel)
        m_resultsPanel->Draw(dc);
}

void CMeasurementScreen::ShowCursorReading(double time, double voltage)
{
    m_cursorTime = time;
    m_cursorV = voltage;
    // Draws straight into the window, so a new reading repaints the results panel alone and not
    // the whole screen.
    CClientDC dc(m_view);
    DrawResultsPanel(dc);
}

void CMeasurementScreen::Serialize(CArchive& ar)
{
    if (m_preparationPane)
        m_preparationPane->Serialize(ar);
}

// Events.

void CMeasurementScreen::OnTimer(int id)
{
    if (!m_preparationPane)
        return;
    // Kept from before the tick, which can move the electrode; comparing the two states notifies
    // the view on a change and not at every tick.
    const bool couldAdd = CanAddReadingToGraph();
    m_preparationPane->OnTimer(id);
    // The electrode left the place of the injection, or came back to it: the command follows.
    if (CanAddReadingToGraph() != couldAdd)
        m_view->NotifyContentsChanged();
}

CScreen::PaneArea CMeasurementScreen::MousePane() const
{
    // The rectangle must match the one PanePlaces gives the scope, or mouse positions would be
    // taken against the wrong area. The pane itself may be null.
    return { m_scopePane, m_graphsExpanded ? m_prepRect : m_graphRect };
}

void CMeasurementScreen::ToPreparationPane(void (CPane::*command)())
{
    // A virtual CPane method called through the pointer still reaches the preparation pane's own
    // override.
    if (m_preparationPane)
        (m_preparationPane->*command)();
}

void CMeasurementScreen::OnUp()
{
    ToPreparationPane(&CPane::OnUp);
}

void CMeasurementScreen::OnDown()
{
    ToPreparationPane(&CPane::OnDown);
}

void CMeasurementScreen::OnLeft()
{
    ToPreparationPane(&CPane::OnLeft);
}

void CMeasurementScreen::OnRight()
{
    ToPreparationPane(&CPane::OnRight);
}

void CMeasurementScreen::OnStop()
{
    ToPreparationPane(&CPane::OnStop);
}

void CMeasurementScreen::OnVScroll(int code, int position, QScrollBar* scrollBar)
{
    // A scroll bar without the property reads as id 0. Messages from bars with another id are
    // ignored.
    if (scrollBar && scrollBar->property("controlId").toInt() == kScrollBarId && m_resultsPanel)
        m_resultsPanel->OnVScroll(code, position, scrollBar);
}

void CMeasurementScreen::EnableMovementButtons(bool enable)
{
    for (QPushButton* button : { m_leftButton, m_rightButton, m_upButton, m_downButton, m_stopButton })
        button->setEnabled(enable);
}

void CMeasurementScreen::OnExpandGraphs()
{
    // Switches between 0 and 1, which works only while the field holds no other value.
    m_graphsExpanded = 1 - m_graphsExpanded;
    if (m_graphsExpanded) {
        // The pane is about to disappear and its Stop button to be disabled, so a moving electrode
        // could not be halted from the screen.
        if (m_preparationPane)
            m_preparationPane->OnStop();
        m_expandButton->setText(QStringLiteral("Contract the Graphs"));
        EnableMovementButtons(false);
        m_injectButton->setEnabled(false);
    } else {
        m_expandButton->setText(QStringLiteral("Expand the Graphs"));
        EnableMovementButtons(true);
        // Contracting does not simply enable injection again: the electrode must be in contact at
        // that moment.
        m_injectButton->setEnabled(m_preparationPane && m_preparationPane->m_inContact == 1);
    }
    m_view->Invalidate();
}

// Current injection.

bool CMeasurementScreen::AskForCurrent(double& current)
{
    CInjectCurrentDlg dialog(m_view->Widget());
    // The dialog is placed in screen coordinates, so the corners of the large area are converted
    // first. Corners at columns 100 and 700 centre it on 400.
    const QPoint topLeft = m_view->ClientToScreen(QPoint(m_prepRect.left, m_prepRect.top));
    const QPoint bottomRight = m_view->ClientToScreen(QPoint(m_prepRect.right, m_prepRect.bottom));
    GetCurrentRange(dialog.m_minimum, dialog.m_maximum);
    dialog.m_top = bottomRight.y() + 1;
    dialog.m_centreX = (topLeft.x() + bottomRight.x()) / 2;
    dialog.m_current = current;
    if (dialog.DoModal() != IDOK)
        return false;
    current = dialog.m_current;
    return true;
}

bool CMeasurementScreen::ElectrodeInContact() const
{
    // A screen without a preparation pane counts as in contact, so the injection can go ahead.
    // With a pane, a broken electrode fails even if it still touches.
    return !m_preparationPane || (m_preparationPane->m_inContact == 1 && m_preparationPane->m_broken == 0);
}

void CMeasurementScreen::InjectCurrent(double recorded, const std::function<void(double current)>& respond)
{
    if (m_preparationPane && m_preparationPane->m_broken)
        return; // the broken-electrode dialog is open
    // The electrode stops while the dialog is open, so it can neither break nor leave the cell
    // behind it.
    if (m_preparationPane)
        m_preparationPane->OnStop();
    double current = recorded;
    // Contact is tested only after the dialog closes, with the electrode already stopped. On
    // Cancel or without contact nothing has been computed, and the record and the modified flag
    // stay as they were.
    if (!AskForCurrent(current) || !ElectrodeInContact())
        return;
    // The new response must exist before the cursor is read again, or the old trace's voltage
    // would stay in the panel.
    respond(current);
    RereadCursor();
    if (CFrameHost* frame = m_view->Frame())
        frame->ClearStatusReadout(); // it read the trace just replaced
    m_document->SetModifiedFlag();
    m_view->Invalidate();
    m_view->Announce(InjectionResults());
}

void CMeasurementScreen::RereadCursor()
{
    // The cursor keeps its time and takes the voltage the present trace has there.
    if (m_scopePane)
        m_cursorV = m_scopePane->VoltageAt(m_cursorTime);
}

void CMeasurementScreen::OnRecordReplaced()
{
    // A new record has no reading or injection to carry over, so the cursor goes back to zero too;
    // a restart of the experiment forgets only the injection.
    m_cursorTime = 0;
    m_cursorV = 0;
    m_injectedAt.reset();
}

void CMeasurementScreen::OnExperimentRestart()
{
    m_injectedAt.reset();
}

void CMeasurementScreen::InjectIntoFibre(FibreExperiment& fibre, const TimeBase& base)
{
    // Capturing the fibre and the time base by reference is sound because InjectCurrent runs the
    // callback before it returns and does not keep it. The current last used is offered as the
    // starting value.
    InjectCurrent(fibre.current, [this, &fibre, &base](double current) {
        // Read inside the callback, after the dialog, so the distance is that of the stopped
        // electrode. Without a pane it is 0.
        const double x = m_preparationPane ? m_preparationPane->GetElectrodeDistance() : 0.0;
        ComputeFibreResponse(fibre, current, x, base);
        // The pane position is remembered beside the distance used in the computation; without a
        // pane there is no position and the optional stays empty.
        m_injectedAt = m_preparationPane ? std::optional(m_preparationPane->m_posX) : std::nullopt;
        m_injectedDistance = x;
    });
}
