#pragma once
// The Preferences dialog: the Computer ID printed on reports and the default microelectrode speed.
#include "platform/Dialog.h"

class CPreferencesDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPreferencesDlg(QWidget* parent);

    int m_computerId = 1;
    int m_defaultSpeed = 5;

    static constexpr int IDC_COMPUTER_ID = 100;
    static constexpr int IDC_DEFAULT_SPEED = 110;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
};
