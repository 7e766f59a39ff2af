// Edit > Add Reading to Graph on the fibre screens: the reading of the last injection, as the
// screen shows it, becomes a point of the fibre's graph.
#include "analysis/model/FibreReadings.h"
#include "experiments/MeasurementScreen.h"
#include "framework/FrameHost.h"
#include "framework/ScreenHost.h"
#include "models/Experiments.h"
#include "platform/MessageBox.h"
#include "preparation/PreparationPane.h"
#include "record/PointSources.h"
#include "record/VellamonDoc.h"

namespace {

const QString kCaption = QStringLiteral("Add Reading to Graph");

QString Millimetres(double x)
{
    return QString::asprintf("x = %.2f mm", x);
}

QString Millivolts(double v)
{
    return QString::asprintf("V = %.2f mV", v);
}

// "(5 points)", "(1 point)".
QString PointCount(const FibrePlotData& plot)
{
    return plot.pointCount == 1 ? QStringLiteral("(1 point)")
                                : QStringLiteral("(%1 points)").arg(plot.pointCount);
}

} // namespace

bool CMeasurementScreen::CanAddReadingToGraph() const
{
    const ReadingGraph graph = GraphForReadings();
    // The order matters: each pointer and the optional are tested before use, and the pane is
    // tested separately because ElectrodeInContact is also true without one. The positions are
    // compared exactly, so the smallest change in m_posX withdraws the reading until the electrode
    // is back at that very value.
    return graph.plot && graph.fibre && graph.fibre->measured && m_injectedAt && m_preparationPane
        && ElectrodeInContact() && m_preparationPane->m_posX == *m_injectedAt;
}

void CMeasurementScreen::OnAddReadingToGraph()
{
    // Beyond a repeated check, this is what lets TakeReadingTo dereference the graph's plot and
    // fibre without testing them.
    if (!CanAddReadingToGraph())
        return;
    const QString done = TakeReadingTo(GraphForReadings());
    // Empty means the student declined or the graph was full. The plot is unchanged then, so the
    // document must not be marked modified.
    if (done.isEmpty())
        return;
    m_document->SetModifiedFlag();
    m_view->NotifyContentsChanged(); // the plotting screen and Export have another point
    if (CFrameHost* frame = m_view->Frame())
        frame->SetStatusText(done);
}

QString CMeasurementScreen::TakeReadingTo(const ReadingGraph& graph)
{
    FibrePlotData& plot = *graph.plot;
    // Uses the distance kept from the injection, which belongs with the recorded voltage, rather
    // than asking the pane again.
    const PlotPoint point = DisplayedReading(m_injectedDistance, graph.fibre->vSteadyAtX);
    const PointSource source = MeasuredSource(graph.fibre->current);
    const QString reading = Millimetres(point.x) + QStringLiteral(", ") + Millivolts(point.v);

    // Searching before adding lets a point be replaced even on a full graph, as that needs no free
    // place.
    const int existing = FindPointAtX(plot, point.x);
    if (existing >= 0) {
        const QString question
            = QStringLiteral("The %1 graph already has a point at %2 (%3).\nReplace it with %4?")
                  .arg(graph.name, Millimetres(point.x), Millivolts(plot.points[existing].v),
                      Millivolts(point.v));
        // No is the default button, and any answer but Yes leaves the old point as it was.
        if (ShowMessageBox(m_view->Widget(), question, kCaption, MbIcon::Question, MbButtons::YesNoDefaultNo)
            != MbResult::Yes)
            return {};
        ReplacePlotPoint(plot, existing, point, source, graph.curveEnd);
        return QStringLiteral("Replaced the point at %1 with %2 on the %3 graph %4")
            .arg(Millimetres(point.x), Millivolts(point.v), graph.name, PointCount(plot));
    }
    // A false result is taken to mean that the graph is full.
    if (!AddPlotPoint(plot, point, source, graph.curveEnd)) {
        ShowMessageBox(m_view->Widget(),
            QStringLiteral("The %1 graph already has %2 points, as many as it can hold.\nDelete a point in "
                           "Enter/Edit Data... on its plotting screen to make room for this reading.")
                .arg(graph.name)
                .arg(FibrePlotData::kMaxPoints),
            kCaption, MbIcon::Exclamation, MbButtons::Ok);
        return {};
    }
    // The count is read after the addition and so includes the new point: a graph that had 4 now
    // reports "(5 points)".
    return QStringLiteral("Added %1 to the %2 graph %3").arg(reading, graph.name, PointCount(plot));
}
