/*
 * Shows the owner screen's cursor values in two labelled rows, reading them through pointers at
 * each drawing, so both values must outlive the panel.
 */
#include "graphs/CursorPanel.h"

CCursorPanel::CCursorPanel(CScreenHost* view, CScreen* owner, const double* cursorX, const double* cursorV)
    : CResultsPanel(view, owner)
    , m_cursorX(cursorX)
    , m_cursorV(cursorV)
{
}

void CCursorPanel::DrawContents(CDC& dc)
{
    Heading(dc, QStringLiteral("Cursor Position"));
    ValueRow(dc, 1, QStringLiteral("x, mm"), *m_cursorX, "mm");
    ValueRow(dc, 2, QStringLiteral("V ( x )"), *m_cursorV, "mV");
}

void CCursorPanel::ValueRow(CDC& dc, int row, const QString& label, double value, const QByteArray& unit)
{
    // Centres the label a fifth of the way across.
    CentredText(dc, row, 2 * m_width / 10, label);
    ValueColumns(dc, row, value, unit, false);
}
