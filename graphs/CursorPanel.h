#pragma once
// The cursor panel of a graph plotting screen: x and V of the fitted curve under the mouse.
#include "graphs/ResultsPanel.h"

class CCursorPanel : public CResultsPanel {
public:
    // cursorX (mm) and cursorV (mV) are the owner screen's cursor values.
    CCursorPanel(CScreenHost* view, CScreen* owner, const double* cursorX, const double* cursorV);

    void DrawContents(CDC& dc) override;
    // The screen's scroll bar belongs to its results panel.
    bool ScrolledByOwnerBar() const override { return false; }

private:
    void ValueRow(CDC& dc, int row, const QString& label, double value, const QByteArray& unit);

    const double* m_cursorX;
    const double* m_cursorV;
};
