/*
 * Edits three preferences held in the dialog's public members, which are both its input and its
 * result. OnInitDialog copies them into the controls, and OnOK checks the typed text and copies it
 * back. The code that opens the dialog has to fill the members beforehand and read them
 * afterwards, as nothing is saved here.
 */
#include "app/PreferencesDlg.h"

#include "platform/MessageBox.h"

using Kind = DialogControl::Kind;

// Controls with the number -1 are captions and frames that no code looks up; the others are
// reached by their IDC_ constants.
CPreferencesDlg::CPreferencesDlg(QWidget* parent)
    : CDialog(parent, QStringLiteral("Preferences"), 222, 161,
        {
            { Kind::GroupBox, -1,
                QStringLiteral("A 'Computer ID' Number, to help with identifying Printouts"), 10, 10, 200,
                30 },
            { Kind::Static, -1, QStringLiteral("Computer ID :"), 50, 23, 50, 10 },
            { Kind::Edit, IDC_COMPUTER_ID, QString(), 115, 20, 45, 15 },
            { Kind::GroupBox, -1, QStringLiteral("Initial Speed Setting, when the program starts up"), 10, 45,
                200, 70 },
            { Kind::Static, -1, QStringLiteral("Default Microelectrode Speed (1...9, eg 5) :"), 19, 57, 140,
                10 },
            { Kind::Edit, IDC_DEFAULT_SPEED, QString(), 160, 55, 45, 15 },
            { Kind::StaticCentred, -1, QStringLiteral("This controls the initial value of the Speed control"),
                20, 75, 180, 10 },
            { Kind::StaticCentred, -1, QStringLiteral("on the Toolbar, when the program starts up."), 20, 85,
                180, 10 },
            { Kind::StaticCentred, -1, QStringLiteral("(This will also change the current speed setting)"),
                20, 95, 175, 10 },
            { Kind::CheckBox, IDC_STOP_ON_CONTACT, QStringLiteral("Stop the electrode on contact"), 20, 119,
                180, 10 },
            { Kind::DefaultButton, IDOK, QStringLiteral("OK"), 130, 135, 50, 14 },
            { Kind::Button, IDCANCEL, QStringLiteral("Cancel"), 40, 135, 50, 14 },
        })
{
}

void CPreferencesDlg::OnInitDialog()
{
    SetDlgItemText(IDC_COMPUTER_ID, QString::number(m_computerId));
    SetDlgItemText(IDC_DEFAULT_SPEED, QString::number(m_defaultSpeed));
    CheckDlgButton(IDC_STOP_ON_CONTACT, m_stopOnContact);
    SelectField(IDC_COMPUTER_ID);
}

namespace {

// A whole number in 32 bits, surrounding blanks allowed.
bool ParseInteger(const QString& text, int& value)
{
    // Conversion fails on empty text, on "5.5" and on numbers beyond 32 bits such as 2147483648;
    // value then keeps what it had.
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

} // namespace

bool CPreferencesDlg::OnOK()
{
    // Both numbers are parsed into locals and stored only after every check has passed, so a
    // refused entry leaves all the members as they were.
    int computerId = 0;
    if (!ParseInteger(GetDlgItemText(IDC_COMPUTER_ID), computerId)) {
        ShowMessageBox(this, QStringLiteral("Please enter an integer."), QString(), MbIcon::Exclamation);
        SelectField(IDC_COMPUTER_ID);
        return false;
    }
    int speed = 0;
    if (!ParseInteger(GetDlgItemText(IDC_DEFAULT_SPEED), speed)) {
        ShowMessageBox(this, QStringLiteral("Please enter an integer."), QString(), MbIcon::Exclamation);
        SelectField(IDC_DEFAULT_SPEED);
        return false;
    }
    // The limits also appear in the message below and in the caption of the speed field, so all
    // three must change together. The Computer ID has no such range: 0 and negative numbers pass.
    if (speed < 1 || speed > 9) {
        ShowMessageBox(this, QStringLiteral("Please enter an integer between %1 and %2.").arg(1).arg(9),
            QString(), MbIcon::Exclamation);
        SelectField(IDC_DEFAULT_SPEED);
        return false;
    }
    m_computerId = computerId;
    m_defaultSpeed = speed;
    m_stopOnContact = IsDlgButtonChecked(IDC_STOP_ON_CONTACT);
    return true;
}
