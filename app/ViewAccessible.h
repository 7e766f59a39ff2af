#pragma once
// The view as assistive technology sees it: named by the current screen's title, its children are
// the screen's push buttons and its panes (CPaneFocus), as Qt describes the view's child widgets.
#include <QAccessibleWidget>

class CVellamonView;

class CViewAccessible : public QAccessibleWidget {
public:
    explicit CViewAccessible(CVellamonView* view);

    QString text(QAccessible::Text t) const override;
    CVellamonView* view() const;
};

// Makes Qt describe every CVellamonView by CViewAccessible (once per process).
void InstallViewAccessibility();
