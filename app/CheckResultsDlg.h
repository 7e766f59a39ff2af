#pragma once
// Help > Check My Results: the student types the values worked out for one preparation, each in the
// unit shown beside its field, and is told for each whether it is within 5 %, within 15 % or not
// yet near the hidden cell's value; an answer off by a power of ten or by 2 or pi gets a hint to
// check the units or the formula. The dialog never shows the true values.
#include "platform/Dialog.h"
#include "record/TrueValues.h"

class CVellamonDoc;

class CCheckResultsDlg : public CDialog {
    Q_OBJECT
public:
    // One field for each quantity, in the order given.
    CCheckResultsDlg(QWidget* parent, const QString& preparation, const QList<TrueQuantity>& quantities);

    // The dialog for the preparation of screen id (1 and 4 the sphere, 2, 5 and 7 the nerve fibre,
    // 3, 6 and 8 the muscle fibre); null for the main menu.
    static std::unique_ptr<CCheckResultsDlg> ForScreen(
        QWidget* parent, const CVellamonDoc& doc, int screenId);

    // The edit of the quantity in row and the text beside it that shows its grade.
    static constexpr int FieldId(int row) { return 100 + 10 * row; }
    static constexpr int ResultId(int row) { return FieldId(row) + 1; }

    int FieldCount() const { return static_cast<int>(m_quantities.size()); }

protected:
    void OnInitDialog() override;
    // Grades the typed values; the dialog stays open (Close ends it).
    bool OnOK() override;

private:
    // Reads one field: false (after a message, with the field selected) when it holds anything
    // but a positive finite number; an empty field is skipped (value stays NaN).
    bool ReadField(int row, double& value);

    QList<TrueQuantity> m_quantities;
};
