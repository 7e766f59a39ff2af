// Benchmarks of the nerve fibre report with 100 points and a fit: building its 116 items, drawing it
// on a 1920 x 1080 window (once built, the items are kept while the record stays as it is), its
// lines as a screen reader gets them (every timer tick while one runs), and printing it (all pages)
// into a PDF at 300 dpi. The main menu's paint is measured alongside as the reference for the ratios.
#include "BenchTable.h"
#include "analysis/model/CurveFit.h"
#include "app/MainMenuScreen.h"
#include "app/VellamonView.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"
#include "reports/NerveFibreReportScreen.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

struct Report {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    Report()
    {
        doc.OnNewDocument();
        FibrePlotData& plot = doc.m_nervePlot;
        plot.pointCount = FibrePlotData::kMaxPoints;
        for (int i = 0; i < plot.pointCount; ++i)
            plot.points[i] = { 0.04 * i, 50.0 * std::exp(-0.04 * i / 1.2) + 0.2 * std::sin(i), 0.0 };
        plot.vAtZero = plot.points[0].v;
        for (const double slope : { -0.5, -0.36, -0.3 })
            AddTrial(plot, slope, kNerveCurveEnd);
        SelectBestTrial(plot);
        view = std::make_unique<CVellamonView>(&doc);
        view->resize(kWidth, kHeight);
        screen = std::make_unique<CNerveFibreReportScreen>(view.get());
    }

    CVellamonDoc doc;
    std::unique_ptr<CVellamonView> view;
    std::unique_ptr<CNerveFibreReportScreen> screen;
};

void BM_ReportBuildItems(benchmark::State& state)
{
    Report r;
    for (auto _ : state) {
        r.screen->BuildItems();
        benchmark::DoNotOptimize(r.screen->CountItems());
    }
}
BENCHMARK(BM_ReportBuildItems)->Unit(benchmark::kMicrosecond);

// The window's picture is marked as shown on screen, which smooths its text; smooth says whether the
// benchmark's image is.
QImage PaintedImage(bool smooth)
{
    QImage image(Report::kWidth, Report::kHeight, QImage::Format_RGB32);
    if (smooth)
        CDC::MarkAsScreenImage(image);
    return image;
}

void BM_ReportScreenPaint(benchmark::State& state, bool smooth)
{
    Report r;
    QImage image = PaintedImage(smooth);
    for (auto _ : state) {
        CDC dc(&image);
        r.screen->Draw(dc);
    }
}
BENCHMARK_CAPTURE(BM_ReportScreenPaint, Unsmoothed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportScreenPaint, AsOnTheWindow, true)->Unit(benchmark::kMillisecond);

void BM_ReportAccessiblePanes(benchmark::State& state)
{
    Report r;
    QImage image(Report::kWidth, Report::kHeight, QImage::Format_RGB32);
    {
        CDC dc(&image);
        r.screen->Draw(dc);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(r.screen->AccessiblePanes());
}
BENCHMARK(BM_ReportAccessiblePanes)->Unit(benchmark::kMillisecond);

// Done on every tick while a screen reader runs: it must stay well below a paint.
const bool kPanesRow = CompareInBenchTable({ "report's lines for a screen reader / its paint",
    "BM_ReportAccessiblePanes", "BM_ReportScreenPaint/Unsmoothed", 0.5 });

void BM_MainMenuPaintReference(benchmark::State& state, bool smooth)
{
    Report r;
    CMainMenuScreen menu(r.view.get());
    QImage image = PaintedImage(smooth);
    for (auto _ : state) {
        CDC dc(&image);
        menu.Draw(dc);
    }
}
BENCHMARK_CAPTURE(BM_MainMenuPaintReference, Unsmoothed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainMenuPaintReference, AsOnTheWindow, true)->Unit(benchmark::kMillisecond);

const bool kReportRows[] = {
    CompareInBenchTable({ "full paint, nerve fibre report of 100 points 1920 x 1080 / main menu",
        "BM_ReportScreenPaint/Unsmoothed", "BM_MainMenuPaintReference/Unsmoothed", 5.0 }),
    CompareInBenchTable({ "the same, text smoothed as on the window", "BM_ReportScreenPaint/AsOnTheWindow",
        "BM_MainMenuPaintReference/AsOnTheWindow" }),
};

void BM_ReportPrintToPdf(benchmark::State& state)
{
    Report r;
    QTemporaryDir dir;
    r.view->m_screens[kNerveReportScreen] = r.screen.release();
    r.view->SwitchToScreen(kNerveReportScreen);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(300);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        r.view->PrintPage(&printer);
    }
}
BENCHMARK(BM_ReportPrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace
