#pragma once
// Results panel of the spherical neuron screen: steady-state response, cursor time and voltage, and
// the injected current.
#include "graphs/ResultsPanel.h"

class CMeasurementScreen;

class CResponsePanel : public CResultsPanel {
public:
    CResponsePanel(CScreenHost* view, CMeasurementScreen* owner);

    void DrawContents(CDC& dc) override;

protected:
    // For the fibre panel: other labels of rows 1 and 3 and other value sources of rows 1 and 4.
    CResponsePanel(CScreenHost* view, CMeasurementScreen* owner, QByteArray steadyLabel,
        QByteArray cursorLabel, const double* steady, const double* current);

private:
    void ValueRow(CDC& dc, int row, const QByteArray& label, double value, const QByteArray& unit);

    CMeasurementScreen* m_screen;
    QByteArray m_steadyLabel; // formula text of row 1
    QByteArray m_cursorLabel; // formula text of row 3
    const double* m_steady; // mV
    const double* m_current; // nA
};
