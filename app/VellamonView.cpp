#include "app/VellamonView.h"

#include "app/CommandTable.h"
#include "app/MainFrame.h"
#include "app/PaneFocus.h"
#include "app/ScreenFactory.h"
#include "app/ScreenTour.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "framework/Screen.h"
#include "record/VellamonDoc.h"
#include "tutorials/Wizards.h"

#include "platform/Announcement.h"
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/FreedMemory.h"
#include "platform/core/Archive.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

namespace {

// Mouse key flags passed to the screens.
enum MouseFlags : unsigned { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8 };

unsigned MouseFlagsOf(const QMouseEvent* event)
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CVellamonView::CVellamonView(CVellamonDoc* document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_document->onUpdateAllViews = [this] { Invalidate(); };
    m_document->serializeViewHook = [this](CArchive& ar) { SerializeScreens(ar); };
}

CVellamonView::~CVellamonView()
{
    if (m_timer)
        killTimer(m_timer);
    m_current = nullptr;
    for (CScreen*& screen : m_screens) {
        delete screen;
        screen = nullptr;
    }
    m_document->onUpdateAllViews = nullptr;
    m_document->serializeViewHook = nullptr;
}

CFrameHost* CVellamonView::Frame() const
{
    return GetMainFrame();
}

void CVellamonView::CreateScreens()
{
    for (int id = 0; id < kScreenCount; ++id) {
        if (!m_screens[id])
            m_screens[id] = CreateScreen(id, this);
    }
}

void CVellamonView::OnInitialUpdate()
{
    if (m_current) {
        for (CScreen* screen : m_screens)
            if (screen)
                screen->OnRecordReplaced();
        // A mouse reading of the previous record must not stay in the status bar.
        ClearStatusReadout();
        Invalidate();
        return;
    }
    if (!m_mainMenuFirst)
        CreateScreens();
    else if (!m_screens[kMainMenuScreen])
        m_screens[kMainMenuScreen] = CreateScreen(kMainMenuScreen, this);
    m_current = m_screens[kMainMenuScreen];
    m_currentId = kMainMenuScreen;
    m_current->Activate(true);
    UpdateModeChecks();
    m_timer = startTimer(kTimerPeriodMs, Qt::PreciseTimer);
    repaint();
    if (m_wizardRunner) {
        m_wizardRunner(0);
    } else {
        // Shown after the main window's first paint, so the window is on the screen behind it.
        m_welcomePending = true;
    }
    Invalidate();
}

void CVellamonView::SwitchToScreen(int id)
{
    if (id < 0 || id >= kScreenCount)
        return;
    CreateScreens(); // at start-up the others may not be made yet
    if (!m_screens[id])
        return;
    if (m_current) {
        m_current->Activate(false);
        ReturnFreedMemoryToSystem(); // what the old screen released
    }
    unsetCursor(); // a cross over a plot of the old screen
    m_current = m_screens[id];
    m_currentId = id;
    m_current->Activate(true);
    UpdateModeChecks();
    Invalidate();
    RefreshAccessiblePanes();
    // After a wizard the window's activation reads the screen's name with the focus.
    if (window()->isActiveWindow())
        Announce(AccessibleTitle());
}

QString CVellamonView::AccessibleTitle() const
{
    return m_current ? m_current->AccessibleTitle() : QString();
}

void CVellamonView::Announce(const QString& message)
{
    ::Announce(this, message);
}

void CVellamonView::RefreshAccessiblePanes()
{
    if (const QString title = AccessibleTitle(); title != m_accessibleTitle) {
        m_accessibleTitle = title;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    const std::vector<AccessiblePane> panes
        = m_current ? m_current->AccessiblePanes() : std::vector<AccessiblePane> {};
    bool shownChanged = false;
    for (size_t i = 0; i < std::max(panes.size(), m_paneFocus.size()); ++i) {
        if (i == m_paneFocus.size())
            m_paneFocus.push_back(new CPaneFocus(this, static_cast<int>(i)));
        CPaneFocus* focus = m_paneFocus[i];
        const bool shown = i < panes.size();
        if (shown)
            focus->SetPane(panes[i]);
        if (focus->isHidden() == shown) {
            focus->setVisible(shown);
            shownChanged = true;
        }
    }
    if (shownChanged)
        OrderTabsByPosition(this);
}

void CVellamonView::ReactivateCurrent()
{
    if (!m_current)
        return;
    m_current->Activate(false);
    m_current->Activate(true);
    Invalidate();
}

bool CVellamonView::RunWizard(int command)
{
    if (m_wizardRunner)
        return m_wizardRunner(command);
    QWidget* owner = window();
    switch (command) {
    case ID_MODE_SPHERE:
    case ID_BUTTON_SPHERE:
        return RunSphericalNeuronIntroduction(owner);
    case ID_MODE_NERVE:
    case ID_BUTTON_NERVE:
        return RunFibreIntroduction(owner, false);
    case ID_MODE_MUSCLE:
    case ID_BUTTON_MUSCLE:
        return RunFibreIntroduction(owner, true);
    case ID_BUTTON_INTRODUCTION:
        RunIntroductionWizard(owner);
        return true;
    case ID_BUTTON_COMPLETING:
        RunCompletingTheExperiments(owner);
        return true;
    default:
        return false;
    }
}

void CVellamonView::FocusToFrame()
{
    // The main window passes the focus on to the view, so the next arrow key reaches it.
    setFocus(Qt::OtherFocusReason);
}

bool CVellamonView::OnCommand(int id)
{
    const bool known = CarryOutCommand(id, { .view = this });
    if (known)
        RefreshAccessiblePanes();
    return known;
}

void CVellamonView::StartExperiment(int command, int screen)
{
    if (RunWizard(command))
        SwitchToScreen(screen);
}

void CVellamonView::RunTutorial(int command)
{
    RunWizard(command);
}

void CVellamonView::SwitchWithinPairs(int from1, int to1, int from2, int to2)
{
    if (m_currentId == from1)
        SwitchToScreen(to1);
    else if (m_currentId == from2)
        SwitchToScreen(to2);
    else
        ReactivateCurrent();
}

void CVellamonView::ToCurrentScreen(void (CScreen::*operation)())
{
    if (m_current)
        (m_current->*operation)();
}

void CVellamonView::MoveElectrode(void (CScreen::*operation)())
{
    ToCurrentScreen(operation);
    FocusToFrame();
}

void CVellamonView::CloseMainWindow()
{
    // The normal close path of the main window follows (it asks to save unsaved work).
    if (QWidget* top = window(); top != this)
        QMetaObject::invokeMethod(top, "close", Qt::QueuedConnection);
}

void CVellamonView::UpdateModeChecks()
{
    emit currentScreenChanged(m_currentId);
}

void CVellamonView::Invalidate()
{
    m_needsRedraw = true;
    update();
    NotifyContentsChanged();
}

void CVellamonView::NotifyContentsChanged()
{
    emit contentsChanged();
}

CRect CVellamonView::GetClientRect() const
{
    return { 0, 0, width(), height() };
}

void CVellamonView::EnsureSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_surface.size() == pixels && m_surface.devicePixelRatio() == ratio)
        return;
    if (m_surfaceDrawers > 0)
        return; // resized while a client context draws: keep the old image until it is done
    m_surface = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    CDC::MarkAsScreenImage(m_surface); // text on the window is smoothed
    m_surface.fill(QColor(192, 255, 255));
    m_needsRedraw = true;
}

void CVellamonView::RedrawSurface()
{
    m_needsRedraw = false;
    if (!m_current)
        return;
    ++m_surfaceDrawers;
    {
        CDC dc(&m_surface);
        m_current->Draw(dc);
    }
    --m_surfaceDrawers;
}

void CVellamonView::BeginSurfaceDrawing()
{
    EnsureSurface();
    ++m_surfaceDrawers;
}

void CVellamonView::EndSurfaceDrawing()
{
    --m_surfaceDrawers;
    update();
}

void CVellamonView::paintEvent(QPaintEvent*)
{
    EnsureSurface();
    if (m_needsRedraw && m_surfaceDrawers == 0)
        RedrawSurface();
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
    bool quitting = ForBenchmarks::QuitAfterFirstPaintIfAsked();
    if (!m_painted && !quitting)
        QMetaObject::invokeMethod(this, &CVellamonView::firstPainted, Qt::QueuedConnection);
    m_painted = true;
    // The tour (queued after the work that follows the first paint) shows the welcome box itself.
    quitting = quitting || StartScreenTourIfAsked(this);
    if (m_welcomePending && !quitting) {
        m_welcomePending = false;
        QTimer::singleShot(0, this, [this] { ShowWelcomeBox(window()); });
    }
}

void CVellamonView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Invalidate();
}

namespace {

// The movement command of an arrow key or End, else 0.
int MovementCommandOf(const QKeyEvent* event)
{
    static const std::pair<int, int> kKeys[] = {
        { Qt::Key_Up, ID_BUTTON_UP },
        { Qt::Key_Down, ID_BUTTON_DOWN },
        { Qt::Key_Left, ID_BUTTON_LEFT },
        { Qt::Key_Right, ID_BUTTON_RIGHT },
        { Qt::Key_End, ID_BUTTON_STOP },
    };
    for (const auto& [key, command] : kKeys)
        if (event->key() == key)
            return command;
    return 0;
}

} // namespace

void CVellamonView::keyPressEvent(QKeyEvent* event)
{
    if (const int command = MovementCommandOf(event)) {
        OnCommand(command);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CVellamonView::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool CVellamonView::eventFilter(QObject* watched, QEvent* event)
{
    // On an experiment screen the arrow keys and End steer the electrode whichever of the
    // screen's controls has the focus (a button would move the focus with them instead).
    if (event->type() == QEvent::KeyPress && m_current) {
        // A pane with the focus gets the keys its screen uses there first (the oscilloscope's
        // cursor takes Left and Right), before they could steer.
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* focus = qobject_cast<CPaneFocus*>(watched);
            focus && m_current->OnPaneKey(focus->index(), key->key(), key->modifiers()))
            return true;
    }
    if (event->type() == QEvent::KeyPress && dynamic_cast<CMeasurementScreen*>(m_current)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (const int command = MovementCommandOf(key); command && modifiers == Qt::NoModifier) {
            OnCommand(command);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CVellamonView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_current && event->button() == Qt::LeftButton)
        m_current->OnLButtonDown(MouseFlagsOf(event), p.x(), p.y());
    else if (m_current && event->button() == Qt::RightButton)
        m_current->OnRButtonDown(MouseFlagsOf(event), p.x(), p.y());
    QWidget::mousePressEvent(event);
}

void CVellamonView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_current)
        m_current->OnMouseMove(MouseFlagsOf(event), p.x(), p.y());
    QWidget::mouseMoveEvent(event);
}

void CVellamonView::wheelEvent(QWheelEvent* event)
{
    // A notch is 120 eighths of a degree and scrolls the desktop's number of lines; the small
    // steps of a fine-grained wheel or a touchpad add up to notches.
    constexpr int kNotch = 120;
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / kNotch;
    m_wheelAngle -= notches * kNotch;
    const QPoint p = event->position().toPoint();
    if (m_current && notches != 0)
        m_current->OnMouseWheel(-notches * QApplication::wheelScrollLines(), p.x(), p.y());
    event->accept();
}

void CVellamonView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer || !m_current)
        return;
    m_current->OnTimer(kTimerId);
    // What the panes show follows the tick's changes (contact, distance, a new injection).
    if (QAccessible::isActive())
        RefreshAccessiblePanes();
}

bool CVellamonView::PrintPage(QPrinter* printer, int copies)
{
    if (!m_current)
        return false;
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    m_printWidth = page.width();
    m_printHeight = page.height();
    bool printed = false;
    {
        CDC dc(printer);
        printed = dc.Active();
        for (int copy = 0; printed && copy < copies; ++copy) {
            if (copy > 0) {
                dc.EndPage();
                dc.StartPage();
            }
            m_current->Draw(dc);
        }
    }
    // Printing laid the screen out at the page's size; the next paint lays it out for the window.
    Invalidate();
    ReturnFreedMemoryToSystem(); // the page's pictures
    return printed;
}

QImage CVellamonView::RenderPrintedPicture()
{
    if (!m_current)
        return {};
    const QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRect page = layout.paintRectPixels(kPictureResolution);
    QImage image(page.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(kPictureResolution / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    m_printWidth = page.width();
    m_printHeight = page.height();
    {
        CDC dc(&image, CDC::PrintedPage {});
        m_current->Draw(dc);
    }
    const QRect drawn = QRect(0, 0, m_current->width(), m_current->height()) & image.rect();
    Invalidate(); // laid out at the page's size; the next paint lays it out for the window
    return drawn.isEmpty() ? image : image.copy(drawn);
}

void CVellamonView::SerializeScreens(CArchive& ar)
{
    CreateScreens();
    for (int id : { kSphereScreen, kNerveScreen, kMuscleScreen }) {
        if (auto* screen = dynamic_cast<CMeasurementScreen*>(m_screens[id]))
            screen->Serialize(ar);
    }
}

QByteArray CVellamonView::SaveScreenState()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::Mode::Store);
    SerializeScreens(ar);
    ar.Flush();
    return bytes;
}

void CVellamonView::RestoreScreenState(const QByteArray& state)
{
    QByteArray bytes = state;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        CArchive ar(&buffer, CArchive::Mode::Load);
        SerializeScreens(ar);
    } catch (const CArchiveException&) {
        // A snapshot of our own always reads back; nothing to restore otherwise.
    }
    Invalidate();
}
