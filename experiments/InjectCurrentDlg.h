#pragma once
// The dialog that asks for the current to inject, in nA, within the preparation's range. It opens
// just below the screen's large area, centred on it, and refuses anything but a number in range.
#include "platform/Dialog.h"

class CInjectCurrentDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInjectCurrentDlg(QWidget* parent);

    double m_current = 0; // nA, shown when the dialog opens and confirmed on OK
    double m_minimum = 0; // nA
    double m_maximum = 0; // nA
    int m_top = 0; // screen row of the dialog's top edge
    int m_centreX = 100; // screen column of its horizontal centre

    static constexpr int IDC_CURRENT = 100;
    static constexpr int IDC_RANGE = 110;
    static constexpr int kWidthDu = 237;
    static constexpr int kHeightDu = 66;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
};
