// Damaged and hostile experiment files: each one is refused as "Unexpected file format." and leaves
// a fresh new experiment, without crashing, hanging or allocating what the file claims.
#include "RecordFiles.h"
#include "support/CaseNames.h"

#include "record/RecordInvariants.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Offsets in the base file below: no samples or points, two nerve trials, one muscle trial.
constexpr int kSphereVCount = 496;
constexpr int kNervePointCount = 724;
constexpr int kNerveTrialCount = 736;
constexpr int kFirstSchema = 740;
constexpr int kFirstNameLength = 742;
constexpr int kFirstName = 744;
constexpr int kFirstTrialData = 758;
constexpr int kSecondTag = 790;
constexpr int kNerveCurveCount = 828;
constexpr int kMuscleTrialTag = 846;
constexpr int kMuscleCurveCount = 884;
constexpr int kPositions = 888;
constexpr int kBaseSize = 936;

QByteArray BaseFile()
{
    TestRecord doc;
    AddTrial(doc.m_nervePlot, 1);
    AddTrial(doc.m_nervePlot, 2);
    AddTrial(doc.m_musclePlot, 3);
    return SaveToBytes(doc);
}

using Damage = std::function<void(QByteArray&)>;

Damage TruncateTo(int size)
{
    return [size](QByteArray& file) { file.truncate(size); };
}

Damage PutU16(int offset, uint16_t value)
{
    return [=](QByteArray& file) { qToLittleEndian(value, file.data() + offset); };
}

Damage PutI32(int offset, int32_t value)
{
    return [=](QByteArray& file) { qToLittleEndian(value, file.data() + offset); };
}

// Sets a point count and puts that many (zero) points after it, so only the limit refuses it.
Damage PutPointsBeyondTheLimit(int offset, int32_t count)
{
    return [=](QByteArray& file) {
        qToLittleEndian(count, file.data() + offset);
        file.insert(offset + 4, QByteArray(count * 24, '\0'));
    };
}

// Replaces the two-byte count at offset with the 0xFFFF escape and a 32-bit count.
Damage PutLongCount(int offset, uint32_t count)
{
    return [=](QByteArray& file) {
        char bytes[6] = { '\xFF', '\xFF' };
        qToLittleEndian(count, bytes + 2);
        file.replace(offset, 2, QByteArray(bytes, 6));
    };
}

struct DamagedFile {
    const char* name;
    Damage damage;
};

const DamagedFile kDamagedFiles[] = {
    { "one byte", TruncateTo(1) },
    { "version only", TruncateTo(4) },
    { "inside the options", TruncateTo(300) },
    { "inside a sample count", TruncateTo(kSphereVCount + 1) },
    { "before the nerve trials", TruncateTo(kNerveTrialCount) },
    { "inside the class name", TruncateTo(kFirstName + 5) },
    { "inside a trial", TruncateTo(kFirstTrialData + 20) },
    { "after a class tag", TruncateTo(kSecondTag + 2) },
    { "before the electrode positions", TruncateTo(kPositions) },
    { "inside the electrode positions", TruncateTo(kPositions + 20) },
    { "last byte missing", TruncateTo(kBaseSize - 1) },
    { "tag of an object index", PutU16(kSecondTag, 0x8002) },
    { "tag of an unknown class", PutU16(kMuscleTrialTag, 0x8007) },
    { "class tag without index", PutU16(kSecondTag, 0x8000) },
    { "back-reference to the first trial", PutU16(kSecondTag, 0x0002) },
    { "back-reference to the class", PutU16(kMuscleTrialTag, 0x0001) },
    { "long object tag", PutU16(kSecondTag, 0x7FFF) },
    { "wrong class name", PutU16(kFirstName + 12, 0x5858) },
    { "short class name", PutU16(kFirstNameLength, 13) },
    { "class name longer than the file", PutU16(kFirstNameLength, 0xFFFE) },
    { "schema 2", PutU16(kFirstSchema, 2) },
    { "schema 0", PutU16(kFirstSchema, 0) },
    { "point count 101", PutPointsBeyondTheLimit(kNervePointCount, 101) },
    { "negative point count", PutI32(kNervePointCount, -1) },
    { "point count 100 with no points", PutI32(kNervePointCount, 100) },
    { "curve count 1001", PutPointsBeyondTheLimit(kNerveCurveCount, 1001) },
    { "muscle curve count 1001", PutPointsBeyondTheLimit(kMuscleCurveCount, 1001) },
    { "negative curve count", PutI32(kMuscleCurveCount, INT32_MIN) },
    { "sample count of 2^31 - 1", PutLongCount(kSphereVCount, 0x7FFFFFFF) },
    { "sample count of 2^32 - 1", PutLongCount(kSphereVCount, 0xFFFFFFFF) },
    { "sample count one more than the file holds",
        PutU16(kSphereVCount, (kBaseSize - kSphereVCount) / 8 + 1) },
    { "trial count of 2^32 - 1", PutLongCount(kNerveTrialCount, 0xFFFFFFFF) },
    { "trial count one too many", PutU16(kNerveTrialCount, 3) },
};

class DamagedFiles : public ::testing::TestWithParam<DamagedFile> {
protected:
    QTemporaryDir m_dir;
};

// Files whose every field can be read but whose record breaks what the program's own records
// hold: made by breaking a valid record in memory and saving it (saving does not check).
struct BrokenRecord {
    const char* name;
    void (*breakIt)(TestRecord&);
};

const BrokenRecord kBrokenRecords[] = {
    { "sphere V longer than I", [](TestRecord& d) { d.m_sphere.v.push_back(1); } },
    { "sphere I missing", [](TestRecord& d) { d.m_sphere.i.clear(); } },
    { "nerve V missing", [](TestRecord& d) { d.m_nerve.v.clear(); } },
    { "muscle traces of the sphere's length", [](TestRecord& d) { FillSamples(d.m_muscle, 1100, 1); } },
    { "nerve traces of one sample", [](TestRecord& d) { FillSamples(d.m_nerve, 1, 1); } },
    { "sphere measured 2", [](TestRecord& d) { d.m_sphere.measured = 2; } },
    { "muscle measured -1", [](TestRecord& d) { d.m_muscle.measured = -1; } },
    { "nerve fitted 256", [](TestRecord& d) { d.m_nervePlot.fitted = 256; } },
    { "sphere time constant NaN", [](TestRecord& d) { d.m_sphere.params.tau = std::nan(""); } },
    { "muscle space constant infinite", [](TestRecord& d) { d.m_muscle.params.lambda = HUGE_VAL; } },
    { "nerve internal resistance -inf", [](TestRecord& d) { d.m_nerve.params.ri = -HUGE_VAL; } },
    { "temperature NaN", [](TestRecord& d) { d.m_temperature = std::nan(""); } },
    { "sphere current NaN", [](TestRecord& d) { d.m_sphere.current = std::nan(""); } },
    { "nerve steady state infinite", [](TestRecord& d) { d.m_nerve.vSteadyAtX = HUGE_VAL; } },
};

class BrokenRecords : public ::testing::TestWithParam<BrokenRecord> { };

// Opens bytes as a file into a record full of other data; a damaged file must leave a new
// experiment with the options as they were, no file name and the default title.
void ExpectRefused(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.vlm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    TestRecord doc;
    FillEverything(doc);
    doc.SetPathName(dir.filePath("previous.vlm"));
    doc.SetModifiedFlag();
    const ProgramOptions options = doc.m_options;
    doc.deleteCount = 0;

    EXPECT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::FormatError);
    EXPECT_EQ(doc.deleteCount, 2); // once before reading, once more after the failure
    ExpectNewExperiment(doc);
    EXPECT_TRUE(SameOptions(doc.m_options, options));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.GetTitle(), CDocument::kDefaultTitle);
    EXPECT_FALSE(doc.IsModified());
}

// A file the loader accepts: the record keeps its invariants and saves back to a file that loads
// into an equal record (the same bytes when saved again).
void ExpectSavesBackToAnEqualRecord(TestRecord& loaded)
{
    ASSERT_TRUE(HoldsRecordInvariants(loaded));
    const QByteArray saved = SaveToBytes(loaded);
    TestRecord again;
    ASSERT_EQ(LoadFromBytes(again, saved), DocumentFileResult::Ok);
    ASSERT_TRUE(SaveToBytes(again) == saved);
    ASSERT_EQ(again.positions, loaded.positions);
}

} // namespace

TEST(DamagedFileBase, OffsetsMatchTheBaseFile)
{
    const QByteArray file = BaseFile();
    ASSERT_EQ(file.size(), kBaseSize);
    EXPECT_EQ(file.mid(kFirstName, 14), "CCurveFitTrial");
    EXPECT_EQ(qFromLittleEndian<uint16_t>(file.constData() + kSecondTag), 0x8001);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(file.constData() + kMuscleTrialTag), 0x8001);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(file.constData() + kNerveTrialCount), 2);
    TestRecord doc;
    EXPECT_EQ(LoadFromBytes(doc, file), DocumentFileResult::Ok);
}

TEST_P(DamagedFiles, AreRefusedAndLeaveANewExperiment)
{
    QByteArray bytes = BaseFile();
    GetParam().damage(bytes);
    ExpectRefused(bytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedFiles, ::testing::ValuesIn(kDamagedFiles), NameOfCase());

TEST_P(BrokenRecords, AreRefusedAndLeaveANewExperiment)
{
    TestRecord doc;
    FillEverything(doc);
    GetParam().breakIt(doc);
    ExpectRefused(SaveToBytes(doc));
}

INSTANTIATE_TEST_SUITE_P(Invariants, BrokenRecords, ::testing::ValuesIn(kBrokenRecords), NameOfCase());

// One bit of the sphere's V count flipped in a file with everything in it: V then has 1101
// samples and the rest of the file is read one double off. The file must be refused, not opened
// with the fibres' parameters, points and trials lost.
TEST(DamagedFullFile, FlippedBitInTheSphereSampleCountIsRefused)
{
    TestRecord doc;
    FillAsTheProgramDoes(doc);
    QByteArray file = SaveToBytes(doc);
    ASSERT_GT(file.size(), 230000);
    ASSERT_EQ(qFromLittleEndian<uint16_t>(file.constData() + kSphereVCount), 1100);
    file[kSphereVCount] = static_cast<char>(file[kSphereVCount] ^ 1);
    ExpectRefused(file);
}

// Later versions may append to the file: what follows the electrode positions is accepted, but
// it is not part of the record and is never written back.
TEST(DamagedFullFile, BytesAfterTheEndAreAcceptedButNotWrittenBack)
{
    TestRecord doc;
    FillEverything(doc);
    const QByteArray file = SaveToBytes(doc);
    TestRecord loaded;
    ASSERT_EQ(LoadFromBytes(loaded, file + QByteArray(37, '\x5A')), DocumentFileResult::Ok);
    EXPECT_TRUE(SaveToBytes(loaded) == file);
}

// Every single-bit change of the base file's counts, tags, flags, parameters and trials, and of
// the first samples of each trace: whatever the loader accepts saves back to an equal record.
TEST(DamagedFileCorpus, EveryAcceptedFileSavesBackToAnEqualRecord)
{
    TestRecord base;
    FillSamples(base.m_sphere, 1100, 2.5);
    FillPoints(base.m_nervePlot.points, base.m_nervePlot.pointCount, 3, 0.5);
    FillPoints(base.m_musclePlot.curve, base.m_musclePlot.curveCount, 2, 1.5);
    AddTrial(base.m_nervePlot, 1);
    AddTrial(base.m_musclePlot, 2);
    base.m_nervePlot.fitted = 1;
    const QByteArray file = SaveToBytes(base);
    // The traces' bulk (all but their first two samples) is left alone: a flipped bit there
    // changes one sample and nothing else.
    const int vData = kSphereVCount + 2;
    const int iData = vData + 1100 * 8 + 2;
    auto inBulk = [&](int offset) {
        return (offset >= vData + 16 && offset < vData + 1100 * 8)
            || (offset >= iData + 16 && offset < iData + 1100 * 8);
    };
    int accepted = 0;
    int refused = 0;
    for (int offset = 0; offset < file.size(); ++offset) {
        if (inBulk(offset))
            continue;
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = file;
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
            TestRecord loaded;
            if (LoadFromBytes(loaded, damaged) != DocumentFileResult::Ok) {
                ++refused;
                continue;
            }
            ++accepted;
            SCOPED_TRACE(testing::Message() << "offset " << offset << " bit " << bit);
            ExpectSavesBackToAnEqualRecord(loaded);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}
