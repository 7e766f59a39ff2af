#include "analysis/MuscleFibrePlotPane.h"

#include "analysis/model/CurveFit.h"
#include "app/VellamonView.h"
#include "drawing/FormulaText.h"
#include "record/VellamonDoc.h"

CMuscleFibrePlotPane::CMuscleFibrePlotPane(CVellamonView* view, CGraphPlottingScreen* owner)
    : CFibrePlotPane(view, owner, &view->GetDocument()->m_musclePlot, kMuscleCurveEnd,
        QByteArray("Muscle Fibre ( a = 30 ") + FormulaSym('m') + "m )")
{
}
