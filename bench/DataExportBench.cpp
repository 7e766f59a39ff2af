// Benchmark of Export Data on the muscle fibre screen (11000 samples as CSV), against computing
// the injection that made them.
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/DataExport.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MuscleSamplesAsCsv(benchmark::State& state)
{
    FibreExperiment e;
    FillMuscleParams(1, e.params);
    ComputeFibreResponse(e, 100, 1.0, kMuscleTimeBase);
    for (auto _ : state) {
        const QByteArray csv = FormatTables({ FibreSamples(e, kMuscleTimeBase) }, TableFormat::Csv).toUtf8();
        benchmark::DoNotOptimize(csv.data());
    }
    state.SetItemsProcessed(state.iterations() * SampleCount(kMuscleTimeBase));
}

} // namespace

BENCHMARK(BM_MuscleSamplesAsCsv);
