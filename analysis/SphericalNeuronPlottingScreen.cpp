#include "analysis/SphericalNeuronPlottingScreen.h"

CSphericalNeuronPlottingScreen::CSphericalNeuronPlottingScreen(CVellamonView* view)
    : CGraphPlottingScreen(view)
{
}

QString CSphericalNeuronPlottingScreen::GetScreenTitle() const
{
    return QStringLiteral("Spherical Neuron Graph Plotting");
}
