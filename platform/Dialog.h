#pragma once
// A modal dialog laid out from a table of controls in dialog units (MS Sans Serif 8 pt), painted
// pale yellow with its static texts transparent on it. A static text right before an edit in the
// table is that edit's label: a screen reader names the edit by it. OK (id 1) runs OnOK, which may refuse and
// keep the dialog open; Cancel (id 2) closes it. Every modal dialog runs through RunModal, which
// tests can replace to answer dialogs without a person.
#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

struct DialogControl {
    enum class Kind { GroupBox, Static, StaticCentred, Edit, Button, DefaultButton, CheckBox };
    Kind kind;
    int id; // -1 for controls nobody addresses
    QString text;
    int x, y, w, h; // dialog units
};

// A number as a dialog shows it: 15 significant digits.
QString FormatDialogNumber(double value);

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// The window flags of a dialog: a title bar, a close box only when closeBox is true, never a
// minimise or maximise button.
void SetDialogWindowFlags(QWidget* dialog, bool closeBox);

class CDialog : public QDialog {
    Q_OBJECT
public:
    CDialog(QWidget* parent, const QString& caption, int widthDu, int heightDu,
        const std::vector<DialogControl>& controls);

    QWidget* GetDlgItem(int id) const;
    QLineEdit* GetEdit(int id) const;
    // Names edit id for screen readers by more than its label says (its unit, what it is for): the
    // label no longer names it, as a screen reader would say the label in place of the name.
    void SetEditName(int id, const QString& name);
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // The check box id ticked or not.
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    // Shows or hides the title bar's close box (shown by default).
    void SetCloseBox(bool shown);
    // Gives edit id the focus with its whole text selected.
    void SelectField(int id);

    // Places the dialog with its top edge at top and its horizontal centre at centreX (screen
    // coordinates), keeping its size.
    void PlaceBelow(int top, int centreX);

    // Runs the dialog modally (through the test hook when one is set); returns IDOK or IDCANCEL.
    int DoModal();

    // Replaces exec() in tests: the hook gets the open dialog and returns IDOK or IDCANCEL
    // (it may fill fields and call PressOK to go through the validation).
    using ModalHook = std::function<int(CDialog&)>;
    static void SetModalHook(ModalHook hook);

    // What pressing OK does: OnOK, then accept when it agrees. Returns true when the dialog closed.
    bool PressOK();

    // Pixels for dialog units with this dialog's font.
    int DuToPixelsX(int du) const;
    int DuToPixelsY(int du) const;

protected:
    // Reads edit id as a number from minimum to maximum into value ("." or "," as decimal point,
    // ParseTypedNumber). Otherwise tells the user ("Please enter a number." or "Please enter a
    // number between %1 and %2."), selects the field and returns false.
    bool ReadNumberInRange(int id, double minimum, double maximum, double& value);
    // Validation and data exchange on OK; return false to keep the dialog open.
    virtual bool OnOK() { return true; }
    // Called when the dialog is about to be shown (after the layout).
    virtual void OnInitDialog() { }
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddControl(const DialogControl& control);
    // Grows static texts that need more lines than their rectangle; returns the pixels added.
    int GrowTextsToFit();

    std::map<int, QWidget*> m_items;
    QLabel* m_lastLabel = nullptr; // the control added last, when it was a static text
    int m_baseX = 6;
    int m_baseY = 13;
    bool m_placed = false;
    int m_top = 0;
    int m_centreX = 0;
    bool m_initialised = false;
};
