#include "app/ScreenFactory.h"

#include "app/MainMenuScreen.h"
#include "app/PlaceholderScreen.h"
#include "app/VellamonView.h"

CScreen* CreateScreen(int id, CVellamonView* view)
{
    switch (id) {
    case kMainMenuScreen:
        return new CMainMenuScreen(view);
    case kSphereScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Simulated Spherical Neuron Measurements"));
    case kNerveScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Simulated Nerve Fibre Measurements"));
    case kMuscleScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Simulated Muscle Fibre Measurements"));
    case kSphereGraphScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Spherical Neuron Graph Plotting"));
    case kNerveGraphScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Nerve Fibre Graph Plotting"));
    case kMuscleGraphScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Muscle Fibre Graph Plotting"));
    case kNerveReportScreen:
        return new CPlaceholderScreen(view, QStringLiteral("Nerve Fibre Curve-Fitting Report"));
    default:
        return new CPlaceholderScreen(view, QStringLiteral("Muscle Fibre Curve-Fitting Report"));
    }
}
