/*
 * Turns content row numbers into pixels for the subclasses' rows. A draw measures the font,
 * derives the row geometry, fixes the first row and then runs DrawContents, whose text helpers
 * drop rows out of view. The same DrawContents also serves text collection: the helpers then store
 * each text by row and column instead of drawing it. Both uses share m_rows, so printing and
 * collecting save it and put it back.
 */
#include "graphs/ResultsPanel.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "framework/ClientDC.h"
#include "framework/Screen.h"
#include "framework/ScreenHost.h"
#include "graphs/PaneDrawing.h"
#include "platform/DeviceContext.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>

QString FormatValue(const char* format, double value)
{
    // Qt's own formatting: always a "." whatever the C library's locale says.
    return QString::asprintf(format, value);
}

CResultsPanel::CResultsPanel(CScreenHost* view, CScreen* owner)
    : CPane(view)
    , m_owner(owner)
{
}

void CResultsPanel::DrawIn(CDC& dc, const CRect& rect)
{
    CreateFonts(dc);
    SetRect(rect);
    const bool printing = dc.IsPrinting();
    // Printing must not move the area that the mouse is tested against on the screen.
    if (!printing)
        m_hitRect = rect;
    // A page has rows of its own size; the screen's come back after it.
    const RowLayout screenRows = m_rows;
    // The text goes onto the white face just filled. Transparent whatever mode the context came
    // with: a client context of a readout or a scroll step starts opaque, and opaque text boxes
    // drawn character by character would cut the smoothed edges of the characters before them.
    const int oldBkMode = dc.SetBkMode(CDC::TRANSPARENT);
    {
        CPaneDrawing frame(dc, m_textFont, rect, m_width, m_height);
        const TextMetrics tm = dc.GetTextMetrics();
        m_rows.charWidth = tm.tmAveCharWidth;
        m_rows.height = std::max(1, static_cast<int>(1.2 * tm.tmHeight));
        // A text height of 16 gives rows of 19 pixels, and a pane 400 high gives 400 / 19 - 1 =
        // 20. A pane lower than one row gives -1, and RowTop then hides every row.
        m_rows.visible = m_height / m_rows.height - 1;
        if (printing) {
            // Needs m_rows.visible from above, as an override may work out the first row from it.
            m_rows.first = PrintedFirstRow();
        } else {
            // Comes before the copy into m_rows.first, because it may clamp m_scrollPosition.
            UpdateScrollRange();
            m_rows.first = m_scrollPosition;
        }
        DrawContents(dc);
        dc.SetTextColor(Qt::black);
        dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
        // The outline again, on top of the text.
        dc.SelectObject(&penBlack);
        // Hollow, or the fill would wipe out the rows just drawn.
        dc.SelectObject(&brHollow);
        dc.Rectangle(0, 0, m_width, m_height);
    }
    dc.SetBkMode(oldBkMode);
    // Only after the block has ended, since the frame keeps m_textFont selected until then.
    DeleteFonts();
    if (printing)
        m_rows = screenRows;
}

void CResultsPanel::UpdateScrollRange()
{
    const int maximum = GetMaxScroll();
    // Clamping needs a maximum of at least 0, so an override of GetMaxScroll must not return less.
    m_scrollPosition = std::clamp(m_scrollPosition, 0, maximum);
    if (!ScrolledByOwnerBar())
        return;
    if (QScrollBar* bar = m_owner ? m_owner->scrollBar() : nullptr) {
        // Range before value, because a QScrollBar limits its value to the current range.
        bar->setRange(0, maximum);
        bar->setValue(m_scrollPosition);
        bar->update();
    }
}

CRect CResultsPanel::CoveredArea(const CDC&, const CRect& rect) const
{
    // The rectangle's right and bottom are inclusive: 0 to 99 is 100 pixels wide.
    return CPaneDrawing::Face(rect, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

void CResultsPanel::OnVScroll(int code, int position, QScrollBar* scrollBar)
{
    const int old = m_scrollPosition;
    const int next = ScrolledPosition(code, old, position, GetMaxScroll());
    m_scrollPosition = next;
    if (!scrollBar && m_owner)
        scrollBar = m_owner->scrollBar();
    // The bar is set even when the position did not change, so it cannot stay away from the
    // panel's position.
    if (scrollBar)
        scrollBar->setValue(next);
    if (next != old) {
        CClientDC dc(m_view);
        Draw(dc);
    }
}

void CResultsPanel::SetScrollPosition(int position)
{
    m_scrollPosition = position;
    // DrawContents may call this after DrawIn has chosen the first row; without this line the
    // drawing in progress would keep the old one. The position is not limited here.
    m_rows.first = position;
    if (QScrollBar* bar = m_owner ? m_owner->scrollBar() : nullptr)
        bar->setValue(position);
}

int CResultsPanel::RowTop(int row) const
{
    const int shown = row - m_rows.first;
    // Offset visible itself is still shown: with first 5, visible 20 and height 19, row 25 starts
    // at 380 and ends within a 400 pixel pane, while rows 4 and 26 give -1.
    if (shown < 0 || shown > m_rows.visible)
        return -1;
    return shown * m_rows.height;
}

QStringList CResultsPanel::TextLines()
{
    std::map<int, std::vector<std::pair<int, QString>>> rows;
    const RowLayout saved = m_rows;
    m_rows.first = 0;
    m_rows.visible = CountRows() + 20; // every row, whatever the panel's height
    m_textRows = &rows;
    {
        QImage scratch(1, 1, QImage::Format_RGB32);
        CDC dc(&scratch);
        DrawContents(dc);
    }
    // Points at a local map, so it must be cleared before returning; it also switches the helpers
    // back to drawing.
    m_textRows = nullptr;
    m_rows = saved;
    QStringList lines;
    for (auto& [row, cells] : rows) {
        // Stable, so texts at the same column keep the order in which they were drawn.
        std::stable_sort(
            cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList texts;
        for (const auto& cell : cells)
            texts << cell.second;
        lines << texts.join(QLatin1Char(' '));
    }
    return lines;
}

bool CResultsPanel::CollectText(int row, int c, const QString& text)
{
    if (!m_textRows)
        return false;
    // Blank text creates no row, yet true is returned so that the caller does not draw it.
    if (!text.trimmed().isEmpty())
        (*m_textRows)[row].emplace_back(c, text.trimmed());
    return true;
}

void CResultsPanel::CentredText(CDC& dc, int row, int c, const QString& text)
{
    if (CollectText(row, c, text))
        return;
    const int y = RowTop(row);
    if (y < 0)
        return;
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(c, y, text);
}

void CResultsPanel::FormulaText(CDC& dc, int row, int c, const QByteArray& text, bool symbolFont)
{
    if (CollectText(row, c, ReadableFormulaText(text)))
        return;
    const int y = RowTop(row);
    if (y < 0)
        return;
    // Half the estimated width to the left: 2 bytes at c = 160 with charWidth 8 start at 156.
    // Markup bytes count too, so longer markup shifts the text left.
    const int left = c - (static_cast<int>(text.size()) - 1) * m_rows.charWidth / 2;
    DrawFormulaText(dc, text, CRect { left, y, m_width, m_height }, 0, symbolFont ? &m_greekFont : nullptr);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
}

void CResultsPanel::Heading(CDC& dc, const QString& text)
{
    dc.SetTextColor(QColor(255, 0, 0));
    CentredText(dc, 0, static_cast<int>(m_width * 0.5), text);
    dc.SetTextColor(Qt::black);
}

void CResultsPanel::ValueColumns(CDC& dc, int row, double value, const QByteArray& unit, bool symbolFont)
{
    CentredText(dc, row, 4 * m_width / 10, QStringLiteral("="));
    CentredText(dc, row, 6 * m_width / 10, FormatValue("%1.2lf", value));
    FormulaText(dc, row, 8 * m_width / 10, unit, symbolFont);
}
