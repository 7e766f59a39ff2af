#pragma once
// A page of a tutorial wizard. It paints the tutorial page frame (pale yellow page, the title in
// 14-point Arial, the white box) and then its own content in 10-point Arial, into an image of its
// own that the paint event copies to the window. Pictures and buttons are child controls placed in
// dialog units. When the page becomes active it sets the wizard's buttons.
#include "platform/DeviceContext.h"
#include "platform/GdiObjects.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class CTutorialSheet;

class CTutorialPage : public QWidget {
    Q_OBJECT
public:
    // A page made from a dialog template: its id, caption and size in dialog units; the title the
    // page paints; the wizard buttons it enables; the box bottom as a fraction of the page height.
    struct Template {
        int id;
        QString caption;
        int widthDu;
        int heightDu;
        QString title;
        unsigned buttons;
        double boxBottom = 0.9;
    };

    explicit CTutorialPage(Template page);
    ~CTutorialPage() override;

    int templateId() const { return m_template.id; }
    const QString& caption() const { return m_template.caption; }
    const QString& title() const { return m_template.title; }
    // The page's texts as last drawn or measured, one per line, for screen readers.
    QString ReadableText() const { return m_readable.join(QLatin1Char('\n')); }

    // Becoming the active page: sets the wizard's buttons.
    virtual void OnSetActive();
    // Another page is shown or the wizard ends.
    virtual void OnKillActive() { }

    // Called by the sheet: places the child controls in the sheet's dialog units.
    void SetSheet(CTutorialSheet* sheet);
    CTutorialSheet* sheet() const { return m_sheet; }
    // The template size in pixels of the sheet's dialog font.
    QSize TemplateSize() const;
    // The smallest size of at least minimum (grown in steps of both sides) at which every text
    // of the page fits where it is placed, with fonts for dpi (0: the screen's).
    QSize SizeForText(QSize minimum, int dpi = 0);
    // True when every text fits at the given size.
    bool FitsAt(QSize size, int dpi = 0);

    // Paints the whole page into dc for a client area of the given size.
    void Render(CDC& dc, QSize client);
    // The page's image as last painted (what the window shows).
    const QImage& image() const { return m_image; }
    // Asks for a full repaint of the page.
    void Invalidate();
    // A child control by id (pictures and buttons), else null.
    QWidget* GetDlgItem(int id) const;

protected:
    // The page's own content after the frame; the 10-point font is selected.
    virtual void DrawContent(CDC& dc) = 0;
    // A full repaint of the page image has just been drawn.
    virtual void OnFullPaint() { }

    // True when the page image holds a full painting for the window's present size.
    bool IsPainted() const;
    // The page image, for drawing between paints (the window is updated through update()).
    QImage& PageImage() { return m_image; }

    // A static picture showing the bitmap at its own size, its top-left corner in dialog units.
    void AddPicture(int id, int bitmapId, int xDu, int yDu);
    // A push button in dialog units.
    QWidget* AddButton(int id, const QString& text, int xDu, int yDu, int wDu, int hDu);
    // Bottom edge of a child control in client coordinates (bottom exclusive).
    int ControlBottom(int id) const;

    // A formula text drawn from line 0, with the 10-point Symbol font when symbol is true. While
    // the page is measured, a text that needs more room than rect.top .. limit marks it too small.
    void DrawText(CDC& dc, const QByteArray& text, const CRect& rect, bool symbol, int limit);
    void DrawText(CDC& dc, const QByteArray& text, const CRect& rect, bool symbol)
    {
        DrawText(dc, text, rect, symbol, rect.bottom);
    }
    // Plain text centred on x with its top at y (the alignment stays centred).
    void DrawCentred(CDC& dc, const QString& text, int x, int y);
    // The box's inside for a text: margin average widths in from the box's sides, from top down.
    CRect TextRect(int margin, int top) const;

    // Set by the frame: client size, the white box, and the 10-point font's metrics.
    int m_cw = 0;
    int m_ch = 0;
    CRect m_box;
    int m_tmHeight = 0;
    int m_avgW = 0;
    CFont m_symbolFont; // Symbol 10 pt for the current painting

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Control {
        QWidget* widget;
        int id;
        int xDu, yDu, wDu, hDu; // wDu < 0: the widget keeps its own size
    };
    void DrawFrame(CDC& dc);
    void CreateFonts(const CDC& dc);
    void DeleteFonts();
    void PaintImage();
    // Bottom of the last line with ink of a formula text drawn into rect.
    int TextBottom(const CDC& dc, const QByteArray& text, const CRect& rect) const;

    Template m_template;
    CTutorialSheet* m_sheet = nullptr;
    std::vector<Control> m_controls;
    QImage m_image;
    bool m_needsRedraw = true;
    bool m_measuring = false;
    bool m_tooSmall = false;
    QStringList m_readable; // the texts of the painting, for assistive technology
    CFont m_titleFont; // Arial 14 pt
    CFont m_textFont; // Arial 10 pt
};
