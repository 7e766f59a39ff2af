#pragma once
// The plot pane of a fibre's graph plotting screen: the entered points as black dots on the
// semi-logarithmic graph (those left of the current electrode as rings at their distance), the red
// model curve of the latest trial, a note when the measured points mix currents, the mouse readout
// along the curve, and the data-entry editor that fills the points.
#include "graphs/GraphPane.h"
#include "graphs/TraceReading.h"

class CGraphPlottingScreen;
struct FibrePlotData;
struct PlotPoint;

class CFibrePlotPane : public CGraphPane {
public:
    // xMax is the end of the X axis in mm; title the heading's first line.
    CFibrePlotPane(CScreenHost* view, CGraphPlottingScreen* owner, FibrePlotData* data, double xMax,
        const QByteArray& title);

    // A repaint covers any cross-hair.
    void DrawIn(CDC& dc, const CRect& rect) override;
    // Over the plot with a trial made: the cross-hair on the curve below the mouse, its x and V in
    // the status bar and the screen's cursor panel. Elsewhere the cross-hair goes away.
    void OnMouseMove(unsigned flags, int x, int y) override;
    // 0 .. xMax mm linear, 1 .. 100 mV logarithmic.
    void SetAxisRanges() override;
    void DrawData(CDC& dc) override;
    QByteArray GetPlotTitle() const override { return m_title; }

    // Runs the data-entry editor on the plot data, puts the points in order, has the screen refit
    // the trials when the points changed, and repaints the screen.
    virtual void EnterData();
    // Draws or erases the cross-hair at view coordinates.
    virtual void DrawCrossHair(int x, int y, int size);
    // The curve point under pixel column x and its pane-local pixel position.
    virtual void ReadPoint(int x, int y, CPoint& position, TraceReading& reading) const;
    // The points as dots at |x|, on top of the curve when fitted; a point at negative x as a ring.
    virtual void DrawPoints(CDC& dc, int fitted, int count, const PlotPoint* points);
    // The curve in red through its points inside the plot area; nothing when not fitted.
    virtual void DrawCurve(CDC& dc, int fitted, int count, const PlotPoint* curve);
    virtual void DrawFittedCurve(CDC& dc);
    // When the measured points come from more than one current, the note that says so, in dark red
    // along the top of the plot.
    void DrawMixedCurrentNote(CDC& dc);

    // The record was replaced: no cross-hair is left to erase (the whole view is drawn again) and
    // the last reading is gone.
    void ForgetCrossHair();

    bool crossHairShown() const { return m_crossHairShown; }
    CPoint crossHairPosition() const { return m_crossHairPos; }
    const TraceReading& lastReading() const { return m_lastReading; }
    // Radius of the dots for the pane width of the last draw.
    int DotRadius() const;

    static constexpr int kCrossHairSize = 7;

private:
    void HideCrossHair();

    CGraphPlottingScreen* m_plotOwner;
    bool m_crossHairShown = false;
    CPoint m_crossHairPos; // view coordinates
    TraceReading m_lastReading;
    const int32_t* m_fitted;
    FibrePlotData* m_data;
    double m_axisEnd;
    QByteArray m_title;
};
