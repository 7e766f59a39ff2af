#include "app/LockKeyIndicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

struct Indicator {
    const char* text;
    const char* name; // the X keyboard indicator
    const char* key; // for the accessible name
};

constexpr Indicator kIndicators[3] = {
    { "CAP", "Caps Lock", "Caps Lock" },
    { "NUM", "Num Lock", "Num Lock" },
    { "SCRL", "Scroll Lock", "Scroll Lock" },
};

} // namespace

CLockKeyIndicators::CLockKeyIndicators(QStatusBar* bar, StateSource source)
    : QObject(bar)
    , m_source(std::move(source))
{
    if (!m_source || !m_source())
        return; // a dead indicator would mislead: leave the panes out
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kIndicators[i].text), bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->sizeHint().width()); // the pane keeps its width while blank
        bar->addPermanentWidget(label);
        m_labels[i] = label;
    }
    Refresh();
    // The keys can change in another window too, so the state is also read now and then.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CLockKeyIndicators::Refresh);
    timer->start(kPollMs);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void CLockKeyIndicators::Refresh()
{
    if (!shown())
        return;
    const std::optional<LockKeyState> state = m_source();
    const bool on[3] = { state && state->caps, state && state->num, state && state->scroll };
    for (int i = 0; i < 3; ++i) {
        QLabel* label = m_labels[i];
        const QString text = on[i] ? QString::fromLatin1(kIndicators[i].text) : QString();
        if (label->text() != text)
            label->setText(text);
        // Setting a name tells assistive technology it changed, even when it is the same.
        const QString name = QStringLiteral("%1 %2").arg(
            QLatin1String(kIndicators[i].key), on[i] ? QStringLiteral("on") : QStringLiteral("off"));
        if (label->accessibleName() != name)
            label->setAccessibleName(name);
    }
}

bool CLockKeyIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            Refresh();
    }
    return QObject::eventFilter(watched, event);
}

// X11's headers come last: their macros (KeyRelease, None, Bool) clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

bool XIndicatorOn(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}

} // namespace

std::optional<LockKeyState> CLockKeyIndicators::PlatformState()
{
    auto* app = qGuiApp;
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeyState { XIndicatorOn(display, kIndicators[0].name),
        XIndicatorOn(display, kIndicators[1].name), XIndicatorOn(display, kIndicators[2].name) };
}
