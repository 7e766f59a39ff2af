/*
 * Gives Qt's accessibility layer its own interface for the view: the installed factory makes one
 * for a matching object, and that interface asks the view for its title each time a name is
 * requested.
 */
#include "app/ViewAccessible.h"

#include "app/VellamonView.h"

namespace {

QAccessibleInterface* ViewFactory(const QString& className, QObject* object)
{
    // Qt also calls the factory for other objects and for base class names, so null here lets it
    // look further.
    if (className == QLatin1String("CVellamonView") && object && object->isWidgetType())
        return new CViewAccessible(static_cast<CVellamonView*>(object));
    return nullptr;
}

} // namespace

CViewAccessible::CViewAccessible(CVellamonView* view)
    : QAccessibleWidget(view, QAccessible::Client)
{
}

CVellamonView* CViewAccessible::view() const
{
    return static_cast<CVellamonView*>(widget());
}

QString CViewAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString title = view()->AccessibleTitle();
        return title.isEmpty() ? QStringLiteral("Experiment screen") : title;
    }
    case QAccessible::Description:
        return QStringLiteral("The current screen; its buttons and panes follow");
    default:
        return QAccessibleWidget::text(t);
    }
}

void InstallViewAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ViewFactory);
        installed = true;
    }
}
