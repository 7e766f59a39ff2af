/*
 * Draws the cells of one row in equal columns. The column width is measured in the item's own
 * font, so rows of the same point size and cell count line up as a table.
 */
#include "reports/ReportTableRow.h"

#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"

CReportTableRow::CReportTableRow(std::vector<QByteArray> cells, int pointSize, QColor colour)
    : m_cells(std::move(cells))
{
    m_pointSize = pointSize;
    m_colour = colour;
}

int CReportTableRow::FirstColumn(const CRect& frame, int c, int n)
{
    // With frame.left 50, frame.right 934, c 100 and n 4 the first column starts at 50 + 467 - 200
    // = 317.
    return frame.left + frame.right / 2 - (c * n) / 2;
}

void CReportTableRow::DrawLine(
    CDC& dc, const CRect& frame, int y, const TextMetrics& tm, const CFont* symbolFont)
{
    const int c = dc.GetTextExtent(QStringLiteral("AAAAAAAAAAA")).cx;
    const int n = static_cast<int>(m_cells.size());
    const int x0 = FirstColumn(frame, c, n);
    for (int k = 0; k < n; ++k)
        DrawFormulaText(dc, m_cells[k], { x0 + k * c, y, frame.right, y + 2 * tm.tmHeight }, 0, symbolFont);
}

QString CReportTableRow::ReadableText() const
{
    QStringList cells;
    for (const QByteArray& cell : m_cells)
        cells << ReadableFormulaText(cell).trimmed();
    return cells.join(QStringLiteral("   "));
}
