/*
 * Paints a wizard page into an image and copies that image to the window on paint events.
 * Invalidate sets a flag; the next paint event sees it through IsPainted, and PaintImage then
 * calls Render, which draws the frame first and the derived page's DrawContent second. FitsAt runs
 * the same Render on a scratch image, where the text helpers also set m_tooSmall, and SizeForText
 * enlarges the page while that happens. Both routes overwrite m_box, the font metrics and
 * m_readable, so these describe the latest drawing or measuring.
 */
#include "tutorials/TutorialPage.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "tutorials/TutorialBitmaps.h"
#include "tutorials/TutorialSheet.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// Products of a fraction and a size, truncated toward zero.
int Fraction(double fraction, int size)
{
    return static_cast<int>(fraction * size);
}

bool HasInk(const QByteArray& line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return c != ' '; });
}

} // namespace

CTutorialPage::CTutorialPage(Template page)
    : m_template(std::move(page))
{
    // The image covers the whole widget, so Qt need not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(m_template.title); // what the page shows (the template caption may differ)
}

CTutorialPage::~CTutorialPage() = default;

void CTutorialPage::OnSetActive()
{
    if (m_sheet)
        m_sheet->SetWizardButtons(m_template.buttons);
}

// Places the controls added so far; one added after this call stays unplaced until the next call.
void CTutorialPage::SetSheet(CTutorialSheet* sheet)
{
    m_sheet = sheet;
    for (const Control& c : m_controls) {
        const int x = sheet->DuToPixelsX(c.xDu);
        const int y = sheet->DuToPixelsY(c.yDu);
        if (c.wDu < 0)
            c.widget->move(x, y);
        else
            c.widget->setGeometry(x, y, sheet->DuToPixelsX(c.wDu), sheet->DuToPixelsY(c.hDu));
    }
}

QSize CTutorialPage::TemplateSize() const
{
    // Without a sheet, base units of 6 by 13 pixels are assumed: one dialog unit is a quarter of
    // the width and an eighth of the height, so 452 x 241 becomes 678 x 391.
    if (!m_sheet)
        return { m_template.widthDu * 3 / 2, m_template.heightDu * 13 / 8 };
    return { m_sheet->DuToPixelsX(m_template.widthDu), m_sheet->DuToPixelsY(m_template.heightDu) };
}

bool CTutorialPage::FitsAt(QSize size, int dpi)
{
    // A QImage with a zero side is null and cannot be painted on, hence the minimum of one pixel.
    QImage scratch(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (dpi > 0) {
        scratch.setDotsPerMeterX(qRound(dpi / 0.0254));
        scratch.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    CDC dc(&scratch);
    m_measuring = true;
    m_tooSmall = false;
    Render(dc, size);
    m_measuring = false;
    // The measuring painting set the drawing members for another size; the next paint sets them
    // again for the window.
    m_needsRedraw = true;
    return !m_tooSmall;
}

QSize CTutorialPage::SizeForText(QSize minimum, int dpi)
{
    QSize size = minimum;
    // Each step adds a twentieth to both sides, so 678 x 391 becomes 711 x 410; the minimum of 1
    // keeps sides under 20 growing. After 40 steps the size reached is returned even if the text
    // still does not fit.
    for (int step = 0; step < 40 && !FitsAt(size, dpi); ++step)
        size = QSize(
            size.width() + std::max(1, size.width() / 20), size.height() + std::max(1, size.height() / 20));
    return size;
}

QWidget* CTutorialPage::GetDlgItem(int id) const
{
    for (const Control& c : m_controls) {
        if (c.id == id)
            return c.widget;
    }
    return nullptr;
}

void CTutorialPage::AddPicture(int id, int bitmapId, int xDu, int yDu)
{
    auto* picture = new QLabel(this);
    const QPixmap pixmap = TutorialBitmap(bitmapId);
    picture->setPixmap(pixmap);
    // The logical size keeps the label equally large for the 1x and 2x pictures; the -1 sizes
    // below tell SetSheet to move it without stretching.
    picture->resize(pixmap.deviceIndependentSize().toSize());
    picture->setAccessibleName(TutorialBitmapDescription(bitmapId));
    m_controls.push_back({ picture, id, xDu, yDu, -1, -1 });
}

QWidget* CTutorialPage::AddButton(int id, const QString& text, int xDu, int yDu, int wDu, int hDu)
{
    auto* button = new QPushButton(text, this);
    // An auto-default button would take over Enter while it has the focus, in place of the
    // wizard's own default button.
    button->setAutoDefault(false);
    m_controls.push_back({ button, id, xDu, yDu, wDu, hDu });
    return button;
}

int CTutorialPage::ControlBottom(int id) const
{
    const QWidget* control = GetDlgItem(id);
    return control ? control->y() + control->height() : 0;
}

// The resolution comes from dc, so measuring at another dpi uses fonts of matching size. The fonts
// exist only during Render, which deletes them at its end.
void CTutorialPage::CreateFonts(const CDC& dc)
{
    const int dpi = dc.GetDeviceCaps(CDC::LOGPIXELSY);
    m_titleFont.CreatePointFont(QStringLiteral("Arial"), 14, dpi);
    m_textFont.CreatePointFont(QStringLiteral("Arial"), 10, dpi);
    m_symbolFont.CreatePointFont(QStringLiteral("Symbol"), 10, dpi);
}

void CTutorialPage::DeleteFonts()
{
    m_titleFont.DeleteObject();
    m_textFont.DeleteObject();
    m_symbolFont.DeleteObject();
}

void CTutorialPage::Render(CDC& dc, QSize client)
{
    m_cw = client.width();
    m_ch = client.height();
    m_readable.clear();
    CreateFonts(dc);
    const CFont* oldFont = dc.currentFont();
    const CPen* oldPen = dc.currentPen();
    const CBrush* oldBrush = dc.currentBrush();
    DrawFrame(dc);
    DrawContent(dc);
    // The dc must let go of the page's fonts before DeleteFonts destroys them.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    DeleteFonts();
    // Assistive technology reads the page's texts as drawn.
    const QString description = m_readable.join(QLatin1Char('\n'));
    if (!m_measuring && description != accessibleDescription())
        setAccessibleDescription(description);
}

void CTutorialPage::DrawFrame(CDC& dc)
{
    dc.FillRect(CRect { 0, 0, m_cw, m_ch }, &brPaleYellow);
    dc.SetBkMode(CDC::TRANSPARENT);
    dc.SetTextColor(Qt::black);
    dc.SelectObject(&m_titleFont);
    m_box = CRect { 0, 0, m_cw, 0 }; // the title may use the whole width
    const int titleHeight = dc.GetTextMetrics().tmHeight;
    DrawCentred(dc, m_template.title, m_cw / 2, titleHeight / 2);
    // A page of 678 x 391 with the default bottom fraction gets a box from 33 to 644 across and
    // down to 351. The title starts half its height down and ends at one and a half, leaving a gap
    // above the box.
    m_box = CRect { Fraction(0.05, m_cw), 2 * titleHeight, Fraction(0.95, m_cw),
        Fraction(m_template.boxBottom, m_ch) };
    dc.SelectObject(&brWhite);
    dc.SelectObject(&penBlack);
    dc.Rectangle(m_box.left, m_box.top, m_box.right, m_box.bottom);
    // The metrics are read after this font is selected, because DrawContent lays out its rows with
    // them.
    dc.SelectObject(&m_textFont);
    const TextMetrics metrics = dc.GetTextMetrics();
    m_tmHeight = metrics.tmHeight;
    m_avgW = metrics.tmAveCharWidth;
}

void CTutorialPage::DrawCentred(CDC& dc, const QString& text, int x, int y)
{
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(x, y, text);
    m_readable.append(text);
    if (m_measuring && dc.GetTextExtent(text).cx > m_box.right - m_box.left)
        m_tooSmall = true;
}

CRect CTutorialPage::TextRect(int margin, int top) const
{
    return { m_box.left + margin * m_avgW, top, m_box.right - margin * m_avgW, m_box.bottom };
}

// Follows the wrapped lines down: with a height of 16 a line advances 20 pixels, and 8 more after
// a hard break. Blank lines move y but not the result, so a trailing newline needs no room. The
// result holds only while these steps equal those of DrawFormulaText.
int CTutorialPage::TextBottom(const CDC& dc, const QByteArray& text, const CRect& rect) const
{
    const int tmHeight = dc.GetTextMetrics().tmHeight;
    const FormulaLines split = SplitFormulaLines(dc, text, rect);
    int y = rect.top;
    int bottom = rect.top;
    for (size_t i = 0; i < split.lines.size(); ++i) {
        if (HasInk(split.lines[i]))
            bottom = y + tmHeight;
        y += static_cast<int>(1.3 * tmHeight);
        if (split.hardBreaks[i])
            y += tmHeight / 2;
    }
    return bottom;
}

void CTutorialPage::DrawText(CDC& dc, const QByteArray& text, const CRect& rect, bool symbol, int limit)
{
    const int notDrawn = DrawFormulaText(dc, text, rect, 0, symbol ? &m_symbolFont : nullptr);
    m_readable.append(ReadableFormulaText(text));
    // Both tests are needed: lines left undrawn are one sign of too little room, and drawn text
    // passing the row limit or the box is the other.
    if (m_measuring && (notDrawn != -1 || TextBottom(dc, text, rect) > std::min(limit, m_box.bottom)))
        m_tooSmall = true;
}

void CTutorialPage::Invalidate()
{
    m_needsRedraw = true;
    update();
}

void CTutorialPage::PaintImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        CDC::MarkAsScreenImage(m_image); // shown on the window: smoothed text
    }
    // Cleared before drawing, so that an Invalidate made during Render or OnFullPaint still causes
    // another paint.
    m_needsRedraw = false;
    {
        // The inner scope ends this dc before OnFullPaint, which can then open its own on the same
        // image.
        CDC dc(&m_image);
        Render(dc, size());
    }
    OnFullPaint();
}

bool CTutorialPage::IsPainted() const
{
    // The size is computed as in PaintImage; if the two differed, each paint event would redraw
    // the page. At a ratio of 1.25, 678 x 391 gives 848 x 489.
    const qreal ratio = devicePixelRatioF();
    return !m_needsRedraw && !m_image.isNull() && m_image.devicePixelRatio() == ratio
        && m_image.size() == (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
}

void CTutorialPage::paintEvent(QPaintEvent* event)
{
    if (!IsPainted())
        PaintImage();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_image);
}

void CTutorialPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Invalidate();
}

void CTutorialPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing forces a full painting, so OnFullPaint runs again when the user returns to a
    // page.
    Invalidate();
}
