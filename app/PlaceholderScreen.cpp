/*
 * Paints a title and a fixed notice over a plain background, with one button that sends
 * ID_BUTTON_MENU.
 */
#include "app/PlaceholderScreen.h"

#include "app/CommandIds.h"
#include "app/DrawingResources.h"
#include "platform/DeviceContext.h"

#include <QPushButton>

CPlaceholderScreen::CPlaceholderScreen(CVellamonView* view, const QString& title)
    : CScreen(view)
    , m_title(title)
    , m_menuButton(CreateButton(QStringLiteral("Menu"), ID_BUTTON_MENU))
{
}

void CPlaceholderScreen::Activate(bool show)
{
    m_menuButton->setVisible(show);
}

void CPlaceholderScreen::Draw(CDC& dc)
{
    UpdateSize();
    CreateFonts(dc);
    dc.FillRect({ 0, 0, m_width, m_height }, &brPaleCyan);
    dc.SetBkMode(CDC::TRANSPARENT);
    const CFont* oldFont = dc.SelectObject(&m_titleFont);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(m_width / 2, static_cast<int>(0.05 * m_height), m_title);
    dc.SelectObject(&m_textFont);
    dc.TextOut(
        m_width / 2, static_cast<int>(0.13 * m_height), QStringLiteral("This screen is not available yet."));
    // The earlier font goes back first, so that dc no longer has m_textFont selected when
    // DeleteFonts runs.
    dc.SelectObject(oldFont);
    DeleteFonts();
    // Printing skips the move, so the button on the screen is not placed by the size of a page.
    if (!dc.IsPrinting())
        MoveButton(m_menuButton, static_cast<int>(0.01 * m_width), static_cast<int>(0.9 * m_height),
            static_cast<int>(0.13 * m_width), static_cast<int>(0.08 * m_height));
}
