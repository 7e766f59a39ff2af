#include "app/LockKeyIndicators.h"

#include "platform/SystemLockKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

struct Indicator {
    const char* text;
    const char* key; // for the accessible name
};

constexpr Indicator kIndicators[3] = {
    { "CAP", "Caps Lock" },
    { "NUM", "Num Lock" },
    { "SCRL", "Scroll Lock" },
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

std::optional<LockKeyState> CLockKeyIndicators::PlatformState()
{
    return SystemLockKeyState();
}
