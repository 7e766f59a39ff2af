// Benchmarks of the experiment screens on a 1920 x 1080 window: one animation step of the recording
// electrode at speed 9 (the strip refresh from the off-screen images), and a full paint of each
// experiment screen after an injection.
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "models/Response.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// The widgets and fonts need an application object; the benchmark main does not make one.
// A record after one injection into each preparation, a main window for the speed and a
// 1920 x 1080 view.
struct Experiments {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    Experiments()
    {
        frame = std::make_unique<CMainFrame>();
        doc.OnNewDocument();
        ComputeSphereResponse(doc.m_sphere, 30);
        ComputeFibreResponse(doc.m_nerve, 200, 1.0, kNerveTimeBase);
        ComputeFibreResponse(doc.m_muscle, 100, 1.0, kMuscleTimeBase);
        view = std::make_unique<CVellamonView>(&doc);
        view->resize(kWidth, kHeight);
    }

    std::unique_ptr<CMainFrame> frame;
    CVellamonDoc doc;
    std::unique_ptr<CVellamonView> view;
};

void BM_StripRefreshSpeed9(benchmark::State& state)
{
    Experiments e;
    e.frame->SetCurrentSpeed(9);
    CNerveFibreScreen screen(e.view.get());
    {
        CClientDC dc(e.view.get());
        screen.Draw(dc);
    }
    CPreparationPane& pane = *screen.m_preparationPane;
    bool right = true;
    pane.OnRight();
    for (auto _ : state) {
        pane.OnTimer(CVellamonView::kTimerId);
        if (pane.m_motion == CPreparationPane::kStopped) {
            right = !right;
            right ? pane.OnRight() : pane.OnLeft();
        }
    }
}
BENCHMARK(BM_StripRefreshSpeed9)->Unit(benchmark::kMicrosecond);

template <class Screen> void BM_FullPaint(benchmark::State& state)
{
    Experiments e;
    Screen screen(e.view.get());
    QImage image(Experiments::kWidth, Experiments::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        CDC dc(&image);
        screen.Draw(dc);
    }
}
BENCHMARK(BM_FullPaint<CSphericalNeuronScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint<CNerveFibreScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaint<CMuscleFibreScreen>)->Unit(benchmark::kMillisecond);

} // namespace
