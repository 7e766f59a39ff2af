/*
 * Fits the common measurement screen to a nerve fibre, with m_nerve as the one record shared by
 * injection, results panel and scope pane. The base constructor runs first, so m_document can be
 * used when the panes are created. The panes keep pointers into that record, and GraphForReadings
 * directs readings from it to the nerve plot.
 */
#include "experiments/NerveFibreScreen.h"

#include "analysis/model/CurveFit.h"
#include "graphs/FibreResponsePanel.h"
#include "graphs/FibreScopePane.h"
#include "models/Response.h"
#include "preparation/NerveFibrePane.h"
#include "record/VellamonDoc.h"

CNerveFibreScreen::CNerveFibreScreen(CScreenHost* view)
    : CMeasurementScreen(view)
{
    FibreExperiment& nerve = m_document->m_nerve;
    m_preparationPane = new CNerveFibrePane(view, this);
    m_resultsPanel = new CFibreResponsePanel(view, this, &nerve);
    m_scopePane = new CFibreScopePane(view, this, -1, 10, 100, 250, &nerve.v, &nerve.i);
}

QString CNerveFibreScreen::GetTitle() const
{
    return QStringLiteral("Simulated Nerve Fibre Measurements");
}

void CNerveFibreScreen::GetCurrentRange(double& minimum, double& maximum) const
{
    minimum = 10;
    maximum = 250;
}

void CNerveFibreScreen::OnInjectCurrent()
{
    InjectIntoFibre(m_document->m_nerve, kNerveTimeBase);
}

ReadingGraph CNerveFibreScreen::GraphForReadings() const
{
    return { &m_document->m_nerve, &m_document->m_nervePlot, kNerveCurveEnd, QStringLiteral("nerve fibre") };
}
