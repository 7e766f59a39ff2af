#include "app/ViewAccessible.h"

#include "app/VellamonView.h"
#include "framework/Screen.h"

namespace {

// One pane of the current screen. It holds no pane itself: every question reads the screen anew,
// so the answers follow a screen change or a new injection.
class CPaneAccessible : public QAccessibleInterface {
public:
    CPaneAccessible(const CViewAccessible* parent, int index)
        : m_parent(parent)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_parent->view() && m_index < m_parent->paneCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_parent->window(); }
    QAccessibleInterface* parent() const override { return const_cast<CViewAccessible*>(m_parent); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QAccessible::Role role() const override { return QAccessible::Pane; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        const AccessiblePane pane = Pane();
        switch (t) {
        case QAccessible::Name:
            return pane.name;
        case QAccessible::Description:
            return pane.description;
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        CVellamonView* view = m_parent->view();
        const QRect area = Pane().rect.ToQRect();
        if (!view || area.isEmpty())
            return {};
        return QRect(view->mapToGlobal(area.topLeft()), area.size());
    }

private:
    AccessiblePane Pane() const
    {
        CVellamonView* view = m_parent->view();
        if (!view || !view->m_current)
            return {};
        const std::vector<AccessiblePane> panes = view->m_current->AccessiblePanes();
        return m_index < static_cast<int>(panes.size()) ? panes[m_index] : AccessiblePane {};
    }

    const CViewAccessible* m_parent;
    int m_index;
};

QAccessibleInterface* ViewFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CVellamonView") && object && object->isWidgetType())
        return new CViewAccessible(static_cast<CVellamonView*>(object));
    return nullptr;
}

} // namespace

CViewAccessible::CViewAccessible(CVellamonView* view)
    : QAccessibleWidget(view, QAccessible::Client, QStringLiteral("Experiment screen"))
{
}

CViewAccessible::~CViewAccessible()
{
    for (QAccessible::Id id : m_paneIds)
        QAccessible::deleteAccessibleInterface(id);
}

CVellamonView* CViewAccessible::view() const
{
    return static_cast<CVellamonView*>(widget());
}

int CViewAccessible::paneCount() const
{
    CVellamonView* v = view();
    return v && v->m_current ? static_cast<int>(v->m_current->AccessiblePanes().size()) : 0;
}

QAccessibleInterface* CViewAccessible::PaneInterface(int pane) const
{
    while (static_cast<int>(m_paneIds.size()) <= pane) {
        auto* created = new CPaneAccessible(this, static_cast<int>(m_paneIds.size()));
        m_paneIds.push_back(QAccessible::registerAccessibleInterface(created));
    }
    return QAccessible::accessibleInterface(m_paneIds[pane]);
}

int CViewAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + paneCount();
}

QAccessibleInterface* CViewAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    return index - widgets < paneCount() ? PaneInterface(index - widgets) : nullptr;
}

int CViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (size_t pane = 0; pane < m_paneIds.size(); ++pane) {
        if (QAccessible::accessibleInterface(m_paneIds[pane]) == child)
            return static_cast<int>(pane) < paneCount()
                ? QAccessibleWidget::childCount() + static_cast<int>(pane)
                : -1;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* CViewAccessible::childAt(int x, int y) const
{
    // Buttons lie over the panes, so they are asked first.
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
        return widget;
    for (int pane = 0; pane < paneCount(); ++pane) {
        QAccessibleInterface* candidate = PaneInterface(pane);
        if (candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QString CViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return QStringLiteral("The current screen; its buttons and panes follow");
    return QAccessibleWidget::text(t);
}

void InstallViewAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(ViewFactory);
        installed = true;
    }
}
