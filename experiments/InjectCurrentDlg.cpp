#include "experiments/InjectCurrentDlg.h"

#include "platform/MessageBox.h"

#include <QLocale>

#include <cmath>

using Kind = DialogControl::Kind;

namespace {

// A value with 15 significant digits, as the dialog shows numbers.
QString FormatValue15(double value)
{
    return QString::asprintf("%.*g", 15, value);
}

// A finite number in the C locale (no group separators), surrounding blanks allowed.
bool ParseCurrent(const QString& text, double& value)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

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
    SetDlgItemText(
        IDC_RANGE, QString::asprintf("Choose values between %1.1lf and %1.1lf nA.", m_minimum, m_maximum));
    SetDlgItemText(IDC_CURRENT, FormatValue15(m_current));
    SelectField(IDC_CURRENT);
}

bool CInjectCurrentDlg::Refuse(const QString& message)
{
    ShowMessageBox(this, message, QString(), MbIcon::Exclamation);
    SelectField(IDC_CURRENT);
    return false;
}

bool CInjectCurrentDlg::OnOK()
{
    double current = 0;
    if (!ParseCurrent(GetDlgItemText(IDC_CURRENT), current))
        return Refuse(QStringLiteral("Please enter a number."));
    if (!(m_minimum <= current && current <= m_maximum))
        return Refuse(QStringLiteral("Please enter a number between %1 and %2.")
                          .arg(FormatValue15(m_minimum), FormatValue15(m_maximum)));
    m_current = current;
    return true;
}
