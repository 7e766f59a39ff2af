/*
 * Fits the common measurement screen to a spherical neuron, whose response depends on the current
 * alone and not on an electrode distance. With GraphForReadings left at the base's null plot,
 * CanAddReadingToGraph stays false here.
 */
#include "experiments/SphericalNeuronScreen.h"

#include "graphs/ResponsePanel.h"
#include "graphs/ScopePane.h"
#include "models/Response.h"
#include "preparation/SphericalNeuronPane.h"
#include "record/VellamonDoc.h"

CSphericalNeuronScreen::CSphericalNeuronScreen(CScreenHost* view)
    : CMeasurementScreen(view)
{
    SphereExperiment& sphere = m_document->m_sphere;
    m_preparationPane = new CSphericalNeuronPane(view, this);
    m_resultsPanel = new CResponsePanel(view, this);
    m_scopePane = new CScopePane(view, this, -1, 10, 100, 50, &sphere.v, &sphere.i);
}

QString CSphericalNeuronScreen::GetTitle() const
{
    return QStringLiteral("Simulated Spherical Neuron Measurements");
}

void CSphericalNeuronScreen::GetCurrentRange(double& minimum, double& maximum) const
{
    minimum = 10;
    maximum = 50;
}

void CSphericalNeuronScreen::OnInjectCurrent()
{
    SphereExperiment& sphere = m_document->m_sphere;
    // The last recorded current is the starting value; the lambda writes into the document's own
    // record through the captured reference.
    InjectCurrent(sphere.current, [&sphere](double current) { ComputeSphereResponse(sphere, current); });
}
