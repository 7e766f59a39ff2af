#pragma once
// A pane of text rows (a red heading, then label = value unit rows), scrolled by whole rows with
// the owner screen's vertical scroll bar.
#include "framework/Pane.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class CScreen;

class CResultsPanel : public CPane {
public:
    CResultsPanel(CScreenHost* view, CScreen* owner);

    void DrawIn(CDC& dc, const CRect& rect) override;
    CRect CoveredArea(const CDC& dc, const CRect& rect) const override;
    void OnVScroll(int code, int position, QScrollBar* scrollBar) override;

    // Draws the rows.
    virtual void DrawContents(CDC& dc) { }
    // The largest scroll position.
    virtual int GetMaxScroll() const { return 9; }
    // Number of content rows.
    virtual int CountRows() const { return 1; }
    // The first row a printed page shows: the screen's scroll position.
    virtual int PrintedFirstRow() const { return m_scrollPosition; }
    // Whether the owner's scroll bar scrolls this panel, so that its drawing sets the bar's range.
    virtual bool ScrolledByOwnerBar() const { return true; }

    // The rows as text, one line each, as a screen reader reads them: every row, none scrolled away;
    // the texts of a row in the order of their columns.
    QStringList TextLines();

    // Rows scrolled off the top.
    int scrollPosition() const { return m_scrollPosition; }
    // Row height and the number of visible rows of the last draw on the screen.
    int rowHeight() const { return m_rows.height; }
    int visibleRows() const { return m_rows.visible; }

protected:
    // True while TextLines runs DrawContents: the texts are collected, nothing is drawn.
    bool CollectingText() const { return m_textRows != nullptr; }
    // Sets the scroll position and the scroll bar's position (no redraw of the panel).
    void SetScrollPosition(int position);
    // Pane-local y of content row r of the drawing in progress, or -1 when the row is scrolled out
    // of view.
    int RowTop(int row) const;
    // Text centred at column c of row r.
    void CentredText(CDC& dc, int row, int c, const QString& text);
    // Formula text roughly centred at column c of row r; symbolFont selects the pane's Symbol font.
    void FormulaText(CDC& dc, int row, int c, const QByteArray& text, bool symbolFont);
    // The red heading centred in row 0.
    void Heading(CDC& dc, const QString& text);
    // "=", the value ("%1.2lf") and the unit (formula text) in columns 4/10, 6/10 and 8/10 of row r.
    void ValueColumns(CDC& dc, int row, double value, const QByteArray& unit, bool symbolFont);

    // Row geometry of a drawing, from its font.
    struct RowLayout {
        int height = 1;
        int visible = 0; // rows below the first one that fit the pane
        int first = 0; // content row drawn at the top
        int charWidth = 0;
    };

    CScreen* m_owner;
    int m_scrollPosition = 0;
    RowLayout m_rows; // of the drawing in progress, else of the last drawing on the screen

private:
    // Collects text for row r at column c (while CollectingText); true when it did.
    bool CollectText(int row, int c, const QString& text);

    std::map<int, std::vector<std::pair<int, QString>>>* m_textRows = nullptr;

    // Screen drawing: the owner's scroll bar gets the range 0 .. GetMaxScroll, which also limits
    // the scroll position.
    void UpdateScrollRange();
};

// printf-style formatting of one double, e.g. FormatValue("%1.2lf", v), with "." as the decimal
// point whatever the process locale.
QString FormatValue(const char* format, double value);
