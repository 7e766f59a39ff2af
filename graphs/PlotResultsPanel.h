#pragma once
// The results panel of a fibre's graph plotting screen: the entered points, the curve-fitting
// trials and the best estimates; it scrolls to the newest trial after a trial is made, and its
// scroll range reaches every row.
#include "graphs/ResultsPanel.h"

struct FibrePlotData;

class CPlotResultsPanel : public CResultsPanel {
public:
    CPlotResultsPanel(CScreenHost* view, CScreen* owner, FibrePlotData* data);

    void DrawContents(CDC& dc) override;
    int CountRows() const override;
    // Far enough that the last row (the standard error) reaches the bottom of the panel.
    int GetMaxScroll() const override;
    // A page shows every row when they fit, else the last ones that fit: the best estimates are
    // never cut off, whatever the screen is scrolled to.
    int PrintedFirstRow() const override { return GetMaxScroll(); }

private:
    void AutoScroll();
    // Each returns the next free row.
    int DrawPoints(CDC& dc, int row);
    int DrawTrials(CDC& dc, int row);
    void DrawBestEstimates(CDC& dc, int row);

    FibrePlotData* m_data;
};
