// What the experiment screens' panes show, in words, for assistive technology.
#include "experiments/MeasurementScreen.h"

#include "experiments/MuscleFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "graphs/ResultsPanel.h"
#include "graphs/ScopePane.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

namespace {

struct InjectionSummary {
    QString preparation; // "spherical neuron", "nerve fibre", "muscle fibre"
    QString results; // last injection in words
    bool measured = false;
};

// Built only from values stored in the record, so it describes the last injection even after the
// electrode has moved on.
QString FibreResults(const FibreExperiment& fibre)
{
    return QString::asprintf("Last injection: current %.1f nA; steady-state voltage %.2f mV at the current "
                             "electrode and %.2f mV at the recording electrode",
        fibre.current, fibre.vSteadyAtInjection, fibre.vSteadyAtX);
}

// The screen's dynamic type picks the record. Whatever is neither the spherical nor the muscle
// screen is described as a nerve fibre, so a further kind of screen needs its own branch here. The
// results text is filled in even when measured is false; callers must test measured before they
// show it.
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

} // namespace

// The checks run in order of precedence: a broken electrode is reported as broken whatever
// m_inContact says, and the distance is mentioned only in contact. The text has no closing full
// stop, so that AnnounceElectrode can append to it.
QString CMeasurementScreen::ElectrodeState() const
{
    CPreparationPane* pane = m_preparationPane;
    if (!pane)
        return {};
    const QString preparation = Summarise(this, m_document).preparation;
    if (pane->m_broken)
        return QStringLiteral("The recording microelectrode has broken");
    if (!pane->m_inContact)
        return QStringLiteral("The recording microelectrode is outside the %1").arg(preparation);
    QString text = QStringLiteral("The recording microelectrode is inside the %1: a current can be injected")
                       .arg(preparation);
    // Moving along the fibre the distance changes at every step: it is told in steps as it passes
    // them, and exactly where the electrode stops (a description changing twenty times a second
    // would flood a screen reader).
    const bool sideways
        = pane->m_motion == CPreparationPane::kMovingLeft || pane->m_motion == CPreparationPane::kMovingRight;
    // Only panes that measure a distance get either clause. Vertical movement still gives the
    // figure, since only moving left or right counts as sideways: at 1.25 the text ends "; it is
    // 1.25 mm from the current electrode".
    if (pane->MeasuresDistance() && sideways)
        text += QStringLiteral("; it is moving along the fibre");
    else if (pane->MeasuresDistance())
        text += QString::asprintf("; it is %.2f mm from the current electrode", pane->GetElectrodeDistance());
    return text;
}

QString CMeasurementScreen::InjectionResults() const
{
    const InjectionSummary summary = Summarise(this, m_document);
    return summary.measured ? summary.results : QStringLiteral("No current has been injected yet");
}

QString CMeasurementScreen::CursorReading() const
{
    return QString::asprintf("t = %.2f ms, V = %.2f mV", m_cursorTime, m_cursorV);
}

QString CMeasurementScreen::AccessibleTitle() const
{
    return GetTitle();
}

// A pane's position in the returned list is the index OnPaneKey receives, and it isn't fixed. With
// all three panes present the oscilloscope is at 2, but with the graphs expanded the preparation
// drops out and the oscilloscope moves to 1.
std::vector<AccessiblePane> CMeasurementScreen::AccessiblePanes() const
{
    const InjectionSummary summary = Summarise(this, m_document);
    std::vector<AccessiblePane> panes;
    // While the graphs are expanded the oscilloscope takes over m_prepRect, so listing the
    // preparation too would put two panes on the same area.
    if (!m_graphsExpanded && m_preparationPane) {
        panes.push_back({ QStringLiteral("Preparation"),
            QStringLiteral("The %1 with the current and recording electrodes. ").arg(summary.preparation)
                + ElectrodeState(),
            m_prepRect, {} });
    }
    if (m_resultsPanel) {
        // A short table: its rows are its description, read as the focus reaches it.
        const QStringList rows = m_resultsPanel->TextLines();
        panes.push_back({ QStringLiteral("Results"), rows.join(QStringLiteral("; ")), m_tableRect, rows });
    }
    if (m_scopePane) {
        // The record's figures count only once something was measured; before that
        // InjectionResults supplies the sentence that no current has been injected.
        const QString shows = summary.measured
            ? QStringLiteral("Voltage V(t) and current I(t) of the last injection. ") + summary.results
            : InjectionResults();
        const QString keys
            = QStringLiteral("Left and Right move the cursor along the voltage trace, Ctrl with "
                             "them ten times as far, Home to its start");
        // OnPaneKey recognises this pane by its name, so the two strings must change together. The
        // cursor reading is among the rows but not in the description, which therefore stays the
        // same while the cursor moves.
        panes.push_back({ QStringLiteral("Oscilloscope"), shows + QStringLiteral(". ") + keys,
            m_graphsExpanded ? m_prepRect : m_graphRect,
            { shows, QStringLiteral("Cursor: ") + CursorReading(), keys } });
    }
    return panes;
}

bool CMeasurementScreen::OnPaneKey(int pane, int key, Qt::KeyboardModifiers modifiers)
{
    // The list is built afresh so that the index is judged against the panes shown now. The range
    // check has to come before panes[pane] is read.
    const std::vector<AccessiblePane> panes = AccessiblePanes();
    if (!m_scopePane || pane < 0 || pane >= static_cast<int>(panes.size())
        || panes[pane].name != QLatin1String("Oscilloscope"))
        return false;
    // Qt sets KeypadModifier for keys on the numeric keypad; with it removed they act like the
    // ordinary arrow and Home keys.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    // Zero marks a combination that isn't handled: Ctrl+Left moves by -10, plain Right by 1, while
    // Shift+Left gives 0 and returns false, leaving the key to the caller.
    const int step = mods == Qt::ControlModifier ? 10 : mods == Qt::NoModifier ? 1 : 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (step == 0)
            return false;
        m_scopePane->MoveKeyboardCursor(key == Qt::Key_Left ? -step : step);
        break;
    case Qt::Key_Home:
        if (mods != Qt::NoModifier)
            return false;
        m_scopePane->StartKeyboardCursor();
        break;
    default:
        return false;
    }
    // Comes after the switch because CursorReading formats the cursor time and voltage as they
    // stand at this moment. With no trace there is nothing to read, so the injection text is
    // spoken instead.
    m_view->Announce(m_scopePane->HasTrace() ? CursorReading() : InjectionResults());
    return true;
}

// The addition is joined on without a separator, so the caller supplies any leading punctuation
// and space.
void CMeasurementScreen::AnnounceElectrode(const QString& addition)
{
    m_view->Announce(ElectrodeState() + addition);
}
