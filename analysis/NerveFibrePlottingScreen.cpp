/*
 * Sets up the nerve fibre's plotting screen: its new pane and SetUpFibre receive the same document
 * plot and the same curve end.
 */
#include "analysis/NerveFibrePlottingScreen.h"

#include "analysis/NerveFibrePlotPane.h"
#include "analysis/model/CurveFit.h"
#include "record/VellamonDoc.h"

CNerveFibrePlottingScreen::CNerveFibrePlottingScreen(CScreenHost* view)
    : CGraphPlottingScreen(view)
{
    SetUpFibre(new CNerveFibrePlotPane(view, this), &m_document->m_nervePlot, kNerveCurveEnd, false);
}

QString CNerveFibrePlottingScreen::GetScreenTitle() const
{
    return QStringLiteral("Nerve Fibre Graph Plotting");
}
