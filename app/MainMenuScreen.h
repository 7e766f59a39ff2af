#pragma once
// The main menu: a title, a prompt and a column of buttons for the program's main options.
#include "framework/Screen.h"

#include <array>

class CMainMenuScreen : public CScreen {
public:
    explicit CMainMenuScreen(CScreenHost* view);

    void Activate(bool show) override;
    void Draw(CDC& dc) override;
    QString AccessibleTitle() const override { return QStringLiteral("Main Menu"); }

    static constexpr int kButtonCount = 9;
    // Index of the "Graph Spherical Neuron Results" button, which is never shown.
    static constexpr int kHiddenButton = 4;
    QPushButton* button(int index) const { return m_buttons[index]; }

private:
    std::array<QPushButton*, kButtonCount> m_buttons {};
};
