#include "app/CheckResultsDlg.h"

#include "app/VellamonView.h"
#include "platform/MessageBox.h"
#include "record/TrueValues.h"
#include "record/VellamonDoc.h"

#include <QLocale>

#include <cmath>
#include <limits>

using Kind = DialogControl::Kind;

namespace {

constexpr int kWidthDu = 250;
constexpr int kHeightDu = 112;

const QString kTimeConstantLabel = QStringLiteral("Time constant, in ms :");
const QString kTimeConstantName = QStringLiteral("time constant");

std::unique_ptr<CCheckResultsDlg> FibreDialog(QWidget* parent, const QString& name, const FibreParams& params)
{
    const FibreTrueValues truth = FibreTruth(params);
    return std::make_unique<CCheckResultsDlg>(parent, name,
        CCheckResultsDlg::Quantity {
            QStringLiteral("Space constant, in mm :"), QStringLiteral("space constant"), truth.lambda },
        CCheckResultsDlg::Quantity { kTimeConstantLabel, kTimeConstantName, truth.tau });
}

} // namespace

CCheckResultsDlg::CCheckResultsDlg(
    QWidget* parent, const QString& preparation, const Quantity& first, const Quantity& second)
    : CDialog(parent, QStringLiteral("Check My Results"), kWidthDu, kHeightDu,
        {
            { Kind::StaticCentred, -1,
                QStringLiteral("Type the values you worked out for the %1.").arg(preparation), 10, 7, 230,
                10 },
            { Kind::Static, -1, first.label, 15, 26, 105, 10 },
            { Kind::Edit, IDC_FIRST, QString(), 125, 24, 50, 12 },
            { Kind::Static, IDC_FIRST_RESULT, QString(), 185, 26, 60, 10 },
            { Kind::Static, -1, second.label, 15, 44, 105, 10 },
            { Kind::Edit, IDC_SECOND, QString(), 125, 42, 50, 12 },
            { Kind::Static, IDC_SECOND_RESULT, QString(), 185, 44, 60, 10 },
            { Kind::StaticCentred, -1,
                QStringLiteral("Each value is compared with this cell's own and marked within 5 %, "
                               "within 15 % or not yet."),
                10, 64, 230, 20 },
            { Kind::Button, IDCANCEL, QStringLiteral("Close"), 45, 90, 50, 14 },
            { Kind::DefaultButton, IDOK, QStringLiteral("Check"), 155, 90, 50, 14 },
        })
    , m_first(first)
    , m_second(second)
{
}

std::unique_ptr<CCheckResultsDlg> CCheckResultsDlg::ForScreen(
    QWidget* parent, const CVellamonDoc& doc, int screenId)
{
    switch (screenId) {
    case kSphereScreen:
    case kSphereGraphScreen: {
        const SphereTrueValues truth = SphereTruth(doc.m_sphere.params);
        return std::make_unique<CCheckResultsDlg>(parent, QStringLiteral("spherical neuron"),
            Quantity { QStringLiteral("Input resistance, in MΩ :"), QStringLiteral("input resistance"),
                truth.inputResistance },
            Quantity { kTimeConstantLabel, kTimeConstantName, truth.tau });
    }
    case kNerveScreen:
    case kNerveGraphScreen:
    case kNerveReportScreen:
        return FibreDialog(parent, QStringLiteral("nerve fibre"), doc.m_nerve.params);
    case kMuscleScreen:
    case kMuscleGraphScreen:
    case kMuscleReportScreen:
        return FibreDialog(parent, QStringLiteral("muscle fibre"), doc.m_muscle.params);
    default:
        return nullptr;
    }
}

void CCheckResultsDlg::OnInitDialog()
{
    SelectField(IDC_FIRST);
}

bool CCheckResultsDlg::ReadField(int id, const Quantity& quantity, double& value)
{
    value = std::numeric_limits<double>::quiet_NaN();
    const QString text = GetDlgItemText(id).trimmed();
    if (text.isEmpty())
        return true;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text, &ok);
    QString message;
    if (!ok || !std::isfinite(parsed))
        message = QStringLiteral("Please enter a number for the %1.").arg(quantity.name);
    else if (parsed <= 0)
        message = QStringLiteral("Please enter a %1 greater than 0.").arg(quantity.name);
    if (!message.isEmpty()) {
        ShowMessageBox(this, message, QString(), MbIcon::Exclamation);
        SelectField(id);
        return false;
    }
    value = parsed;
    return true;
}

bool CCheckResultsDlg::OnOK()
{
    // Grades of earlier answers go, so none is left beside a changed value.
    SetDlgItemText(IDC_FIRST_RESULT, QString());
    SetDlgItemText(IDC_SECOND_RESULT, QString());
    double first = 0;
    double second = 0;
    if (!ReadField(IDC_FIRST, m_first, first) || !ReadField(IDC_SECOND, m_second, second))
        return false;
    if (std::isnan(first) && std::isnan(second)) {
        ShowMessageBox(
            this, QStringLiteral("Please type at least one value to check."), QString(), MbIcon::Exclamation);
        SelectField(IDC_FIRST);
        return false;
    }
    auto grade = [](double answer, double truth) {
        return std::isnan(answer) ? QString() : QString::fromLatin1(GradeText(GradeResult(answer, truth)));
    };
    SetDlgItemText(IDC_FIRST_RESULT, grade(first, m_first.truth));
    SetDlgItemText(IDC_SECOND_RESULT, grade(second, m_second.truth));
    return false; // stays open for another try
}
