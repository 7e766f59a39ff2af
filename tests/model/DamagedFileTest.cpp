// Damaged and hostile experiment files: each one is refused as "Unexpected file format." and leaves
// a fresh new experiment, without crashing, hanging or allocating what the file claims.
#include "RecordFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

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
    const QString path = m_dir.filePath("damaged.vlm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    TestRecord doc;
    FillEverything(doc);
    doc.SetPathName(m_dir.filePath("previous.vlm"));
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

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedFiles, ::testing::ValuesIn(kDamagedFiles), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});
