#pragma once
// The results panel of a fibre's graph plotting screen: the entered points, the curve-fitting
// trials and the best estimates; it scrolls to the newest trial after a trial is made.
#include "graphs/ResultsPanel.h"

struct FibrePlotData;

class CPlotResultsPanel : public CResultsPanel {
public:
    CPlotResultsPanel(CVellamonView* view, CScreen* owner, FibrePlotData* data);

    void DrawContents(CDC& dc) override;
    int CountRows() const override;

private:
    void AutoScroll();
    // Each returns the next free row.
    int DrawPoints(CDC& dc, int row);
    int DrawTrials(CDC& dc, int row);
    void DrawBestEstimates(CDC& dc, int row);

    FibrePlotData* m_data;
};
