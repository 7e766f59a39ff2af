/*
 * Sets up what panes share: pointers to the view, its record and the record's options, four fonts,
 * and a rectangle with its size. The fonts depend on the device, so CreateFonts needs the context
 * that will be drawn on.
 */
#include "framework/Pane.h"

#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"

CPane::CPane(CScreenHost* view)
    : m_view(view)
    , m_document(view->GetDocument())
    , m_options(&view->GetDocument()->m_options)
{
}

CPane::~CPane() = default;

void CPane::CreateFonts(CDC& dc)
{
    const int dpiX = dc.FontResolution(CDC::LOGPIXELSX);
    const int dpiY = dc.FontResolution(CDC::LOGPIXELSY);
    m_verticalFont.CreatePointFont(QStringLiteral("Arial"), 9, dpiX, true);
    m_textFont.CreatePointFont(QStringLiteral("Arial"), 9, dpiY);
    m_largeFont.CreatePointFont(QStringLiteral("Arial"), 14, dpiY);
    m_greekFont.CreatePointFont(QStringLiteral("Symbol"), 9, dpiY);
}

void CPane::DeleteFonts()
{
    m_verticalFont.DeleteObject();
    m_textFont.DeleteObject();
    m_largeFont.DeleteObject();
    m_greekFont.DeleteObject();
}

bool CPane::HitTest(int x, int y) const
{
    return m_hitRect.Contains(x, y);
}

void CPane::SetRect(const CRect& rect)
{
    m_rect = rect;
    // Counts both edge pixels: left 10 and right 109 give 100, one more than right - left.
    m_width = rect.right - rect.left + 1;
    m_height = rect.bottom - rect.top + 1;
}
