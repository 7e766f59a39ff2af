// Benchmarks of the graph plotting screens at 1920 x 1080 with 100 points and a fitted curve: a full
// paint of each screen, the mouse readout along the curve, and the nerve fibre screen's panes as a
// screen reader gets them (every timer tick while one runs).
#include "BenchTable.h"
#include "analysis/FibrePlotPane.h"
#include "analysis/MuscleFibrePlottingScreen.h"
#include "analysis/NerveFibrePlottingScreen.h"
#include "analysis/SphericalNeuronPlottingScreen.h"
#include "analysis/model/CurveFit.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "framework/ClientDC.h"
#include "record/VellamonDoc.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A record whose two fibres hold 100 points each and one trial, on a 1920 x 1080 view.
struct Analysis {
    Analysis()
    {
        doc.OnNewDocument();
        for (auto [plot, end] :
            { std::pair { &doc.m_nervePlot, kNerveCurveEnd }, { &doc.m_musclePlot, kMuscleCurveEnd } }) {
            for (int i = 0; i < FibrePlotData::kMaxPoints; ++i) {
                const double x = end * i / (FibrePlotData::kMaxPoints - 1);
                plot->points[i] = { x, 60 * std::exp(-x / 1.2) * (1 + 0.05 * std::sin(i)), 0 };
            }
            plot->pointCount = FibrePlotData::kMaxPoints;
            plot->vAtZero = plot->points[0].v;
            AddTrial(*plot, -0.35, end);
        }
        view = std::make_unique<CVellamonView>(&doc);
        view->resize(kWidth, kHeight);
    }

    CVellamonDoc doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CVellamonView> view;
};

template <class Screen> void BM_PlottingFullPaint(benchmark::State& state)
{
    Analysis a;
    Screen screen(a.view.get());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        CDC dc(&image);
        screen.Draw(dc);
    }
}

// One mouse move along the nerve fibre's curve: the cross-hair moved, the status text set and the
// cursor panel redrawn on the view's surface.
void BM_PlotMouseReadout(benchmark::State& state)
{
    Analysis a;
    a.frame = std::make_unique<CMainFrame>();
    CNerveFibrePlottingScreen screen(a.view.get());
    {
        CClientDC dc(a.view.get());
        screen.Draw(dc);
    }
    const CFibrePlotPane& pane = *screen.m_plotPane;
    const int left = screen.m_plotRect.left + pane.plotLeft();
    const int right = screen.m_plotRect.left + pane.plotRight();
    const int y = screen.m_plotRect.top + (pane.plotTop() + pane.plotBottom()) / 2;
    int x = left;
    for (auto _ : state) {
        screen.OnMouseMove(0, x, y);
        x = x + 7 < right ? x + 7 : left;
    }
}

void BM_PlotAccessiblePanes(benchmark::State& state)
{
    Analysis a;
    CNerveFibrePlottingScreen screen(a.view.get());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        CDC dc(&image);
        screen.Draw(dc);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.AccessiblePanes());
}

// Done on every tick while a screen reader runs: it must stay well below a paint.
const bool kPanesRow = CompareInBenchTable({ "nerve fibre plot's panes for a screen reader / full paint",
    "BM_PlotAccessiblePanes", "BM_PlottingFullPaint<CNerveFibrePlottingScreen>", 0.5 });

} // namespace

BENCHMARK(BM_PlottingFullPaint<CSphericalNeuronPlottingScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlottingFullPaint<CNerveFibrePlottingScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlottingFullPaint<CMuscleFibrePlottingScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotMouseReadout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotAccessiblePanes)->Unit(benchmark::kMillisecond);
