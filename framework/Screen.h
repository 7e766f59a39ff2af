#pragma once
// A full-window screen: draws into the view's client area (or a printed page), receives the
// view's input through virtual operations whose defaults do nothing, and owns its panes and
// child controls (push buttons, scroll bar).
#include "framework/ScreenAccessibility.h"
#include "platform/GdiObjects.h"
#include "platform/Geometry.h"

#include <QSizeF>
#include <QString>
#include <Qt>

#include <vector>

class CDC;
class CPane;
class CVellamonDoc;
class CScreenHost;
class QPushButton;
class QScrollBar;
struct ProgramOptions;

// Scroll codes passed to OnVScroll.
enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// The position a scroll code moves to from current: one step per line, ten per page, the thumb's
// position, the top or the bottom (maximum); other codes stay. Clamped to 0 .. maximum.
int ScrolledPosition(int code, int current, int position, int maximum);

// A printed screen is laid out as in a window of 1000 x 600 pixels at 96 pixels per inch: where
// the page gives the drawing less room, its text is made smaller in proportion, so that labels keep
// the room between them that the window gives them.
inline constexpr QSizeF kPrintedLayoutInches { 1000 / 96.0, 600 / 96.0 };
// The text scale of a screen printed width x height pixels at dpiX x dpiY: the smaller share of
// kPrintedLayoutInches the drawing has across and down, at most 1 (never larger than in points).
double PrintedTextScale(int width, int height, int dpiX, int dpiY);

// Control id of the screens' vertical scroll bar.
inline constexpr int kScrollBarId = 1200;

class CScreen {
public:
    explicit CScreen(CScreenHost* view);

    // Creates the four screen fonts for the device of dc.
    virtual void CreateFonts(CDC& dc);
    virtual ~CScreen();
    // Paints the whole screen.
    virtual void Draw(CDC& dc) { }
    // Width and height become the view's client size.
    virtual void UpdateSize();
    // The screen becomes current (true) or stops being current (false).
    virtual void Activate(bool show) { }
    virtual void OnTimer(int id) { }
    // The mouse: to the pane of MousePane, relative to the area it is drawn in (nothing without one).
    virtual void OnLButtonDown(unsigned flags, int x, int y);
    virtual void OnMouseMove(unsigned flags, int x, int y);
    virtual void OnRButtonDown(unsigned flags, int x, int y);
    virtual void OnUp() { }
    virtual void OnDown() { }
    virtual void OnLeft() { }
    virtual void OnRight() { }
    virtual void OnStop() { }
    virtual void OnVScroll(int code, int position, QScrollBar* scrollBar) { }
    // The mouse wheel turned over client point (x, y): rows to scroll, positive toward the end.
    virtual void OnMouseWheel(int rows, int x, int y) { }
    virtual void OnEnterData() { }
    virtual void OnTryCurveFit() { }
    virtual void OnClearTrials() { }
    virtual void OnExpandGraphs() { }
    virtual void OnInjectCurrent() { }
    // Edit > Add Reading to Graph: whether the screen has a reading to add to a graph now, and adding
    // it (nothing by default).
    virtual bool CanAddReadingToGraph() const { return false; }
    virtual void OnAddReadingToGraph() { }
    // The panes shown now, named and described for assistive technology (none by default).
    virtual std::vector<AccessiblePane> AccessiblePanes() const { return {}; }
    // The screen's name for assistive technology: its title.
    virtual QString AccessibleTitle() const { return {}; }
    // A key pressed while pane (an index of AccessiblePanes) has the keyboard focus; true when the
    // screen used it (the oscilloscope's keyboard cursor).
    virtual bool OnPaneKey(int pane, int key, Qt::KeyboardModifiers modifiers) { return false; }
    // The record was emptied or loaded anew (File > New, File > Open): values the screen keeps
    // of the old record start again.
    virtual void OnRecordReplaced() { }

    CVellamonDoc* document() const { return m_document; }
    CScreenHost* view() const { return m_view; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

protected:
    // A pane and the area of the screen it is drawn in.
    struct PaneArea {
        CPane* pane = nullptr;
        CRect area;
    };
    // The pane that the mouse events go to: none by default.
    virtual PaneArea MousePane() const { return {}; }
    // UpdateSize, then on a printer the printed size instead: 93 % of the printable width and
    // 40 % (portrait paper) or 90 % (landscape) of the printable height; the text scale of dc
    // becomes PrintedTextScale of that size (1 on the screen) for the fonts of the drawing.
    void UpdateSizeFor(CDC& dc);
    // Printable width and height of the page being printed (as the view stored them).
    CSize PrintArea() const;
    // Deletes the four fonts (end of a drawing).
    void DeleteFonts();
    // A hidden push button on the view that sends command id to the view when clicked; it uses
    // the main window's 10 pt Arial button font.
    QPushButton* CreateButton(const QString& text, int id);
    // Moves and resizes a button (16-bit values) and repaints it.
    static void MoveButton(QPushButton* button, int x, int y, int w, int h);
    // Creates the vertical scroll bar (id 1200), hidden, whose notifications reach OnVScroll.
    void CreateScrollBar();

    CVellamonDoc* m_document;
    CScreenHost* m_view;
    ProgramOptions* m_options;
    int m_width = 0;
    int m_height = 0;
    CFont m_verticalFont; // Arial 10 pt, escapement 900, horizontal dpi
    CFont m_textFont; // Arial 10 pt, vertical dpi
    CFont m_titleFont; // Arial 18 pt, vertical dpi
    CFont m_greekFont; // Symbol 10 pt, horizontal dpi
    QScrollBar* m_scrollBar = nullptr;
};
