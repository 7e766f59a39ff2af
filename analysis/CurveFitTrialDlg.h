#pragma once
// The dialog in which the student enters a trial slope for the curve fit, between -4.0 and -0.1,
// under a short explanation painted on its face.
#include "platform/Dialog.h"

#include <QByteArray>

class CScreenHost;

class CCurveFitTrialDlg : public CDialog {
    Q_OBJECT
public:
    // On the host's widget, the explanation in the main window's 8 pt MS Sans Serif; without a host
    // a dialog of its own with a font of its own.
    explicit CCurveFitTrialDlg(CScreenHost* host);

    double m_value = 0; // the slope shown when the dialog opens and confirmed on OK
    int m_muscle = 0; // non-zero on the muscle fibre

    // The explanation painted on the dialog's face (formula text).
    QByteArray Explanation() const;

    static constexpr int kResourceId = 145;
    static constexpr int IDC_VALUE = 100;
    static constexpr int kWidthDu = 252;
    static constexpr int kHeightDu = 181;
    static constexpr double kMinimum = -4.0;
    static constexpr double kMaximum = -0.1;

protected:
    void OnInitDialog() override;
    bool OnOK() override;
    void paintEvent(QPaintEvent* event) override;

private:
    CScreenHost* m_host;
};
