#pragma once
// What the screens and panes take from the view they are shown in: the record, the widget their
// controls and dialogs belong to, the client area and the page being printed, repainting, drawing
// between paints, the mouse cursor and the commands their buttons send; and, through it, the main
// window. The view implements it.
#include "platform/Geometry.h"

#include <QString>
#include <Qt>

class CFrameHost;
class CVellamonDoc;
class QImage;
class QPoint;
class QWidget;

class CScreenHost {
public:
    virtual CVellamonDoc* GetDocument() const = 0;
    // The parent of the screens' push buttons and scroll bars and of the dialogs they open.
    virtual QWidget* Widget() = 0;
    // The main window, null when there is none.
    virtual CFrameHost* Frame() const = 0;

    // Client rectangle (0, 0, width, height).
    virtual CRect GetClientRect() const = 0;
    virtual QPoint ClientToScreen(QPoint point) const = 0;
    // Printable width and height of the page being printed.
    virtual CSize PrintArea() const = 0;

    // Repaints the whole client area (the current screen draws anew).
    virtual void Invalidate() = 0;
    // What the current screen shows has changed where the screen drew the change itself.
    virtual void NotifyContentsChanged() = 0;
    // Carries out a command id as a menu or button would; false for an unknown id.
    virtual bool OnCommand(int id) = 0;
    virtual void SetCursorShape(Qt::CursorShape shape) = 0;
    // Says what just happened to a student who uses a screen reader (contact, a new result, a
    // reading), at once and whatever has the keyboard focus.
    virtual void Announce(const QString& message) = 0;

    // The image of the client area that drawing between paints goes to (CClientDC), and the
    // brackets around such drawing: the window shows what was drawn when it ends.
    virtual QImage& surface() = 0;
    virtual void BeginSurfaceDrawing() = 0;
    virtual void EndSurfaceDrawing() = 0;

protected:
    ~CScreenHost() = default;
};
