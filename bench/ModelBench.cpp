// Benchmarks of the model layer: one current injection into each fibre by the scalar code and by
// each vector path, the sample loop of each path beside a plain loop of its instruction set, and a
// curve-fit trial.
#include "BenchTable.h"
#include "FibreInjection.h"
#include "PlainCableLoops.h"
#include "analysis/model/CurveFit.h"
#include "models/CableTerms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// A null current or a distance is not passed here: InjectFibre fixes both, so runs differ only in
// fibre and code path. The timed part is the whole response, its setup as well as its samples,
// unlike BM_CableLoop, which times the sample loop alone.
void BM_Injection(benchmark::State& state, bool muscle, InjectionCode code)
{
    // Asked before anything is computed, since running a path the processor lacks would end in an
    // illegal instruction and take the other benchmarks down with it.
    if (!CanInject(state, code))
        return;
    FibreExperiment e;
    // Parameters are filled once, outside the timed loop. The time base has to be chosen by the
    // same flag, as it sets the number of samples.
    muscle ? FillMuscleParams(1, e.params) : FillNerveParams(1, e.params);
    const TimeBase& base = muscle ? kMuscleTimeBase : kNerveTimeBase;
    for (auto _ : state)
        InjectFibre(e, base, code);
    state.SetItemsProcessed(state.iterations() * SampleCount(base));
}
// The second argument becomes part of the registered name, as in BM_Injection/MuscleScalar. The
// rows below find their measurements by that text, so a name has to change in both places.
BENCHMARK_CAPTURE(BM_Injection, MuscleScalar, true, InjectionCode::Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, MuscleSse2, true, InjectionCode::Sse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, MuscleAvx2, true, InjectionCode::Avx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, MuscleAvx512, true, InjectionCode::Avx512)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, NerveScalar, false, InjectionCode::Scalar)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Injection, NerveFastest, false, InjectionCode::Fastest)->Unit(benchmark::kMicrosecond);

const bool kInjectionRows[] = {
    CompareInBenchTable({ "muscle injection (11000 samples), SSE2 path / scalar code",
        "BM_Injection/MuscleSse2", "BM_Injection/MuscleScalar", 0.5 }),
    CompareInBenchTable({ "muscle injection, AVX2+FMA path / scalar code", "BM_Injection/MuscleAvx2",
        "BM_Injection/MuscleScalar", 0.2 }),
    CompareInBenchTable({ "muscle injection, AVX-512 path / scalar code", "BM_Injection/MuscleAvx512",
        "BM_Injection/MuscleScalar" }),
    CompareInBenchTable({ "nerve injection (1100 samples), fastest path / scalar code",
        "BM_Injection/NerveFastest", "BM_Injection/NerveScalar" }),
};

// The samples after the onset of a muscle injection (set 1, 100 nA, recorded 1 mm away) by the
// program's loop of one instruction set or by the plain loop of the same set (PlainCableLoop.h),
// which must give the scalar code's trace as the program's loop does.
void BM_CableLoop(benchmark::State& state, CablePath path, CableTrace* loop)
{
    if (!CanRunCablePath(state, path))
        return;
    FibreExperiment e = MuscleFibre();
    // The scalar trace fills e.i and e.v to their full length, which gives the loop under test its
    // buffers, and serves as the expected result.
    scalar_reference::ComputeFibreResponse(e, 100, 1.0, kMuscleTimeBase);
    // A copy, because the loop writes over e.v.
    const std::vector<double> expected = e.v;
    // The distance has to equal the one in the scalar call, or the two traces would not be
    // comparable.
    const CableTerms terms = FibreCableTerms(e, 1.0);
    const TimeBase& base = kMuscleTimeBase;
    // Skips samples up to and including time 0, where the plain loop would divide by zero or take
    // the root of a negative number. Of the 11000 samples 1001 are skipped, which leaves 9999.
    int first = 0;
    while (SampleTime(base, first) <= 0)
        ++first;
    const int count = static_cast<int>(e.v.size());
    loop(terms, base.t0, base.dt, first, count, e.i.data(), e.v.data());
    for (int k = first; k < count; ++k) {
        // Written as a negated <= so that a not-a-number sample, for which every comparison is
        // false, also counts as a difference.
        if (!(std::abs(e.v[k] - expected[k]) <= 1e-9)) {
            state.SkipWithError("the loop's trace differs from the scalar code's");
            return;
        }
    }
    for (auto _ : state) {
        loop(terms, base.t0, base.dt, first, count, e.i.data(), e.v.data());
        benchmark::DoNotOptimize(e.v.data());
        // Makes the compiler treat the stored samples as read, so that it keeps the writes of each
        // pass.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (count - first));
}
BENCHMARK_CAPTURE(BM_CableLoop, ProgramSse2, CablePath::Sse2, CableTraceSse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CableLoop, PlainSse2, CablePath::Sse2, PlainCableLoopSse2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CableLoop, ProgramAvx2, CablePath::Avx2, CableTraceAvx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CableLoop, PlainAvx2, CablePath::Avx2, PlainCableLoopAvx2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CableLoop, ProgramAvx512, CablePath::Avx512, CableTraceAvx512)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CableLoop, PlainAvx512, CablePath::Avx512, PlainCableLoopAvx512)
    ->Unit(benchmark::kMicrosecond);

const bool kCableLoopRows[] = {
    CompareInBenchTable({ "muscle injection's sample loop (9999 samples), SSE2 path / plain SSE2 loop",
        "BM_CableLoop/ProgramSse2", "BM_CableLoop/PlainSse2", 1.15 }),
    CompareInBenchTable({ "the same, AVX2+FMA path / plain AVX2+FMA loop", "BM_CableLoop/ProgramAvx2",
        "BM_CableLoop/PlainAvx2", 1.15 }),
    CompareInBenchTable({ "the same, AVX-512 path / plain AVX-512 loop", "BM_CableLoop/ProgramAvx512",
        "BM_CableLoop/PlainAvx512", 1.15 }),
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
    // A straight line falling by 0.4 per point: with 100 points it runs from 50 at 0 to 10.4 at
    // 3.96. Its first value agrees with vAtZero below.
    for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
        plot.points[k] = { k * 0.04, 50.0 - k * 0.4, 0 };
    plot.pointCount = FibrePlotData::kMaxPoints;
    plot.vAtZero = 50;
    for (auto _ : state) {
        AddTrial(plot, -0.5, kNerveCurveEnd);
        SelectBestTrial(plot);
        // Each pass has to start without trials, or the list would grow and later passes would
        // measure more work. The pointer is reset first so that it does not outlive the list's
        // contents. Both resets are part of the measured time.
        plot.bestTrial = nullptr;
        plot.trials.clear();
    }
}

} // namespace

BENCHMARK(BM_SphereInjection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveFitTrial)->Unit(benchmark::kMicrosecond);
