#pragma once
// Common base of the three experiment screens: the preparation pane in a large area, a results
// table, the oscilloscope pane, the electrode movement buttons, and the current injection.
#include "framework/Screen.h"
#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <vector>

class CArchive;
class CPane;
class CPreparationPane;
class CResultsPanel;
class CScopePane;
class QPushButton;
struct FibreExperiment;
struct FibrePlotData;
struct TimeBase;

// Where a fibre screen's readings go: the fibre measured, its graph's points, where its model curve
// ends (mm) and its name in the status bar and the messages ("nerve fibre").
struct ReadingGraph {
    FibreExperiment* fibre = nullptr;
    FibrePlotData* plot = nullptr;
    double curveEnd = 0;
    QString name;
};

class CMeasurementScreen : public CScreen {
public:
    explicit CMeasurementScreen(CScreenHost* view);
    ~CMeasurementScreen() override;

    // Paints the screen: the three pane areas, the buttons (not on a printer) and the title.
    void Draw(CDC& dc) override;
    // Shows the screen's buttons ("Show Report" never) or hides them all.
    void Activate(bool show) override;
    // The preparation pane's animation step.
    void OnTimer(int id) override;
    // Electrode movement, passed on to the preparation pane.
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;
    // Scrolling of the results panel by the scroll bar with id 1200.
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;
    // Shows the oscilloscope in the large area (the electrode stops) or the preparation again.
    void OnExpandGraphs() override;
    // A new or opened record: the cursor rows of the results table start again at 0, and there is
    // no reading of this screen's to add to a graph.
    void OnRecordReplaced() override;
    // After an injection on a fibre screen, while the electrode is in contact where it was injected.
    bool CanAddReadingToGraph() const override;
    // The electrode distance and the steady-state voltage, as the screen shows them, with the
    // injected current, become a point of the fibre's graph; a point at that distance is replaced
    // only when the student says so, and a full graph takes no more. The status bar says what was done.
    void OnAddReadingToGraph() override;

    // The screen's title.
    virtual QString GetTitle() const;
    // The title in 18 pt Arial, centred at 40 % of the width.
    virtual void DrawTitle(CDC& dc);
    // Allowed current in nA.
    virtual void GetCurrentRange(double& minimum, double& maximum) const;
    // Draw of the results panel.
    virtual void DrawResultsPanel(CDC& dc);
    // The scope pane read the traces under the mouse: the cursor time (ms) and the voltage there
    // (mV) become the screen's, and the results panel shows them at once.
    void ShowCursorReading(double time, double voltage);
    // Called by the preparation pane when it restarts after a broken electrode.
    virtual void OnExperimentRestart();
    // The graph this screen's readings go to; none (a null plot) by default.
    virtual ReadingGraph GraphForReadings() const { return {}; }
    // Stores or loads the preparation pane's electrode position.
    virtual void Serialize(CArchive& ar);
    // The preparation, the results table and the oscilloscope, with what each shows now.
    std::vector<AccessiblePane> AccessiblePanes() const override;
    QString AccessibleTitle() const override;
    // On the oscilloscope Left and Right (ten times as far with Ctrl) move a cursor along the
    // voltage trace and Home puts it at the start; the reading is announced.
    bool OnPaneKey(int pane, int key, Qt::KeyboardModifiers modifiers) override;
    // Where the electrode is, in words ("... is inside the nerve fibre ...; it is 1.25 mm from the
    // current electrode"), and the last injection's results.
    QString ElectrodeState() const;
    QString InjectionResults() const;
    // The cursor row of the results table: "t = 2.55 ms, V = 44.29 mV".
    QString CursorReading() const;
    // Tells a screen reader where the electrode is now (the preparation pane calls it on contact,
    // on leaving the cell and on breaking), with addition at the end.
    void AnnounceElectrode(const QString& addition = {});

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
    CRect m_prepRect; // the large area
    CRect m_tableRect; // the results table
    CRect m_graphRect; // the oscilloscope
    int m_drawWidth = 0; // W and H of the last drawing (screen or printed page)
    int m_drawHeight = 0;
    int m_graphsExpanded = 0; // 1 while the scope pane is shown in the large area
    QPushButton* m_injectButton; // enabled by the preparation pane while in contact
    double m_cursorTime = 0; // ms, of the scope pane's last reading
    double m_cursorV = 0; // mV

protected:
    // Mouse events reach the scope pane, in the large area or its own.
    PaneArea MousePane() const override;
    // Runs the inject dialog below the large area, starting from current; returns true with the
    // confirmed current in current.
    bool AskForCurrent(double& current);
    // The common injection: stops the electrode and asks for a current starting from recorded; on
    // OK, with the tip still in contact, respond computes the response into the record, the cursor
    // row is read again on the new trace, the record is marked modified and the whole view repaints.
    void InjectCurrent(double recorded, const std::function<void(double current)>& respond);
    // The injection of the fibre screens, recorded at the preparation pane's electrode distance.
    void InjectIntoFibre(FibreExperiment& fibre, const TimeBase& base);

private:
    // True while the tip is in the cell or fibre and the electrode intact (or there is no pane).
    bool ElectrodeInContact() const;
    // The reading as a point of graph: a point at its distance replaced when the student agrees, or
    // added when there is room. The status bar text of what was done; empty when nothing was.
    QString TakeReadingTo(const ReadingGraph& graph);

    // Where the electrode was (m_posX) at the last injection into a fibre and its distance (mm)
    // there; none before an injection and after the record or the electrode was replaced.
    std::optional<double> m_injectedAt;
    double m_injectedDistance = 0;
    // The cursor voltage at the cursor time, on the trace now recorded.
    void RereadCursor();
    // The pane areas for W x H.
    void LayOut(int W, int H);
    // The panes in their areas, by the graphs-expanded state, in drawing order.
    std::vector<PaneArea> PanePlaces() const;
    // The screen's background for W x H, left out where a pane will cover it.
    void FillBackground(CDC& dc, int W, int H) const;
    void DrawPanes(CDC& dc);
    // Moves the buttons for W x H.
    void PlaceButtons(int W, int H) const;
    // A movement command to the preparation pane.
    void ToPreparationPane(void (CPane::*command)());
    // The movement buttons and the inject button enabled or disabled together.
    void EnableMovementButtons(bool enable);
};
