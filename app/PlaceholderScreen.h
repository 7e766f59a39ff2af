#pragma once
// A screen that is not built yet: the pale cyan background with its title and a Menu button.
#include "framework/Screen.h"

class CPlaceholderScreen : public CScreen {
public:
    CPlaceholderScreen(CVellamonView* view, const QString& title);
    void Draw(CDC& dc) override;
    void Activate(bool show) override;

private:
    QString m_title;
    QPushButton* m_menuButton;
};
