#pragma once
// The view as assistive technology sees it: its push buttons (as Qt describes them) followed by
// the panes of the current screen, each with its name, its description and its place.
#include <QAccessibleWidget>

#include <vector>

class CVellamonView;

class CViewAccessible : public QAccessibleWidget {
public:
    explicit CViewAccessible(CVellamonView* view);
    ~CViewAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

    CVellamonView* view() const;
    // Number of panes the current screen shows.
    int paneCount() const;

private:
    QAccessibleInterface* PaneInterface(int pane) const;

    mutable std::vector<QAccessible::Id> m_paneIds; // registered pane interfaces, by pane index
};

// Makes Qt describe every CVellamonView by CViewAccessible (once per process).
void InstallViewAccessibility();
