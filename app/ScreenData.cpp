/*
 * Turns the screen that is showing into tables of numbers. SubjectOf maps the view's current
 * screen id to the part of the document it is about, and the other functions pick the tables from
 * whichever pointer is set. Copying takes results at the cursor, exporting takes raw samples, and
 * plots give points and trials for both.
 */
#include "app/ScreenData.h"

#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "models/Response.h"
#include "record/VellamonDoc.h"

namespace {

// The preparation a screen is about, by screen id.
struct ScreenSubject {
    // At most one of sphere, fibre and plot is set, and base accompanies fibre. The pointers refer
    // into the view's document, so a subject is for immediate use and owns nothing.
    const SphereExperiment* sphere = nullptr;
    const FibreExperiment* fibre = nullptr;
    const TimeBase* base = nullptr;
    const FibrePlotData* plot = nullptr;
    QString name;
};

ScreenSubject SubjectOf(const CVellamonView& view)
{
    const CVellamonDoc& doc = *view.GetDocument();
    switch (view.m_currentId) {
    case kSphereScreen:
        return { &doc.m_sphere, nullptr, nullptr, nullptr, QStringLiteral("spherical neuron samples") };
    case kNerveScreen:
        return { nullptr, &doc.m_nerve, &kNerveTimeBase, nullptr, QStringLiteral("nerve fibre samples") };
    case kMuscleScreen:
        return { nullptr, &doc.m_muscle, &kMuscleTimeBase, nullptr, QStringLiteral("muscle fibre samples") };
    case kNerveGraphScreen:
    case kNerveReportScreen:
        return { nullptr, nullptr, nullptr, &doc.m_nervePlot,
            QStringLiteral("nerve fibre points and trials") };
    case kMuscleGraphScreen:
    case kMuscleReportScreen:
        return { nullptr, nullptr, nullptr, &doc.m_musclePlot,
            QStringLiteral("muscle fibre points and trials") };
    default:
        // Screens without numbers get null pointers and an empty name, which callers read as no
        // tables.
        return {};
    }
}

} // namespace

QList<DataTable> CurrentScreenTables(const CVellamonView& view)
{
    const ScreenSubject subject = SubjectOf(view);
    const auto* screen = dynamic_cast<const CMeasurementScreen*>(view.m_current);
    // The cursor stays at 0 when the current screen is no measurement screen.
    const double cursorTime = screen ? screen->m_cursorTime : 0.0;
    const double cursorV = screen ? screen->m_cursorV : 0.0;
    if (subject.sphere)
        return { SphereResults(*subject.sphere, cursorTime, cursorV) };
    if (subject.fibre)
        return { FibreResults(*subject.fibre, *subject.base, cursorTime, cursorV) };
    if (subject.plot && HasAnalysis(*subject.plot))
        return { PlotPoints(*subject.plot), PlotTrials(*subject.plot) };
    return {};
}

bool CurrentScreenCanExport(const CVellamonView& view)
{
    const ScreenSubject subject = SubjectOf(view);
    return (subject.sphere && HasSamples(*subject.sphere)) || (subject.fibre && HasSamples(*subject.fibre))
        || (subject.plot && HasAnalysis(*subject.plot));
}

QList<DataTable> CurrentScreenExport(const CVellamonView& view, QString* name)
{
    // Once this test has passed, one of the three pointers is set, so the last return can use plot
    // without testing it. On failure name is left untouched.
    if (!CurrentScreenCanExport(view))
        return {};
    const ScreenSubject subject = SubjectOf(view);
    if (name)
        *name = subject.name;
    if (subject.sphere)
        return { SphereSamples(*subject.sphere) };
    if (subject.fibre)
        return { FibreSamples(*subject.fibre, *subject.base) };
    return { PlotPoints(*subject.plot), PlotTrials(*subject.plot) };
}

bool ScreenHasPicture(int screenId)
{
    // Both bounds are exclusive: the menu's id and kScreenCount itself give false.
    return screenId > kMainMenuScreen && screenId < kScreenCount;
}
