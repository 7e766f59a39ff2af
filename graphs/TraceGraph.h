#pragma once
// One oscilloscope trace: a framed plot of a sampled trace against time with eleven time divisions,
// four value divisions, labels, a title and a vertical unit caption. Not a pane: a scope pane owns
// two of them and draws them into parts of its rectangle.
#include "graphs/PlotArea.h"
#include "graphs/SampledTrace.h"
#include "graphs/TraceReading.h"
#include "platform/Geometry.h"

#include <QString>

#include <vector>

class CDC;
class CScopePane;
class CScreenHost;

class CTraceGraph {
public:
    // Samples are 0.01 ms apart starting at tMin; limits are kept as 32-bit floats.
    CTraceGraph(CScreenHost* view, CScopePane* owner, double tMin, double tMax, double valueMin,
        double valueMax, const std::vector<double>* trace);

    // Draws the graph into rect (pane-local) with the font selected in dc.
    void Draw(CDC& dc, const CRect& rect, const QString& title, const QString& unit);
    // Time (ms) of pixel column px.
    double PixelToTime(int px) const;
    // True when the pane-local point lies in the plot area (right and bottom edges excluded).
    bool HitTestTrace(int x, int y) const;
    // The sample under pixel column x (clamped to the recording) and its pixel position.
    void ReadPoint(int x, int y, CPoint& position, TraceReading& reading, const QString& unit) const;

    // The sample at time t (ms), the index rounded and clamped as ReadPoint does; 0 without samples.
    double ValueAt(double t) const;

    const CRect& plotRect() const { return m_plot.frame; }
    // x pixel of the first interior grid line (time 0).
    int firstDivision() const { return m_firstDivision; }

private:
    void Layout(CDC& dc, const CRect& rect);
    void DrawGrid(CDC& dc);
    void DrawTitleAndValueLabels(CDC& dc, const QString& title, const QString& unit);
    void DrawTrace(CDC& dc);
    void DrawTimeLabels(CDC& dc);
    float ScaleX() const;
    float ScaleY() const;
    // Index of the sample at time t, clamped to 0 .. n - 1.
    int SampleIndexAt(double t, int n) const;

    CScreenHost* m_view;
    CScopePane* m_owner;
    CRect m_rect;
    int m_width = 0;
    int m_height = 0;
    PlotArea m_plot;
    float m_tMin = 0; // current limits, copied from the settings at every draw
    float m_tMax = 0;
    float m_vMin = 0;
    float m_vMax = 0;
    float m_tLabelMin = 0; // time limits written as labels
    float m_tLabelMax = 0;
    float m_vMinSetting;
    float m_vMaxSetting;
    float m_tMinSetting;
    float m_tMaxSetting;
    int m_firstDivision = 0;
    const std::vector<double>* m_trace;
    int m_charWidth = 0; // metrics of the font of the last draw
    int m_charHeight = 0;
};
