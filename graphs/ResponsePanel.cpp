/*
 * Fills four fixed rows below the heading, reading the values anew at each draw: two through
 * pointers, the cursor's time and voltage from the screen.
 */
#include "graphs/ResponsePanel.h"

#include "experiments/MeasurementScreen.h"
#include "record/VellamonDoc.h"

namespace {
const QByteArray kSphereSteadyLabel("V ( \x82\xA5 )");
}

CResponsePanel::CResponsePanel(CScreenHost* view, CMeasurementScreen* owner)
    : CResponsePanel(view, owner, kSphereSteadyLabel, QByteArray("V ( t )"), nullptr, nullptr)
{
    // Set here and not passed to the delegated constructor, because m_document belongs to a base
    // that does not exist yet when those arguments are evaluated.
    m_steady = &m_document->m_sphere.vSteady;
    m_current = &m_document->m_sphere.current;
}

CResponsePanel::CResponsePanel(CScreenHost* view, CMeasurementScreen* owner, QByteArray steadyLabel,
    QByteArray cursorLabel, const double* steady, const double* current)
    : CResultsPanel(view, owner)
    , m_screen(owner)
    , m_steadyLabel(std::move(steadyLabel))
    , m_cursorLabel(std::move(cursorLabel))
    , m_steady(steady)
    , m_current(current)
{
}

void CResponsePanel::DrawContents(CDC& dc)
{
    Heading(dc, QStringLiteral("Data and Results"));
    // Without a screen the cursor rows show 0.00; the two pointers have no such fallback and must
    // be set before drawing.
    const double cursorTime = m_screen ? m_screen->m_cursorTime : 0.0;
    const double cursorV = m_screen ? m_screen->m_cursorV : 0.0;
    ValueRow(dc, 1, m_steadyLabel, *m_steady, "mV");
    ValueRow(dc, 2, "t", cursorTime, "ms");
    ValueRow(dc, 3, m_cursorLabel, cursorV, "mV");
    ValueRow(dc, 4, "I\x80o", *m_current, "nA");
}

void CResponsePanel::ValueRow(CDC& dc, int row, const QByteArray& label, double value, const QByteArray& unit)
{
    FormulaText(dc, row, 2 * m_width / 10, label, true);
    ValueColumns(dc, row, value, unit, true);
}
