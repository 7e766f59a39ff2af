/*
 * Lays out and draws a plotting screen and runs the commands that change a fibre's trials. Draw
 * measures the title, derives the rectangles from the window or page size, fills the background
 * and lets the panes paint themselves; on the window it then places the buttons. That last step
 * also refreshes the button states, so the commands only change the plot data, mark the document
 * modified and have the screen redrawn. A derived screen calls SetUpFibre to gain the plot and
 * results panes; without it those pointers stay null, which the drawing and event code tests for.
 */
#include "analysis/GraphPlottingScreen.h"

#include "analysis/CurveFitTrialDlg.h"
#include "analysis/FibrePlotPane.h"
#include "analysis/model/CurveFit.h"
#include "drawing/DrawingResources.h"
#include "framework/ClientDC.h"
#include "framework/CommandIds.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "graphs/CursorPanel.h"
#include "graphs/PlotResultsPanel.h"
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/MessageBox.h"
#include "platform/SelectedObject.h"
#include "record/VellamonDoc.h"

#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace {

// A fraction of a length, truncated toward zero, as a 16-bit value.
int Frac(double fraction, int length)
{
    // For example, 0.02 of 1024 is 20.48 and gives 20.
    return To16(static_cast<int>(fraction * length));
}

} // namespace

// The cursor panel gets the addresses of m_cursorX and m_cursorV, which are initialised after it,
// so its constructor must not read them.
CGraphPlottingScreen::CGraphPlottingScreen(CScreenHost* view)
    : CScreen(view)
    , m_cursorPanel(new CCursorPanel(view, this, &m_cursorX, &m_cursorV))
    , m_menuButton(CreateButton(QStringLiteral("Menu"), ID_BUTTON_MENU))
    , m_enterDataButton(CreateButton(QStringLiteral("Enter/Edit Data..."), ID_BUTTON_ENTER_DATA))
    , m_tryFitButton(CreateButton(QStringLiteral("Try Curve Fit..."), ID_BUTTON_TRY_FIT))
    , m_clearTrialsButton(CreateButton(QStringLiteral("Clear Curve Fit Trials..."), ID_BUTTON_CLEAR_TRIALS))
    , m_showReportButton(CreateButton(QStringLiteral("Show Report"), ID_BUTTON_SHOW_REPORT))
{
    if (const CFrameHost* frame = m_view->Frame())
        m_clearTrialsButton->setFont(frame->frameFont(1).qfont());
}

CGraphPlottingScreen::~CGraphPlottingScreen()
{
    delete m_plotPane;
    delete m_resultsPanel;
    delete m_cursorPanel;
    for (QPushButton* button :
        { m_menuButton, m_enterDataButton, m_tryFitButton, m_clearTrialsButton, m_showReportButton })
        delete button;
}

// Takes ownership of plotPane, which the destructor deletes, but not of data, which must stay
// alive while the screen uses it. Call it once per screen: the pointers are overwritten without
// deleting what they held.
void CGraphPlottingScreen::SetUpFibre(
    CFibrePlotPane* plotPane, FibrePlotData* data, double curveEnd, bool muscle)
{
    m_plotPane = plotPane;
    m_resultsPanel = new CPlotResultsPanel(m_view, this, data);
    m_plotData = data;
    m_curveEnd = curveEnd;
    m_muscle = muscle;
    CreateScrollBar();
}

QString CGraphPlottingScreen::GetScreenTitle() const
{
    return QStringLiteral("Graph Plotting Base Class");
}

void CGraphPlottingScreen::Activate(bool show)
{
    for (QPushButton* button :
        { m_menuButton, m_enterDataButton, m_tryFitButton, m_clearTrialsButton, m_showReportButton })
        button->setVisible(show);
    if (m_scrollBar)
        m_scrollBar->setVisible(show);
}

// Drawing.

void CGraphPlottingScreen::Draw(CDC& dc)
{
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penBlack);
    UpdateSizeFor(dc);
    const QColor oldBk = dc.SetBkColor(QColor(192, 255, 255));
    const int oldBkMode = dc.SetBkMode(CDC::TRANSPARENT);
    // The fonts must exist before LayOutAreas, which measures the title font, and the rectangles
    // before the background and the panes, which use them.
    CreateFonts(dc);
    const CSelectedObject font(dc, &m_textFont);
    m_drawWidth = m_width;
    m_drawHeight = m_height;
    LayOutAreas(dc);
    FillBackground(dc);
    DrawScreenTitle(dc);
    DrawPlotArea(dc);
    DrawResultsArea(dc);
    if (!dc.IsPrinting())
        DrawCursorArea(dc);
    DeleteFonts();
    dc.SetBkMode(oldBkMode);
    dc.SetBkColor(oldBk);
    // A printed page leaves the window's controls alone; its size would move them to page
    // coordinates.
    if (!dc.IsPrinting())
        PlaceControls(m_drawWidth, m_drawHeight);
}

// The areas below the title, whose height follows the title font on dc.
void CGraphPlottingScreen::LayOutAreas(CDC& dc)
{
    const CSelectedObject title(dc, &m_titleFont);
    // A title height of 30 gives 39, which holds the title drawn from 6 (a fifth of the height) to
    // 36.
    m_titleBottom = static_cast<int>(1.3 * dc.GetTextMetrics().tmHeight);
    const int W = m_drawWidth;
    const int H = m_drawHeight;
    m_plotRect = { Frac(0.02, W), m_titleBottom, Frac(0.66, W), Frac(0.84, H) };
    // The 16 taken off the right edge is the width of the scroll bar: with W = 1024 the panel ends
    // at 987 and the bar at 1003, level with the cursor panel.
    m_resultsRect = { Frac(0.68, W), m_titleBottom, To16(static_cast<int>(0.98 * W - 16)), Frac(0.84, H) };
}

// The pale cyan background; on the screen not under the plot and the results panel, which paint
// over their whole rectangles.
void CGraphPlottingScreen::FillBackground(CDC& dc) const
{
    std::vector<CRect> covered;
    if (!dc.IsPrinting() && ForBenchmarks::DrawingShortcuts()) {
        if (m_plotPane)
            covered.push_back(m_plotPane->CoveredArea(dc, m_plotRect));
        if (m_resultsPanel)
            covered.push_back(m_resultsPanel->CoveredArea(dc, m_resultsRect));
    }
    dc.FillRectAround(CRect { 0, 0, m_width, m_height }, &brPaleCyan, covered);
}

void CGraphPlottingScreen::DrawScreenTitle(CDC& dc)
{
    const CSelectedObject title(dc, &m_titleFont);
    const TextMetrics tm = dc.GetTextMetrics();
    const unsigned oldAlign = dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(m_drawWidth / 2, tm.tmHeight / 5, GetScreenTitle());
    dc.SetTextAlign(oldAlign);
}

void CGraphPlottingScreen::DrawPlotArea(CDC& dc)
{
    if (m_plotPane)
        m_plotPane->DrawIn(dc, m_plotRect);
}

void CGraphPlottingScreen::DrawResultsArea(CDC& dc)
{
    if (m_resultsPanel)
        m_resultsPanel->DrawIn(dc, m_resultsRect);
}

void CGraphPlottingScreen::DrawCursorArea(CDC& dc)
{
    const int W = m_drawWidth;
    const int H = m_drawHeight;
    m_cursorRect = { Frac(0.68, W), Frac(0.86, H), Frac(0.98, W), Frac(0.99, H) };
    if (m_cursorPanel)
        m_cursorPanel->DrawIn(dc, m_cursorRect);
}

void CGraphPlottingScreen::RedrawCursorPanel(CDC& dc)
{
    if (m_cursorPanel)
        m_cursorPanel->Draw(dc);
}

void CGraphPlottingScreen::ShowCursorReading(double x, double voltage)
{
    // The values are stored before the redraw because the panel was given their addresses, not
    // copies.
    m_cursorX = x;
    m_cursorV = voltage;
    CClientDC dc(m_view);
    RedrawCursorPanel(dc);
}

void CGraphPlottingScreen::PlaceControls(int W, int H)
{
    struct Placement {
        QPushButton* button;
        double x, y;
    };
    // Each top left corner as fractions of W and H. With a width of 0.18 the columns run 0.05 to
    // 0.23, 0.25 to 0.43 and 0.45 to 0.63; with a height of 0.06 the rows run 0.86 to 0.92 and
    // 0.93 to 0.99.
    const Placement placements[] = {
        { m_menuButton, 0.05, 0.86 },
        { m_enterDataButton, 0.25, 0.86 },
        { m_tryFitButton, 0.45, 0.86 },
        { m_clearTrialsButton, 0.05, 0.93 },
        { m_showReportButton, 0.45, 0.93 },
    };
    for (const Placement& p : placements)
        MoveButton(p.button, Frac(p.x, W), Frac(p.y, H), Frac(0.18, W), Frac(0.06, H));
    UpdateButtons();
    if (m_scrollBar)
        m_scrollBar->setGeometry(
            m_resultsRect.right, m_resultsRect.top, 16, m_resultsRect.bottom - m_resultsRect.top + 1);
}

void CGraphPlottingScreen::UpdateButtons()
{
    if (!m_plotData) {
        for (QPushButton* button :
            { m_enterDataButton, m_tryFitButton, m_clearTrialsButton, m_showReportButton })
            button->setEnabled(false);
        return;
    }
    // Only the count is tested here; a missing point at x = 0 is reported by OnTryCurveFit when
    // the button is pressed.
    m_tryFitButton->setEnabled(m_plotData->pointCount >= 2);
    m_clearTrialsButton->setEnabled(!m_plotData->trials.empty());
}

void CGraphPlottingScreen::RepaintAfterChange()
{
    // The flag holds only during the direct Draw below, so later repaints do not see it.
    // Invalidate would not do here, as the paint would come after the flag is cleared.
    m_document->m_scrollToNewTrial = 1;
    {
        CClientDC dc(m_view);
        Draw(dc);
    }
    m_document->m_scrollToNewTrial = 0;
    m_view->NotifyContentsChanged(); // Export Data follows the points and trials
}

// Events.

CScreen::PaneArea CGraphPlottingScreen::MousePane() const
{
    return { m_plotPane, m_plotRect };
}

void CGraphPlottingScreen::OnVScroll(int code, int position, QScrollBar* scrollBar)
{
    if (scrollBar && scrollBar->property("controlId").toInt() == kScrollBarId && m_resultsPanel)
        m_resultsPanel->OnVScroll(code, position, scrollBar);
}

void CGraphPlottingScreen::OnMouseWheel(int rows, int x, int y)
{
    // The wheel is turned into an absolute position: at position 5, rows = 3 asks for 8.
    if (m_resultsPanel && m_resultsRect.Contains(x, y))
        m_resultsPanel->OnVScroll(SB_THUMBPOSITION, m_resultsPanel->scrollPosition() + rows, m_scrollBar);
}

void CGraphPlottingScreen::OnRecordReplaced()
{
    ForgetCurveReadout();
}

// Resets values without drawing; OnClearTrials requests the repaint itself.
void CGraphPlottingScreen::ForgetCurveReadout()
{
    m_cursorX = 0;
    m_cursorV = 0;
    if (m_plotPane)
        m_plotPane->ForgetCrossHair();
}

void CGraphPlottingScreen::OnEnterData()
{
    if (m_plotPane)
        m_plotPane->EnterData();
}

bool CGraphPlottingScreen::AskForSlope(double& slope)
{
    CCurveFitTrialDlg dialog(m_view);
    // m_lastSlope starts at -1000, so the first dialog offers -0.5; after an accepted -1.2 the
    // next one offers -1.2.
    dialog.m_value = m_lastSlope >= -999 ? m_lastSlope : -0.5;
    dialog.m_muscle = m_muscle ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return false;
    slope = dialog.m_value;
    return true;
}

void CGraphPlottingScreen::OnTryCurveFit()
{
    if (!m_plotData)
        return;
    const PlotPoint* zero = FindZeroPoint(*m_plotData);
    if (!zero) {
        ShowMessageBox(m_view->Widget(),
            QStringLiteral(
                "Please enter a Membrane Potential fo x = 0.0 .\nThe Curve-Fitting functions need to "
                "know this voltage."),
            QStringLiteral("Zero Point Needed"), MbIcon::Exclamation, MbButtons::Ok);
        return;
    }
    // AddTrial is given no V(0) of its own, so the value has to be in the plot data before the
    // call.
    m_plotData->vAtZero = zero->v;
    double slope = 0;
    if (!AskForSlope(slope))
        return;
    AddTrial(*m_plotData, slope, m_curveEnd);
    m_lastSlope = slope;
    m_document->SetModifiedFlag();
    RepaintAfterChange();
    AnnounceNewTrial();
}

// RefitTrials runs only when the points changed and there are trials, as && stops at the first
// false; its false result is what makes cleared true. The pane's EnterData has already marked the
// document modified.
void CGraphPlottingScreen::ShowEditedPoints(bool changed)
{
    // Without a point at x = 0 there is no V(0) to fit from, and one point fits every slope: the
    // trials go.
    const bool cleared
        = changed && m_plotData && !m_plotData->trials.empty() && !RefitTrials(*m_plotData, m_curveEnd);
    // The zero point tells the two causes of a failed refit apart: with it still present, too few
    // points are left.
    const bool zeroLeft = cleared && FindZeroPoint(*m_plotData);
    if (cleared)
        ClearTrials(*m_document, *m_plotData);
    // Repainted before the message box, so the student sees the new state behind it.
    RepaintAfterChange();
    if (changed)
        m_view->Announce(PointsSummary() + QStringLiteral("; the Plot and the Results list them"));
    if (!cleared)
        return;
    if (zeroLeft)
        ShowMessageBox(m_view->Widget(),
            QStringLiteral("Only one point is left.\nThe Curve Fit Trials need at least two points, so they "
                           "have been cleared."),
            QStringLiteral("Two Points Needed"), MbIcon::Exclamation, MbButtons::Ok);
    else
        ShowMessageBox(m_view->Widget(),
            QStringLiteral("There is no longer a Membrane Potential for x = 0.0 .\nThe Curve Fit Trials need "
                           "this voltage, so they have been cleared."),
            QStringLiteral("Zero Point Needed"), MbIcon::Exclamation, MbButtons::Ok);
}

void CGraphPlottingScreen::OnClearTrials()
{
    if (!m_plotData)
        return;
    if (ShowMessageBox(m_view->Widget(),
            QStringLiteral("Are you sure that you want to clear the Curve Fit Trials?"),
            QStringLiteral("Confirm"), MbIcon::Question, MbButtons::YesNoDefaultNo)
        != MbResult::Yes)
        return;
    // Read before ClearTrials empties the list; confirming with nothing to clear does not mark the
    // document modified.
    const bool hadTrials = !m_plotData->trials.empty();
    ClearTrials(*m_document, *m_plotData);
    if (hadTrials)
        m_document->SetModifiedFlag();
    // The curve the cursor panel and the status bar read is gone with the trials.
    ForgetCurveReadout();
    if (CFrameHost* frame = m_view->Frame())
        frame->ClearStatusReadout();
    // A later paint is enough, since there is no new trial to scroll to.
    m_view->Invalidate();
}
