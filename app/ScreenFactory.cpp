#include "app/ScreenFactory.h"

#include "app/MainMenuScreen.h"
#include "app/PlaceholderScreen.h"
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
        return new CPlaceholderScreen(view, QStringLiteral("Spherical Neuron Graph Plotting"));
    case kNerveGraphScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Nerve Fibre Graph Plotting"));
    case kMuscleGraphScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Muscle Fibre Graph Plotting"));
    case kNerveReportScreen:
        return new CNerveFibreReportScreen(view);
    default:
        return new CMuscleFibreReportScreen(view);
    }
}
