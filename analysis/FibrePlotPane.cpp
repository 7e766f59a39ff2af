/*
 * Draws a fibre's points and fitted curve on a semi-logarithmic plot and reads the curve out under
 * the mouse. The pane holds pointers to the plot data and its fitted flag, so changes made
 * elsewhere show at the next draw or mouse move. OnMouseMove turns a pixel into a curve row with
 * ReadPoint, moves the cross-hair and passes the reading to the status bar and the owning screen.
 * The cross-hair is removed by drawing it a second time, so its flag and position must match what
 * is on the window.
 */
#include "analysis/FibrePlotPane.h"

#include "analysis/DataEntry.h"
#include "analysis/GraphPlottingScreen.h"
#include "analysis/model/CurveFit.h"
#include "drawing/DrawingResources.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"
#include "record/PointSources.h"
#include "record/VellamonDoc.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// Neither data nor owner is copied or freed here, so both must outlive the pane.
CFibrePlotPane::CFibrePlotPane(
    CScreenHost* view, CGraphPlottingScreen* owner, FibrePlotData* data, double xMax, const QByteArray& title)
    : CGraphPane(view, owner)
    , m_plotOwner(owner)
    , m_fitted(&data->fitted)
    , m_data(data)
    , m_axisEnd(xMax)
    , m_title(title)
{
}

void CFibrePlotPane::DrawIn(CDC& dc, const CRect& rect)
{
    // With the flag left set, the next HideCrossHair would put a cross on the fresh picture
    // instead of taking one away.
    m_crossHairShown = false;
    CGraphPane::DrawIn(dc, rect);
}

void CFibrePlotPane::SetAxisRanges()
{
    m_xMinSetting = 0;
    m_xMaxSetting = static_cast<float>(m_axisEnd);
    m_xLog = 0;
    // A logarithmic axis has no place for 0, so it starts at 1 mV and spans two decades, up to
    // 100.
    m_yLog = 1;
    m_yMinSetting = 1.0f;
    m_yMaxSetting = 100.0f;
    CGraphPane::SetAxisRanges();
}

void CFibrePlotPane::DrawData(CDC& dc)
{
    DrawPoints(dc, *m_fitted, m_data->pointCount, m_data->points);
    DrawMixedCurrentNote(dc);
}

void CFibrePlotPane::DrawMixedCurrentNote(CDC& dc)
{
    const QString note = MixedCurrentNote(*m_data);
    if (note.isEmpty())
        return;
    const TextMetrics tm = dc.GetTextMetrics();
    const int margin = tm.tmAveCharWidth;
    // One line along the top of the plot, where the decay leaves room; two, broken after the
    // currents, where one does not fit.
    QStringList lines { note };
    const qsizetype colon = note.indexOf(QStringLiteral(": "));
    // For a plot 400 wide and a margin of 6 the note may take 388. When it is split, the first
    // line keeps the colon and the second starts after the space: "a: b" becomes "a:" and "b".
    if (dc.GetTextExtent(note).cx > m_plot.right - m_plot.left - 2 * margin && colon > 0)
        lines = { note.left(colon + 1), note.mid(colon + 2) };
    const QColor oldText = dc.SetTextColor(QColor(192, 0, 0));
    const QColor oldBk = dc.SetBkColor(Qt::white);
    const int oldMode = dc.SetBkMode(CDC::OPAQUE); // the grid does not cross the text
    const unsigned oldAlign = dc.SetTextAlign(CDC::TA_RIGHT | CDC::TA_TOP);
    int y = m_plot.top + tm.tmHeight / 4;
    for (const QString& line : lines) {
        dc.TextOut(m_plot.right - margin, y, line);
        y += tm.tmHeight;
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
}

int CFibrePlotPane::DotRadius() const
{
    // Integer division: a pane 1000 wide gives 5, and anything under 800 gives the minimum of 3.
    return std::max(3, m_paneWidth / 200);
}

void CFibrePlotPane::DrawPoints(CDC& dc, int fitted, int count, const PlotPoint* points)
{
    // A dot near the pane's edge is cut at the edge rather than drawn over the screen beside it.
    const CRect oldClip = dc.IntersectClipRect(0, 0, m_paneWidth, m_paneHeight);
    if (fitted)
        DrawFittedCurve(dc);
    const int r = DotRadius();
    const CRect pane { 0, 0, m_paneWidth, m_paneHeight };
    count = std::clamp(count, 0, static_cast<int>(FibrePlotData::kMaxPoints));
    for (int i = 0; i < count; ++i) {
        // The decay is the same on both sides of the current electrode: a point on the left side
        // (negative x) is drawn at its distance |x|, as a ring.
        const int px = XToPixel(std::abs(points[i].x));
        const int py = YToPixel(points[i].v);
        // A dot wholly outside the pane (a value far off the axes) would only mark other panes.
        if (px + r < pane.left || px - r > pane.right || py + r < pane.top || py - r > pane.bottom)
            continue;
        // Only an x below 0 gets the hollow brush; the point at 0 itself is a filled dot.
        const CSelectedObject brush(dc, points[i].x < 0 ? &brHollow : &brBlack);
        dc.Ellipse(px - r, py - r, px + r + 1, py + r + 1);
    }
    dc.RestoreClip(oldClip);
}

void CFibrePlotPane::DrawFittedCurve(CDC& dc)
{
    DrawCurve(dc, *m_fitted, m_data->curveCount, m_data->curve);
}

void CFibrePlotPane::DrawCurve(CDC& dc, int fitted, int count, const PlotPoint* curve)
{
    if (!fitted)
        return;
    const CSelectedObject pen(dc, &penRed);
    count = std::clamp(count, 0, static_cast<int>(FibrePlotData::kMaxCurve));
    bool started = false;
    for (int i = 0; i < count; ++i) {
        const int px = XToPixel(curve[i].x);
        const int py = YToPixel(curve[i].v);
        // Points outside the plot frame are passed over; the line begins at the first one inside
        // and, after a gap, runs straight to the next one inside.
        if (!m_plot.frame.Contains(px, py))
            continue;
        if (started) {
            dc.LineTo(px, py);
        } else {
            dc.MoveTo(px, py);
            started = true;
        }
    }
}

void CFibrePlotPane::ReadPoint(int x, int y, CPoint& position, TraceReading& reading) const
{
    double t = PixelToX(x);
    if (t > m_xMaxSetting)
        t = m_xMaxSetting;
    // Rows lie kCurveStep apart, so the mouse snaps to the nearest: 2.6 steps from the axis start
    // gives row 3.
    int i = RoundHalfUp((t - m_xMinSetting) / kCurveStep);
    // The upper limit comes first: with an empty curve it yields -1, which the lower limit then
    // lifts to 0.
    if (i > m_data->curveCount - 1)
        i = m_data->curveCount - 1;
    if (i < 0)
        i = 0;
    const double v = m_data->curve[i].v;
    // The position comes from the row, not from the mouse, so the cross-hair sits on a computed
    // curve point.
    position.x = RoundHalfUp(m_plot.left + kCurveStep * i * (m_plot.right - m_plot.left) / (m_xMax - m_xMin));
    position.y = YToPixel(v);
    reading.index = i;
    reading.time = static_cast<float>(kCurveStep * i + m_xMinSetting);
    reading.value = static_cast<float>(v);
    reading.unit = QStringLiteral("mV");
    reading.x = position.x;
    reading.y = position.y;
}

void CFibrePlotPane::DrawCrossHair(int x, int y, int size)
{
    ::DrawCrossHair(m_view, x, y, size);
}

void CFibrePlotPane::HideCrossHair()
{
    if (m_crossHairShown)
        DrawCrossHair(m_crossHairPos.x, m_crossHairPos.y, kCrossHairSize);
    m_crossHairShown = false;
}

void CFibrePlotPane::ForgetCrossHair()
{
    m_crossHairShown = false;
    m_lastReading = TraceReading();
}

void CFibrePlotPane::OnMouseMove(unsigned flags, int x, int y)
{
    if (!HitTestPlot(x, y)) {
        m_view->SetCursorShape(Qt::ArrowCursor);
        HideCrossHair();
        return;
    }
    m_view->SetCursorShape(Qt::CrossCursor);
    if (!*m_fitted)
        return;
    CPoint position;
    ReadPoint(x, y, position, m_lastReading);
    // ReadPoint answers in pane coordinates; adding the pane's corner gives view coordinates: 100
    // in a pane at 20 becomes 120.
    position = { position.x + m_hitRect.left, position.y + m_hitRect.top };
    // The old cross-hair must go while m_crossHairPos still holds its place.
    HideCrossHair();
    DrawCrossHair(position.x, position.y, kCrossHairSize);
    m_crossHairPos = position;
    m_crossHairShown = true;

    const TraceReading& r = m_lastReading;
    if (CFrameHost* frame = m_view->Frame())
        frame->SetStatusText(QString::asprintf("Mouse Point : %1.3f mm, %1.3f %s",
            static_cast<double>(r.time), static_cast<double>(r.value), r.unit.toLatin1().constData()));
    m_plotOwner->ShowCursorReading(r.time, r.value);
}

void CFibrePlotPane::EnterData()
{
    const bool changed = EnterPlotData(m_view->Widget(), *m_data);
    if (changed)
        m_document->SetModifiedFlag();
    // Called even without a change, because the screen is repainted either way once the editor
    // closes.
    m_plotOwner->ShowEditedPoints(changed);
}
