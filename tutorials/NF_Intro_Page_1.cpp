/*
 * Animates current spreading along a fibre by adding strokes, frame by frame, to a page image that
 * already holds the static picture. DrawContent paints that picture, stores its geometry in
 * members and sets the frame back to 0; timer ticks then draw on top without erasing. Frame 0 must
 * come before the steps, since it computes the axis, arrow sizes and segment length they share.
 * Activation and visibility both govern the timer, while a restart comes about through a repaint.
 */
#include "tutorials/NF_Intro_Page_1.h"

#include "drawing/DrawingResources.h"
#include "drawing/FormulaText.h"
#include "platform/SelectedObject.h"
#include "tutorials/TutorialSheet.h"

#include <QPushButton>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

const QByteArray& PageText()
{
    static const QByteArray text = QByteArray(
        "The main difference between a small neuron and a long nerve or muscle fibre is that in a long fibre "
        "there is a considerable resistance along the length of interior core of the fibre. As the current "
        "spreads away from the point of injection, at each point along the fibre, a fraction of the current "
        "crosses the surface membrane and the remainder passes along the core. Thus the membrane current "
        "drops off exponentially with distance along the fibre core. The drop-off rate depends on the ratio "
        "of the resistance across the membrane of the fibre to the resistance along the fibre core. The "
        "generation of the current profile is depicted schematically in the diagram above.");
    return text;
}

// Cuts towards zero, unlike RoundHalfUp: 1.5 lines of height 13 are 19.5, which gives 19 here and
// 20 there.
int Trunc(double v)
{
    return static_cast<int>(v);
}

// A line from (x0, y0) to (x1, y1).
void Line(CDC& dc, int x0, int y0, int x1, int y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

} // namespace

CNF_Intro_Page_1::CNF_Intro_Page_1()
    : CTutorialPage({ 140, QStringLiteral("Nerve & Muscle Fibre Introduction - Page 1 of 3"), 452, 241,
        QStringLiteral("Nerve & Muscle Fibre Introduction - Page 1 of 3"), CTutorialSheet::PSWIZB_NEXT })
{
    QWidget* repeat = AddButton(kRepeatButtonId, QStringLiteral("Repeat the Animation"), 330, 45, 90, 15);
    // The cast is unchecked, so AddButton has to create a QPushButton. Passing this as context
    // ends the connection when the page is destroyed.
    connect(static_cast<QPushButton*>(repeat), &QPushButton::clicked, this, [this] { OnRepeat(); });
}

CNF_Intro_Page_1::~CNF_Intro_Page_1() = default;

void CNF_Intro_Page_1::OnSetActive()
{
    CTutorialPage::OnSetActive();
    // Kept apart from the timer's own state, so that showEvent can tell a current page whose timer
    // was stopped by hiding from a page that is not current.
    m_active = true;
    StartTimer();
}

void CNF_Intro_Page_1::OnKillActive()
{
    // Cleared so that a later show event does not start the timer of a page that is no longer
    // current.
    m_active = false;
    m_timer.stop();
    CTutorialPage::OnKillActive();
}

void CNF_Intro_Page_1::StartTimer()
{
    // Starting a running QBasicTimer would begin its interval anew; the test lets activation and
    // showing both call this without delaying the next tick.
    if (!m_timer.isActive())
        m_timer.start(kTimerPeriodMs, Qt::PreciseTimer, this);
}

void CNF_Intro_Page_1::showEvent(QShowEvent* event)
{
    CTutorialPage::showEvent(event);
    if (m_active)
        StartTimer();
}

void CNF_Intro_Page_1::hideEvent(QHideEvent* event)
{
    // A hidden page (the wizard closed or was minimised) draws nothing; showing it again repaints
    // it, which starts the animation afresh.
    m_timer.stop();
    CTutorialPage::hideEvent(event);
}

void CNF_Intro_Page_1::timerEvent(QTimerEvent* event)
{
    // Compares with the id Qt gave the timer; kTimerId is the page's own number, passed on to
    // OnTimer. Events of other timers go to the base class.
    if (event->timerId() == m_timer.timerId())
        OnTimer(kTimerId);
    else
        CTutorialPage::timerEvent(event);
}

void CNF_Intro_Page_1::OnRepeat()
{
    // The frame counter is left alone here, as DrawContent resets it together with the picture.
    // The timer need not be started either, because it goes on ticking after the last frame.
    Invalidate();
}

void CNF_Intro_Page_1::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    // Until the picture has been painted for the window's present size there is nothing to draw
    // on; the paint that is due starts the animation from frame 0 anyway.
    if (!IsPainted())
        return;
    if (m_frame <= 10) {
        {
            // The inner block ends the pen's selection and then the CDC, in reverse order of
            // declaration, before the window is asked to update.
            CDC dc(&PageImage());
            const CSelectedObject pen(dc, &penCyan);
            if (m_frame == 0)
                DrawInjectedCurrent(dc);
            else
                DrawCurrentStep(dc, m_frame);
        }
        // Must follow the drawing: for frame 0 the bounds use m_axisY, which DrawInjectedCurrent
        // has just set.
        const CRect changed = FrameBounds(m_frame);
        update(changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top);
    }
    // Frames 11 to 15 draw nothing, and the counter then rests at 15 until a repaint sets it to 0.
    if (m_frame < kLastFrame)
        ++m_frame;
}

void CNF_Intro_Page_1::DrawContent(CDC& dc)
{
    const int hb = m_box.bottom - m_box.top;
    dc.SetTextColor(Qt::black);
    DrawCentred(
        dc, QStringLiteral("Distribution of Current in a Long Fibre"), m_cw / 2, m_box.top + m_tmHeight / 4);
    // The text begins at 0.53 of the box height and the black area ends at 0.5; for a height of
    // 300 that is 159 against 150, leaving a gap of 9.
    DrawText(dc, PageText(), TextRect(1, m_box.top + Trunc(0.53 * hb)), true);
    m_area = CRect { m_box.left + m_avgW, m_box.top + Trunc(1.5 * m_tmHeight), m_box.right - m_avgW,
        m_box.top + Trunc(0.5 * hb) };
    dc.FillRect(m_area, &brBlack);
    m_centreX = m_area.left + (m_area.right - m_area.left) / 2;
    // The fresh picture has no current drawn on it, so the frames must begin again at 0.
    m_frame = 0;
    // The fibre comes first because it sets m_fibre, from which the electrode takes the depth of
    // its tip.
    DrawFibre(dc);
    DrawElectrode(dc);
    DrawLabels(dc);
}

void CNF_Intro_Page_1::DrawFibre(CDC& dc)
{
    const int w = m_area.right - m_area.left;
    const int h = m_area.bottom - m_area.top;
    // For an area 500 wide and 120 high the fibre runs from 50 to 450 across and from 90 to 110
    // down, relative to the area's corner.
    m_fibre = CRect { m_area.left + RoundHalfUp(0.1 * w), m_area.top + RoundHalfUp(0.75 * h),
        m_area.left + RoundHalfUp(0.9 * w), m_area.top + RoundHalfUp(0.92 * h) };
    const CSelectedObject pen(dc, &penYellow);
    const CSelectedObject brush(dc, &brOlive);
    dc.Rectangle(m_fibre.left, m_fibre.top, m_fibre.right, m_fibre.bottom);
}

void CNF_Intro_Page_1::DrawElectrode(CDC& dc)
{
    const int w = m_area.right - m_area.left;
    const int h = m_area.bottom - m_area.top;
    // The shaft is 4% of the area's width and the tip half of that: for a width of 500, 20 and 10.
    const int ew = Trunc(0.04 * w);
    const int tipY = m_fibre.top + (m_fibre.bottom - m_fibre.top) / 4;
    const int bodyTop = Trunc(tipY - 0.65 * h);
    m_electrodeTop = Trunc(tipY - 0.7 * h);
    const int shoulder = Trunc(tipY - 0.2 * h);
    const int xL = m_centreX - ew / 2;
    const int xR = m_centreX + ew / 2;
    const CBrush darkGreen(QColor(0, 64, 0));
    const CSelectedObject pen(dc, &penNull);
    const CSelectedObject brush(dc, &darkGreen);
    const CPoint body[] = { { xL, bodyTop }, { xR, bodyTop }, { xR, shoulder }, { m_centreX + ew / 4, tipY },
        { m_centreX - ew / 4, tipY }, { xL, shoulder }, { xL, bodyTop } };
    dc.Polygon(body, 7);
    // The body was filled without an outline; the green pen now traces the two sides separately,
    // so the top and the tip stay open. The sides start 0.7 of the height above the tip, slightly
    // higher than the fill at 0.65.
    dc.SelectObject(&penGreen);
    dc.MoveTo(xL, m_electrodeTop);
    dc.LineTo(xL, shoulder);
    dc.LineTo(m_centreX - ew / 4, tipY);
    dc.MoveTo(xR, m_electrodeTop);
    dc.LineTo(xR, shoulder);
    dc.LineTo(m_centreX + ew / 4, tipY);
}

void CNF_Intro_Page_1::DrawLabels(CDC& dc)
{
    const double w = m_area.right - m_area.left;
    const double h = m_area.bottom - m_area.top;
    // Positions are fractions of the black area, x being the middle of the text because of
    // TA_CENTER: 0.792 of a width of 500 puts the middle at 396.
    const struct {
        const char* text;
        QColor colour;
        double x, y;
    } labels[] = {
        { "Current-Injection Electrode", QColor(0, 255, 0), 0.33, 0.04 },
        { "Membrane Current", QColor(0, 255, 255), 0.792, 0.26 },
        { "Fibre", QColor(255, 255, 0), 0.938, 0.78 },
    };
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const QColor oldColour = dc.GetTextColor();
    for (const auto& label : labels) {
        dc.SetTextColor(label.colour);
        dc.TextOut(RoundHalfUp(m_area.left + label.x * w), RoundHalfUp(m_area.top + label.y * h),
            QString::fromLatin1(label.text));
    }
    dc.SetTextColor(oldColour);
}

void CNF_Intro_Page_1::DrawInjectedCurrent(CDC& dc)
{
    // The positions that the later frames use too.
    m_axisY = m_fibre.top + (m_fibre.bottom - m_fibre.top) / 2;
    m_arrowLength = (m_area.right - m_area.left) / 100;
    m_arrowSpread = (m_area.right - m_area.left) / 150;
    // Ten steps on each side take up 20 of the 22 parts, so the current stops short of the fibre's
    // ends. A fibre 400 wide gives 18, and the last step reaches 180 of the 200 on each side.
    m_segment = (m_fibre.right - m_fibre.left) / 22;
    const int a = m_arrowLength;
    const int s = m_arrowSpread;
    Line(dc, m_centreX, m_electrodeTop, m_centreX, m_axisY);
    // The arrowhead sits halfway down the line; its strokes start above that point, so it points
    // down towards the fibre.
    const int m = (m_axisY + m_electrodeTop) / 2;
    Line(dc, m_centreX - s, m - a, m_centreX, m);
    Line(dc, m_centreX + s, m - a, m_centreX, m);
}

int CNF_Intro_Page_1::MembraneCurrentLength(int k) const
{
    const int h = m_area.bottom - m_area.top;
    // For an area 120 high, step 1 gives 96 / e^0.17, rounded to 81, and step 10 gives 96 / e^1.7,
    // rounded to 18.
    return RoundHalfUp(0.8 * h / std::exp(0.17 * k));
}

void CNF_Intro_Page_1::DrawCurrentStep(CDC& dc, int k)
{
    const int a = m_arrowLength;
    const int s = m_arrowSpread;
    const int d = m_segment;
    const int len = MembraneCurrentLength(k);
    const int y = m_axisY;
    // direction +1 to the right, -1 to the left: the arrowheads of the core current point outwards.
    for (const int direction : { 1, -1 }) {
        // Each step starts where the one before ended, so the core line grows without gaps. With d
        // = 18, step 3 runs from 36 to 54 on either side of the centre, with its arrowhead at 45.
        const int x0 = m_centreX + direction * (k - 1) * d;
        const int x1 = m_centreX + direction * k * d;
        const int m = (x0 + x1) / 2;
        Line(dc, x0, y, x1, y);
        Line(dc, m - direction * a, y - s, m, y);
        Line(dc, m - direction * a, y + s, m, y);
        // The membrane current rises from the outer end of the segment, with its arrowhead at the
        // top.
        Line(dc, x1, y, x1, y - len);
        Line(dc, x1 - s, y - len + a, x1, y - len);
        Line(dc, x1 + s, y - len + a, x1, y - len);
    }
}

CRect CNF_Intro_Page_1::FrameBounds(int k) const
{
    const int s = m_arrowSpread;
    const int a = m_arrowLength;
    if (k == 0)
        return { m_centreX - s - 1, m_electrodeTop - 1, m_centreX + s + 2, m_axisY + 2 };
    // One rectangle spans both sides, including the middle drawn earlier. With d = 18, s = 3 and a
    // = 5, step 2 reaches 46 from the centre, beyond the outermost arrow stroke at 39. Bounds that
    // were too small would leave new strokes in the image but not in the window.
    const int reach = k * m_segment + s + a + 2;
    return { m_centreX - reach, m_axisY - MembraneCurrentLength(k) - 2, m_centreX + reach + 1,
        m_axisY + s + 2 };
}
