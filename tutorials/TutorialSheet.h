#pragma once
// A modal wizard of tutorial pages: one page shown at a time above a row of wizard buttons
// (Back, Next or Finish, Cancel). Each page sets the buttons when it becomes active. The sheet ends
// with the Finish identifier when Finish was pressed and with the cancel identifier otherwise
// (Cancel, the close box or Escape on any page).
#include "platform/Dialog.h"

#include <QString>

#include <vector>

class CTutorialPage;
class QFrame;
class QPushButton;

class CTutorialSheet : public CDialog {
    Q_OBJECT
public:
    // Wizard button flags for SetWizardButtons.
    enum WizardButtons : unsigned { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };
    // Command ids of the wizard buttons (the cancel button is IDCANCEL).
    static constexpr int ID_WIZBACK = 12323;
    static constexpr int ID_WIZNEXT = 12324;
    static constexpr int ID_WIZFINISH = 12325;

    CTutorialSheet(QWidget* owner, const QString& caption);
    ~CTutorialSheet() override;

    // Adds a page at the end; the sheet owns it.
    void AddPage(CTutorialPage* page);
    // Sizes the sheet for its pages, shows the first page and runs modally. Returns ID_WIZFINISH
    // or IDCANCEL.
    int DoWizard();
    // Sizes the sheet and shows the first page (DoWizard does this before it runs).
    void Prepare();

    // Enables Back and Next or Finish; Finish takes the place of Next.
    void SetWizardButtons(unsigned flags);
    unsigned wizardButtons() const { return m_buttons; }

    // What clicking the buttons does; each returns false when the button is not enabled.
    bool PressBack();
    bool PressNext();
    bool PressFinish();
    void PressCancel();

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int activeIndex() const { return m_active; }
    CTutorialPage* page(int index) const { return m_pages.at(index); }
    CTutorialPage* activePage() const { return m_active < 0 ? nullptr : m_pages[m_active]; }
    // The wizard's button by command id (ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL).
    QPushButton* button(int id) const;
    // ID_WIZFINISH after Finish, else IDCANCEL.
    int result() const { return m_result; }

    // The one wizard that exists just now, else null.
    static CTutorialSheet* Current();

private:
    void SetActivePage(int index);
    void LayOut();
    QPushButton* AddButton(const QString& text, int id);

    std::vector<CTutorialPage*> m_pages; // children of the sheet
    int m_active = -1;
    unsigned m_buttons = 0;
    int m_result = IDCANCEL;
    bool m_laidOut = false;
    QFrame* m_rule = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
};
