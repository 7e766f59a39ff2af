/*
 * Holds the steps that report items share when they draw: select a font, make room, set the
 * colour, draw, then move y and the line count on. CReportLineItem::Draw runs them in that order.
 */
#include "reports/ReportItem.h"

#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"

CReportItem::~CReportItem() = default;

void CReportItem::CreateItemFont(CDC& dc)
{
    m_font.CreatePointFont(QStringLiteral("Arial"), m_pointSize, dc.GetDeviceCaps(CDC::LOGPIXELSY));
}

CReportItem::SelectedFont::SelectedFont(CReportItem& item, CDC& dc)
    : m_item(item)
    , m_dc(dc)
{
    item.CreateItemFont(dc);
    m_previous = dc.SelectObject(&item.m_font);
}

CReportItem::SelectedFont::~SelectedFont()
{
    // The earlier font goes back first, because a font must not be deleted while it is selected in
    // a device context.
    m_dc.SelectObject(m_previous);
    m_item.m_font.DeleteObject();
}

bool CReportItem::MakeRoom(CDC& dc, const CRect& frame, int& y, int h)
{
    if (y + h <= frame.bottom)
        return true;
    if (!dc.IsPrinting())
        return false;
    // A page with nothing on it yet is not ended: the line would not fit on a new one either.
    if (y > frame.top) {
        dc.EndPage();
        dc.StartPage();
        y = frame.top;
    }
    return true;
}

void CReportItem::SelectColour(CDC& dc) const
{
    dc.SetTextColor(dc.IsPrinting() ? QColor(Qt::black) : m_colour);
}

void CReportItem::Advance(int& lineCount, int& y, int h)
{
    ++lineCount;
    // A character height of 20 moves y by 26.
    y += RoundHalfUp(1.3 * h);
}

void CReportLineItem::Draw(
    CDC& dc, const CRect& frame, int skip, int& lineCount, int& y, const CFont* symbolFont)
{
    const SelectedFont font(*this, dc);
    const TextMetrics tm = dc.GetTextMetrics();
    if (lineCount < skip) {
        // A skipped line is counted but leaves y alone, so the first line shown lands at the
        // frame's top.
        ++lineCount;
        return;
    }
    if (!MakeRoom(dc, frame, y, tm.tmHeight))
        return;
    SelectColour(dc);
    DrawLine(dc, frame, y, tm, symbolFont);
    Advance(lineCount, y, tm.tmHeight);
}
