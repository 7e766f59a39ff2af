#pragma once
// A rectangular part of a screen with its own drawing and input handling. Not a window: it draws
// into the device context the screen gives it and gets its input from the screen.
#include "platform/GdiObjects.h"
#include "platform/Geometry.h"

class CArchive;
class CDC;
class CVellamonDoc;
class CScreenHost;
class QScrollBar;
struct ProgramOptions;

class CPane {
public:
    explicit CPane(CScreenHost* view);

    // Creates the four pane fonts for the device of dc.
    virtual void CreateFonts(CDC& dc);
    virtual ~CPane();
    // Paints the pane into rect.
    virtual void DrawIn(CDC& dc, const CRect& rect) { }
    // The part of the device that DrawIn(dc, rect) paints over wholly (right and bottom excluded),
    // so the screen need not fill its background there first; empty when that is not certain.
    virtual CRect CoveredArea(const CDC& dc, const CRect& rect) const { return {}; }
    // Repaints the pane into m_rect.
    virtual void Draw(CDC& dc) { DrawIn(dc, m_rect); }
    // Brings the pane back to its starting state.
    virtual void Reset() { }
    // True when (x, y) lies inside m_hitRect (right and bottom edges excluded).
    virtual bool HitTest(int x, int y) const;
    // Coordinates relative to the pane's top-left corner.
    virtual void OnLButtonDown(unsigned flags, int x, int y) { }
    virtual void OnMouseMove(unsigned flags, int x, int y) { }
    virtual void OnRButtonDown(unsigned flags, int x, int y) { }
    virtual void OnVScroll(int code, int position, QScrollBar* scrollBar) { }
    // Stores or loads the pane's own state in an experiment file.
    virtual void Serialize(CArchive& ar) { }
    virtual void OnTimer(int id) { }
    virtual void OnUp() { }
    virtual void OnDown() { }
    virtual void OnLeft() { }
    virtual void OnRight() { }
    virtual void OnStop() { }

    const CRect& rect() const { return m_rect; }
    const CRect& hitRect() const { return m_hitRect; }

protected:
    // Stores rect as m_rect with m_width = right - left + 1 and m_height = bottom - top + 1.
    void SetRect(const CRect& rect);
    void DeleteFonts();

    CScreenHost* m_view;
    CRect m_hitRect; // rectangle of the last painting, tested by HitTest
    CRect m_rect; // rectangle that Draw repaints
    CVellamonDoc* m_document;
    int m_width = 0;
    int m_height = 0;
    ProgramOptions* m_options;
    CFont m_verticalFont; // Arial 9 pt, escapement 900, horizontal dpi
    CFont m_textFont; // Arial 9 pt, vertical dpi
    CFont m_largeFont; // Arial 14 pt, vertical dpi
    CFont m_greekFont; // Symbol 9 pt, vertical dpi
};
