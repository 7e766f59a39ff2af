// Benchmark of a huge paste into the data-entry editor: a million one-column rows, refused with the
// 100-point message, against splitting the same text into lines.
#include "BenchTable.h"
#include "dataentry/DataEntryDialog.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

const QString& MillionRows()
{
    static const QString text = QStringLiteral("1.5\n").repeated(1000000);
    return text;
}

void BM_PasteMillionRows(benchmark::State& state)
{
    CDataEntryDialog::SetMessageHook([](const QString&) {});
    {
        CDataEntryDialog dialog(nullptr, { { 0, 50 } });
        for (auto _ : state)
            benchmark::DoNotOptimize(dialog.PasteText(MillionRows()));
    }
    CDataEntryDialog::SetMessageHook(nullptr);
}
BENCHMARK(BM_PasteMillionRows)->Unit(benchmark::kMicrosecond);

void BM_SplitMillionRowsIntoLines(benchmark::State& state)
{
    for (auto _ : state) {
        const QStringList lines = MillionRows().split(QLatin1Char('\n'));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_SplitMillionRowsIntoLines)->Unit(benchmark::kMicrosecond);

const bool kPasteRow
    = CompareInBenchTable({ "paste of 10^6 one-column rows (refused) / splitting them into lines",
        "BM_PasteMillionRows", "BM_SplitMillionRowsIntoLines", 0.01 });

} // namespace
