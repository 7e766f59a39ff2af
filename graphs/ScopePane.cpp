#include "graphs/ScopePane.h"

#include "experiments/MeasurementScreen.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "graphs/PaneDrawing.h"
#include "platform/DeviceContext.h"

#include <algorithm>

CScopePane::CScopePane(CScreenHost* view, CMeasurementScreen* owner, double tMin, double tMax, double vMax,
    double iMax, const std::vector<double>* voltage, const std::vector<double>* current)
    : CPane(view)
    , m_owner(owner)
    , m_voltageGraph(std::make_unique<CTraceGraph>(view, this, tMin, tMax, 0.0, vMax, voltage))
    , m_currentGraph(std::make_unique<CTraceGraph>(view, this, tMin, tMax, 0.0, iMax, current))
    , m_voltage(voltage)
    , m_current(current)
{
}

CScopePane::~CScopePane() = default;

QString CScopePane::GetGraphTitle(int index) const
{
    return index == 0 ? QStringLiteral("Voltage V ( t )") : QStringLiteral("Current I ( t )");
}

void CScopePane::DrawIn(CDC& dc, const CRect& rect)
{
    // The repaint covers any cross-hair.
    m_crossHairShown = false;
    CreateFonts(dc);
    const QColor oldBk = dc.SetBkColor(Qt::white);
    const QColor oldText = dc.SetTextColor(Qt::black);
    SetRect(rect);
    if (!dc.IsPrinting())
        m_hitRect = rect;
    {
        CPaneDrawing frame(dc, m_textFont, rect, m_width, m_height);
        // A trace far above its axis is drawn unclipped over its graph, but never beyond the pane.
        const CRect oldClip = dc.IntersectClipRect(0, 0, m_width, m_height);
        const int h = static_cast<int>(m_height * 0.495);
        m_voltageRect = { 0, 0, m_width, h };
        m_currentRect = { 0, m_height / 2, m_width, m_height / 2 + h };
        m_voltageGraph->Draw(dc, m_voltageRect, GetGraphTitle(0), QStringLiteral("mV"));
        m_currentGraph->Draw(dc, m_currentRect, GetGraphTitle(1), QStringLiteral("nA"));
        dc.RestoreClip(oldClip);
    }
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    DeleteFonts();
}

CRect CScopePane::CoveredArea(const CDC&, const CRect& rect) const
{
    return CPaneDrawing::Face(rect, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

void CScopePane::OnMouseMove(unsigned flags, int x, int y)
{
    const bool overVoltage = m_voltageGraph->HitTestTrace(x, y);
    const CTraceGraph* target = overVoltage  ? m_voltageGraph.get()
        : m_currentGraph->HitTestTrace(x, y) ? m_currentGraph.get()
                                             : nullptr;
    if (!target) {
        m_view->SetCursorShape(Qt::ArrowCursor);
        HideCrossHair();
        return;
    }
    m_view->SetCursorShape(Qt::CrossCursor);
    if (!m_voltage || m_voltage->empty())
        return;
    CPoint position;
    target->ReadPoint(
        x, y, position, m_lastReading, overVoltage ? QStringLiteral("mV") : QStringLiteral("nA"));
    MoveCrossHair({ position.x + m_hitRect.left, position.y + m_hitRect.top });
    ShowReadout();
}

void CScopePane::StartKeyboardCursor()
{
    SetKeyboardCursor(m_voltageGraph->plotRect().left);
}

void CScopePane::MoveKeyboardCursor(int columns)
{
    const int from = m_keyColumn < 0 ? m_voltageGraph->plotRect().left : m_keyColumn;
    SetKeyboardCursor(from + columns);
}

void CScopePane::SetKeyboardCursor(int x)
{
    const CRect& plot = m_voltageGraph->plotRect();
    if (!HasTrace() || plot.right <= plot.left)
        return;
    m_keyColumn = std::clamp(x, plot.left, plot.right - 1);
    CPoint position;
    m_voltageGraph->ReadPoint(m_keyColumn, plot.top, position, m_lastReading, QStringLiteral("mV"));
    MoveCrossHair({ position.x + m_hitRect.left, position.y + m_hitRect.top });
    ShowReadout();
}

double CScopePane::VoltageAt(double time) const
{
    return m_voltageGraph->ValueAt(time);
}

void CScopePane::DrawCrossHair(int x, int y, int size)
{
    ::DrawCrossHair(m_view, x, y, size);
}

void CScopePane::HideCrossHair()
{
    if (m_crossHairShown)
        DrawCrossHair(m_crossHairPos.x, m_crossHairPos.y, kCrossHairSize);
    m_crossHairShown = false;
}

void CScopePane::MoveCrossHair(CPoint position)
{
    HideCrossHair();
    DrawCrossHair(position.x, position.y, kCrossHairSize);
    m_crossHairPos = position;
    m_crossHairShown = true;
}

void CScopePane::ShowReadout()
{
    const TraceReading& r = m_lastReading;
    if (CFrameHost* frame = m_view->Frame()) {
        frame->SetStatusText(QString::asprintf("Mouse Point : %1.3f ms, %1.3f %s",
            static_cast<double>(r.time), static_cast<double>(r.value), r.unit.toLatin1().constData()));
    }
    if (!m_owner)
        return;
    // The screen gets the voltage at the reading's time, also over the current trace.
    const int last = static_cast<int>(m_voltage->size()) - 1;
    m_owner->ShowCursorReading(r.time, (*m_voltage)[r.index < last ? r.index : last]);
}
