// Benchmarks of the model layer: one current injection into each fibre by the scalar code and by
// each vector path, and a curve-fit trial.
#include "BenchTable.h"
#include "FibreInjection.h"
#include "analysis/model/CurveFit.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Injection(benchmark::State& state, bool muscle, InjectionCode code)
{
    if (!CanInject(state, code))
        return;
    FibreExperiment e;
    muscle ? FillMuscleParams(1, e.params) : FillNerveParams(1, e.params);
    const TimeBase& base = muscle ? kMuscleTimeBase : kNerveTimeBase;
    for (auto _ : state)
        InjectFibre(e, base, code);
    state.SetItemsProcessed(state.iterations() * SampleCount(base));
}
BENCHMARK_CAPTURE(BM_Injection, MuscleScalar, true, InjectionCode::Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, MuscleSse2, true, InjectionCode::Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, MuscleAvx2, true, InjectionCode::Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, NerveScalar, false, InjectionCode::Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, NerveFastest, false, InjectionCode::Fastest)->Unit(benchmark::kMicrosecond);

const bool kInjectionRows[] = {
    CompareInBenchTable({ "muscle injection (11000 samples), SSE2 path / scalar code",
        "BM_Injection/MuscleSse2", "BM_Injection/MuscleScalar", 0.5 }),
    CompareInBenchTable({ "muscle injection, AVX2+FMA path / scalar code", "BM_Injection/MuscleAvx2",
        "BM_Injection/MuscleScalar", 0.2 }),
    CompareInBenchTable({ "nerve injection (1100 samples), fastest path / scalar code",
        "BM_Injection/NerveFastest", "BM_Injection/NerveScalar" }),
};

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

BENCHMARK(BM_SphereInjection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveFitTrial)->Unit(benchmark::kMicrosecond);
