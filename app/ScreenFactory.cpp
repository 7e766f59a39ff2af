/*
 * Maps a screen id to a newly allocated screen object bound to the given view. It is the place
 * where ids meet the concrete screen classes, and it keeps no record of what it made.
 */
#include "app/ScreenFactory.h"

#include "analysis/MuscleFibrePlottingScreen.h"
#include "analysis/NerveFibrePlottingScreen.h"
#include "analysis/SphericalNeuronPlottingScreen.h"
#include "app/MainMenuScreen.h"
#include "app/VellamonView.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "reports/MuscleFibreReportScreen.h"
#include "reports/NerveFibreReportScreen.h"

CScreen* CreateScreen(int id, CVellamonView* view)
{
    switch (id) {
    case kMainMenuScreen:
        return new CMainMenuScreen(view);
    case kSphereScreen:
        return new CSphericalNeuronScreen(view);
    case kNerveScreen:
        return new CNerveFibreScreen(view);
    case kMuscleScreen:
        return new CMuscleFibreScreen(view);
    case kSphereGraphScreen:
        return new CSphericalNeuronPlottingScreen(view);
    case kNerveGraphScreen:
        return new CNerveFibrePlottingScreen(view);
    case kMuscleGraphScreen:
        return new CMuscleFibrePlottingScreen(view);
    case kNerveReportScreen:
        return new CNerveFibreReportScreen(view);
    default:
        // An id without a case of its own ends here, so the result is never null, but a new screen
        // needs its own case or it appears as the muscle fibre report.
        return new CMuscleFibreReportScreen(view);
    }
}
