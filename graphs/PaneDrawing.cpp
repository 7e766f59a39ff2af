/*
 * Selects brush, pen and font, then shifts the origin, so the face is filled at (0, 0); the
 * destructor puts the origin back first.
 */
#include "graphs/PaneDrawing.h"

#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"

CPaneDrawing::CPaneDrawing(CDC& dc, const CFont& font, const CRect& rect, int width, int height)
    : m_dc(dc)
    , m_brush(dc, &brWhite)
    , m_pen(dc, &penBlack)
    , m_font(dc, &font)
    , m_oldOrigin(dc.SetViewportOrg(rect.left, rect.top))
{
    dc.Rectangle(0, 0, width, height);
}

CPaneDrawing::~CPaneDrawing()
{
    m_dc.SetViewportOrg(m_oldOrigin.x, m_oldOrigin.y);
}
