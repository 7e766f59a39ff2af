// Benchmarks of the model layer: one current injection into each fibre, and a curve-fit trial.
#include "analysis/model/CurveFit.h"
#include "models/ParameterSets.h"
#include "models/Response.h"

#include <benchmark/benchmark.h>

namespace {

void InjectFibre(benchmark::State& state, bool muscle)
{
    FibreExperiment e;
    muscle ? FillMuscleParams(1, e.params) : FillNerveParams(1, e.params);
    const TimeBase& base = muscle ? kMuscleTimeBase : kNerveTimeBase;
    for (auto _ : state) {
        ComputeFibreResponse(e, 100, 1.0, base);
        benchmark::DoNotOptimize(e.v.data());
    }
    state.SetItemsProcessed(state.iterations() * SampleCount(base));
}

void BM_MuscleInjection(benchmark::State& state)
{
    InjectFibre(state, true);
}
void BM_NerveInjection(benchmark::State& state)
{
    InjectFibre(state, false);
}

void BM_SphereInjection(benchmark::State& state)
{
    SphereExperiment e;
    FillSphereParams(1, e.params);
    for (auto _ : state) {
        ComputeSphereResponse(e, 20);
        benchmark::DoNotOptimize(e.v.data());
    }
}

void BM_CurveFitTrial(benchmark::State& state)
{
    FibrePlotData plot;
    for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
        plot.points[k] = { k * 0.04, 50.0 - k * 0.4, 0 };
    plot.pointCount = FibrePlotData::kMaxPoints;
    plot.vAtZero = 50;
    for (auto _ : state) {
        AddTrial(plot, -0.5, kNerveCurveEnd);
        SelectBestTrial(plot);
        plot.bestTrial = nullptr;
        plot.trials.clear();
    }
}

} // namespace

BENCHMARK(BM_MuscleInjection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NerveInjection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereInjection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveFitTrial)->Unit(benchmark::kMicrosecond);
