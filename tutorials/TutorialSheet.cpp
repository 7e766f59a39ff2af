/*
 * Runs a wizard dialog around a list of tutorial pages that share one area above a row of buttons.
 * AddPage collects the pages, Prepare sizes them and opens the first, and DoWizard then shows the
 * dialog and returns how it ended. Turning a page goes through SetActivePage, which lets the page
 * set the button flags. Those flags in m_buttons decide what the Press methods accept, whichever
 * way they are called.
 */
#include "tutorials/TutorialSheet.h"

#include "tutorials/TutorialPage.h"

#include "platform/Announcement.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPushButton>

#include <algorithm>

namespace {

CTutorialSheet* g_currentSheet = nullptr;

// Margins and button sizes of the button row, in dialog units.
constexpr int kMarginDu = 7;
constexpr int kGapDu = 4;
constexpr int kButtonWidthDu = 50;
constexpr int kButtonHeightDu = 14;

} // namespace

CTutorialSheet::CTutorialSheet(QWidget* owner, const QString& caption)
    : CDialog(owner, caption, 0, 0, {})
{
    g_currentSheet = this;
    m_rule = new QFrame(this);
    m_rule->setFrameShape(QFrame::HLine);
    m_rule->setFrameShadow(QFrame::Sunken);
    m_back = AddButton(QStringLiteral("< &Back"), ID_WIZBACK);
    m_next = AddButton(QStringLiteral("&Next >"), ID_WIZNEXT);
    m_finish = AddButton(QStringLiteral("Finish"), ID_WIZFINISH);
    m_cancel = AddButton(QStringLiteral("Cancel"), IDCANCEL);
    connect(m_back, &QPushButton::clicked, this, [this] { PressBack(); });
    connect(m_next, &QPushButton::clicked, this, [this] { PressNext(); });
    connect(m_finish, &QPushButton::clicked, this, [this] { PressFinish(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { PressCancel(); });
    // No flags are set until a page becomes active, so Back and Next start disabled and Finish
    // hidden.
    SetWizardButtons(0);
}

CTutorialSheet::~CTutorialSheet()
{
    // A newer sheet may have taken the pointer, and destroying this one must not clear it.
    if (g_currentSheet == this)
        g_currentSheet = nullptr;
}

CTutorialSheet* CTutorialSheet::Current()
{
    return g_currentSheet;
}

QPushButton* CTutorialSheet::AddButton(const QString& text, int id)
{
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    button->setProperty("commandId", id);
    return button;
}

QPushButton* CTutorialSheet::button(int id) const
{
    switch (id) {
    case ID_WIZBACK:
        return m_back;
    case ID_WIZNEXT:
        return m_next;
    case ID_WIZFINISH:
        return m_finish;
    case IDCANCEL:
        return m_cancel;
    default:
        return nullptr;
    }
}

void CTutorialSheet::AddPage(CTutorialPage* page)
{
    // Parenting makes the sheet the page's Qt owner, which deletes it along with itself. The order
    // of the calls is the order of the pages.
    page->setParent(this);
    page->hide();
    page->SetSheet(this);
    m_pages.push_back(page);
    m_laidOut = false;
}

void CTutorialSheet::LayOut()
{
    // Every page gets the size of the largest one, and no page is smaller than its text needs.
    QSize pageSize;
    // Measuring also fills each page's readable text, which SetActivePage uses before the page has
    // been painted.
    for (CTutorialPage* page : m_pages)
        pageSize = pageSize.expandedTo(page->SizeForText(page->TemplateSize()));
    for (CTutorialPage* page : m_pages)
        page->setGeometry(0, 0, pageSize.width(), pageSize.height());

    // The buttons are wide enough for their captions in the dialog font.
    const QFontMetrics metrics(font());
    int buttonWidth = DuToPixelsX(kButtonWidthDu);
    for (QPushButton* b : { m_back, m_next, m_finish, m_cancel })
        buttonWidth = std::max(buttonWidth, metrics.horizontalAdvance(b->text()) + 2 * DuToPixelsX(kGapDu));
    const int buttonHeight = std::max(DuToPixelsY(kButtonHeightDu), metrics.height() + DuToPixelsY(kGapDu));
    const int margin = DuToPixelsX(kMarginDu);
    const int gap = DuToPixelsX(kGapDu);

    const int ruleY = pageSize.height() + DuToPixelsY(kGapDu);
    const int buttonsY = ruleY + DuToPixelsY(kMarginDu);
    const int rowWidth = 3 * buttonWidth + 2 * gap + margin;
    const int width = std::max(pageSize.width(), rowWidth + 2 * margin);
    m_rule->setGeometry(margin, ruleY, width - 2 * margin, 2);
    // Placed from the right edge: for a width of 678, buttons of 75 and a margin of 10, Cancel is
    // at 593, Next at 508 and Back at 433. Finish shares Next's rectangle, as SetWizardButtons
    // shows just one of them.
    const int cancelX = width - margin - buttonWidth;
    const int nextX = cancelX - margin - buttonWidth;
    const int backX = nextX - buttonWidth;
    m_back->setGeometry(backX, buttonsY, buttonWidth, buttonHeight);
    m_next->setGeometry(nextX, buttonsY, buttonWidth, buttonHeight);
    m_finish->setGeometry(nextX, buttonsY, buttonWidth, buttonHeight);
    m_cancel->setGeometry(cancelX, buttonsY, buttonWidth, buttonHeight);
    setFixedSize(width, buttonsY + buttonHeight + DuToPixelsY(kMarginDu));
    m_laidOut = true;
}

// Repeated calls are harmless: layout runs again only after a page was added, and an already
// active page stays active.
void CTutorialSheet::Prepare()
{
    if (!m_laidOut)
        LayOut();
    if (m_active < 0 && !m_pages.empty())
        SetActivePage(0);
}

int CTutorialSheet::DoWizard()
{
    Prepare();
    // Set beforehand so that a dialog closed by some way other than Finish reports a cancel.
    m_result = IDCANCEL;
    DoModal();
    return m_result;
}

void CTutorialSheet::SetActivePage(int index)
{
    if (index < 0 || index >= pageCount() || index == m_active)
        return;
    // Taken before m_active changes; it is false for the first page, which is therefore not
    // announced.
    const bool turned = activePage() != nullptr;
    if (CTutorialPage* old = activePage()) {
        old->OnKillActive();
        old->hide();
    }
    m_active = index;
    CTutorialPage* page = m_pages[index];
    page->show();
    // Must come before m_buttons is read below, since this call is what updates the flags for the
    // new page.
    page->OnSetActive();
    setAccessibleDescription(page->title());
    // A screen reader reads the page's text with the button that has the focus, which is the one
    // Enter presses; a page turned to is read out as it comes.
    const QString text = page->ReadableText();
    m_next->setAccessibleDescription(text);
    m_finish->setAccessibleDescription(text);
    QPushButton* start = (m_buttons & PSWIZB_FINISH) ? m_finish : m_next;
    const bool focusStays = focusWidget() == start; // else the focus moving there reads the page
    start->setFocus(Qt::OtherFocusReason);
    // Focusing a button that already has the focus causes no event, as when Next leads to another
    // page with Next, so the text is announced explicitly. Render puts the title first in the
    // readable text, and the check avoids saying it twice.
    if (turned && focusStays)
        Announce(this, text.startsWith(page->title()) ? text : page->title() + QStringLiteral(". ") + text);
}

// The finish flag wins over the next flag for what is shown: with both set, Next is hidden and
// Finish becomes the default.
void CTutorialSheet::SetWizardButtons(unsigned flags)
{
    m_buttons = flags;
    const bool finish = (flags & PSWIZB_FINISH) != 0;
    m_back->setEnabled((flags & PSWIZB_BACK) != 0);
    m_next->setEnabled((flags & PSWIZB_NEXT) != 0);
    m_next->setVisible(!finish);
    m_finish->setVisible(finish);
    m_finish->setEnabled(finish);
    // Enter presses Finish on the last page and Next elsewhere.
    m_next->setDefault(!finish);
    m_finish->setDefault(finish);
}

bool CTutorialSheet::PressBack()
{
    if (!(m_buttons & PSWIZB_BACK) || m_active <= 0)
        return false;
    SetActivePage(m_active - 1);
    return true;
}

bool CTutorialSheet::PressNext()
{
    // A page with the finish flag refuses Next even when more pages follow it. False means that
    // nothing changed.
    if ((m_buttons & PSWIZB_FINISH) || !(m_buttons & PSWIZB_NEXT) || m_active + 1 >= pageCount())
        return false;
    SetActivePage(m_active + 1);
    return true;
}

bool CTutorialSheet::PressFinish()
{
    if (!(m_buttons & PSWIZB_FINISH))
        return false;
    // The page is told while the dialog is still running, before accept ends it.
    if (CTutorialPage* page = activePage())
        page->OnKillActive();
    m_result = ID_WIZFINISH;
    accept();
    return true;
}

// Unlike the other presses this one checks no flags, so the wizard can be cancelled from any page.
void CTutorialSheet::PressCancel()
{
    if (CTutorialPage* page = activePage())
        page->OnKillActive();
    m_result = IDCANCEL;
    reject();
}
