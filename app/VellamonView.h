#pragma once
// The single view: owns the nine screens, shows one at a time and routes commands, keys, mouse,
// timer, scroll, paint and print requests to it. It keeps an off-screen image of its client area:
// a repaint asks the current screen to draw into that image and the paint event copies it to the
// window; drawing between paints (animation, cross-hairs) goes through a CClientDC on the image.
// The screens reach it as their host (framework/ScreenHost.h).
#include "framework/ScreenHost.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class CArchive;
class CPaneFocus;
class CScreen;
class CVellamonDoc;
class QPrinter;
class QScrollBar;

// Screen ids.
enum ScreenId {
    kMainMenuScreen = 0,
    kSphereScreen = 1,
    kNerveScreen = 2,
    kMuscleScreen = 3,
    kSphereGraphScreen = 4,
    kNerveGraphScreen = 5,
    kMuscleGraphScreen = 6,
    kNerveReportScreen = 7,
    kMuscleReportScreen = 8,
    kScreenCount = 9,
};

class CVellamonView : public QWidget, public CScreenHost {
    Q_OBJECT
public:
    explicit CVellamonView(CVellamonDoc* document, QWidget* parent = nullptr);
    ~CVellamonView() override;

    CVellamonDoc* GetDocument() const override { return m_document; }
    QWidget* Widget() override { return this; }
    // The one main window (GetMainFrame), also for a view shown outside it.
    CFrameHost* Frame() const override;

    std::array<CScreen*, kScreenCount> m_screens {}; // owned
    CScreen* m_current = nullptr;
    int m_currentId = 0;
    int m_printWidth = 0; // printable area of the page being printed
    int m_printHeight = 0;

    // Creates the screens not made yet, in id order (before a file given on the command line is
    // loaded, and right after the first paint at start-up).
    void CreateScreens();
    // At start-up: the first call of OnInitialUpdate makes only the main menu, which the first
    // picture shows; the other screens follow with CreateScreens, or at once when one is switched to.
    void CreateMainMenuFirst() { m_mainMenuFirst = true; }
    // Creates the screens on the first call, shows the main menu, starts the timer and shows the
    // welcome box; later calls tell the screens that the record was replaced.
    void OnInitialUpdate();
    void SwitchToScreen(int id);
    // Carries out a command id that the view or the current screen handles (the Mode menu, the
    // screen buttons, the movement keys; app/CommandTable.cpp). Returns false for the others.
    bool OnCommand(int id) override;
    // The view's commands: an experiment shown after its introduction wizard was finished, a
    // tutorial wizard, one screen of a pair switched for the other (else the screen shown anew),
    // the current screen's operation, an electrode movement (the keyboard focus then back to the
    // view, so that the next arrow key steers) and the main window closed as its close box would.
    void StartExperiment(int command, int screen);
    void RunTutorial(int command);
    void SwitchWithinPairs(int from1, int to1, int from2, int to2);
    void ToCurrentScreen(void (CScreen::*operation)());
    void MoveElectrode(void (CScreen::*operation)());
    void CloseMainWindow();
    // Repaints the whole view (the current screen draws anew).
    void Invalidate() override;
    // Tells the menus that what the current screen shows has changed where the screen drew the
    // change itself (entered points, a new trial); Invalidate does it too.
    void NotifyContentsChanged() override;
    // Client rectangle (0, 0, width, height).
    CRect GetClientRect() const override;
    QPoint ClientToScreen(QPoint point) const override { return mapToGlobal(point); }
    CSize PrintArea() const override { return { m_printWidth, m_printHeight }; }
    void SetCursorShape(Qt::CursorShape shape) override { setCursor(shape); }
    void Announce(const QString& message) override;
    // The current screen's panes as places for the keyboard focus, made to follow the screen
    // (their areas, names, descriptions and texts; changes are told to assistive technology). The
    // timer does it on every tick while assistive technology is active.
    void RefreshAccessiblePanes();
    // The focus places of the current screen's panes (those beyond its pane count are hidden).
    const std::vector<CPaneFocus*>& paneFocus() const { return m_paneFocus; }
    // The name assistive technology gives the view: the current screen's title.
    QString AccessibleTitle() const;
    // Prints the current screen as one print job (a report makes further pages itself), copies times
    // one after the other. False when the printer could not be opened.
    bool PrintPage(QPrinter* printer, int copies = 1);
    // The current screen as its printed page shows it, drawn on an image of an A4 page at
    // kPictureResolution and cut to the area drawn; a null image before the first initial update.
    QImage RenderPrintedPicture();
    static constexpr int kPictureResolution = 150; // dots per inch
    // Stores or loads the electrode positions of screens 1, 2 and 3.
    void SerializeScreens(CArchive& ar);
    // The electrode positions as bytes, and back (to undo a load that failed half-way).
    QByteArray SaveScreenState();
    void RestoreScreenState(const QByteArray& state);

    // The off-screen image of the client area (what the window shows).
    QImage& surface() override { return m_surface; }
    // Called by CClientDC: drawing on the surface began or ended.
    void BeginSurfaceDrawing() override;
    void EndSurfaceDrawing() override;

    // Replaces the wizards and the welcome box in tests: returns the wizard's result.
    using WizardRunner = std::function<bool(int command)>;
    void SetWizardRunner(WizardRunner runner) { m_wizardRunner = std::move(runner); }

    static constexpr int kTimerId = 1;
    static constexpr int kTimerPeriodMs = 50;

signals:
    // The current screen changed (the Mode menu follows it with its check marks).
    void currentScreenChanged(int id);
    // The view is to be repainted: the current screen or what it shows may have changed.
    void contentsChanged();
    // The window showed its first picture (queued after that paint, before the welcome box):
    // start-up work the picture did not need follows.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // Screen controls are watched so that the movement keys reach the view (eventFilter).
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnsureSurface();
    void RedrawSurface();
    bool RunWizard(int command);
    void ReactivateCurrent();
    void FocusToFrame();
    void UpdateModeChecks();

    CVellamonDoc* m_document;
    QImage m_surface;
    bool m_needsRedraw = true;
    int m_surfaceDrawers = 0;
    int m_timer = 0;
    WizardRunner m_wizardRunner;
    bool m_painted = false;
    bool m_mainMenuFirst = false;
    bool m_welcomePending = false; // the welcome box follows the first paint
    std::vector<CPaneFocus*> m_paneFocus; // children of the view, by pane index
    QString m_accessibleTitle; // as last told to assistive technology
    int m_wheelAngle = 0; // of a fine-grained wheel, not yet a whole notch (eighths of a degree)
};
