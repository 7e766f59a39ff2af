// Benchmarks of the recording displays: the oscilloscope traces of a muscle fibre injection and the
// mouse readout over them.
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "framework/ClientDC.h"
#include "graphs/FibreResponsePanel.h"
#include "graphs/FibreScopePane.h"
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/VellamonDoc.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// The widgets and fonts need an application object; the benchmark main does not make one.
// A 1920 x 1080 muscle fibre screen: the record after one injection, the view and the scope pane.
struct MuscleScope {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    MuscleScope()
    {
        doc.OnNewDocument();
        ComputeFibreResponse(doc.m_muscle, 100, 1.0, kMuscleTimeBase);
        view = std::make_unique<CVellamonView>(&doc);
        view->resize(kWidth, kHeight);
        screen = std::make_unique<CMeasurementScreen>(view.get());
        screen->m_resultsPanel = new CFibreResponsePanel(view.get(), screen.get(), &doc.m_muscle);
        pane = std::make_unique<CFibreScopePane>(
            view.get(), screen.get(), -10, 100, 100, 100, &doc.m_muscle.v, &doc.m_muscle.i);
    }

    // The graph area, the table and the large area (graphs expanded) of the measurement screen.
    static CRect GraphRect() { return { 1363, 540, 1900, 1069 }; }
    static CRect TableRect() { return { 864, 820, 1344, 1069 }; }
    static CRect ExpandedRect() { return { 19, 86, 1344, 810 }; }

    CVellamonDoc doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CVellamonView> view;
    std::unique_ptr<CMeasurementScreen> screen;
    std::unique_ptr<CFibreScopePane> pane;
};

// Paints the pane with both traces into rect of a 1920 x 1080 image.
void PaintScope(benchmark::State& state, const CRect& rect)
{
    MuscleScope scope;
    QImage image(MuscleScope::kWidth, MuscleScope::kHeight, QImage::Format_RGB32);
    CDC dc(&image);
    for (auto _ : state)
        scope.pane->DrawIn(dc, rect);
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<int64_t>(scope.doc.m_muscle.v.size()));
}

// The trace pair of 2 x 11000 samples, with the graphs expanded into the large area.
void BM_MuscleTracePairExpanded(benchmark::State& state)
{
    PaintScope(state, MuscleScope::ExpandedRect());
}

// The whole pane in the screen's graph area.
void BM_FibreScopePanePaint(benchmark::State& state)
{
    PaintScope(state, MuscleScope::GraphRect());
}

// One mouse move over the voltage trace: the old cross-hair erased, the new one drawn, the status
// bar text set and the results table redrawn, all on the view's surface.
void BM_MouseReadout(benchmark::State& state)
{
    MuscleScope scope;
    scope.frame = std::make_unique<CMainFrame>();
    {
        CClientDC dc(scope.view.get());
        scope.pane->DrawIn(dc, MuscleScope::GraphRect());
        scope.screen->m_resultsPanel->DrawIn(dc, MuscleScope::TableRect());
    }
    const CRect plot = scope.pane->voltageGraph().plotRect();
    const int y = (plot.top + plot.bottom) / 2;
    int x = plot.left;
    for (auto _ : state) {
        scope.pane->OnMouseMove(0, x, y);
        x = x + 7 < plot.right ? x + 7 : plot.left;
    }
}

} // namespace

BENCHMARK(BM_MuscleTracePairExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FibreScopePanePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseReadout)->Unit(benchmark::kMicrosecond);
