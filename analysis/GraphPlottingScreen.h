#pragma once
// Common base of the three graph plotting screens: the title, the plot pane, the results panel with
// its scroll bar, the cursor panel and five buttons; on a fibre screen the commands that enter the
// points, try a slope and clear the trials.
#include "framework/Screen.h"
#include "platform/Geometry.h"

class CCursorPanel;
class CFibrePlotPane;
class CPane;
class CPlotResultsPanel;
struct FibrePlotData;

class CGraphPlottingScreen : public CScreen {
public:
    explicit CGraphPlottingScreen(CScreenHost* view);
    ~CGraphPlottingScreen() override;

    // Title, the panes (no cursor panel on a printer) and, on the window, the buttons and scroll bar.
    void Draw(CDC& dc) override;
    // Shows or hides the buttons and the scroll bar.
    void Activate(bool show) override;
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;
    // Over the results panel the wheel scrolls it, as its scroll bar does.
    void OnMouseWheel(int rows, int x, int y) override;
    // "Enter/Edit Data...": the plot pane's data-entry editor.
    void OnEnterData() override;
    // "Try Curve Fit...": needs a point at x = 0, asks for a slope and adds a trial.
    void OnTryCurveFit() override;
    // "Clear Curve Fit Trials...": asks, then removes every trial.
    void OnClearTrials() override;
    // File > New or Open: the cursor panel and the plot's cross-hair forget the old record's curve.
    void OnRecordReplaced() override;

    // The title's height and the plot and results areas under it, for the size being drawn.
    void LayOutAreas(CDC& dc);
    void FillBackground(CDC& dc) const;
    virtual void DrawScreenTitle(CDC& dc);
    virtual void DrawPlotArea(CDC& dc);
    virtual void DrawResultsArea(CDC& dc);
    virtual void DrawCursorArea(CDC& dc);
    // The cursor panel again in its last rectangle.
    virtual void RedrawCursorPanel(CDC& dc);
    // The plot pane read the curve under the mouse: x (mm) and V (mV) become the screen's, and the
    // cursor panel shows them at once.
    void ShowCursorReading(double x, double voltage);
    virtual QString GetScreenTitle() const;
    QString AccessibleTitle() const override;
    // The plot (its points and trials), the results panel and the cursor panel of a fibre screen.
    std::vector<AccessiblePane> AccessiblePanes() const override;
    // "6 points plotted" and the best trial's slope, lambda and errors, in words.
    QString PointsSummary() const;
    QString BestTrialSummary() const;
    // Tells a screen reader the trial just added and the best estimate.
    void AnnounceNewTrial();
    // "Try Curve Fit..." needs two points, "Clear Curve Fit Trials..." a trial (fibre screens). A
    // screen without plot data has no points to enter, fit or report: only "Menu" acts.
    virtual void UpdateButtons();

    // The whole screen drawn at once with the results panel scrolled to the newest trial.
    void RepaintAfterChange();
    // The data-entry editor has closed: when the points changed, the trials are worked out again
    // for them, or, with no point at x = 0 left to give V(0), cleared; then the screen is repainted
    // (and the student told of cleared trials).
    void ShowEditedPoints(bool changed);

    CFibrePlotPane* m_plotPane = nullptr; // owned, null on the spherical neuron screen
    CPlotResultsPanel* m_resultsPanel = nullptr; // owned, null on the spherical neuron screen
    CCursorPanel* m_cursorPanel = nullptr; // owned
    double m_lastSlope = -1000; // last slope accepted in the trial dialog; below -999 none yet
    double m_cursorX = 0; // mm, of the curve point under the mouse
    double m_cursorV = 0; // mV

    QPushButton* m_menuButton;
    QPushButton* m_enterDataButton;
    QPushButton* m_tryFitButton;
    QPushButton* m_clearTrialsButton;
    QPushButton* m_showReportButton;
    int m_titleBottom = 0;
    CRect m_plotRect;
    CRect m_resultsRect;
    CRect m_cursorRect;
    int m_drawWidth = 0; // W and H of the last drawing (window or printed page)
    int m_drawHeight = 0;

protected:
    // Mouse events reach the plot pane, relative to the plot rectangle.
    PaneArea MousePane() const override;
    // A fibre screen's plot pane, results panel and scroll bar on its plot data; curveEnd is where
    // its model curve ends (mm), muscle selects the trial dialog's muscle fibre text.
    void SetUpFibre(CFibrePlotPane* plotPane, FibrePlotData* data, double curveEnd, bool muscle);

    FibrePlotData* m_plotData = nullptr; // the fibre's points and trials, null on the sphere screen
    double m_curveEnd = 0;
    bool m_muscle = false;

private:
    void PlaceControls(int W, int H);
    // The slope from the trial dialog, starting from the last one; false when cancelled.
    bool AskForSlope(double& slope);
    // The cursor panel's values and the plot pane's last reading start again (no curve to read).
    void ForgetCurveReadout();
};
