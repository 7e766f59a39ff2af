/*
 * Handles what full-window screens have in common: size, fonts, child controls and input. The size
 * comes from the view's client area or, on a printer, from a share of the printable page with the
 * text scaled to match. Mouse events pass through MousePane to one pane in its own coordinates,
 * and button clicks go to the view as command ids. Scroll bar actions become scroll codes for
 * OnVScroll, and ScrolledPosition works out the new position for such a code.
 */
#include "framework/Screen.h"

#include "drawing/DrawingResources.h"
#include "framework/FrameHost.h"
#include "framework/Pane.h"
#include "framework/ScreenAccessibility.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "platform/FocusFrameStyle.h"
#include "record/VellamonDoc.h"

#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

int ScrolledPosition(int code, int current, int position, int maximum)
{
    int next = current;
    switch (code) {
    case SB_LINEUP:
        next = current - 1;
        break;
    case SB_LINEDOWN:
        next = current + 1;
        break;
    case SB_PAGEUP:
        next = current - 10;
        break;
    case SB_PAGEDOWN:
        next = current + 10;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        next = position;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = maximum;
        break;
    default:
        break;
    }
    // Steps may overshoot before this clamp: with maximum 12, a page down from 5 gives 15 and ends
    // at 12, and a page up from 4 gives -6 and ends at 0. The upper limit is applied last, so
    // maximum must not be negative.
    return std::min(std::max(next, 0), maximum);
}

CScreen::CScreen(CScreenHost* view)
    : m_document(view->GetDocument())
    , m_view(view)
    , m_options(&view->GetDocument()->m_options)
{
}

CScreen::~CScreen()
{
    // The bar's action handler holds a pointer to this screen; deleting the bar ends that
    // connection along with the screen.
    delete m_scrollBar;
}

namespace {

// A mouse event to the pane of target, relative to its area.
void ToPane(const auto& target, void (CPane::*event)(unsigned, int, int), unsigned flags, int x, int y)
{
    // With an area that starts at x = 200, a click at 250 reaches the pane as 50. The call through
    // the member pointer is still virtual, so the pane's override runs.
    if (target.pane)
        (target.pane->*event)(flags, x - target.area.left, y - target.area.top);
}

} // namespace

void CScreen::OnLButtonDown(unsigned flags, int x, int y)
{
    ToPane(MousePane(), &CPane::OnLButtonDown, flags, x, y);
}

void CScreen::OnMouseMove(unsigned flags, int x, int y)
{
    ToPane(MousePane(), &CPane::OnMouseMove, flags, x, y);
}

void CScreen::OnRButtonDown(unsigned flags, int x, int y)
{
    ToPane(MousePane(), &CPane::OnRButtonDown, flags, x, y);
}

void CScreen::CreateFonts(CDC& dc)
{
    const int dpiX = dc.FontResolution(CDC::LOGPIXELSX);
    const int dpiY = dc.FontResolution(CDC::LOGPIXELSY);
    // Turned text has its height along the horizontal axis, hence the horizontal resolution.
    m_verticalFont.CreatePointFont(QStringLiteral("Arial"), 10, dpiX, true);
    m_textFont.CreatePointFont(QStringLiteral("Arial"), 10, dpiY);
    m_titleFont.CreatePointFont(QStringLiteral("Arial"), 18, dpiY);
    m_greekFont.CreatePointFont(QStringLiteral("Symbol"), 10, dpiX);
}

void CScreen::DeleteFonts()
{
    m_verticalFont.DeleteObject();
    m_textFont.DeleteObject();
    m_titleFont.DeleteObject();
    m_greekFont.DeleteObject();
}

void CScreen::UpdateSize()
{
    const CRect client = m_view->GetClientRect();
    m_width = client.right - client.left;
    m_height = client.bottom - client.top;
}

double PrintedTextScale(int width, int height, int dpiX, int dpiY)
{
    // The lower bound of 1 avoids dividing by a resolution of zero.
    const double inchesWide = static_cast<double>(width) / std::max(1, dpiX);
    const double inchesHigh = static_cast<double>(height) / std::max(1, dpiY);
    // A drawing 600 x 600 pixels at 96 dpi is 6.25 inches wide and high: 6.25 / 10.42 gives 0.6
    // across and 6.25 / 6.25 gives 1 down, so the scale is 0.6.
    return std::min(
        { 1.0, inchesWide / kPrintedLayoutInches.width(), inchesHigh / kPrintedLayoutInches.height() });
}

void CScreen::UpdateSizeFor(CDC& dc)
{
    UpdateSize();
    if (!dc.IsPrinting()) {
        dc.SetTextScale(1.0);
        return;
    }
    const CSize page = PrintArea();
    m_width = RoundHalfUp(0.93 * page.cx);
    // The paper's physical size decides the orientation; a square page counts as landscape. A
    // portrait page of 5000 x 7000 printable pixels gives a drawing of 4650 x 2800.
    const bool portrait = To16(dc.GetDeviceCaps(CDC::VERTSIZE)) > To16(dc.GetDeviceCaps(CDC::HORZSIZE));
    m_height = RoundHalfUp((portrait ? 0.4 : 0.9) * page.cy);
    dc.SetTextScale(PrintedTextScale(
        m_width, m_height, dc.GetDeviceCaps(CDC::LOGPIXELSX), dc.GetDeviceCaps(CDC::LOGPIXELSY)));
}

CSize CScreen::PrintArea() const
{
    return m_view->PrintArea();
}

QPushButton* CScreen::CreateButton(const QString& text, int id)
{
    auto* button = new QPushButton(text, m_view->Widget());
    button->hide();
    // A click must not take the keyboard focus from the view, so the arrow keys keep steering.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyle(CFocusFrameStyle::Instance());
    // Without a main window the button keeps its default font.
    if (const CFrameHost* frame = m_view->Frame())
        button->setFont(frame->frameFont(2).qfont());
    // The handler captures the view and the id, not this screen, so a click does not depend on the
    // screen object.
    CScreenHost* view = m_view;
    QObject::connect(button, &QPushButton::clicked, view->Widget(), [view, id] { view->OnCommand(id); });
    DescribeScreenButton(button, id);
    return button;
}

void CScreen::MoveButton(QPushButton* button, int x, int y, int w, int h)
{
    const QRect geometry(To16(x), To16(y), To16(w), To16(h));
    // The Tab order follows the buttons' places, so it is rebuilt after the new geometry is set,
    // and only when the geometry changed. The repaint below happens either way.
    if (button->geometry() != geometry) {
        button->setGeometry(geometry);
        OrderTabsByPosition(button->parentWidget());
    }
    button->update();
}

void CScreen::CreateScrollBar()
{
    if (m_scrollBar)
        return;
    m_scrollBar = new QScrollBar(Qt::Vertical, m_view->Widget());
    m_scrollBar->setObjectName(QStringLiteral("scrollBar%1").arg(kScrollBarId));
    m_scrollBar->setProperty("controlId", kScrollBarId);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    QScrollBar* bar = m_scrollBar;
    QObject::connect(bar, &QScrollBar::actionTriggered, m_view->Widget(), [this, bar](int action) {
        int code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            // Actions without a scroll code end here and never reach OnVScroll.
            return;
        }
        // While actionTriggered is being sent, sliderPosition() already holds the place the action
        // leads to, but value() is still the old one.
        OnVScroll(code, bar->sliderPosition(), bar);
    });
}
