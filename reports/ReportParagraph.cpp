/*
 * Draws a formula text across the indented frame and, when printing, carries the rest over to a
 * new page.
 */
#include "reports/ReportParagraph.h"

#include "drawing/FormulaText.h"
#include "platform/DeviceContext.h"

CReportParagraph::CReportParagraph(QByteArray text, int pointSize, QColor colour)
    : m_text(std::move(text))
{
    m_pointSize = pointSize;
    m_colour = colour;
}

void CReportParagraph::Draw(
    CDC& dc, const CRect& frame, int skip, int& lineCount, int& y, const CFont* symbolFont)
{
    const SelectedFont font(*this, dc);
    const TextMetrics tm = dc.GetTextMetrics();
    if (!MakeRoom(dc, frame, y, tm.tmHeight))
        return;
    SelectColour(dc);
    const int indent = 3 * tm.tmAveCharWidth;
    const int left = frame.left + indent;
    const int right = frame.right - indent;
    // A result of 0 or more is taken as the place in the text where drawing stopped; the second
    // call starts from there, at the top of the new page. On screen the rest is simply cut off.
    const int stop = DrawFormulaText(dc, m_text, { left, y, right, frame.bottom }, 0, symbolFont);
    if (stop >= 0 && dc.IsPrinting()) {
        dc.EndPage();
        dc.StartPage();
        y = frame.top;
        DrawFormulaText(dc, m_text, { left, frame.top, right, frame.bottom }, stop, symbolFont);
    }
    Advance(lineCount, y, tm.tmHeight);
}

QString CReportParagraph::ReadableText() const
{
    return ReadableFormulaText(m_text).simplified();
}
