#pragma once
// The main window: menu, toolbar, the speed bar with the microelectrode speed control, status
// bar, and the six fonts the screens use for buttons and captions.
#include "framework/FrameHost.h"
#include "platform/GdiObjects.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QSize>

#include <QStringList>

#include <array>
#include <functional>
#include <map>

struct CommandRow;
class CVellamonView;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public CFrameHost {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Microelectrode speed 1..9.
    int GetCurrentSpeed() const override { return m_speed; }
    // Sets the speed and selects it in the speed control.
    void SetCurrentSpeed(int speed);
    // The per-user preference "Stop the electrode on contact" (off unless set).
    bool StopsElectrodeOnContact() const override { return m_stopOnContact; }
    void SetStopsElectrodeOnContact(bool stop) { m_stopOnContact = stop; }
    // Text of the status bar's first pane.
    void SetStatusText(const QString& text) override;
    QString statusText() const;

    // Fonts: 1 MS Sans Serif 8 pt (speed bar), 2 Arial 10 pt (buttons), 3 Arial 14 pt,
    // 4 Arial 9 pt (captions), 5 Symbol 10 pt, 6 Symbol 8 pt.
    const CFont& frameFont(int number) const override { return m_fonts[number - 1]; }
    QComboBox* speedCombo() const { return m_speedCombo; }

    void SetView(CVellamonView* view);
    CVellamonView* view() const { return m_view; }

    // Handles application commands (files, printing, preferences, about); returns false to pass
    // the command on to the view.
    void SetCommandHandler(std::function<bool(int)> handler) { m_commandHandler = std::move(handler); }
    // Carries out a command as the menu would.
    void Command(int id);
    QAction* action(int id) const;
    // Shows the recent-file list in the File menu.
    void UpdateRecentFiles(const QStringList& files);
    static constexpr int kRecentFileCount = 4;
    // The smallest client area the screens are laid out for.
    static constexpr QSize kMinimumClientSize { 800, 560 };

    // Asked before the window closes (false keeps it open); a dropped file is passed on to open.
    std::function<bool()> canClose;
    std::function<void(const QString& path)> onFileDropped;

    QToolBar* toolBar() const { return m_toolBar; }
    QToolBar* speedBar() const { return m_speedBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateFrameFonts();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void PlaceRestoredWindow();
    // The menu item of a row of the command table.
    QAction* AddCommand(QMenu* menu, const CommandRow& row);
    // The row's item in its menu, after a separator where the row says so; a Mode item joins the
    // exclusive group modes.
    void AddMenuItem(QMenu* menu, const CommandRow& row, QActionGroup* modes);
    void UpdateModeChecks(int screenId);
    void OnSpeedChanged(int index);

    std::array<CFont, 6> m_fonts;
    int m_speed = 5;
    bool m_stopOnContact = false;
    QComboBox* m_speedCombo = nullptr;
    CVellamonView* m_view = nullptr;
    std::function<bool(int)> m_commandHandler;
    std::map<int, QAction*> m_actions;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QAction* m_recentEndSeparator = nullptr;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_speedBar = nullptr;
    int m_currentScreen = 0;
};

// The one main window while it exists, else null.
CMainFrame* GetMainFrame();
// The status bar forgets a mouse reading whose trace or curve is gone: it shows the idle text.
void ClearStatusReadout();
