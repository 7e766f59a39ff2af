#include "reports/NerveFibreReportScreen.h"

#include "app/VellamonView.h"
#include "record/VellamonDoc.h"

CNerveFibreReportScreen::CNerveFibreReportScreen(CVellamonView* view)
    : CCurveFitReportScreen(view, "Report from Nerve Fibre Curve Fitting",
        "Curve-Fitting Results from Nerve Fibre", view->GetDocument()->m_nervePlot)
{
}

CNerveFibreReportScreen::~CNerveFibreReportScreen() = default;
