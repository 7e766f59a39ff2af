// What the experiment screens' panes show, in words, for assistive technology.
#include "experiments/MeasurementScreen.h"

#include "experiments/MuscleFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

namespace {

struct InjectionSummary {
    QString preparation; // "spherical neuron", "nerve fibre", "muscle fibre"
    QString results; // last injection in words
    bool measured = false;
};

QString FibreResults(const FibreExperiment& fibre)
{
    return QString::asprintf("Last injection: current %.1f nA; steady-state voltage %.2f mV at the current "
                             "electrode and %.2f mV at the recording electrode",
        fibre.current, fibre.vSteadyAtInjection, fibre.vSteadyAtX);
}

InjectionSummary Summarise(const CMeasurementScreen* screen, const CVellamonDoc* doc)
{
    if (dynamic_cast<const CSphericalNeuronScreen*>(screen)) {
        const SphereExperiment& sphere = doc->m_sphere;
        return { QStringLiteral("spherical neuron"),
            QString::asprintf("Last injection: current %.1f nA, steady-state voltage %.2f mV", sphere.current,
                sphere.vSteady),
            sphere.measured != 0 };
    }
    const bool muscle = dynamic_cast<const CMuscleFibreScreen*>(screen) != nullptr;
    const FibreExperiment& fibre = muscle ? doc->m_muscle : doc->m_nerve;
    return { muscle ? QStringLiteral("muscle fibre") : QStringLiteral("nerve fibre"), FibreResults(fibre),
        fibre.measured != 0 };
}

QString ElectrodeState(CPreparationPane* pane, const QString& preparation, bool fibre)
{
    if (pane->m_broken)
        return QStringLiteral("The recording microelectrode is broken");
    QString text = pane->m_inContact
        ? QStringLiteral("The recording microelectrode is inside the %1: a current can be injected")
              .arg(preparation)
        : QStringLiteral("The recording microelectrode is outside the %1").arg(preparation);
    if (fibre && pane->m_inContact)
        text += QString::asprintf("; it is %.2f mm from the current electrode", pane->GetElectrodeDistance());
    return text;
}

} // namespace

std::vector<AccessiblePane> CMeasurementScreen::AccessiblePanes() const
{
    const InjectionSummary summary = Summarise(this, m_document);
    const bool fibre = summary.preparation != QLatin1String("spherical neuron");
    const QString noInjection = QStringLiteral("No current has been injected yet");
    std::vector<AccessiblePane> panes;
    if (!m_graphsExpanded && m_preparationPane) {
        panes.push_back({ QStringLiteral("Preparation"),
            QStringLiteral("The %1 with the current and recording electrodes. ").arg(summary.preparation)
                + ElectrodeState(m_preparationPane, summary.preparation, fibre),
            m_prepRect });
    }
    if (m_resultsPanel)
        panes.push_back(
            { QStringLiteral("Results"), summary.measured ? summary.results : noInjection, m_tableRect });
    if (m_scopePane) {
        panes.push_back({ QStringLiteral("Oscilloscope"),
            summary.measured
                ? QStringLiteral("Voltage V(t) and current I(t) of the last injection. ") + summary.results
                : noInjection,
            m_graphsExpanded ? m_prepRect : m_graphRect });
    }
    return panes;
}
