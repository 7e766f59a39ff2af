/*
 * Fits the common measurement screen to a muscle fibre by giving the base class its panes, current
 * limits and record. The results panel and the scope pane point into the same document record that
 * InjectIntoFibre fills, so a new response reaches both without copying. GraphForReadings pairs
 * that record with the muscle plot and curve end.
 */
#include "experiments/MuscleFibreScreen.h"

#include "analysis/model/CurveFit.h"
#include "graphs/FibreResponsePanel.h"
#include "graphs/FibreScopePane.h"
#include "models/Response.h"
#include "preparation/MuscleFibrePane.h"
#include "record/VellamonDoc.h"

CMuscleFibreScreen::CMuscleFibreScreen(CScreenHost* view)
    : CMeasurementScreen(view)
{
    FibreExperiment& muscle = m_document->m_muscle;
    m_preparationPane = new CMuscleFibrePane(view, this);
    m_resultsPanel = new CFibreResponsePanel(view, this, &muscle);
    m_scopePane = new CFibreScopePane(view, this, -10, 100, 100, 100, &muscle.v, &muscle.i);
}

QString CMuscleFibreScreen::GetTitle() const
{
    return QStringLiteral("Simulated Muscle Fibre Measurements");
}

void CMuscleFibreScreen::GetCurrentRange(double& minimum, double& maximum) const
{
    minimum = 10;
    maximum = 100;
}

void CMuscleFibreScreen::OnInjectCurrent()
{
    InjectIntoFibre(m_document->m_muscle, kMuscleTimeBase);
}

ReadingGraph CMuscleFibreScreen::GraphForReadings() const
{
    return { &m_document->m_muscle, &m_document->m_musclePlot, kMuscleCurveEnd,
        QStringLiteral("muscle fibre") };
}
