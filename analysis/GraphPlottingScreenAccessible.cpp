// What the graph plotting screens show, in words, for assistive technology.
#include "analysis/GraphPlottingScreen.h"

#include "analysis/model/CurveFit.h"
#include "framework/ScreenHost.h"
#include "graphs/CursorPanel.h"
#include "graphs/PlotResultsPanel.h"
#include "graphs/ResultsPanel.h"
#include "models/CurveFitTrial.h"
#include "models/Experiments.h"

namespace {

QString PointText(int n, const PlotPoint& point)
{
    // The first arg fills %1. The two-string arg then fills the lowest markers left, %2 and %3, in
    // one pass, so their order here must follow the order in the sentence.
    return QStringLiteral("Point %1: x = %2 mm, V = %3 mV")
        .arg(n)
        .arg(FormatValue("%1.2f", point.x), FormatValue("%1.2f", point.v));
}

QString TrialText(const CCurveFitTrial& trial)
{
    return QStringLiteral("Trial slope %1 log10 units/mm: lambda %2 mm, Average Sum of Squares %3 mV²")
        .arg(SlopeText(trial.slope), FormatValue("%1.4f", trial.lambda),
            FormatValue("%1.4f", trial.meanSquare));
}

} // namespace

QString CGraphPlottingScreen::AccessibleTitle() const
{
    return GetScreenTitle();
}

QString CGraphPlottingScreen::PointsSummary() const
{
    if (!m_plotData || m_plotData->pointCount <= 0)
        return QStringLiteral("No points entered yet");
    return m_plotData->pointCount == 1 ? QStringLiteral("1 point plotted")
                                       : QStringLiteral("%1 points plotted").arg(m_plotData->pointCount);
}

QString CGraphPlottingScreen::BestTrialSummary() const
{
    if (!m_plotData || m_plotData->trials.empty())
        return QStringLiteral("No curve-fitting trial yet");
    // Although this method is const, the plot data is reached through a pointer and is written
    // here: asking for the summary sets bestTrial. From then on RefitTrials also chooses the best
    // trial again whenever the points change.
    SelectBestTrial(*m_plotData);
    const CCurveFitTrial* best = m_plotData->bestTrial;
    if (!best)
        return {};
    return QStringLiteral("Best estimate so far: slope %1, lambda %2 mm, Average Sum of Squares %3, Standard "
                          "Error of Estimate %4")
        .arg(FormatValue("%1.4f", best->slope), FormatValue("%1.4f", best->lambda),
            FormatValue("%1.4f", best->meanSquare), FormatValue("%1.5f", best->standardError));
}

std::vector<AccessiblePane> CGraphPlottingScreen::AccessiblePanes() const
{
    if (!m_plotData)
        return {};
    QStringList plotted;
    // Both limits are needed: pointCount is not trusted to stay within the point array. The spoken
    // number starts at 1, so points[0] reads "Point 1".
    for (int i = 0; i < m_plotData->pointCount && i < FibrePlotData::kMaxPoints; ++i)
        plotted << PointText(i + 1, m_plotData->points[i]);
    // Trials follow the points in the same list, oldest first, because AddTrial appends them.
    for (const auto& trial : m_plotData->trials)
        plotted << TrialText(*trial);
    const QString summary = PointsSummary() + QStringLiteral(". ") + BestTrialSummary();
    std::vector<AccessiblePane> panes;
    panes.push_back({ QStringLiteral("Plot"),
        QStringLiteral("Membrane potential V(x) against distance x on a logarithmic voltage axis. ")
            + summary,
        m_plotRect, plotted });
    // The results and cursor panes appear only when their panels exist, so callers cannot rely on
    // a fixed number of panes.
    if (m_resultsPanel)
        panes.push_back({ QStringLiteral("Results"), summary, m_resultsRect, m_resultsPanel->TextLines() });
    if (m_cursorPanel)
        panes.push_back({ QStringLiteral("Cursor Position"),
            QStringLiteral("The fitted curve under the mouse"), m_cursorRect, m_cursorPanel->TextLines() });
    return panes;
}

void CGraphPlottingScreen::AnnounceNewTrial()
{
    if (!m_plotData || m_plotData->trials.empty())
        return;
    // The newest trial is the last in the list. Call this after AddTrial has returned, when lambda
    // and the statistics are filled in; the best estimate spoken next already takes the new trial
    // into account.
    m_view->Announce(TrialText(*m_plotData->trials.back()) + QStringLiteral(". ") + BestTrialSummary());
}
