#pragma once
// The Preferences dialog: the Computer ID printed on reports, the default microelectrode speed and
// whether the electrode stops by itself on contact (a per-user setting, not in the parameters file).
#include "platform/Dialog.h"

class CPreferencesDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPreferencesDlg(QWidget* parent);

    int m_computerId = 1;
    int m_defaultSpeed = 5;
    bool m_stopOnContact = false;

    static constexpr int IDC_COMPUTER_ID = 100;
    static constexpr int IDC_DEFAULT_SPEED = 110;
    static constexpr int IDC_STOP_ON_CONTACT = 120;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
};
