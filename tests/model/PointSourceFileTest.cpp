// The points' sources in experiment files: the block after the electrode positions, written only
// when a point was measured, read back over every kind of record, and passed over (the points typed,
// the rest of the file loaded) when it is damaged, unknown or no longer describes its points.
#include "RecordFiles.h"
#include "support/CaseNames.h"

#include "analysis/model/FibreReadings.h"
#include "platform/core/Checksum.h"
#include "record/PointSourceBlock.h"
#include "record/PointSources.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <type_traits>
#include <vector>

namespace {

// Every point the same source, or measured with currents taking turns.
void MeasureEvery(FibrePlotData& plot, int step, std::initializer_list<double> currents)
{
    const std::vector<double> turns(currents);
    for (int k = 0; k < plot.pointCount; k += step)
        plot.sources[k] = MeasuredSource(turns[static_cast<size_t>(k / step) % turns.size()]);
}

struct RecordKind {
    const char* name;
    std::function<void(TestRecord&)> fill;
};

void PrintTo(const RecordKind& kind, std::ostream* os)
{
    *os << kind.name;
}

const RecordKind kRecordKinds[] = {
    { "one reading in a new experiment",
        [](TestRecord& d) {
            AddPlotPoint(
                d.m_nervePlot, DisplayedReading(0.6049, 41.2749), MeasuredSource(20), kNerveCurveEnd);
        } },
    { "every field stored, some readings on both fibres",
        [](TestRecord& d) {
            FillEverything(d);
            MeasureEvery(d.m_nervePlot, 3, { 20, 50 });
            MeasureEvery(d.m_musclePlot, 2, { 100 });
        } },
    { "as the program makes it, every point measured",
        [](TestRecord& d) {
            FillAsTheProgramDoes(d);
            MeasureEvery(d.m_nervePlot, 1, { 250, 10, 37.5 });
            MeasureEvery(d.m_musclePlot, 1, { 100 });
        } },
    { "muscle readings only",
        [](TestRecord& d) {
            InjectEverywhere(d, 0.25);
            EnterPoints(d.m_nervePlot, 4);
            EnterPoints(d.m_musclePlot, 6);
            MeasureEvery(d.m_musclePlot, 1, { 55 });
        } },
    { "last point of a full table measured",
        [](TestRecord& d) {
            EnterPoints(d.m_nervePlot, FibrePlotData::kMaxPoints);
            d.m_nervePlot.sources[FibrePlotData::kMaxPoints - 1] = MeasuredSource(12.5);
        } },
    { "readings with trials",
        [](TestRecord& d) {
            FitBothFibres(d);
            AddPlotPoint(
                d.m_nervePlot, DisplayedReading(-1.2549, 20.1051), MeasuredSource(50), kNerveCurveEnd);
            ReplacePlotPoint(
                d.m_musclePlot, 0, DisplayedReading(0, 60.004), MeasuredSource(100), kMuscleCurveEnd);
        } },
};

// The file the record would be without any sources: the existing format alone.
QByteArray SavedWithoutSources(TestRecord& doc)
{
    PointSource nerve[FibrePlotData::kMaxPoints];
    PointSource muscle[FibrePlotData::kMaxPoints];
    std::copy(std::begin(doc.m_nervePlot.sources), std::end(doc.m_nervePlot.sources), nerve);
    std::copy(std::begin(doc.m_musclePlot.sources), std::end(doc.m_musclePlot.sources), muscle);
    ForgetPointSources(doc.m_nervePlot);
    ForgetPointSources(doc.m_musclePlot);
    const QByteArray bytes = SaveToBytes(doc);
    std::copy(std::begin(nerve), std::end(nerve), doc.m_nervePlot.sources);
    std::copy(std::begin(muscle), std::end(muscle), doc.m_musclePlot.sources);
    return bytes;
}

void ExpectSameSources(const FibrePlotData& loaded, const FibrePlotData& saved)
{
    ASSERT_EQ(loaded.pointCount, saved.pointCount);
    for (int k = 0; k < saved.pointCount; ++k) {
        EXPECT_EQ(loaded.sources[k].measured, saved.sources[k].measured) << k;
        EXPECT_EQ(loaded.sources[k].current, saved.sources[k].current) << k;
    }
}

void ExpectAllTyped(const CVellamonDoc& doc)
{
    EXPECT_EQ(CountPointSources(doc.m_nervePlot).measured, 0);
    EXPECT_EQ(CountPointSources(doc.m_musclePlot).measured, 0);
}

void ExpectSamePoints(const FibrePlotData& loaded, const FibrePlotData& saved)
{
    ASSERT_EQ(loaded.pointCount, saved.pointCount);
    for (int k = 0; k < saved.pointCount; ++k) {
        EXPECT_EQ(loaded.points[k].x, saved.points[k].x) << k;
        EXPECT_EQ(loaded.points[k].v, saved.points[k].v) << k;
    }
}

class SourcesInFiles : public testing::TestWithParam<RecordKind> { };

} // namespace

TEST_P(SourcesInFiles, ComeBackAfterTheUnchangedFile)
{
    TestRecord doc;
    GetParam().fill(doc);
    const QByteArray withoutSources = SavedWithoutSources(doc);
    const QByteArray saved = SaveToBytes(doc);
    // The file as it has always been, then the block: the same bytes as the record without sources.
    ASSERT_GT(saved.size(), withoutSources.size());
    EXPECT_TRUE(saved.startsWith(withoutSources));
    EXPECT_EQ(saved.mid(withoutSources.size()), PointSourceBlock(doc.m_nervePlot, doc.m_musclePlot));

    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, saved), DocumentFileResult::Ok);
    ExpectSameSources(loaded.m_nervePlot, doc.m_nervePlot);
    ExpectSameSources(loaded.m_musclePlot, doc.m_musclePlot);
    EXPECT_EQ(loaded.positions, doc.positions);
    EXPECT_TRUE(SaveToBytes(loaded) == saved);

    // The file without the block: the same record, every point typed.
    TestRecord plain;
    ASSERT_EQ(LoadFromBytes(plain, withoutSources), DocumentFileResult::Ok);
    ExpectSamePoints(plain.m_nervePlot, doc.m_nervePlot);
    ExpectAllTyped(plain);
}

INSTANTIATE_TEST_SUITE_P(Records, SourcesInFiles, testing::ValuesIn(kRecordKinds), NameOfCase());

TEST(SourcesInFiles, NoBlockWithoutAMeasuredPoint)
{
    TestRecord doc;
    FillAsTheProgramDoes(doc);
    const QByteArray saved = SaveToBytes(doc);
    // A measured point beyond the count is not an entered point.
    doc.m_musclePlot.sources[FibrePlotData::kMaxPoints - 1] = MeasuredSource(20);
    doc.m_musclePlot.pointCount = FibrePlotData::kMaxPoints - 1;
    EXPECT_TRUE(PointSourceBlock(doc.m_nervePlot, doc.m_musclePlot).isEmpty());
    EXPECT_EQ(SaveToBytes(doc).size(), saved.size() - 24);
}

TEST(SourcesInFiles, ANewExperimentForgetsThem)
{
    TestRecord doc;
    AddPlotPoint(doc.m_nervePlot, { 0, 40, 0 }, MeasuredSource(20), kNerveCurveEnd);
    doc.OnNewDocument();
    doc.m_nervePlot.pointCount = 1; // the old point is still in the table
    ExpectAllTyped(doc);
}

namespace {

// A record with readings on both fibres and its file; the block starts at blockStart.
struct FileWithBlock {
    TestRecord doc;
    QByteArray file;
    int blockStart = 0;
    FileWithBlock()
    {
        EnterPoints(doc.m_nervePlot, 5);
        EnterPoints(doc.m_musclePlot, 3);
        MeasureEvery(doc.m_nervePlot, 2, { 20, 50 });
        MeasureEvery(doc.m_musclePlot, 1, { 100 });
        blockStart = static_cast<int>(SavedWithoutSources(doc).size());
        file = SaveToBytes(doc);
    }
};

// Offsets in the block.
constexpr int kVersionAt = 4;
constexpr int kLengthAt = 6;
constexpr int kPayloadAt = 10;
constexpr int kFirstIndexAt = kPayloadAt + 2;
constexpr int kFirstCurrentAt = kFirstIndexAt + 2;
constexpr int kSecondIndexAt = kFirstIndexAt + 26;

using BlockDamage = std::function<void(QByteArray& block)>;

// The checksum made again for the block as it now is, so that only the damaged contents count.
void Reseal(QByteArray& block)
{
    const uint32_t length = qFromLittleEndian<uint32_t>(block.constData() + kLengthAt);
    block.truncate(kPayloadAt + length);
    char crc[4];
    qToLittleEndian(Crc32(QByteArrayView(block).sliced(kVersionAt, 6 + length)), crc);
    block.append(crc, 4);
}

template <class T> BlockDamage Put(int offset, T value, bool reseal)
{
    return [=](QByteArray& block) {
        if constexpr (std::is_same_v<T, double>)
            qToLittleEndian(std::bit_cast<uint64_t>(value), block.data() + offset);
        else
            qToLittleEndian(value, block.data() + offset);
        if (reseal)
            Reseal(block);
    };
}

BlockDamage FlipBit(int offsetFromEnd)
{
    return [=](QByteArray& block) { block[block.size() - offsetFromEnd] ^= 0x10; };
}

struct DamagedBlock {
    const char* name;
    BlockDamage damage;
};

void PrintTo(const DamagedBlock& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const DamagedBlock kDamagedBlocks[] = {
    { "another tag", [](QByteArray& b) { b[3] = 'X'; } },
    { "version 2", Put<uint16_t>(kVersionAt, 2, true) },
    { "version 0", Put<uint16_t>(kVersionAt, 0, true) },
    { "length beyond the file", Put<uint32_t>(kLengthAt, 0xFFFFFFF0u, false) },
    { "length one byte short", Put<uint32_t>(kLengthAt, 2 + 3 * 26 + 2 + 3 * 26 - 1, true) },
    { "checksum wrong", FlipBit(1) },
    { "a bit of the payload flipped", FlipBit(20) },
    { "cut inside the payload", [](QByteArray& b) { b.truncate(kPayloadAt + 30); } },
    { "cut inside the checksum", [](QByteArray& b) { b.chop(2); } },
    { "tag only", [](QByteArray& b) { b.truncate(4); } },
    { "measured points above the table's size", Put<uint16_t>(kPayloadAt, 101, true) },
    { "more measured points than the payload holds", Put<uint16_t>(kPayloadAt, 4, true) },
    { "indices out of order", Put<uint16_t>(kSecondIndexAt, 0, true) },
    { "index beyond the table", Put<uint16_t>(kFirstIndexAt, 100, true) },
    { "current of 0", Put<double>(kFirstCurrentAt, 0.0, true) },
    { "negative current", Put<double>(kFirstCurrentAt, -20.0, true) },
    { "current not a number", Put<double>(kFirstCurrentAt, kNaN, true) },
    { "x not a number", Put<double>(kFirstCurrentAt + 8, kNaN, true) },
    { "a byte more in the payload",
        [](QByteArray& b) {
            const uint32_t length = qFromLittleEndian<uint32_t>(b.constData() + kLengthAt);
            b.insert(kPayloadAt + length, '\0');
            Put<uint32_t>(kLengthAt, length + 1, true)(b);
        } },
};

class DamagedSources : public testing::TestWithParam<DamagedBlock> { };

} // namespace

TEST_P(DamagedSources, AreIgnoredAndThePointsLoadAsTyped)
{
    FileWithBlock original;
    QByteArray block = original.file.mid(original.blockStart);
    GetParam().damage(block);
    const QByteArray damaged = original.file.left(original.blockStart) + block;
    ASSERT_NE(damaged, original.file);

    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, damaged), DocumentFileResult::Ok);
    ExpectAllTyped(loaded);
    ExpectSamePoints(loaded.m_nervePlot, original.doc.m_nervePlot);
    ExpectSamePoints(loaded.m_musclePlot, original.doc.m_musclePlot);
    EXPECT_EQ(loaded.positions, original.doc.positions);
    // Saved again, the file is the existing format alone.
    EXPECT_TRUE(SaveToBytes(loaded) == original.file.left(original.blockStart));
}

INSTANTIATE_TEST_SUITE_P(Blocks, DamagedSources, testing::ValuesIn(kDamagedBlocks), NameOfCase());

// Bytes a later version may add after the block are passed over, and not written back.
TEST(SourcesInFiles, BytesAfterTheBlockAreIgnored)
{
    FileWithBlock original;
    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, original.file + QByteArray(5000, '\x5A')), DocumentFileResult::Ok);
    ExpectSameSources(loaded.m_nervePlot, original.doc.m_nervePlot);
    EXPECT_TRUE(SaveToBytes(loaded) == original.file);
}

// A block kept by something that changed the points before it (another program that copies what
// it does not know): only the points that are still those it describes are measured.
TEST(SourcesInFiles, ABlockOnlyDescribesThePointsItWasSavedWith)
{
    FileWithBlock original;
    const QByteArray block = original.file.mid(original.blockStart);
    TestRecord changed;
    EnterPoints(changed.m_nervePlot, 5);
    EnterPoints(changed.m_musclePlot, 2); // the last muscle point gone
    changed.m_nervePlot.points[2].v += 0.01; // a measured point changed
    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, SaveToBytes(changed) + block), DocumentFileResult::Ok);
    const int nerveMeasured[] = { 1, 0, 0, 0, 1 };
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(loaded.m_nervePlot.sources[k].measured, nerveMeasured[k]) << k;
    EXPECT_EQ(CountPointSources(loaded.m_musclePlot).measured, 2);
}

TEST(Checksum, Crc32OfKnownTexts)
{
    EXPECT_EQ(Crc32(QByteArrayView()), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}
