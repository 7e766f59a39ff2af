// libFuzzer target: arbitrary bytes loaded as an experiment file. Every input must either load or
// be refused as a format error; a record that loaded holds the record's invariants, keeps its
// limits, holds no null trial, gives its points only sound sources (from the block after the
// electrode positions), and saves to a file that loads and saves again to the same bytes, with the
// same sources. The bytes are also read as the contents of a sources block with a sound checksum.
#include "models/CurveFitTrial.h"
#include "platform/core/Archive.h"
#include "platform/core/Checksum.h"
#include "record/PointSourceBlock.h"
#include "record/RecordInvariants.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
    // A measured point has the current of an injection; a typed one none.
    for (const PointSource& source : plot.sources) {
        Require(source.measured == 0 || source.measured == 1);
        Require(source.measured ? std::isfinite(source.current) && source.current > 0 : source.current == 0);
    }
}

bool SameSources(const FibrePlotData& a, const FibrePlotData& b)
{
    return std::memcmp(a.sources, b.sources, sizeof a.sources) == 0;
}

// The points of a loaded fibre in a plot of their own, every one typed.
void CopyPoints(const FibrePlotData& from, FibrePlotData& to)
{
    std::memcpy(to.points, from.points, sizeof to.points);
    to.pointCount = from.pointCount;
}

// The bytes as the contents of a sources block whose checksum holds, so that the reading of the
// contents is reached and not only the checksum test: the block is taken whole or not at all, and
// only ever gives sound sources.
void RequireSoundBlockContents(const QByteArray& contents, const CVellamonDoc* loaded)
{
    if (contents.size() > kMaxPointSourceBlock)
        return;
    QByteArray block("VLPS", 4);
    char number[4];
    qToLittleEndian<uint16_t>(1, number);
    block.append(number, 2);
    qToLittleEndian(static_cast<uint32_t>(contents.size()), number);
    block.append(number, 4);
    block.append(contents);
    qToLittleEndian(Crc32(QByteArrayView(block).sliced(4)), number);
    block.append(number, 4);

    FibrePlotData nerve;
    FibrePlotData muscle;
    if (loaded) {
        CopyPoints(loaded->m_nervePlot, nerve);
        CopyPoints(loaded->m_musclePlot, muscle);
    }
    if (!ApplyPointSourceBlock(block, nerve, muscle)) {
        for (const FibrePlotData* plot : { &nerve, &muscle })
            for (const PointSource& source : plot->sources)
                Require(source.measured == 0 && source.current == 0);
    }
    RequireLimits(nerve);
    RequireLimits(muscle);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzRecord doc;
    const DocumentFileResult result = Load(doc, input);
    Require(result == DocumentFileResult::Ok || result == DocumentFileResult::FormatError);
    RequireSoundBlockContents(input, result == DocumentFileResult::Ok ? &doc : nullptr);
    if (result != DocumentFileResult::Ok)
        return 0;
    Require(HoldsRecordInvariants(doc));
    RequireLimits(doc.m_nervePlot);
    RequireLimits(doc.m_musclePlot);
    Require(doc.m_sphere.v.size() <= size && doc.m_muscle.i.size() <= size);

    const QByteArray saved = Save(doc);
    FuzzRecord again;
    Require(Load(again, saved) == DocumentFileResult::Ok);
    Require(
        SameSources(again.m_nervePlot, doc.m_nervePlot) && SameSources(again.m_musclePlot, doc.m_musclePlot));
    Require(Save(again) == saved);
    return 0;
}
