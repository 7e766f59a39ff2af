/*
 * Sets up the muscle fibre's plotting screen: its new pane and SetUpFibre receive the same
 * document plot and the same curve end.
 */
#include "analysis/MuscleFibrePlottingScreen.h"

#include "analysis/MuscleFibrePlotPane.h"
#include "analysis/model/CurveFit.h"
#include "record/VellamonDoc.h"

CMuscleFibrePlottingScreen::CMuscleFibrePlottingScreen(CScreenHost* view)
    : CGraphPlottingScreen(view)
{
    SetUpFibre(new CMuscleFibrePlotPane(view, this), &m_document->m_musclePlot, kMuscleCurveEnd, true);
}

QString CMuscleFibrePlottingScreen::GetScreenTitle() const
{
    return QStringLiteral("Muscle Fibre Graph Plotting");
}
