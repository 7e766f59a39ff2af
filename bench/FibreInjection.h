#pragma once
// One fibre injection by the code under measurement: the scalar code the sample loop replaced (the
// reference), one of the vector paths, or the path the program itself takes.
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "support/ScalarCableResponse.h"

#include <benchmark/benchmark.h>

enum class InjectionCode { Scalar, Sse2, Avx2, Avx512, Fastest };

inline void InjectFibre(FibreExperiment& e, const TimeBase& base, InjectionCode code)
{
    switch (code) {
    case InjectionCode::Scalar:
        scalar_reference::ComputeFibreResponse(e, 100, 1.0, base);
        break;
    case InjectionCode::Sse2:
        ComputeFibreResponse(e, 100, 1.0, base, CablePath::Sse2);
        break;
    case InjectionCode::Avx2:
        ComputeFibreResponse(e, 100, 1.0, base, CablePath::Avx2);
        break;
    case InjectionCode::Avx512:
        ComputeFibreResponse(e, 100, 1.0, base, CablePath::Avx512);
        break;
    case InjectionCode::Fastest:
        ComputeFibreResponse(e, 100, 1.0, base);
        break;
    }
    benchmark::DoNotOptimize(e.v.data());
    benchmark::ClobberMemory();
}

// Skips the benchmark on a processor without the path; true when it can run.
inline bool CanRunCablePath(benchmark::State& state, CablePath path)
{
    if (HasCablePath(path))
        return true;
    state.SkipWithError(
        path == CablePath::Avx2 ? "the processor lacks AVX2 and FMA" : "the processor lacks AVX-512");
    return false;
}

inline bool CanInject(benchmark::State& state, InjectionCode code)
{
    if (code == InjectionCode::Avx2)
        return CanRunCablePath(state, CablePath::Avx2);
    if (code == InjectionCode::Avx512)
        return CanRunCablePath(state, CablePath::Avx512);
    return true;
}

// A muscle fibre of set 1.
inline FibreExperiment MuscleFibre()
{
    FibreExperiment e;
    FillMuscleParams(1, e.params);
    return e;
}
