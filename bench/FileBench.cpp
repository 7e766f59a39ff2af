// Benchmarks of saving an experiment: the whole record (every preparation injected, 100 points on
// each fibre) made in memory, and saved to a file through SafeFileWriter, which also forces the file
// to the device. The ratio of the two is the cost of the safe write.
#include "models/ParameterSets.h"
#include "models/Response.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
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
    }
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

} // namespace

BENCHMARK(BM_StoreFullRecordInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFullRecordToFile)->Unit(benchmark::kMicrosecond);
