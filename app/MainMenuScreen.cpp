/*
 * Builds a column of command buttons from one table and paints the background and headings behind
 * them. The constructor creates a button per row, Activate shows or hides them, and Draw takes the
 * current size and moves each button to its row's fraction of the height. Layout therefore happens
 * during painting, not in a separate resize step.
 */
#include "app/MainMenuScreen.h"

#include "drawing/DrawingResources.h"
#include "framework/CommandIds.h"
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"

#include <QPushButton>

namespace {

struct MenuButton {
    const char* caption;
    int command;
    double top; // fraction of the screen height
};

// Row order matters: the index links a row to its button, and kHiddenButton (4) picks out the row
// at 0.1, so a reordering must change that constant too. The doubled ampersand shows as a single
// one, since a button reads a lone one as a shortcut mark.
constexpr MenuButton kMenuButtons[CMainMenuScreen::kButtonCount] = {
    { "Introduction", ID_BUTTON_INTRODUCTION, 0.2 },
    { "Spherical Neuron Experiment", ID_BUTTON_SPHERE, 0.3 },
    { "Nerve Fibre Experiment", ID_BUTTON_NERVE, 0.4 },
    { "Muscle Fibre Experiment", ID_BUTTON_MUSCLE, 0.5 },
    { "Graph Spherical Neuron Results", ID_BUTTON_GRAPH_SPHERE, 0.1 },
    { "Graph Nerve Fibre Results", ID_BUTTON_GRAPH_NERVE, 0.6 },
    { "Graph Muscle Fibre Results", ID_BUTTON_GRAPH_MUSCLE, 0.7 },
    { "Completing Nerve && Muscle Experiments", ID_BUTTON_COMPLETING, 0.8 },
    { "Exit", ID_BUTTON_EXIT, 0.9 },
};

} // namespace

CMainMenuScreen::CMainMenuScreen(CScreenHost* view)
    : CScreen(view)
{
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i] = CreateButton(QString::fromLatin1(kMenuButtons[i].caption), kMenuButtons[i].command);
}

void CMainMenuScreen::Activate(bool show)
{
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setVisible(show && i != kHiddenButton);
}

void CMainMenuScreen::Draw(CDC& dc)
{
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penBlack);
    UpdateSizeFor(dc);
    dc.SetBkColor(QColor(192, 255, 255));
    dc.SetBkMode(CDC::TRANSPARENT);
    const int w = m_width;
    const int h = m_height;
    CreateFonts(dc);
    dc.FillRect({ 0, 0, w, h }, &brPaleCyan);

    const CSelectedObject font(dc, &m_titleFont);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(
        w / 2, To16(static_cast<int>(0.05 * h)), QStringLiteral("Vavovo vaz Avide Rarederuvad - Main Menu"));
    dc.SelectObject(&m_textFont);
    dc.TextOut(w / 2, To16(static_cast<int>(0.13 * h)), QStringLiteral("Choose the desired Option"));

    if (!dc.IsPrinting()) {
        // Rows are 0.1 of the height apart and buttons 0.08 high, which leaves a gap: with h = 560
        // the tops 112 and 168 are 56 apart and a button is 44 high.
        const int buttonHeight = static_cast<int>(0.08 * h);
        const int buttonWidth = static_cast<int>(0.4 * w);
        const int left = static_cast<int>(0.3 * w);
        for (int i = 0; i < kButtonCount; ++i)
            MoveButton(
                m_buttons[i], left, static_cast<int>(kMenuButtons[i].top * h), buttonWidth, buttonHeight);
    }
    DeleteFonts();
}
