/*
 * Sets up, empties and repairs the experiment record. The Init methods draw a random index and
 * hand it to the Use methods, which fall back to the last parameter set when the index has none.
 * DeleteContents resets the preparations and both fibre plots in place, while OnLoaded works on a
 * filled record and brings trials back in line with their points. ClearNerveTrials and
 * ClearMuscleTrials empty only the list, so their callers here also reset bestTrial and fitted.
 */
#include "record/VellamonDoc.h"

#include "analysis/model/CurveFit.h"
#include "models/CurveFitTrial.h"
#include "models/ParameterSets.h"
#include "models/Random.h"
#include "platform/core/Messages.h"
#include "record/PointSources.h"

#include <QString>

#include <utility>

namespace {

// Reports an index outside 1..5; the caller then uses row 5.
void ReportBadIndex(const char* operation)
{
    ReportMessage(QStringLiteral("Out-of-Bounds Neuron Index in CVellamonDoc::%1.\n"
                                 "Default Neuron Parameters will be used, so you can continue.")
                      .arg(QLatin1String(operation)),
        QStringLiteral("VellamonW"), MessageIcon::None);
}

void RemoveTrials(FibrePlotData& plot)
{
    while (!plot.trials.empty())
        plot.trials.pop_back();
}

void ClearSphereResults(SphereExperiment& e)
{
    e.current = 0;
    e.vSteady = 0;
    e.measured = 0;
    e.v.clear();
    e.i.clear();
}

void ClearFibreResults(FibreExperiment& e)
{
    e.current = 0;
    e.vSteadyAtInjection = 0;
    e.vSteadyAtX = 0;
    e.measured = 0;
    e.v.clear();
    e.i.clear();
}

} // namespace

// Copies the global options, so later changes to them do not reach this record. No parameter set
// is drawn here.
CVellamonDoc::CVellamonDoc()
    : m_options(g_programOptions)
{
}

CVellamonDoc::~CVellamonDoc() = default;

void CVellamonDoc::InitSphericalNeuronParams()
{
    UseSphereSet(ParameterIndexFromRandom(NextRandom()));
}

void CVellamonDoc::InitNerveFibreParams()
{
    UseNerveSet(ParameterIndexFromRandom(NextRandom()));
}

void CVellamonDoc::InitMuscleFibreParams()
{
    UseMuscleSet(ParameterIndexFromRandom(NextRandom()));
}

void CVellamonDoc::UseSphereSet(int k)
{
    if (!FillSphereParams(k, m_sphere.params)) {
        ReportBadIndex("InitSphericalNeuronParams");
        // Set 5 is the last valid one, so the result of this second call needs no check.
        FillSphereParams(kParameterSetCount, m_sphere.params);
    }
}

void CVellamonDoc::UseNerveSet(int k)
{
    if (!FillNerveParams(k, m_nerve.params)) {
        ReportBadIndex("InitNerveFibreParams");
        FillNerveParams(kParameterSetCount, m_nerve.params);
    }
}

void CVellamonDoc::UseMuscleSet(int k)
{
    if (!FillMuscleParams(k, m_muscle.params)) {
        ReportBadIndex("InitMuscleFibreParams");
        FillMuscleParams(kParameterSetCount, m_muscle.params);
    }
}

void CVellamonDoc::ClearNerveTrials()
{
    RemoveTrials(m_nervePlot);
}

void CVellamonDoc::ClearMuscleTrials()
{
    RemoveTrials(m_musclePlot);
}

void ClearTrials(CVellamonDoc& doc, FibrePlotData& plot)
{
    // Compares addresses, so a copy of a plot matches neither and returns before anything is
    // changed or marked modified.
    if (&plot == &doc.m_nervePlot)
        doc.ClearNerveTrials();
    else if (&plot == &doc.m_musclePlot)
        doc.ClearMuscleTrials();
    else
        return;
    plot.bestTrial = nullptr;
    plot.fitted = 0;
    doc.SetModifiedFlag(); // the student's trials are gone: unsaved work to ask about
}

void CVellamonDoc::DeleteContents()
{
    m_temperature = kRoomTemperature;
    m_scrollToNewTrial = 0;

    // The Init calls take one random number each, in the order sphere, nerve, muscle; another
    // order would give different sets for the same random sequence.
    InitSphericalNeuronParams();
    ClearSphereResults(m_sphere);

    InitNerveFibreParams();
    ClearFibreResults(m_nerve);

    m_nervePlot.bestTrial = nullptr;
    // ClearTrials is not used here because it would also mark the emptied document as modified.
    ClearNerveTrials();
    m_nervePlot.fitted = 0;

    InitMuscleFibreParams();
    ClearFibreResults(m_muscle);

    // Zero counts are enough to retire the old points and curve; their array entries are not
    // wiped.
    for (FibrePlotData* plot : { &m_nervePlot, &m_musclePlot }) {
        plot->vAtZero = 0;
        plot->pointCount = 0;
        ForgetPointSources(*plot);
        plot->curveCount = 0;
        plot->trialsRefitOnLoad = false;
    }
    m_musclePlot.bestTrial = nullptr;
    ClearMuscleTrials();
    m_musclePlot.fitted = 0;
}

bool CVellamonDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

bool CVellamonDoc::OnLoaded()
{
    bool changed = false;
    const std::pair<FibrePlotData*, double> plots[]
        = { { &m_nervePlot, kNerveCurveEnd }, { &m_musclePlot, kMuscleCurveEnd } };
    for (const auto& [plot, curveEnd] : plots) {
        plot->trialsRefitOnLoad = !TrialsMatchPoints(*plot);
        if (!plot->trialsRefitOnLoad)
            continue;
        // A failed refit drops the trials, but trialsRefitOnLoad stays true either way, since
        // ClearTrials does not touch it.
        if (!RefitTrials(*plot, curveEnd))
            ClearTrials(*this, *plot);
        changed = true;
    }
    return changed;
}
