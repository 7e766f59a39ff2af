/*
 * Draws a round cell and tests whether the electrode tip touches it. DrawPreparation works out the
 * centre and radius from the pane size and stores them; the contact test and the first label read
 * the stored values, so both follow the cell as it was last drawn.
 */
#include "preparation/SphericalNeuronPane.h"

#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"
#include "preparation/PreparationDrawing.h"

#include <cmath>

CSphericalNeuronPane::CSphericalNeuronPane(CScreenHost* view, CMeasurementScreen* owner)
    : CPreparationPane(view, owner)
{
    Reset();
}

CSphericalNeuronPane::~CSphericalNeuronPane() = default;

void CSphericalNeuronPane::DrawPreparation(CDC& dc)
{
    const CBrush& cytoplasm = CytoplasmBrush();
    const CSelectedObject pen(dc, &penRed);
    const CSelectedObject brush(dc, &cytoplasm);
    m_cellCentreY = RoundHalfUp(0.559 * m_height);
    m_cellCentreX = RoundHalfUp(0.572 * m_width);
    m_cellRadius = RoundHalfUp(0.0318 * m_width);
    const int cx = m_cellCentreX;
    const int cy = m_cellCentreY;
    const int r = m_cellRadius;
    // The box spans 2r + 1 pixels, which keeps the circle symmetric about its centre where the
    // right and bottom edges are excluded, as in GDI.
    dc.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
}

int CSphericalNeuronPane::IsInContact()
{
    const double dx = m_tipX - m_cellCentreX;
    const double dy = m_tipY - m_cellCentreY;
    const double d = std::sqrt(std::fabs(dx * dx + dy * dy));
    // With a radius of 20, a tip 12 right of and 16 below the centre is at distance 20 and still
    // counts.
    return d <= m_cellRadius ? 1 : 0;
}

void CSphericalNeuronPane::DrawLabels(CDC& dc)
{
    const QColor oldText = dc.SetTextColor(kYellow);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int a = dc.GetTextMetrics().tmAscent;
    dc.TextOut(Trunc16(0.229 * m_width), m_cellCentreY - a / 2, QStringLiteral("Spherical Neuron"));
    dc.TextOut(Trunc16(0.661 * m_width), RoundHalfUp(0.213 * m_height), QStringLiteral("V ( t )"));
    dc.SetTextColor(oldText);
}
