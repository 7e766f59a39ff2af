#pragma once
// One line-like element of a report: it knows its font size and colour and draws itself below the
// previous item, on screen (where leading lines can be skipped for scrolling and drawing stops at the
// frame's bottom) and on a printer (where an item that does not fit starts a new page).
#include "platform/GdiObjects.h"
#include "platform/Geometry.h"

#include <QColor>

class CDC;
struct TextMetrics;

class CReportItem {
public:
    virtual ~CReportItem();
    // The item's Arial font at its point size for the context's vertical resolution.
    virtual void CreateItemFont(CDC& dc);
    // Draws the item at y inside frame; lineCount and y move on past it. skip is the number of
    // leading lines left out (the scroll position; 0 when printing); symbolFont draws the Greek
    // letters of formula texts.
    virtual void Draw(CDC& dc, const CRect& frame, int skip, int& lineCount, int& y, const CFont* symbolFont)
    {
    }

    // The item's text as a screen reader reads it (markup dropped, Greek letters as such).
    virtual QString ReadableText() const { return {}; }

    int m_pointSize = 10;
    QColor m_colour = Qt::black; // on screen; paper is always black

protected:
    // The font selected for the length of one draw, and deleted again after it.
    class SelectedFont {
    public:
        SelectedFont(CReportItem& item, CDC& dc);
        ~SelectedFont();
        SelectedFont(const SelectedFont&) = delete;
        SelectedFont& operator=(const SelectedFont&) = delete;

    private:
        CReportItem& m_item;
        CDC& m_dc;
        const CFont* m_previous;
    };

    // Room for a line of height h at y: on screen false when it does not fit above the frame's bottom;
    // on a printer the page is ended and y moves to the top of a new one.
    static bool MakeRoom(CDC& dc, const CRect& frame, int& y, int h);
    // The item's colour on screen, black on paper.
    void SelectColour(CDC& dc) const;
    // One line step: 1.3 x the character height, rounded.
    static void Advance(int& lineCount, int& y, int h);

    CFont m_font;
};

// Draws a text or table row: one line that scrolls away and does not start past the frame's bottom.
class CReportLineItem : public CReportItem {
public:
    void Draw(
        CDC& dc, const CRect& frame, int skip, int& lineCount, int& y, const CFont* symbolFont) override;

protected:
    // The line's own content at y with the item's font selected.
    virtual void DrawLine(CDC& dc, const CRect& frame, int y, const TextMetrics& tm, const CFont* symbolFont)
        = 0;
};
