/*
 * Draws one centred line of formula text, measured without its markup bytes.
 */
#include "reports/ReportTextItem.h"

#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"

#include <algorithm>

CReportTextItem::CReportTextItem(QByteArray text, int pointSize, QColor colour)
    : m_text(std::move(text))
{
    m_pointSize = pointSize;
    m_colour = colour;
}

QString PlainFormulaText(const QByteArray& text)
{
    QString plain;
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte of 0x80 or more would be negative and
        // pass the test below.
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0)
            break;
        if (b < 0x80)
            plain += QChar(b);
    }
    return plain;
}

void CReportTextItem::DrawLine(
    CDC& dc, const CRect& frame, int y, const TextMetrics& tm, const CFont* symbolFont)
{
    // Only the drawing is left out: the caller still advances, which makes the blank line.
    if (m_text.isEmpty())
        return;
    // In a frame from 50 to 934, a width of 200 starts at 392; a width of 1000 would start at -8
    // and is moved to 50.
    const int w = dc.GetTextExtent(PlainFormulaText(m_text)).cx;
    // A text wider than the frame starts at its left edge and is cut at the last word that fits.
    const int left = std::max(frame.left, (frame.left + frame.right - w) / 2);
    DrawFormulaText(dc, m_text, { left, y, frame.right, y + 2 * tm.tmHeight }, 0, symbolFont);
}

QString CReportTextItem::ReadableText() const
{
    return ReadableFormulaText(m_text);
}
