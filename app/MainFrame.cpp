/*
 * Builds the main window from the command table and passes commands on to a handler or the view.
 * The menus come first, because they create the actions that the toolbar then looks up by id.
 * After SetView, the view's screen changes drive the Mode check marks. The speed lives in m_speed,
 * with the combo box kept one index below it. Closing and dropped files are decided by callbacks
 * set from outside.
 */
#include "app/MainFrame.h"

#include "app/CommandTable.h"
#include "app/FrameAccessibility.h"
#include "app/LockKeyIndicators.h"
#include "app/ToolbarIcons.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "platform/Announcement.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Set by the constructor and cleared by the destructor; null while no frame exists, which callers
// of GetMainFrame must expect.
CMainFrame* g_mainFrame = nullptr;

// The status bar text of a command's prompt (before the line end) and its tool tip (after it).
void ApplyPrompt(QAction* action, int id)
{
    const CommandRow* row = FindCommand(id);
    if (!row || !row->prompt)
        return;
    // A prompt such as "Opens a file\nOpen" gives the status text and then the tool tip. Without a
    // line break the tool tip is left alone.
    const QStringList parts = QString::fromLatin1(row->prompt).split(QLatin1Char('\n'));
    action->setStatusTip(parts.value(0));
    if (parts.size() > 1)
        action->setToolTip(parts.value(1));
}

// The toolbar's buttons in order, 0 for a separator.
constexpr int kToolbarButtons[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
    ID_EDIT_PASTE, 0, ID_EDIT_ADD_READING, 0, ID_FILE_PRINT, ID_APP_ABOUT };

bool IsRecentFile(int id)
{
    // Relies on the recent file ids being consecutive from ID_FILE_MRU_FILE1.
    return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + CMainFrame::kRecentFileCount;
}

} // namespace

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

void ClearStatusReadout()
{
    // Does nothing in a run that has no main window.
    if (CMainFrame* frame = GetMainFrame())
        frame->ClearStatusReadout();
}

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    g_mainFrame = this;
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Vellamon"));
    // The order matters: the speed bar uses m_fonts[0], the toolbar uses the actions made by
    // CreateMenus, both bars add their toggles to the View menu, and the controls must exist
    // before they are described.
    CreateFrameFonts();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    DescribeFrameControls(this);
    PlaceRestoredWindow();
}

void CMainFrame::PlaceRestoredWindow()
{
    // Shown maximised; un-maximised it takes two thirds of the screen, centred, and never less
    // than the client size the proportional layout of the screens still works at.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // An available area of 1920 by 1040 gives 1280 by 693, and either side is then raised to the
    // minimum if it is smaller.
    const QSize size = (available.size() * 2 / 3).expandedTo(kMinimumClientSize);
    // Placed at the origin first, then moved by the distance between the two centres.
    const QRect placed(QPoint(), size);
    setGeometry(placed.translated(available.center() - placed.center()));
}

CMainFrame::~CMainFrame()
{
    // A frame created later has taken over the pointer, and destroying this one must not clear it.
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

void CMainFrame::CreateFrameFonts()
{
    const int dpi = logicalDpiY();
    // The position in this table is the index into m_fonts, so rows must not be reordered.
    const struct {
        const char* face;
        int points;
    } kFonts[6] = { { "MS Sans Serif", 8 }, { "Arial", 10 }, { "Arial", 14 }, { "Arial", 9 },
        { "Symbol", 10 }, { "Symbol", 8 } };
    for (int i = 0; i < 6; ++i)
        m_fonts[i].CreatePointFont(QString::fromLatin1(kFonts[i].face), kFonts[i].points, dpi);
}

QAction* CMainFrame::AddCommand(QMenu* menu, const CommandRow& row)
{
    auto* action = new QAction(QString::fromLatin1(row.text), this);
    action->setData(row.id);
    if (row.keys && row.alternateKeys)
        action->setShortcuts({ QKeySequence(QString::fromLatin1(row.keys)),
            QKeySequence(QString::fromLatin1(row.alternateKeys)) });
    else if (row.keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(row.keys)));
    ApplyPrompt(action, row.id);
    // Commands that depend on some state start disabled.
    action->setEnabled(row.enabled == CommandEnabled::Always);
    menu->addAction(action);
    // The id is copied, so the connection does not depend on the row.
    const int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    m_actions[id] = action;
    return action;
}

void CMainFrame::Command(int id)
{
    // The handler is asked first, and returning true ends the matter. Otherwise the command goes
    // to the view, or nowhere while there is none.
    if (m_commandHandler && m_commandHandler(id))
        return;
    if (m_view)
        m_view->OnCommand(id);
}

QAction* CMainFrame::action(int id) const
{
    // Uses find, so asking for an unknown id gives null and adds no entry to the map.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus()
{
    std::map<CommandMenu, QMenu*> menus;
    for (const CommandMenu menu :
        { CommandMenu::File, CommandMenu::Edit, CommandMenu::View, CommandMenu::Mode, CommandMenu::Help })
        menus[menu] = menuBar()->addMenu(QString::fromLatin1(CommandMenuTitle(menu)));
    m_fileMenu = menus[CommandMenu::File];
    m_viewMenu = menus[CommandMenu::View];
    QActionGroup* modes = nullptr;
    for (const CommandRow& row : CommandTable()) {
        // The View menu's items are the bars' own toggles (CreateToolBars, CreateStatusBar).
        if (row.menu == CommandMenu::None || row.menu == CommandMenu::View)
            continue;
        if (row.menu == CommandMenu::Mode && !modes) {
            // One exclusive group: the Mode items read as a choice of screen, the current one marked.
            modes = new QActionGroup(this);
            // This policy lets the marked item be cleared, so the group may have no mark at all. A
            // click on the current item clears it, and the handler added in AddMenuItem sets it
            // back.
            modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        AddMenuItem(menus[row.menu], row, modes);
    }
    // Hides the separator after the recent files until there are some. The table's recent file and
    // Exit rows must have been added by now.
    UpdateRecentFiles({});

    // Next and previous pane have nowhere to go in a single view.
    auto* nextPane = new QAction(this);
    nextPane->setShortcuts({ QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6) });
    addAction(nextPane);
}

void CMainFrame::AddMenuItem(QMenu* menu, const CommandRow& row, QActionGroup* modes)
{
    if (row.separatorBefore) {
        QAction* separator = menu->addSeparator();
        if (row.id == ID_FILE_MRU_FILE1)
            m_recentSeparator = separator;
        else if (row.id == ID_APP_EXIT)
            m_recentEndSeparator = separator;
    }
    // AddCommand connects Command, and slots run in the order they were connected, so the check
    // mark handler added below runs after the command and sees the screen it switched to.
    QAction* action = AddCommand(menu, row);
    if (IsRecentFile(row.id))
        action->setVisible(false); // until UpdateRecentFiles gives it a file
    if (row.menu == CommandMenu::Mode) {
        action->setCheckable(true);
        // modes is not null here, as CreateMenus makes the group before it adds the first Mode
        // item.
        modes->addAction(action);
        // The check mark follows the current screen, never a click.
        connect(action, &QAction::triggered, this, [this] { UpdateModeChecks(m_currentScreen); });
    }
}

void CMainFrame::UpdateModeChecks(int screenId)
{
    m_currentScreen = screenId;
    // Screen ids count from 0 in the order of the Mode command ids, so screen 3 marks
    // ID_MODE_MAIN_MENU + 3. An id outside the range leaves all items unmarked.
    for (int id = ID_MODE_MAIN_MENU; id <= ID_MODE_GRAPH_MUSCLE; ++id) {
        if (QAction* a = action(id))
            a->setChecked(id - ID_MODE_MAIN_MENU == screenId);
    }
}

void CMainFrame::CreateToolBars()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 15));
    for (const int id : kToolbarButtons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // An id in kToolbarButtons must have a menu item and a table row with an icon, since
        // neither is tested here.
        QAction* a = action(id);
        a->setIcon(ToolbarIconFor(*FindCommand(id)->icon));
        m_toolBar->addAction(a);
    }

    m_speedBar = addToolBar(QStringLiteral("Microelectrode Speed"));
    m_speedBar->setObjectName(QStringLiteral("speedBar"));
    auto* label = new QLabel(QStringLiteral("Microelectrode Speed :"), m_speedBar);
    label->setFont(m_fonts[0].qfont());
    label->setContentsMargins(6, 0, 4, 0);
    m_speedBar->addWidget(label);
    m_speedCombo = new QComboBox(m_speedBar);
    m_speedCombo->setObjectName(QStringLiteral("speedCombo"));
    m_speedCombo->setFont(m_fonts[0].qfont());
    for (int speed = 1; speed <= 9; ++speed)
        m_speedCombo->addItem(QString::number(speed));
    m_speedCombo->setCurrentIndex(m_speed - 1);
    m_speedBar->addWidget(m_speedCombo);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // SetCurrentSpeed does not run OnSpeedChanged and move the focus.
    connect(m_speedCombo, &QComboBox::activated, this, &CMainFrame::OnSpeedChanged);

    // Qt keeps this action's check mark in step with the bar's visibility; just its text and
    // prompts are replaced.
    QAction* toggleToolBar = m_toolBar->toggleViewAction();
    toggleToolBar->setText(QString::fromLatin1(FindCommand(ID_VIEW_TOOLBAR)->text));
    ApplyPrompt(toggleToolBar, ID_VIEW_TOOLBAR);
    m_viewMenu->addAction(toggleToolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    // The status bar is the parent and deletes the indicators with itself.
    new CLockKeyIndicators(bar, &CLockKeyIndicators::PlatformState);
    // An empty message (after a menu prompt) shows the idle text again.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& text) {
        // Showing the idle text sends the signal again, this time with a text, so it takes the
        // other branch and does not loop.
        if (text.isEmpty())
            bar->showMessage(QStringLiteral("Ready"));
        else
            DescribeStatusMessage(bar);
    });
    // Shown after the connection is made, so the first message is described too.
    bar->showMessage(QStringLiteral("Ready"));

    auto* toggleStatus = new QAction(QString::fromLatin1(FindCommand(ID_VIEW_STATUS_BAR)->text), this);
    toggleStatus->setCheckable(true);
    toggleStatus->setChecked(true);
    ApplyPrompt(toggleStatus, ID_VIEW_STATUS_BAR);
    connect(toggleStatus, &QAction::toggled, bar, &QStatusBar::setVisible);
    m_viewMenu->addAction(toggleStatus);
}

void CMainFrame::SetCurrentSpeed(int speed)
{
    // Out of range speeds are pulled in: 0 becomes 1 and 12 becomes 9.
    m_speed = qBound(1, speed, 9);
    if (m_speedCombo)
        m_speedCombo->setCurrentIndex(m_speed - 1);
    DescribeSpeed(this);
}

void CMainFrame::OnSpeedChanged(int index)
{
    // Compared before m_speed is overwritten. Choosing the same speed again still sends the signal
    // but is not announced.
    const bool changed = m_speed != index + 1;
    m_speed = index + 1;
    DescribeSpeed(this);
    // The control gives the focus away at once, so a screen reader would not hear the new value.
    if (changed)
        Announce(this, QStringLiteral("Microelectrode speed %1").arg(m_speed));
    // Back to the view, so the arrow keys steer the electrode instead of changing the speed.
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::SetStatusText(const QString& text)
{
    statusBar()->showMessage(text);
    // Painted at once, so the text is visible even if the caller goes on working without returning
    // to the event loop.
    statusBar()->repaint();
}

QString CMainFrame::statusText() const
{
    return statusBar()->currentMessage();
}

void CMainFrame::SetView(CVellamonView* view)
{
    m_view = view;
    view->setMinimumSize(kMinimumClientSize);
    setCentralWidget(view);
    connect(view, &CVellamonView::currentScreenChanged, this, &CMainFrame::UpdateModeChecks);
    // The signal tells of later changes only, so the screen already current is marked here.
    UpdateModeChecks(view->m_currentId);
}

void CMainFrame::UpdateRecentFiles(const QStringList& files)
{
    bool any = false;
    // Goes through the fixed items rather than the list: two files show items 1 and 2 and hide the
    // others, and files beyond kRecentFileCount are ignored.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* recent = action(ID_FILE_MRU_FILE1 + i);
        const bool shown = i < files.size();
        recent->setVisible(shown);
        if (shown) {
            // The number is the item's access key. The path is put in last, so a %1 in it is not
            // replaced.
            recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
            any = true;
        }
    }
    m_recentEndSeparator->setVisible(any);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Without a canClose callback the window closes unasked.
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Just the first of several dropped files is opened, and it must be a local one.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile() || !onFileDropped)
        return;
    event->acceptProposedAction();
    // Opened after the drop has finished, so a message box does not block the drag source.
    const QString path = urls.first().toLocalFile();
    // The path is captured by value because the event is gone by the time the queued call runs.
    // With the frame as its context, the call is dropped if the frame is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, path] { onFileDropped(path); }, Qt::QueuedConnection);
}
