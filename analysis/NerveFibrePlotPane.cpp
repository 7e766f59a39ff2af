/*
 * Sets up the nerve fibre's plot pane by handing the base class the document's nerve plot, curve
 * end and title.
 */
#include "analysis/NerveFibrePlotPane.h"

#include "analysis/model/CurveFit.h"
#include "drawing/FormulaText.h"
#include "framework/ScreenHost.h"
#include "record/VellamonDoc.h"

CNerveFibrePlotPane::CNerveFibrePlotPane(CScreenHost* view, CGraphPlottingScreen* owner)
    : CFibrePlotPane(view, owner, &view->GetDocument()->m_nervePlot, kNerveCurveEnd,
        QByteArray("Nerve Fibre ( a = 25 ") + FormulaSym('m') + "m )")
{
}
