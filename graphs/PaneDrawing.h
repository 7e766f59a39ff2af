#pragma once
// The frame of one pane drawing: the white brush, the black pen and the pane's text font selected,
// the logical origin moved to the pane's top-left corner, and the pane's white face with a black
// outline drawn; everything selected is put back when the frame ends.
#include "platform/Geometry.h"
#include "platform/SelectedObject.h"

class CPaneDrawing {
public:
    // rect is where the pane draws; width and height its size (right - left + 1, bottom - top + 1).
    CPaneDrawing(CDC& dc, const CFont& font, const CRect& rect, int width, int height);
    ~CPaneDrawing();
    // The pixels the pane's face covers: width x height from rect's top-left corner.
    static CRect Face(const CRect& rect, int width, int height)
    {
        return { rect.left, rect.top, rect.left + width, rect.top + height };
    }
    CPaneDrawing(const CPaneDrawing&) = delete;
    CPaneDrawing& operator=(const CPaneDrawing&) = delete;

private:
    CDC& m_dc;
    const CSelectedObject<CBrush> m_brush;
    const CSelectedObject<CPen> m_pen;
    const CSelectedObject<CFont> m_font;
    CPoint m_oldOrigin;
};
