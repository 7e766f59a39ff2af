#include "graphs/TraceGraph.h"

#include "drawing/DrawingResources.h"
#include "graphs/SampledTrace.h"
#include "graphs/ScopePane.h"
#include "platform/DeviceContext.h"
#include "platform/ForBenchmarks.h"
#include "platform/SelectedObject.h"

#include <algorithm>
#include <cmath>

namespace {

// 1/11 as a 32-bit float: eleven time divisions.
constexpr float kElevenths = 0.090909094f;
// Time between two samples, ms.
constexpr double kSampleStep = 0.01;

// Text for a value label: "%1.0f".
QString Label(float value)
{
    return QString::asprintf("%1.0f", static_cast<double>(value));
}

}

CTraceGraph::CTraceGraph(CScreenHost* view, CScopePane* owner, double tMin, double tMax, double valueMin,
    double valueMax, const std::vector<double>* trace)
    : m_view(view)
    , m_owner(owner)
    , m_vMinSetting(static_cast<float>(valueMin))
    , m_vMaxSetting(static_cast<float>(valueMax))
    , m_tMinSetting(static_cast<float>(tMin))
    , m_tMaxSetting(static_cast<float>(tMax))
    , m_trace(trace)
{
}

void CTraceGraph::Draw(CDC& dc, const CRect& rect, const QString& title, const QString& unit)
{
    Layout(dc, rect);
    m_tLabelMin = m_tMinSetting;
    m_tLabelMax = m_tMaxSetting;
    m_tMin = m_tMinSetting;
    m_tMax = m_tMaxSetting;
    m_vMin = m_vMinSetting;
    m_vMax = m_vMaxSetting;
    DrawGrid(dc);
    DrawTitleAndValueLabels(dc, title, unit);
    DrawTrace(dc);
    DrawTimeLabels(dc);
}

void CTraceGraph::Layout(CDC& dc, const CRect& rect)
{
    m_rect = rect;
    m_width = rect.right - rect.left + 1;
    m_height = rect.bottom - rect.top + 1;
    const TextMetrics tm = dc.GetTextMetrics();
    m_charHeight = tm.tmHeight;
    m_charWidth = tm.tmAveCharWidth;
    const double h = m_charHeight;
    const double w = m_charWidth;
    m_plot.left = rect.left + RoundHalfUp(8 * w);
    m_plot.right = rect.left + RoundHalfUp(m_width - 4 * w);
    m_plot.top = rect.top + RoundHalfUp(h);
    m_plot.bottom = rect.top + RoundHalfUp(m_height - h);
}

void CTraceGraph::DrawGrid(CDC& dc)
{
    m_plot.frame = m_plot.Edges();
    const float xStep = static_cast<float>(m_plot.right - m_plot.left) * kElevenths;
    bool first = true;
    for (float x = m_plot.left + xStep; x < m_plot.right - 5; x += xStep) {
        // The first line marks time 0.
        dc.SelectObject(first ? &penGrayDot : &penLightGray);
        const int px = RoundHalfUp(x);
        dc.MoveTo(px, m_plot.top);
        dc.LineTo(px, m_plot.bottom);
        if (first)
            m_firstDivision = px;
        first = false;
    }
    dc.SelectObject(&penLightGray);
    const float yStep = static_cast<float>(m_plot.bottom - m_plot.top) * 0.25f;
    for (float y = m_plot.top + yStep; y < m_plot.bottom; y += yStep) {
        const int py = RoundHalfUp(y);
        dc.MoveTo(m_plot.left, py);
        dc.LineTo(m_plot.right, py);
    }
    {
        const CSelectedObject hollow(dc, &brHollow);
        dc.Rectangle(m_plot.left, m_plot.top, m_plot.right + 1, m_plot.bottom + 1);
    }
    dc.SelectObject(&penBlack);
}

void CTraceGraph::DrawTitleAndValueLabels(CDC& dc, const QString& title, const QString& unit)
{
    const int h = m_charHeight;
    const int w = m_charWidth;
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    dc.TextOut(RoundHalfUp(0.5 * (m_plot.left + m_plot.right)), m_rect.top, title);
    const int labelX = m_plot.left - 4 * w;
    dc.TextOut(labelX, m_plot.top - h / 2, Label(m_vMax));
    dc.TextOut(labelX, m_plot.bottom - h, Label(m_vMin));
    // The unit caption reads upwards, left of the value labels.
    const CSelectedObject upwards(dc, &m_owner->verticalFont());
    dc.TextOut(labelX - h / 2, RoundHalfUp(0.5 * (m_plot.top + m_plot.bottom)), unit);
}

float CTraceGraph::ScaleX() const
{
    return (m_plot.right - m_plot.left) / (m_tMax - m_tMin);
}

float CTraceGraph::ScaleY() const
{
    return (m_plot.bottom - m_plot.top) / (m_vMax - m_vMin);
}

void CTraceGraph::DrawTrace(CDC& dc)
{
    const int n = m_trace ? static_cast<int>(m_trace->size()) : 0;
    dc.SelectObject(&penBlack);
    const TraceScale scale { m_plot.left, m_plot.bottom, ScaleX(), ScaleY(), m_vMin };
    // A line to every sample, as the drawing was, where the drawing's shortcuts are switched off.
    const TraceDetail detail
        = ForBenchmarks::DrawingShortcuts() ? TraceDetail::PerColumn : TraceDetail::EverySample;
    DrawSampledTrace(dc, scale, n > 0 ? m_trace->data() : nullptr, n, detail);
}

void CTraceGraph::DrawTimeLabels(CDC& dc)
{
    const int y = m_plot.bottom + 1;
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    // On a narrow graph the start label, centred under the left edge, would run into the "0" of
    // the first division ("-10" and "0" read as "-100"): it then ends half a character before it.
    const QString first = Label(m_tLabelMin);
    const int firstRight = m_plot.left + dc.GetTextExtent(first).cx / 2;
    const int zeroLeft = m_firstDivision - dc.GetTextExtent(QStringLiteral("0")).cx / 2;
    const int gap = std::max(1, m_charWidth / 2);
    if (firstRight + gap > zeroLeft) {
        dc.SetTextAlign(CDC::TA_RIGHT | CDC::TA_TOP);
        dc.TextOut(zeroLeft - gap, y, first);
        dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    } else {
        dc.TextOut(m_plot.left, y, first);
    }
    dc.TextOut(m_plot.right, y, Label(m_tLabelMax));
    dc.TextOut(RoundHalfUp(0.5 * (m_plot.left + m_plot.right)), y, QStringLiteral("Time, ms "));
    dc.TextOut(m_firstDivision, y, QStringLiteral("0"));
}

double CTraceGraph::PixelToTime(int px) const
{
    return m_plot.ValueAtColumn(px, m_tMin, m_tMax);
}

bool CTraceGraph::HitTestTrace(int x, int y) const
{
    return m_plot.frame.Contains(x, y);
}

int CTraceGraph::SampleIndexAt(double t, int n) const
{
    if (t > m_tMaxSetting)
        t = m_tMaxSetting;
    int i = RoundHalfUp((t - m_tMinSetting) / kSampleStep);
    if (i > n - 1)
        i = n - 1;
    if (i < 0)
        i = 0;
    return i;
}

double CTraceGraph::ValueAt(double t) const
{
    const int n = m_trace ? static_cast<int>(m_trace->size()) : 0;
    return n > 0 ? (*m_trace)[SampleIndexAt(t, n)] : 0.0;
}

void CTraceGraph::ReadPoint(int x, int y, CPoint& position, TraceReading& reading, const QString& unit) const
{
    const int n = m_trace ? static_cast<int>(m_trace->size()) : 0;
    const int i = SampleIndexAt(PixelToTime(x), n);
    const double v = n > 0 ? (*m_trace)[i] : 0.0;
    position.x = RoundHalfUp(m_plot.left + kSampleStep * i * ScaleX());
    position.y = RoundHalfUp(m_plot.bottom - (v - m_vMin) * ScaleY());
    reading.index = i;
    reading.time = static_cast<float>(kSampleStep * i + m_tMinSetting);
    reading.value = static_cast<float>(v);
    reading.unit = unit;
    reading.x = position.x;
    reading.y = position.y;
}
