// Benchmarks of the experiment screens on a 1920 x 1080 window: one animation step of the recording
// electrode at speed 9 (the strip refresh from the off-screen images), and a full paint of each
// experiment screen after an injection; an injection right after a full paint and the same alone.
#include "BenchTable.h"
#include "FibreInjection.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "framework/ClientDC.h"
#include "graphs/TraceGraph.h"
#include "models/Response.h"
#include "platform/ForBenchmarks.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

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

// A full paint of the screen: as it is, or as it was (the preparation scene composed again on
// every paint, a line drawn to every sample of the traces, the whole background filled and every
// text measured).
template <class Screen> void FullPaint(benchmark::State& state, bool asBefore)
{
    Experiments e;
    Screen screen(e.view.get());
    QImage image(Experiments::kWidth, Experiments::kHeight, QImage::Format_RGB32);
    ForBenchmarks::SetDrawingShortcuts(!asBefore);
    for (auto _ : state) {
        if (asBefore)
            screen.m_preparationPane->InvalidateScene();
        CDC dc(&image);
        screen.Draw(dc);
    }
    ForBenchmarks::SetDrawingShortcuts(true);
}
void BM_FullPaintSphere(benchmark::State& state, bool asBefore)
{
    FullPaint<CSphericalNeuronScreen>(state, asBefore);
}
void BM_FullPaintNerve(benchmark::State& state, bool asBefore)
{
    FullPaint<CNerveFibreScreen>(state, asBefore);
}
void BM_FullPaintMuscle(benchmark::State& state, bool asBefore)
{
    FullPaint<CMuscleFibreScreen>(state, asBefore);
}
BENCHMARK_CAPTURE(BM_FullPaintSphere, Now, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaintSphere, Before, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaintNerve, Now, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaintNerve, Before, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaintMuscle, Now, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullPaintMuscle, Before, true)->Unit(benchmark::kMillisecond);

const bool kPaintRows[] = {
    CompareInBenchTable({ "full paint, spherical neuron screen 1920 x 1080 / as before",
        "BM_FullPaintSphere/Now", "BM_FullPaintSphere/Before", 0.5 }),
    CompareInBenchTable({ "full paint, nerve fibre screen / as before", "BM_FullPaintNerve/Now",
        "BM_FullPaintNerve/Before", 0.5 }),
    CompareInBenchTable({ "full paint, muscle fibre screen / as before", "BM_FullPaintMuscle/Now",
        "BM_FullPaintMuscle/Before", 0.5 }),
};

// What comes before the timed injection: a full paint of the muscle screen (painting code may leave
// the upper halves of the vector registers in use), a sweep over as much memory as the paint
// touches (the same cold caches without the registers), a wait as long as a paint with no work (the
// injection alone, as in the program, where injections never follow each other at once), or
// nothing (injections back to back, each finding the last one's data and state at hand).
enum class Before { Paint, CacheSweep, Wait, Nothing };

// The shortest of a few full paints of the screen into image.
std::chrono::nanoseconds PaintTime(CMeasurementScreen& screen, QImage& image)
{
    auto shortest = std::chrono::nanoseconds::max();
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        CDC dc(&image);
        screen.Draw(dc);
        shortest = std::min(shortest, std::chrono::steady_clock::now() - start);
    }
    return shortest;
}

// Waits without touching memory.
void Wait(std::chrono::nanoseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) { }
}

void BM_MuscleInjectionAfter(benchmark::State& state, Before before, InjectionCode code)
{
    if (!CanInject(state, code))
        return;
    Experiments e;
    CMuscleFibreScreen screen(e.view.get());
    QImage image(Experiments::kWidth, Experiments::kHeight, QImage::Format_RGB32);
    FibreExperiment fibre = MuscleFibre();
    std::vector<uint32_t> sweep(image.sizeInBytes() / sizeof(uint32_t));
    uint32_t value = 0;
    const std::chrono::nanoseconds paintTime = PaintTime(screen, image);
    for (auto _ : state) {
        state.PauseTiming();
        if (before == Before::Paint) {
            CDC dc(&image);
            screen.Draw(dc);
        } else if (before == Before::CacheSweep) {
            std::fill(sweep.begin(), sweep.end(), ++value);
        } else if (before == Before::Wait) {
            Wait(paintTime);
        }
        state.ResumeTiming();
        InjectFibre(fibre, kMuscleTimeBase, code);
    }
}
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, PaintFastest, Before::Paint, InjectionCode::Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, SweepFastest, Before::CacheSweep, InjectionCode::Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, WaitFastest, Before::Wait, InjectionCode::Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, NothingFastest, Before::Nothing, InjectionCode::Fastest)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, PaintSse2, Before::Paint, InjectionCode::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, SweepSse2, Before::CacheSweep, InjectionCode::Sse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, PaintScalar, Before::Paint, InjectionCode::Scalar)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MuscleInjectionAfter, SweepScalar, Before::CacheSweep, InjectionCode::Scalar)
    ->Unit(benchmark::kMicrosecond);

const bool kAfterPaintRows[] = {
    CompareInBenchTable({ "muscle injection right after a full paint / after a cache sweep (program's path)",
        "BM_MuscleInjectionAfter/PaintFastest", "BM_MuscleInjectionAfter/SweepFastest", 1.1 }),
    CompareInBenchTable({ "the same, SSE2 path", "BM_MuscleInjectionAfter/PaintSse2",
        "BM_MuscleInjectionAfter/SweepSse2", 1.1 }),
    CompareInBenchTable({ "the same, scalar code", "BM_MuscleInjectionAfter/PaintScalar",
        "BM_MuscleInjectionAfter/SweepScalar" }),
    CompareInBenchTable(
        { "muscle injection right after a full paint / alone, after as long a wait (program's path)",
            "BM_MuscleInjectionAfter/PaintFastest", "BM_MuscleInjectionAfter/WaitFastest", 1.1 }),
    CompareInBenchTable({ "the same / injections back to back", "BM_MuscleInjectionAfter/PaintFastest",
        "BM_MuscleInjectionAfter/NothingFastest" }),
};

} // namespace

namespace {

// The graph plotting screens beside the experiment screens, as the plotting screens were measured
// when they came.
const bool kPlottingRows[] = {
    CompareInBenchTable({ "full paint, nerve fibre plotting screen / nerve fibre experiment screen",
        "BM_PlottingFullPaint<CNerveFibrePlottingScreen>", "BM_FullPaintNerve/Now" }),
    CompareInBenchTable({ "full paint, muscle fibre plotting screen / nerve fibre experiment screen",
        "BM_PlottingFullPaint<CMuscleFibrePlottingScreen>", "BM_FullPaintNerve/Now" }),
    CompareInBenchTable(
        { "mouse readout over the fitted curve / over a trace", "BM_PlotMouseReadout", "BM_MouseReadout" }),
};

} // namespace
