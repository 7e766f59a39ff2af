/*
 * Gives the shared curve-fitting report the nerve fibre's title, heading and plot data; the base
 * classes build and draw it.
 */
#include "reports/NerveFibreReportScreen.h"

#include "framework/ScreenHost.h"
#include "record/VellamonDoc.h"

CNerveFibreReportScreen::CNerveFibreReportScreen(CScreenHost* view)
    : CCurveFitReportScreen(view, "Report from Nerve Fibre Curve Fitting",
        "Curve-Fitting Results from Nerve Fibre", view->GetDocument()->m_nervePlot)
{
}

CNerveFibreReportScreen::~CNerveFibreReportScreen() = default;
