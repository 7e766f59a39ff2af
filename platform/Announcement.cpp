/*
 * Passes messages to Qt's accessibility layer, as an announcement event from Qt 6.8 on and through
 * one reused notice object before that. Announce stores the text, then raises the event or has the
 * notice take over text and context and report its new name and its appearance. The notice is
 * created on first use and found by its id afterwards.
 */
#include "platform/Announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace {

// A small notification in the context's window: no widget of its own, its name is the message.
class CNoticeAccessible : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_context ? m_context->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_context ? QAccessible::queryAccessibleInterface(m_context.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // Only a notice that has not shown yet has no text, since Announce turns empty messages
        // away.
        s.invisible = m_text.isEmpty();
        return s;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
    QRect rect() const override
    {
        return m_context ? QRect(m_context->mapToGlobal(QPoint(0, 0)), QSize(1, 1)) : QRect();
    }

    void Show(QWidget* context, const QString& text)
    {
        m_context = context;
        m_text = text;
        // The new name first, so that a cached old one is not read as the notice shows.
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    QString m_text;

private:
    // Goes null when the widget is destroyed, which the notice may outlive; window, parent and
    // rect then return null or empty values.
    QPointer<QWidget> m_context;
};

QAccessible::Id g_noticeId = 0;
QString g_lastText;

CNoticeAccessible* Notice()
{
    // Registering hands ownership to Qt's accessibility cache, so only the id is kept; 0 means not
    // registered yet.
    if (!g_noticeId)
        g_noticeId = QAccessible::registerAccessibleInterface(new CNoticeAccessible);
    return static_cast<CNoticeAccessible*>(QAccessible::accessibleInterface(g_noticeId));
}

} // namespace

void Announce(QWidget* context, const QString& text)
{
    if (!context || text.isEmpty())
        return;
    g_lastText = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The event goes out on the window's focused widget, or on the context itself when that window
    // has none.
    QWidget* focus = context->window()->focusWidget();
    QAccessibleAnnouncementEvent event(focus ? focus : context, text);
    QAccessible::updateAccessibility(&event);
#else
    Notice()->Show(context, text);
#endif
}

QAccessibleInterface* AnnouncementNotice()
{
    // Looks the notice up without creating it; from Qt 6.8 on Announce never makes one, so the
    // result stays null.
    return g_noticeId ? QAccessible::accessibleInterface(g_noticeId) : nullptr;
}

QString LastAnnouncement()
{
    return g_lastText;
}
