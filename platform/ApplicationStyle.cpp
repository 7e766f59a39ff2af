#include "platform/ApplicationStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

// Holds which of the base style's icons it stands for and makes that icon the first time it is
// drawn or asked about; from then on every call goes to it (drawing as the toolkit's own icons
// draw), so it looks exactly like the original.
class CMadeWhenShownEngine final : public QIconEngine {
public:
    CMadeWhenShownEngine(QStyle* base, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_base(base)
        , m_which(which)
        , m_direction(direction)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels already; the icon's own engine gets the same arguments this way.
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // The base style has both arrows, so the icon is never empty; saying so makes nothing.
    bool isNull() override { return m_made ? m_icon.isNull() : m_base.isNull(); }
    QString key() const override { return QStringLiteral("CMadeWhenShownEngine"); }
    QIconEngine* clone() const override { return new CMadeWhenShownEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_made && m_base) {
            QStyleOption option;
            option.direction = m_direction;
            m_icon = m_base->standardIcon(m_which, &option);
        }
        m_made = true;
        return m_icon;
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_made = false;
    QIcon m_icon;
};

} // namespace

CApplicationStyle::CApplicationStyle(QStyle* base)
    : QProxyStyle(base)
{
}

QIcon CApplicationStyle::standardIcon(
    StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The arrows point the other way in right-to-left layouts, taken from the option as the
    // toolkit's styles do.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    return QIcon(new CMadeWhenShownEngine(baseStyle(), which, direction));
}
