#include "app/MainFrame.h"

#include "app/FrameAccessibility.h"
#include "app/LockKeyIndicators.h"
#include "app/ToolbarIcons.h"
#include "app/VellamonView.h"
#include "platform/Announcement.h"
#include "framework/CommandIds.h"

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

CMainFrame* g_mainFrame = nullptr;

// Prompt strings: status bar text, then (after the line end) the tool tip.
struct Prompt {
    int id;
    const char* text;
};

constexpr Prompt kPrompts[] = {
    { ID_FILE_NEW, "Create a new document\nNew" },
    { ID_FILE_OPEN, "Open an existing document\nOpen" },
    { ID_FILE_SAVE, "Save the active document\nSave" },
    { ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As" },
    { ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup" },
    { ID_FILE_PRINT, "Print the active document\nPrint" },
    { ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview" },
    { ID_APP_EXIT, "Quit the application; prompts to save documents\nExit" },
    { ID_EDIT_UNDO, "Undo the last action\nUndo" },
    { ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut" },
    { ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy" },
    { ID_EDIT_PASTE, "Insert Clipboard contents\nPaste" },
    { ID_PREFERENCES, "Set Program Options" },
    { ID_FILE_EXPORT_DATA, "Write the numbers of this screen to a CSV file\nExport Data" },
    { ID_HELP_CHECK_RESULTS, "Check the values you worked out for this preparation\nCheck My Results" },
    { ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar" },
    { ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar" },
    { ID_APP_ABOUT, "Display program information, version number and copyright\nAbout" },
};

void ApplyPrompt(QAction* action, int id)
{
    for (const Prompt& prompt : kPrompts) {
        if (prompt.id != id)
            continue;
        const QStringList parts = QString::fromLatin1(prompt.text).split(QLatin1Char('\n'));
        action->setStatusTip(parts.value(0));
        if (parts.size() > 1)
            action->setToolTip(parts.value(1));
    }
}

} // namespace

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

void ClearStatusReadout()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->ClearStatusReadout();
}

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    g_mainFrame = this;
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Vellamon"));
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
    const QSize size = (available.size() * 2 / 3).expandedTo(kMinimumClientSize);
    const QRect placed(QPoint(), size);
    setGeometry(placed.translated(available.center() - placed.center()));
}

CMainFrame::~CMainFrame()
{
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

void CMainFrame::CreateFrameFonts()
{
    const int dpi = logicalDpiY();
    const struct {
        const char* face;
        int points;
    } kFonts[6] = { { "MS Sans Serif", 8 }, { "Arial", 10 }, { "Arial", 14 }, { "Arial", 9 },
        { "Symbol", 10 }, { "Symbol", 8 } };
    for (int i = 0; i < 6; ++i)
        m_fonts[i].CreatePointFont(QString::fromLatin1(kFonts[i].face), kFonts[i].points, dpi);
}

QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, int id, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    ApplyPrompt(action, id);
    if (menu)
        menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
    m_actions[id] = action;
    return action;
}

void CMainFrame::Command(int id)
{
    if (m_commandHandler && m_commandHandler(id))
        return;
    if (m_view)
        m_view->OnCommand(id);
}

QAction* CMainFrame::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, QStringLiteral("&New"), ID_FILE_NEW, QKeySequence(QStringLiteral("Ctrl+N")));
    AddCommand(file, QStringLiteral("&Open..."), ID_FILE_OPEN, QKeySequence(QStringLiteral("Ctrl+O")));
    AddCommand(file, QStringLiteral("&Save"), ID_FILE_SAVE, QKeySequence(QStringLiteral("Ctrl+S")));
    AddCommand(file, QStringLiteral("Save &As..."), ID_FILE_SAVE_AS);
    AddCommand(file, QStringLiteral("&Export Data..."), ID_FILE_EXPORT_DATA)->setEnabled(false);
    file->addSeparator();
    AddCommand(file, QStringLiteral("&Print..."), ID_FILE_PRINT, QKeySequence(QStringLiteral("Ctrl+P")));
    AddCommand(file, QStringLiteral("Print Pre&view"), ID_FILE_PRINT_PREVIEW);
    AddCommand(file, QStringLiteral("P&rint Setup..."), ID_FILE_PRINT_SETUP);
    m_recentSeparator = file->addSeparator();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* recent = AddCommand(file, QString(), ID_FILE_MRU_FILE1 + i);
        recent->setStatusTip(QStringLiteral("Open this document"));
        recent->setVisible(false);
    }
    m_recentEndSeparator = file->addSeparator();
    AddCommand(file, QStringLiteral("E&xit"), ID_APP_EXIT);
    m_fileMenu = file;
    UpdateRecentFiles({});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    const struct {
        const char* text;
        int id;
        const char* keys;
        const char* alternate;
    } kEdit[] = {
        { "&Undo", ID_EDIT_UNDO, "Ctrl+Z", "Alt+Backspace" },
        { "Cu&t", ID_EDIT_CUT, "Ctrl+X", "Shift+Del" },
        { "&Copy", ID_EDIT_COPY, "Ctrl+C", "Ctrl+Ins" },
        { "&Paste", ID_EDIT_PASTE, "Ctrl+V", "Shift+Ins" },
    };
    for (const auto& item : kEdit) {
        QAction* action = AddCommand(edit, QString::fromLatin1(item.text), item.id);
        action->setShortcuts({ QKeySequence(QString::fromLatin1(item.keys)),
            QKeySequence(QString::fromLatin1(item.alternate)) });
        action->setEnabled(false); // nothing to undo, cut or paste; Copy follows the screen
        if (item.id == ID_EDIT_UNDO)
            edit->addSeparator();
    }
    edit->addSeparator();
    AddCommand(edit, QStringLiteral("Preferences..."), ID_PREFERENCES);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewMenu = view;

    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    // One exclusive group: the items read as a choice of screen, the current one marked.
    auto* modes = new QActionGroup(this);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const struct {
        const char* text;
        int id;
    } kModes[] = {
        { "Main Menu", ID_MODE_MAIN_MENU },
        { "Spherical Neuron Expt", ID_MODE_SPHERE },
        { "Nerve Fibre Expt", ID_MODE_NERVE },
        { "Muscle Fibre Expt", ID_MODE_MUSCLE },
        { "Graph Spherical Neuron Results", ID_MODE_GRAPH_SPHERE },
        { "Graph Nerve Fibre Results", ID_MODE_GRAPH_NERVE },
        { "Graph Muscle Fibre Results", ID_MODE_GRAPH_MUSCLE },
    };
    for (const auto& item : kModes) {
        QAction* action = AddCommand(mode, QString::fromLatin1(item.text), item.id);
        action->setCheckable(true);
        modes->addAction(action);
        action->setStatusTip(QStringLiteral(" ")); // no prompt: the first pane stays empty
        // The check mark follows the current screen, never a click.
        connect(action, &QAction::triggered, this, [this] { UpdateModeChecks(m_currentScreen); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("Check My &Results..."), ID_HELP_CHECK_RESULTS)->setEnabled(false);
    AddCommand(help, QStringLiteral("&About VellamonW..."), ID_APP_ABOUT);

    // Next and previous pane have nowhere to go in a single view.
    auto* nextPane = new QAction(this);
    nextPane->setShortcuts({ QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6) });
    addAction(nextPane);
}

void CMainFrame::UpdateModeChecks(int screenId)
{
    m_currentScreen = screenId;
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
    const struct {
        int id;
        ToolbarIcon icon;
    } kButtons[] = {
        { ID_FILE_NEW, ToolbarIcon::New },
        { ID_FILE_OPEN, ToolbarIcon::Open },
        { ID_FILE_SAVE, ToolbarIcon::Save },
        { 0, ToolbarIcon::New },
        { ID_EDIT_CUT, ToolbarIcon::Cut },
        { ID_EDIT_COPY, ToolbarIcon::Copy },
        { ID_EDIT_PASTE, ToolbarIcon::Paste },
        { 0, ToolbarIcon::New },
        { ID_FILE_PRINT, ToolbarIcon::Print },
        { ID_APP_ABOUT, ToolbarIcon::About },
    };
    for (const auto& button : kButtons) {
        if (button.id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* a = action(button.id);
        a->setIcon(ToolbarIconFor(button.icon));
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
    connect(m_speedCombo, &QComboBox::activated, this, &CMainFrame::OnSpeedChanged);

    QAction* toggleToolBar = m_toolBar->toggleViewAction();
    toggleToolBar->setText(QStringLiteral("&Toolbar"));
    ApplyPrompt(toggleToolBar, ID_VIEW_TOOLBAR);
    m_viewMenu->addAction(toggleToolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    new CLockKeyIndicators(bar, &CLockKeyIndicators::PlatformState);
    // An empty message (after a menu prompt) shows the idle text again.
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& text) {
        if (text.isEmpty())
            bar->showMessage(QStringLiteral("Ready"));
        else if (bar->accessibleDescription() != text)
            bar->setAccessibleDescription(text); // the bar draws its message itself: no child shows it
    });
    bar->showMessage(QStringLiteral("Ready"));

    auto* toggleStatus = new QAction(QStringLiteral("&Status Bar"), this);
    toggleStatus->setCheckable(true);
    toggleStatus->setChecked(true);
    ApplyPrompt(toggleStatus, ID_VIEW_STATUS_BAR);
    connect(toggleStatus, &QAction::toggled, bar, &QStatusBar::setVisible);
    m_viewMenu->addAction(toggleStatus);
}

void CMainFrame::SetCurrentSpeed(int speed)
{
    m_speed = qBound(1, speed, 9);
    if (m_speedCombo)
        m_speedCombo->setCurrentIndex(m_speed - 1);
}

void CMainFrame::OnSpeedChanged(int index)
{
    const bool changed = m_speed != index + 1;
    m_speed = index + 1;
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
    UpdateModeChecks(view->m_currentId);
}

void CMainFrame::UpdateRecentFiles(const QStringList& files)
{
    bool any = false;
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* recent = action(ID_FILE_MRU_FILE1 + i);
        const bool shown = i < files.size();
        recent->setVisible(shown);
        if (shown) {
            recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
            any = true;
        }
    }
    m_recentEndSeparator->setVisible(any);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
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
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile() || !onFileDropped)
        return;
    event->acceptProposedAction();
    // Opened after the drop has finished, so a message box does not block the drag source.
    const QString path = urls.first().toLocalFile();
    QMetaObject::invokeMethod(
        this, [this, path] { onFileDropped(path); }, Qt::QueuedConnection);
}
