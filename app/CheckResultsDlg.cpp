/*
 * Builds the answer form for one preparation and grades what the student types. The row number
 * ties everything together: it indexes the quantities, gives the control ids through FieldId and
 * ResultId, and indexes the answers. ForScreen chooses the preparation and its true values, and
 * the constructor lays out the controls. OnOK clears the old grades, reads all fields through
 * ReadField, and writes verdicts only once every field has been accepted. NaN stands for an empty
 * field throughout.
 */
#include "app/CheckResultsDlg.h"

#include "app/VellamonView.h"
#include "platform/Announcement.h"
#include "platform/MessageBox.h"
#include "platform/core/NumberText.h"
#include "record/VellamonDoc.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

using Kind = DialogControl::Kind;

namespace {

// Layout in dialog units: one row per quantity, its label, field, unit and grade side by side. The
// grade column has room for a hint on one line, and a second one for the longest.
constexpr int kWidthDu = 506;
constexpr int kFirstRowDu = 24;
constexpr int kRowDu = 18;
// The columns follow one another without overlap: the label ends at 136, the edit runs from 138 to
// 188, the unit from 192 to 222 and the grade from 226 to 496, which leaves 10 of the 506 units at
// the right. Widening one column means moving those after it.
constexpr int kLabelX = 10, kLabelW = 126;
constexpr int kEditX = 138, kEditW = 50;
constexpr int kUnitX = 192, kUnitW = 30;
constexpr int kResultX = 226, kResultW = 270;

int RowsEnd(int rows)
{
    // Two rows end at 24 + 2 * 18 + 4 = 64. Controls and HeightDu both start from this value, so
    // the closing text, the buttons and the dialog's height move together.
    return kFirstRowDu + kRowDu * rows + 4;
}

std::vector<DialogControl> Controls(const QString& preparation, const QList<TrueQuantity>& quantities)
{
    std::vector<DialogControl> controls {
        { Kind::StaticCentred, -1,
            QStringLiteral("Type the values you worked out for the %1.").arg(preparation), 10, 7,
            kWidthDu - 20, 10 },
    };
    for (int row = 0; row < quantities.size(); ++row) {
        const int y = kFirstRowDu + kRowDu * row;
        // Static texts start 2 units below the edit's top, which centres their 10 units on its
        // line more closely.
        controls.push_back({ Kind::Static, -1, QuantityLabel(quantities[row]) + QStringLiteral(" :"), kLabelX,
            y + 2, kLabelW, 10 });
        controls.push_back({ Kind::Edit, CCheckResultsDlg::FieldId(row), QString(), kEditX, y, kEditW, 12 });
        controls.push_back({ Kind::Static, -1, quantities[row].unit, kUnitX, y + 2, kUnitW, 10 });
        // The grade runs from y + 2 to y + 18, exactly where the next row begins. A taller text
        // would need a larger kRowDu.
        controls.push_back(
            { Kind::Static, CCheckResultsDlg::ResultId(row), QString(), kResultX, y + 2, kResultW, 16 });
    }
    const int end = RowsEnd(static_cast<int>(quantities.size()));
    controls.push_back({ Kind::StaticCentred, -1,
        QStringLiteral(
            "Each value is compared with this cell's own and marked within 5 %, within 15 % or not yet."),
        10, end, kWidthDu - 20, 20 });
    // Both buttons stand 40 units from the dialog's middle at 253: Close spans 163 to 213 and
    // Check 293 to 343.
    controls.push_back(
        { Kind::Button, IDCANCEL, QStringLiteral("Close"), kWidthDu / 2 - 90, end + 26, 50, 14 });
    controls.push_back(
        { Kind::DefaultButton, IDOK, QStringLiteral("Check"), kWidthDu / 2 + 40, end + 26, 50, 14 });
    return controls;
}

int HeightDu(int rows)
{
    // Adds the button offset of 26 used in Controls, the button height of 14 and a bottom margin
    // of 8, so two rows give 64 + 48 = 112. Change these together with the button positions.
    return RowsEnd(rows) + 26 + 14 + 8;
}

// "a" or "an" before a name.
QString WithArticle(const QString& name)
{
    // Looks only at the first letter, and only at lower-case vowels: "input" gets "an" but "Input"
    // gets "a". An empty name gets "a".
    const bool vowel = !name.isEmpty() && QStringLiteral("aeiou").contains(name.front());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + name;
}

} // namespace

CCheckResultsDlg::CCheckResultsDlg(
    QWidget* parent, const QString& preparation, const QList<TrueQuantity>& quantities)
    : CDialog(parent, QStringLiteral("Check My Results"), kWidthDu,
        HeightDu(static_cast<int>(quantities.size())), Controls(preparation, quantities))
    , m_quantities(quantities)
{
    // A screen reader names each field with its label and unit, which stand apart from it.
    for (int row = 0; row < FieldCount(); ++row)
        SetEditName(FieldId(row),
            QStringLiteral("%1, in %2").arg(QuantityLabel(quantities[row]), quantities[row].unit));
}

std::unique_ptr<CCheckResultsDlg> CCheckResultsDlg::ForScreen(
    QWidget* parent, const CVellamonDoc& doc, int screenId)
{
    // The true values are worked out from the document's parameters here, when the dialog is made,
    // and not again at each Check.
    switch (screenId) {
    case kSphereScreen:
    case kSphereGraphScreen:
        return std::make_unique<CCheckResultsDlg>(
            parent, QStringLiteral("spherical neuron"), SphereQuantities(SphereTruth(doc.m_sphere.params)));
    case kNerveScreen:
    case kNerveGraphScreen:
    case kNerveReportScreen:
        return std::make_unique<CCheckResultsDlg>(
            parent, QStringLiteral("nerve fibre"), FibreQuantities(FibreTruth(doc.m_nerve.params)));
    case kMuscleScreen:
    case kMuscleGraphScreen:
    case kMuscleReportScreen:
        return std::make_unique<CCheckResultsDlg>(
            parent, QStringLiteral("muscle fibre"), FibreQuantities(FibreTruth(doc.m_muscle.params)));
    default:
        // Callers must test for null before showing the dialog.
        return nullptr;
    }
}

void CCheckResultsDlg::OnInitDialog()
{
    SelectField(FieldId(0));
}

bool CCheckResultsDlg::ReadField(int row, double& value)
{
    // Set first, so that an empty or a rejected field both leave NaN; the return value tells them
    // apart.
    value = std::numeric_limits<double>::quiet_NaN();
    const int id = FieldId(row);
    const QString text = GetDlgItemText(id).trimmed();
    if (text.isEmpty())
        return true;
    const QString& name = m_quantities[row].name;
    double parsed = 0;
    QString message;
    // Text that is no number and a number of 0 or less get different messages. The sign is tested
    // only after parsing has succeeded, so parsed is meaningful there.
    if (!ParseTypedNumber(text, parsed))
        message = QStringLiteral("Please enter a number for the %1.").arg(name);
    else if (parsed <= 0)
        message = QStringLiteral("Please enter %1 greater than 0.").arg(WithArticle(name));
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
    for (int row = 0; row < FieldCount(); ++row)
        SetDlgItemText(ResultId(row), QString());
    // All answers are collected before any is graded. The first unusable field ends the check, so
    // the student never sees grades for only part of the form.
    std::vector<double> answers(m_quantities.size());
    for (int row = 0; row < FieldCount(); ++row) {
        if (!ReadField(row, answers[row]))
            return false;
    }
    // ReadField accepts empty fields, so a wholly empty form gets this far and has to be caught
    // here.
    if (std::all_of(answers.begin(), answers.end(), [](double answer) { return std::isnan(answer); })) {
        ShowMessageBox(
            this, QStringLiteral("Please type at least one value to check."), QString(), MbIcon::Exclamation);
        SelectField(FieldId(0));
        return false;
    }
    QStringList verdicts;
    for (int row = 0; row < FieldCount(); ++row) {
        const double answer = answers[row];
        // An empty field gets an empty verdict, which also clears the description left on that
        // field by an earlier check and keeps the row out of the announcement.
        const QString verdict = std::isnan(answer) ? QString() : ResultText(answer, m_quantities[row].value);
        SetDlgItemText(ResultId(row), verdict);
        // Tab back to a field and a screen reader reads its verdict with its name.
        GetEdit(FieldId(row))->setAccessibleDescription(verdict);
        if (!verdict.isEmpty())
            verdicts << QStringLiteral("%1: %2").arg(QuantityLabel(m_quantities[row]), verdict);
    }
    // The verdicts are joined into one announcement instead of being sent one by one.
    Announce(this, verdicts.join(QStringLiteral("; ")));
    return false; // stays open for another try
}
