/*
 * Sets up the muscle fibre's plot pane by handing the base class the document's muscle plot, curve
 * end and title.
 */
#include "analysis/MuscleFibrePlotPane.h"

#include "analysis/model/CurveFit.h"
#include "drawing/FormulaText.h"
#include "framework/ScreenHost.h"
#include "record/VellamonDoc.h"

CMuscleFibrePlotPane::CMuscleFibrePlotPane(CScreenHost* view, CGraphPlottingScreen* owner)
    : CFibrePlotPane(view, owner, &view->GetDocument()->m_musclePlot, kMuscleCurveEnd,
        QByteArray("Muscle Fibre ( a = 30 ") + FormulaSym('m') + "m )")
{
}
