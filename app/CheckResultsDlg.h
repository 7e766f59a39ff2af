#pragma once
// Help > Check My Results: the student types the two values worked out for one preparation and is
// told for each whether it is within 5 %, within 15 % or not yet near the hidden cell's value. The
// dialog never shows the true values or how far off an answer is beyond those words.
#include "platform/Dialog.h"

class CVellamonDoc;

class CCheckResultsDlg : public CDialog {
    Q_OBJECT
public:
    // One value to check: its label ("Input resistance, in MΩ :"), its name in messages and the
    // value it is compared with.
    struct Quantity {
        QString label;
        QString name;
        double truth;
    };

    CCheckResultsDlg(
        QWidget* parent, const QString& preparation, const Quantity& first, const Quantity& second);

    // The dialog for the preparation of screen id (1 and 4 the sphere, 2, 5 and 7 the nerve fibre,
    // 3, 6 and 8 the muscle fibre); null for the main menu.
    static std::unique_ptr<CCheckResultsDlg> ForScreen(
        QWidget* parent, const CVellamonDoc& doc, int screenId);

    static constexpr int IDC_FIRST = 100;
    static constexpr int IDC_FIRST_RESULT = 101;
    static constexpr int IDC_SECOND = 110;
    static constexpr int IDC_SECOND_RESULT = 111;

protected:
    void OnInitDialog() override;
    // Grades the typed values; the dialog stays open (Close ends it).
    bool OnOK() override;

private:
    // Reads one field: false (after a message, with the field selected) when it holds anything
    // but a positive finite number; an empty field is skipped (value stays NaN).
    bool ReadField(int id, const Quantity& quantity, double& value);

    Quantity m_first;
    Quantity m_second;
};
