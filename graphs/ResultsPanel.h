#pragma once
// A pane of text rows (a red heading, then label = value unit rows), scrolled by whole rows with
// the owner screen's vertical scroll bar.
#include "framework/Pane.h"

#include <QByteArray>
#include <QString>

class CScreen;

class CResultsPanel : public CPane {
public:
    CResultsPanel(CVellamonView* view, CScreen* owner);

    void DrawIn(CDC& dc, const CRect& rect) override;
    CRect CoveredArea(const CDC& dc, const CRect& rect) const override;
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;

    // Draws the rows.
    virtual void DrawContents(CDC& dc) { }
    // The largest scroll position.
    virtual int GetMaxScroll() const { return 9; }
    // Number of content rows.
    virtual int CountRows() const { return 1; }

    // Rows scrolled off the top.
    int scrollPosition() const { return m_scrollPosition; }
    // Row height and the number of visible rows of the last draw.
    int rowHeight() const { return m_rowHeight; }
    int visibleRows() const { return m_visibleRows; }

protected:
    // Sets the scroll position and the scroll bar's position (no redraw of the panel).
    void SetScrollPosition(int position);
    // Pane-local y of content row r, or -1 when the row is scrolled out of view.
    int RowTop(int row) const;
    // Text centred at column c of row r.
    void CentredText(CDC& dc, int row, int c, const QString& text);
    // Formula text roughly centred at column c of row r; symbolFont selects the pane's Symbol font.
    void FormulaText(CDC& dc, int row, int c, const QByteArray& text, bool symbolFont);
    // The red heading centred in row 0.
    void Heading(CDC& dc, const QString& text);
    // "=", the value ("%1.2lf") and the unit (formula text) in columns 4/10, 6/10 and 8/10 of row r.
    void ValueColumns(CDC& dc, int row, double value, const QByteArray& unit, bool symbolFont);

    CScreen* m_owner;
    int m_scrollPosition = 0;
    int m_rowHeight = 1; // from the font of the last draw
    int m_visibleRows = 0;
    int m_charWidth = 0;
};

// printf-style formatting of one double, e.g. FormatValue("%1.2lf", v), with "." as the decimal
// point whatever the process locale.
QString FormatValue(const char* format, double value);
