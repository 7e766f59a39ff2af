#pragma once
// A framed plot with a linear X axis and a logarithmic Y axis: the grid, the tick labels, the axis
// captions and a two-line heading, and the mapping between data values and pane pixels. Subclasses
// set the axis ranges before every draw and draw their data.
#include "framework/Pane.h"
#include "graphs/PlotArea.h"

#include <QByteArray>

class CScreen;

class CGraphPane : public CPane {
public:
    CGraphPane(CScreenHost* view, CScreen* owner);

    // Draws the whole graph into rect; the hook DrawData draws the data before the X labels.
    void DrawIn(CDC& dc, const CRect& rect) override;
    CRect CoveredArea(const CDC& dc, const CRect& rect) const override;

    // True when the pane-local point lies in the plot area (right and bottom edges excluded).
    virtual bool HitTestPlot(int x, int y) const;
    // The X value of pixel column px.
    virtual double PixelToX(int px) const;
    virtual void SelectBackground(CDC& dc);
    // Plot area edges from the metrics of the selected font.
    virtual void LayoutPlotArea(CDC& dc);
    // The subclass sets the four settings and the log flags, then calls this to copy xMaxSetting
    // into the X maximum written as a label.
    virtual void SetAxisRanges();
    // The current limits become the settings.
    virtual void ApplyAxisSettings();
    virtual void DrawFrameAndGrid(CDC& dc);
    virtual void DrawHeadingAndYLabels(CDC& dc);
    virtual void DrawXLabels(CDC& dc);
    virtual void DrawData(CDC& dc) { }
    // First heading line as formula text.
    virtual QByteArray GetPlotTitle() const { return {}; }

    // Pane-local pixel of a data value (the Y floor is 0.01 x yMin on a logarithmic axis); values
    // far off the plot are kept inside the 16-bit coordinate range.
    int XToPixel(double x) const;
    int YToPixel(double v) const;

    const CRect& plotRect() const { return m_plot.frame; }
    int plotLeft() const { return m_plot.left; }
    int plotRight() const { return m_plot.right; }
    int plotTop() const { return m_plot.top; }
    int plotBottom() const { return m_plot.bottom; }
    int paneWidth() const { return m_paneWidth; }
    int paneHeight() const { return m_paneHeight; }

    static const QByteArray kModelLine; // the heading's second line
    static const QByteArray kYCaption;
    static const QByteArray kXCaption;

protected:
    CScreen* m_owner;
    int m_paneWidth = 0;
    int m_paneHeight = 0;
    PlotArea m_plot;
    float m_xMin = 0; // current limits, used for all drawing and mapping
    float m_xMax = 1;
    float m_yMin = 1;
    float m_yMax = 10;
    float m_xLabelMax = 0; // xMaxSetting when the axes were last set
    int m_xLog = 0; // the X axis is always linear
    int m_yLog = 0;
    float m_yMinSetting = 0;
    float m_yMaxSetting = 0;
    float m_xMinSetting = 0;
    float m_xMaxSetting = 0;

private:
    // True (after telling the student once) when a logarithmic axis has a limit at or below zero.
    bool AxisSettingsInvalid();
    void DrawDecadeGrid(CDC& dc);
    // Formula text drawn into the rectangle from its left edge to plotRight.
    void DrawFormula(CDC& dc, const QByteArray& text, int left, int top, int bottom, const CFont* symbolFont);

    int m_charHeight = 0; // metrics of the selected font at the last layout
    bool m_guardReported = false;
};

// Width of a formula text measured as plain text in the selected font (markup bytes included).
int MeasureFormula(const CDC& dc, const QByteArray& text);
