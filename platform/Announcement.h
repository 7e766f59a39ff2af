#pragma once
// Messages for screen readers: what just happened (contact, a new result, a reading), said at once
// whatever has the keyboard focus. Where the toolkit has announcements (Qt 6.8 on) the message is
// one; before that it is a notification object that shows, which screen readers speak as it
// appears (a changed name or description is spoken only for the focused object, and the desktop's
// bridge of earlier Qt versions does not carry the new text with that event).
#include <QString>

class QAccessibleInterface;
class QWidget;

// Says text on behalf of context (a widget of the window the message belongs to).
void Announce(QWidget* context, const QString& text);
// The notification object the last message showed in (null before the first), and that text.
QAccessibleInterface* AnnouncementNotice();
QString LastAnnouncement();
