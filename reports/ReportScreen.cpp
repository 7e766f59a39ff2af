/*
 * Draws a report on the screen or a printer from one list of items, and scrolls it by whole items.
 * A draw goes through fixed stages: size and fonts, title, items brought up to date, frame, items
 * drawn, controls placed. Later stages use what earlier ones leave in members, above all
 * m_titleBottom and m_frame. The scroll handlers only change m_scrollPos and ask for a repaint.
 */
#include "reports/ReportScreen.h"

#include "drawing/DrawingResources.h"
#include "framework/CommandIds.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/SelectedObject.h"
#include "record/VellamonDoc.h"
#include "reports/ReportTextItem.h"

#include <QPushButton>
#include <QScrollBar>

#include <vector>

CReportScreen::CReportScreen(CScreenHost* view)
    : CScreen(view)
    , m_menuButton(CreateButton(QStringLiteral("Menu"), ID_BUTTON_MENU))
    , m_returnButton(CreateButton(QStringLiteral("Return from Report"), ID_BUTTON_RETURN_FROM_REPORT))
{
    CreateScrollBar();
}

CReportScreen::~CReportScreen()
{
    // In a destructor the virtual call reaches this class's ClearItems, since any derived part is
    // already gone.
    ClearItems();
}

void CReportScreen::Activate(bool show)
{
    m_returnButton->setVisible(show);
    m_menuButton->setVisible(show);
    m_scrollBar->setVisible(show);
}

void CReportScreen::ClearItems()
{
    while (!m_items.empty())
        m_items.pop_back();
}

QString CReportScreen::GetTitle() const
{
    return QStringLiteral("Report");
}

int CReportScreen::CountItems() const
{
    return static_cast<int>(m_items.size());
}

void CReportScreen::Draw(CDC& dc)
{
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penBlack);
    // The range follows the items of the previous draw; they are brought up to date below.
    m_scrollBar->setRange(0, CountItems());
    m_scrollBar->update();
    UpdateSize();
    dc.SetBkMode(CDC::TRANSPARENT);
    // The fonts must exist before TitleBottom, DrawTitle and DrawItems select them, and they are
    // deleted again only after the items are drawn.
    CreateFonts(dc);
    const CSelectedObject font(dc, &m_textFont);
    if (dc.IsPrinting()) {
        // The frame is computed from m_width and m_height, so for printing the page's size
        // replaces the screen's.
        const CSize page = PrintArea();
        m_width = page.cx;
        m_height = page.cy;
    } else {
        // The frame paints over the whole of its box, so the background leaves it out.
        std::vector<CRect> covered;
        if (ForBenchmarks::DrawingShortcuts())
            covered.push_back(ScreenFrame(TitleBottom(dc)));
        dc.FillRectAround({ 0, 0, m_width, m_height }, &brPaleCyan, covered);
        DrawTitle(dc);
    }
    UpdateItems();
    // A range that lagged one draw behind would leave the bar without a thumb until something
    // else repainted the screen (right after "Show Report", for one).
    if (m_scrollBar->maximum() != CountItems())
        m_scrollBar->setRange(0, CountItems());
    DrawFrame(dc);
    DrawItems(dc);
    DeleteFonts();
    if (!dc.IsPrinting())
        PlaceControls();
}

void CReportScreen::PlaceControls()
{
    const int w = m_width;
    const int h = m_height;
    MoveButton(m_menuButton, static_cast<int>(0.25 * w), static_cast<int>(0.88 * h),
        static_cast<int>(0.2 * w), static_cast<int>(0.08 * h));
    MoveButton(m_returnButton, static_cast<int>(0.55 * w), static_cast<int>(0.88 * h),
        static_cast<int>(0.2 * w), static_cast<int>(0.08 * h));
    // Overlaps the frame's right border by one pixel, so the bar and the frame share a line.
    m_scrollBar->setGeometry(
        To16(m_frame.right - 1), To16(m_frame.top), 16, To16(m_frame.bottom - m_frame.top));
}

int CReportScreen::TitleBottom(CDC& dc) const
{
    const CSelectedObject title(dc, &m_titleFont);
    return static_cast<int>(dc.GetTextMetrics().tmHeight * 1.3);
}

CRect CReportScreen::ScreenFrame(int titleBottom) const
{
    // The 16 subtracted on the right is the width of the scroll bar. With a width of 1000 the
    // frame runs from 50 to 934, and the bar takes 933 to 949.
    return { static_cast<int>(0.05 * m_width), titleBottom, static_cast<int>(0.95 * m_width) - 16,
        static_cast<int>(0.84 * m_height) };
}

void CReportScreen::DrawTitle(CDC& dc)
{
    const CSelectedObject title(dc, &m_titleFont);
    const int tmHeight = dc.GetTextMetrics().tmHeight;
    dc.SetTextColor(Qt::black);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(m_width / 2, tmHeight / 5, GetTitle());
    // DrawFrame takes this as the top of the frame, so on screen the title has to be drawn first.
    m_titleBottom = TitleBottom(dc);
}

void CReportScreen::DrawFrame(CDC& dc)
{
    const int w = m_width;
    const int h = m_height;
    if (dc.IsPrinting()) {
        // A printed page has no title above the frame and no border; only the margins of 5 percent
        // are set.
        m_frame = { static_cast<int>(0.05 * w), static_cast<int>(0.05 * h), static_cast<int>(0.95 * w),
            static_cast<int>(0.95 * h) };
        return;
    }
    m_frame = ScreenFrame(m_titleBottom);
    const CSelectedObject brush(dc, &brWhite);
    const CSelectedObject pen(dc, &penGray);
    dc.Rectangle(m_frame.left, m_frame.top, m_frame.right, m_frame.bottom);
}

void CReportScreen::DrawItems(CDC& dc)
{
    dc.SetTextAlign(CDC::TA_LEFT | CDC::TA_TOP);
    int y = m_frame.top;
    int lineCount = 0;
    const int skip = dc.IsPrinting() ? 0 : m_scrollPos;
    // The items share y and lineCount by reference, so each one starts where the one before it
    // ended, also after a page break.
    for (const auto& item : m_items)
        item->Draw(dc, m_frame, skip, lineCount, y, &m_greekFont);
}

void CReportScreen::BuildItems()
{
    ClearItems();
    Append<CReportTextItem>("Report from Vellamon for Windows", 14);
    Append<CReportTextItem>(
        QString::asprintf("Computer ID = %1li", static_cast<long>(m_options->computerId)).toLatin1(), 10);
    Append<CReportTextItem>(QByteArray(), 10);
}

void CReportScreen::UpdateItems()
{
    // The separate flag makes the first call build even if ItemSource returned an empty array,
    // which would equal the initial m_itemsBuiltFrom.
    if (QByteArray source = ItemSource(); !m_itemsBuilt || source != m_itemsBuiltFrom) {
        BuildItems();
        m_itemsBuiltFrom = std::move(source);
        m_itemsBuilt = true;
    }
}

QByteArray CReportScreen::ItemSource() const
{
    const int32_t id = m_options->computerId;
    return QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
}

void CReportScreen::OnMouseWheel(int rows, int x, int y)
{
    // Sent on as a thumb position, so the wheel and the bar share one path: 3 rows from position 4
    // asks for position 7.
    if (m_frame.Contains(x, y))
        OnVScroll(SB_THUMBPOSITION, m_scrollPos + rows, m_scrollBar);
}

void CReportScreen::OnVScroll(int code, int position, QScrollBar*)
{
    const int next = ScrolledPosition(code, m_scrollPos, position, CountItems());
    // The bar is set even when the position stays the same, so its thumb matches the report; only
    // a real change repaints.
    m_scrollBar->setValue(next);
    m_scrollBar->update();
    if (next != m_scrollPos) {
        m_scrollPos = next;
        m_view->Invalidate();
    }
}

std::vector<AccessiblePane> CReportScreen::AccessiblePanes() const
{
    // The items are brought up to date with the record as every drawing does, so the lines are today's.
    const_cast<CReportScreen*>(this)->UpdateItems();
    QStringList lines;
    for (const auto& item : m_items)
        lines << item->ReadableText();
    // Blank lines at the end are dropped and inner ones kept, so the count in the description can
    // be lower than CountItems.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return { { QStringLiteral("Report"),
        QStringLiteral("%1 lines; Up and Down read them one by one, Page Up and Page Down ten at a time")
            .arg(lines.size()),
        m_frame, lines } };
}
