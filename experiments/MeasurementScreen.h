#pragma once
// Common base of the three experiment screens: the preparation pane in a large area, a results
// table, the oscilloscope pane, the electrode movement buttons, and the current injection.
#include "framework/Screen.h"
#include "platform/Geometry.h"

class CArchive;
class CPreparationPane;
class CResultsPanel;
class CScopePane;
class QPushButton;

class CMeasurementScreen : public CScreen {
public:
    explicit CMeasurementScreen(CVellamonView* view);
    ~CMeasurementScreen() override;

    void Draw(CDC& dc) override;
    void Activate(bool show) override;
    void OnTimer(int id) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnRButtonDown(unsigned flags, int x, int y) override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;
    void OnExpandGraphs() override;

    // The screen's title.
    virtual QString GetTitle() const;
    virtual void DrawTitle(CDC& dc);
    // Allowed current in nA.
    virtual void GetCurrentRange(double& minimum, double& maximum) const;
    // Draw of the results panel (the scope pane calls it when the mouse moves).
    virtual void DrawResultsPanel(CDC& dc);
    // Called by the preparation pane when it restarts after a broken electrode.
    virtual void OnExperimentRestart() {}
    // Stores or loads the preparation pane's electrode position.
    virtual void Serialize(CArchive& ar);

    CPreparationPane* m_preparationPane = nullptr; // owned
    CResultsPanel* m_resultsPanel = nullptr; // owned
    CScopePane* m_scopePane = nullptr; // owned
    QPushButton* m_leftButton;
    QPushButton* m_rightButton;
    QPushButton* m_upButton;
    QPushButton* m_downButton;
    QPushButton* m_stopButton;
    QPushButton* m_menuButton;
    QPushButton* m_showReportButton;
    QPushButton* m_expandButton;
    CRect m_prepRect;
    CRect m_tableRect;
    CRect m_graphRect;
    int m_drawWidth = 0;
    int m_drawHeight = 0;
    int m_graphsExpanded = 0; // 1 while the scope pane is shown in the large area
    QPushButton* m_injectButton; // enabled by the preparation pane while in contact
    double m_cursorTime = 0; // ms, written by the scope pane
    double m_cursorV = 0; // mV, written by the scope pane

protected:
    // Runs the inject dialog; returns true with the confirmed current in current.
    bool AskForCurrent(double& current);
};
