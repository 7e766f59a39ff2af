#pragma once
// A device context over QPainter with the semantics the drawing code is written for: selected
// pen, brush and font; text colour, background colour and mode; text alignment; rectangles and
// ellipses whose right and bottom bounds are exclusive with the outline inside; lines whose end
// point is not drawn; a logical origin; an exclusive-or raster operation; copies between images;
// and printer pages.
#include "platform/GdiObjects.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

class CDC {
public:
    enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
    // Text alignment flags (horizontal | vertical).
    enum TextAlign : unsigned {
        TA_LEFT = 0,
        TA_RIGHT = 2,
        TA_CENTER = 6,
        TA_TOP = 0,
        TA_BOTTOM = 8,
        TA_BASELINE = 24,
    };
    // R2_XORPEN: pen ^ screen; R2_NOTXORPEN: ~(pen ^ screen). Both undo themselves when drawn twice.
    enum RasterOp { R2_COPYPEN = 13, R2_XORPEN = 7, R2_NOTXORPEN = 10 };
    enum DeviceCap { LOGPIXELSX, LOGPIXELSY, HORZSIZE, VERTSIZE, HORZRES, VERTRES };

    // Draws on an image (the window surface or an off-screen image).
    explicit CDC(QImage* image);
    // Draws on an image as on a printed page (IsPrinting is true): the image's size and resolution
    // are the page's printable area. Only the first page is drawn.
    struct PrintedPage { };
    CDC(QImage* image, PrintedPage);
    // Draws on a printer; pages are ended and started with EndPage / StartPage.
    explicit CDC(QPrinter* printer);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    bool IsPrinting() const { return m_printer != nullptr || m_printedImage; }
    // False when the device could not be opened for drawing (a printer or file that failed).
    bool Active() const;
    // Pixels per logical inch, physical page size in millimetres, printable size in pixels.
    int GetDeviceCaps(DeviceCap cap) const;
    // Pixels per inch that fonts given in points are made for (LOGPIXELSX or LOGPIXELSY): the
    // device's, times the text scale. A screen printed in less room than it is laid out for sets a
    // scale below 1 for its drawing, so that its text keeps the proportions it has in the window.
    int FontResolution(DeviceCap axis) const;
    double SetTextScale(double scale) { return std::exchange(m_textScale, scale); }
    double TextScale() const { return m_textScale; }
    // The image drawn on (null for a printer).
    QImage* image() const { return m_image; }
    QPrinter* printer() const { return m_printer; }
    // An off-screen image for this context: w x h logical pixels at the device pixel ratio of the
    // image drawn on (white, Format_RGB32). A CDC on it draws in the same logical pixels.
    QImage CreateCompatibleImage(int w, int h) const;

    // Selecting returns the previously selected object (never null).
    const CPen* SelectObject(const CPen* pen);
    const CBrush* SelectObject(const CBrush* brush);
    const CFont* SelectObject(const CFont* font);
    const CPen* currentPen() const { return m_pen; }
    const CBrush* currentBrush() const { return m_brush; }
    const CFont* currentFont() const { return m_font; }

    QColor SetTextColor(QColor color) { return std::exchange(m_textColor, color); }
    QColor GetTextColor() const { return m_textColor; }
    QColor SetBkColor(QColor color) { return std::exchange(m_bkColor, color); }
    QColor GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }
    int GetBkMode() const { return m_bkMode; }
    unsigned SetTextAlign(unsigned align) { return std::exchange(m_textAlign, align); }
    unsigned GetTextAlign() const { return m_textAlign; }
    // The raster operation of pens and brushes; text and BitBlt always copy.
    int SetROP2(int rop) { return std::exchange(m_rop, rop); }
    int GetROP2() const { return m_rop; }

    // Text antialiasing (lines, shapes and copies always stay on the exact pixel grid, and text
    // widths are measured as without it). Off by default; a context on an image marked as shown
    // on screen turns it on, and images made compatible with such a context carry the mark.
    void SetTextAntialiasing(bool on) { m_textAntialiasing = on; }
    bool TextAntialiasing() const { return m_textAntialiasing; }
    static void MarkAsScreenImage(QImage& image);
    static bool IsScreenImage(const QImage& image);

    // Clipping: nothing is drawn outside the box (logical coordinates, right and bottom
    // excluded) until the clip is restored. Returns the previous clip for RestoreClip.
    CRect IntersectClipRect(int left, int top, int right, int bottom);
    void RestoreClip(const CRect& previous) { m_clip = previous; }

    // Logical origin: logical (0, 0) is drawn at device (x, y). Returns the previous origin.
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_origin; }
    // Pattern brushes repeat from device (x, y) instead of the device's (0, 0). Returns the previous.
    CPoint SetBrushOrg(int x, int y);

    // Text in the selected font and colours, at the reference point given by the alignment.
    // With a vertical font the text runs upwards from the reference point.
    void TextOut(int x, int y, const QString& text);
    TextMetrics GetTextMetrics() const;
    // Width and height (tmHeight) of the text in the selected font.
    CSize GetTextExtent(const QString& text) const;
    // The width GetTextExtent gives each character of the text alone, in one look-up.
    QList<int> GetCharacterWidths(const QString& text) const;
    // Draws each character of the text as TextOut draws it alone, each one its width further right
    // than the one before; returns the sum of the widths. On an image, with the background left
    // transparent and left-aligned upright text, the characters are drawn in one pass.
    int TextOutEachCharacter(int x, int y, const QString& text);

    // Outline with the pen (inside the bounds), inside filled with the brush. With the null pen
    // the filled area is one pixel smaller to the right and at the bottom.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const CPoint* points, int count);
    // Fills left <= x < right, top <= y < bottom with the brush; no outline.
    void FillRect(const CRect& rect, const CBrush* brush);
    // The same, except where one of the holes lies (each left <= x < right, top <= y < bottom): for
    // a background that panes will cover wholly anyway.
    void FillRectAround(const CRect& rect, const CBrush* brush, const std::vector<CRect>& holes);
    // Line from the current position to (x, y), the end point excluded; it becomes the current position.
    CPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }
    // The same pixels as a LineTo to each point in turn, drawn in one pass; the last point becomes
    // the current position.
    void PolylineTo(const CPoint* points, int count);
    // Lines through the points (each end point excluded, as LineTo); the current position is unchanged.
    void Polyline(const CPoint* points, int count);
    void SetPixel(int x, int y, QColor color);
    QColor GetPixel(int x, int y) const;

    // Copies w x h pixels from src (logical (sx, sy)) to this context (logical (x, y)).
    void BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy);

    // Printer pages.
    void EndPage();
    void StartPage();

private:
    struct Span;
    void ApplyRop();
    // True while a clip box is set; the box x0 <= x < x1, y0 <= y < y1 cut to it.
    bool Clipped() const;
    void ClipBox(int& x0, int& y0, int& x1, int& y1) const;
    void FillBox(int x0, int y0, int x1, int y1, const CBrush& brush);
    void FillBox(int x0, int y0, int x1, int y1, QColor color);
    // True when a fill of the box (cut to the clip box) may be written straight into the image's
    // pixels: a small box copied onto a plain 32-bit screen image, one pixel per logical pixel, no
    // painter clip or transform. FillPixels writes an opaque colour into the box cut to the image,
    // FillPatternPixels an 8 x 8 opaque 32-bit pattern from the brush origin.
    bool FillsDirectly(int x0, int y0, int x1, int y1) const;
    void FillPixels(int x0, int y0, int x1, int y1, QColor color);
    void FillPatternPixels(int x0, int y0, int x1, int y1, const QImage& pattern);
    void FillSpans(const Span* spans, int count, const CBrush& brush);
    void FillSpans(const Span* spans, int count, QColor color);
    void PenLine(int x0, int y0, int x1, int y1);
    // A dot pen of width one draws every other pixel; wider ones draw solid.
    bool DrawsDotted() const;
    // The pixels x0..x1, y0..y1 (inclusive) of a solid run, widened to the pen's width.
    void PenRun(int x0, int y0, int x1, int y1);
    void PenPixels(const CPoint* pixels, int count);
    // Device coordinates of a box given in logical ones, corners put in order.
    CRect DeviceBox(int left, int top, int right, int bottom) const;
    void RectangleOutline(int left, int top, int right, int bottom);
    void DrawTextBox(int x, int y, const QString& shown);
    // The top of the text box below the reference point for the vertical alignment.
    int TextTop(int ascent, int height) const;
    // Saves the painter's state and sets it up for text with its reference point at device (x, y):
    // copied, clipped, smoothed or not, in the text colour.
    void StartText(int x, int y);
    bool DrawsCharactersAtOnce() const;

    // Contexts on the same device share one painter, as several device contexts may be open on
    // one window at a time; each primitive sets the painter state it needs.
    QPaintDevice* m_device = nullptr;
    QPainter* m_painter = nullptr;
    QImage* m_image = nullptr;
    QPrinter* m_printer = nullptr;
    const CPen* m_pen;
    const CBrush* m_brush;
    const CFont* m_font;
    QColor m_textColor = Qt::black;
    QColor m_bkColor = Qt::white;
    int m_bkMode = OPAQUE;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    int m_rop = R2_COPYPEN;
    CPoint m_origin;
    CPoint m_brushOrigin; // device coordinates
    CPoint m_position;
    int m_dotPhase = 0; // position in the dotted pen's on/off pattern, kept along a polyline
    static constexpr int kNoClip = 1 << 29;
    CRect m_clip { -kNoClip, -kNoClip, kNoClip, kNoClip }; // device coordinates
    bool m_textAntialiasing = false;
    bool m_pageEnded = false;
    bool m_printedImage = false; // an image drawn as a printed page
    double m_textScale = 1.0; // of FontResolution
    bool m_pastFirstPage = false; // a printed image draws nothing after its first page
};
