// Benchmarks of saving and opening an experiment: the whole record (every preparation injected,
// 100 points and a fitted curve on each fibre) made in memory, and saved to a file through
// SafeFileWriter, which also forces the file to the device (the ratio of the two is the cost of the
// safe write); the same file opened as File > Open does, beside a plain read of its bytes with and
// without the program's parse of them from memory.
#include "BenchTable.h"
#include "analysis/model/CurveFit.h"
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void FillRecord(CVellamonDoc& doc)
{
    doc.OnNewDocument();
    ComputeSphereResponse(doc.m_sphere, 20);
    ComputeFibreResponse(doc.m_nerve, 100, 1.0, kNerveTimeBase);
    ComputeFibreResponse(doc.m_muscle, 50, 0.5, kMuscleTimeBase);
    for (FibrePlotData* plot : { &doc.m_nervePlot, &doc.m_musclePlot }) {
        plot->pointCount = FibrePlotData::kMaxPoints;
        for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
            plot->points[k] = { k * 0.04, 50.0 - k * 0.4, 0 };
        plot->vAtZero = 50;
    }
    AddTrial(doc.m_nervePlot, -0.5, kNerveCurveEnd);
    AddTrial(doc.m_musclePlot, -0.5, kMuscleCurveEnd);
}

void BM_StoreFullRecordInMemory(benchmark::State& state)
{
    CVellamonDoc doc;
    FillRecord(doc);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        doc.StoreDocument(buffer);
        benchmark::DoNotOptimize(buffer.data().constData());
    }
}

void BM_SaveFullRecordToFile(benchmark::State& state)
{
    CVellamonDoc doc;
    FillRecord(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vlm"));
    for (auto _ : state) {
        if (doc.SaveDocumentFile(path) != DocumentFileResult::Ok)
            state.SkipWithError("save failed");
    }
}

// The full record saved once to a file of its own.
struct SavedRecord {
    SavedRecord()
    {
        CVellamonDoc doc;
        FillRecord(doc);
        path = dir.filePath(QStringLiteral("full.vlm"));
        saved = doc.SaveDocumentFile(path) == DocumentFileResult::Ok;
    }
    QTemporaryDir dir;
    QString path;
    bool saved = false;
};

// How the file is taken in: opened as File > Open does, read and parsed from memory, or only read.
enum class Intake { Open, ReadAndParse, Read };

void BM_ExperimentFile(benchmark::State& state, Intake intake)
{
    const SavedRecord file;
    CVellamonDoc doc;
    if (!file.saved || doc.OpenDocumentFile(file.path) != DocumentFileResult::Ok) {
        state.SkipWithError("the file could not be saved and opened");
        return;
    }
    for (auto _ : state) {
        if (intake == Intake::Open) {
            benchmark::DoNotOptimize(doc.OpenDocumentFile(file.path));
            continue;
        }
        QFile device(file.path);
        device.open(QIODevice::ReadOnly);
        const QByteArray bytes = device.readAll();
        if (intake == Intake::ReadAndParse)
            benchmark::DoNotOptimize(doc.LoadDocument(QByteArrayView(bytes)));
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["kB"] = static_cast<double>(QFile(file.path).size()) / 1000;
}

} // namespace

BENCHMARK(BM_StoreFullRecordInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFullRecordToFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExperimentFile, Open, Intake::Open)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExperimentFile, ReadAndParse, Intake::ReadAndParse)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExperimentFile, Read, Intake::Read)->Unit(benchmark::kMicrosecond);

namespace {

const bool kOpenRows[] = {
    CompareInBenchTable(
        { "opening a full experiment file (231 kB) / reading its bytes and parsing them from memory",
            "BM_ExperimentFile/Open", "BM_ExperimentFile/ReadAndParse", 1.5, true }),
    CompareInBenchTable({ "the same / reading its bytes alone", "BM_ExperimentFile/Open",
        "BM_ExperimentFile/Read", 0, true }),
};

} // namespace
