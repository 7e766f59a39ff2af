// libFuzzer target: arbitrary bytes loaded as an experiment file. Every input must either load or
// be refused as a format error; a record that loaded holds the record's invariants, keeps its
// limits, holds no null trial, and saves to a file that loads and saves again to the same bytes.
#include "models/CurveFitTrial.h"
#include "platform/core/Archive.h"
#include "record/RecordInvariants.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The record with the screens' part of the file: three electrode positions.
class FuzzRecord : public CVellamonDoc {
public:
    FuzzRecord()
    {
        serializeViewHook = [this](CArchive& ar) {
            for (double& value : m_positions)
                ar.Exchange(value);
        };
    }

private:
    std::array<double, 6> m_positions {};
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

DocumentFileResult Load(CVellamonDoc& doc, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return doc.LoadDocument(buffer);
}

QByteArray Save(CVellamonDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Require(doc.StoreDocument(buffer) == DocumentFileResult::Ok);
    return buffer.data();
}

void RequireLimits(const FibrePlotData& plot)
{
    Require(plot.pointCount >= 0 && plot.pointCount <= FibrePlotData::kMaxPoints);
    Require(plot.curveCount >= 0 && plot.curveCount <= FibrePlotData::kMaxCurve);
    Require(plot.bestTrial == nullptr);
    for (const auto& trial : plot.trials)
        Require(trial != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzRecord doc;
    const DocumentFileResult result = Load(doc, input);
    Require(result == DocumentFileResult::Ok || result == DocumentFileResult::FormatError);
    if (result != DocumentFileResult::Ok)
        return 0;
    Require(HoldsRecordInvariants(doc));
    RequireLimits(doc.m_nervePlot);
    RequireLimits(doc.m_musclePlot);
    Require(doc.m_sphere.v.size() <= size && doc.m_muscle.i.size() <= size);

    const QByteArray saved = Save(doc);
    FuzzRecord again;
    Require(Load(again, saved) == DocumentFileResult::Ok);
    Require(Save(again) == saved);
    return 0;
}
