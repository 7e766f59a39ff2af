/*
 * Builds the dialog from a fixed control table and ties its edit field to m_current. The caller
 * sets the range, the position and the starting current before opening it, because OnInitDialog
 * turns them into the placement and the texts.
 */
#include "experiments/InjectCurrentDlg.h"

using Kind = DialogControl::Kind;

CInjectCurrentDlg::CInjectCurrentDlg(QWidget* parent)
    : CDialog(parent, QStringLiteral("Inject a Current"), kWidthDu, kHeightDu,
        {
            { Kind::StaticCentred, -1, QStringLiteral("Enter the Current to inject, in nA :"), 37, 7, 115,
                10 },
            { Kind::Edit, IDC_CURRENT, QString(), 170, 5, 35, 12 },
            { Kind::StaticCentred, IDC_RANGE, QString(), 5, 20, 225, 10 },
            { Kind::StaticCentred, -1, QStringLiteral("Keep the Voltage Response between 50 and 100 mV."), 15,
                30, 210, 10 },
            { Kind::Button, IDCANCEL, QStringLiteral("Cancel"), 35, 45, 50, 14 },
            { Kind::DefaultButton, IDOK, QStringLiteral("OK"), 145, 45, 50, 14 },
        })
{
}

void CInjectCurrentDlg::OnInitDialog()
{
    PlaceBelow(m_top, m_centreX);
    // The limits are shown to one decimal but checked in full, so a maximum of 12.34 reads as
    // 12.3.
    SetDlgItemText(
        IDC_RANGE, QString::asprintf("Choose values between %1.1lf and %1.1lf nA.", m_minimum, m_maximum));
    SetDlgItemText(IDC_CURRENT, FormatDialogNumber(m_current));
    SelectField(IDC_CURRENT);
}

bool CInjectCurrentDlg::OnOK()
{
    // The same two limits as in the message are checked, and m_current receives the number.
    return ReadNumberInRange(IDC_CURRENT, m_minimum, m_maximum, m_current);
}
