#pragma once
// The oscilloscope pane of a measurement screen: the voltage trace above the current trace, with a
// mouse readout that marks the sample under the mouse and passes its time and voltage to the screen.
#include "framework/Pane.h"
#include "graphs/TraceGraph.h"
#include "graphs/TraceReading.h"

#include <memory>
#include <vector>

class CMeasurementScreen;

class CScopePane : public CPane {
public:
    // The voltage graph shows 0 .. vMax mV, the current graph 0 .. iMax nA, both tMin .. tMax ms.
    CScopePane(CScreenHost* view, CMeasurementScreen* owner, double tMin, double tMax, double vMax,
        double iMax, const std::vector<double>* voltage, const std::vector<double>* current);
    ~CScopePane() override;

    void DrawIn(CDC& dc, const CRect& rect) override;
    CRect CoveredArea(const CDC& dc, const CRect& rect) const override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnLButtonDown(unsigned flags, int x, int y) override { }
    void OnRButtonDown(unsigned flags, int x, int y) override { }

    // The keyboard cursor: a reading of the voltage trace, as the mouse makes it, at a pixel column of
    // the plot. Start puts it at the trace's first column, Move steps it by columns (from the start
    // when it was not used yet); both mark it with the cross-hair and show the reading in the status
    // bar and the results table. Nothing happens before a trace is recorded and drawn.
    void StartKeyboardCursor();
    void MoveKeyboardCursor(int columns);
    // A recorded voltage trace exists.
    bool HasTrace() const { return m_voltage && !m_voltage->empty(); }

    // Title of graph 0 (voltage) or 1 (current).
    virtual QString GetGraphTitle(int index) const;
    // The voltage sample at time (ms), clamped to the recording; 0 when nothing is recorded.
    double VoltageAt(double time) const;
    // Draws or erases the cross-hair at view coordinates.
    void DrawCrossHair(int x, int y, int size);

    // The pane's vertical caption font (valid while the pane draws).
    const CFont& verticalFont() const { return m_verticalFont; }
    // The two graphs, the cross-hair state and the last reading.
    const CTraceGraph& voltageGraph() const { return *m_voltageGraph; }
    const CTraceGraph& currentGraph() const { return *m_currentGraph; }
    bool crossHairShown() const { return m_crossHairShown; }
    CPoint crossHairPosition() const { return m_crossHairPos; }
    const TraceReading& lastReading() const { return m_lastReading; }

    static constexpr int kCrossHairSize = 7; // half the length of the cross-hair arms, pixels

private:
    // Erases the cross-hair if it is shown.
    void HideCrossHair();
    // Erases the old cross-hair and draws one at position (view coordinates).
    void MoveCrossHair(CPoint position);
    // Status bar text and the owner's cursor reading from the last reading.
    void ShowReadout();
    // The keyboard cursor at pane column x, kept inside the voltage graph's plot.
    void SetKeyboardCursor(int x);

    CMeasurementScreen* m_owner;
    std::unique_ptr<CTraceGraph> m_voltageGraph;
    std::unique_ptr<CTraceGraph> m_currentGraph;
    CRect m_voltageRect;
    CRect m_currentRect;
    const std::vector<double>* m_voltage;
    const std::vector<double>* m_current;
    bool m_crossHairShown = false;
    CPoint m_crossHairPos; // view coordinates
    TraceReading m_lastReading;
    int m_keyColumn = -1; // pane column of the keyboard cursor; -1 before its first use
};
