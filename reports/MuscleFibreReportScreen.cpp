/*
 * Gives the shared curve-fitting report the muscle fibre's title, heading and plot data, and
 * leaves building and drawing to the base classes.
 */
#include "reports/MuscleFibreReportScreen.h"

#include "framework/ScreenHost.h"
#include "record/VellamonDoc.h"

CMuscleFibreReportScreen::CMuscleFibreReportScreen(CScreenHost* view)
    : CCurveFitReportScreen(view, "Report from Muscle Fibre Curve Fitting",
        "Curve-Fitting Results from Muscle Fibre", view->GetDocument()->m_musclePlot)
{
}

CMuscleFibreReportScreen::~CMuscleFibreReportScreen() = default;
