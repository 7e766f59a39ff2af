/*
 * Draws controls as the base style does, then adds a frame to push buttons with keyboard focus.
 */
#include "platform/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

CFocusFrameStyle* CFocusFrameStyle::Instance()
{
    // Turns null when the application deletes its child, so a later call never returns a dangling
    // pointer.
    static QPointer<CFocusFrameStyle> instance;
    if (!instance) {
        instance = new CFocusFrameStyle;
        instance->setParent(qApp);
    }
    return instance;
}

void CFocusFrameStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight).darker(130), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The two-pixel pen straddles this rectangle, covering 3 to 5 pixels inside the edge.
    painter->drawRect(QRectF(option->rect).adjusted(4, 4, -4, -4));
    painter->restore();
}
