/*
 * Checks the options block kept in a small file: its defaults, its path, reading and writing, and
 * what happens when the file is missing or odd or the disk is full. The fixture gives each test an
 * empty directory and one path in it, where raw bytes or whole blocks are put before the functions
 * are called. A failed write must leave the earlier file as it was, and a good one replaces a link
 * or pipe that stands at the path. Reading overwrites only the bytes that the file holds, so what
 * the options held before matters.
 */
#include "record/ParametersFile.h"
#include "support/FullDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

class ParametersFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("VellamonW.Par")); }

    void WriteBytes(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(ProgramOptions, Defaults)
{
    ProgramOptions options;
    // Fills the block with a value that is no default, so a field that SetDefaultOptions skipped
    // would show.
    std::memset(&options, 0x5A, sizeof options);
    SetDefaultOptions(options);
    EXPECT_EQ(options.reserved0, 0);
    EXPECT_EQ(options.computerId, 1);
    EXPECT_EQ(options.defaultSpeed, 5);
    for (unsigned char byte : options.reserved)
        ASSERT_EQ(byte, 0);
}

TEST(ProgramOptions, SpeedCorrection)
{
    struct Case {
        int stored, corrected;
    };
    // Speeds 1 to 9 are kept and the rest become 5, the default: 9 stays 9, while 10, 0 and -3
    // turn into 5.
    for (const Case c : { Case { 0, 5 }, { 1, 1 }, { 9, 9 }, { 10, 5 }, { 12, 5 }, { -3, 5 } }) {
        ProgramOptions options {};
        options.defaultSpeed = c.stored;
        CorrectDefaultSpeed(options);
        EXPECT_EQ(options.defaultSpeed, c.corrected) << c.stored;
    }
}

TEST(ParametersPath, TempDirectoryOrFallback)
{
    QTemporaryDir fallback;
    // TEMP belongs to the whole process, so it is put back at the end. A null array means that it
    // was not set, and then the qunsetenv below already leaves it right.
    const QByteArray saved = qgetenv("TEMP");
    qputenv("TEMP", "/some dir/with spaces");
    EXPECT_EQ(BuildParametersPath(fallback.path()), QStringLiteral("/some dir/with spaces/VellamonW.Par"));
    qputenv("TEMP", "relative/dir");
    EXPECT_EQ(BuildParametersPath(fallback.path()), QStringLiteral("relative/dir/VellamonW.Par"));
    // An empty TEMP counts as unset; otherwise the path would start at the root directory.
    qputenv("TEMP", "");
    const QString missing = fallback.filePath(QStringLiteral("config/sub"));
    EXPECT_EQ(BuildParametersPath(missing), missing + QStringLiteral("/VellamonW.Par"));
    EXPECT_TRUE(QDir(missing).exists()) << "the fallback directory is created";
    qunsetenv("TEMP");
    EXPECT_EQ(BuildParametersPath(missing), missing + QStringLiteral("/VellamonW.Par"));
    if (!saved.isNull())
        qputenv("TEMP", saved);
}

TEST_F(ParametersFileTest, WriteThenReadRoundTrips)
{
    ProgramOptions written {};
    SetDefaultOptions(written);
    written.computerId = -42;
    written.defaultSpeed = 7;
    // A byte in the reserved part shows that the whole block goes through the file, not only the
    // named fields.
    written.reserved[100] = 9;
    ASSERT_TRUE(WriteOptionsBlock(path(), written));
    EXPECT_EQ(ReadBytes().size(), 408);
    ProgramOptions read {};
    ASSERT_TRUE(ReadOptionsBlock(path(), read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
}

TEST_F(ParametersFileTest, ShortFileFillsOnlyItsLength)
{
    // The length is passed because the text holds zero bytes, at the first of which a plain C
    // string would end. The four bytes fill reserved0 alone, low byte first, so it reads 1.
    WriteBytes(QByteArray("\x01\x00\x00\x00", 4));
    ProgramOptions options {};
    SetDefaultOptions(options);
    options.computerId = 77;
    ASSERT_TRUE(ReadOptionsBlock(path(), options));
    EXPECT_EQ(options.reserved0, 1);
    EXPECT_EQ(options.computerId, 77) << "bytes past the file's end keep their values";
}

TEST_F(ParametersFileTest, LongFileReadsOnlyTheRecord)
{
    QByteArray bytes(500, '\0');
    // Byte 8 is the lowest byte of defaultSpeed, after two fields of 4 bytes each; the 92 bytes
    // beyond 408 are ignored.
    bytes[8] = 3;
    WriteBytes(bytes);
    ProgramOptions options {};
    ASSERT_TRUE(ReadOptionsBlock(path(), options));
    EXPECT_EQ(options.defaultSpeed, 3);
}

TEST_F(ParametersFileTest, MissingOrDirectoryIsNotRead)
{
    ProgramOptions options {};
    SetDefaultOptions(options);
    EXPECT_FALSE(ParametersFileExists(path()));
    EXPECT_FALSE(ReadOptionsBlock(path(), options));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VellamonW.Par")));
    EXPECT_FALSE(ReadOptionsBlock(path(), options));
    EXPECT_FALSE(WriteOptionsBlock(path(), options)) << "a directory in the way is a write failure";
    // Neither refused read has touched the options.
    EXPECT_EQ(options.defaultSpeed, 5);
}

TEST_F(ParametersFileTest, WritingIntoAnUnwritableDirectoryFails)
{
    ProgramOptions options {};
    SetDefaultOptions(options);
    // Unlike BuildParametersPath, writing does not create missing folders.
    EXPECT_FALSE(WriteOptionsBlock(dir.filePath(QStringLiteral("no/such/dir/VellamonW.Par")), options));
}

TEST_F(ParametersFileTest, PlantedLinkIsReplacedNotFollowed)
{
    const QString target = dir.filePath(QStringLiteral("victim.txt"));
    {
        // The inner block closes the file, so its text is on disk before the link is written to.
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep me");
    }
    ASSERT_TRUE(QFile::link(target, path()));
    ProgramOptions options {};
    SetDefaultOptions(options);
    ASSERT_TRUE(WriteOptionsBlock(path(), options));
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep me"));
    // The link itself gives way to a regular file; writing through it would have changed the
    // target.
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(ReadBytes().size(), 408);
}

TEST_F(ParametersFileTest, NamedPipeIsNotOpened)
{
    // Opening a pipe for reading would block until a writer comes; it must not be opened at all.
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::NamedPipes));
    ASSERT_TRUE(TestSystem::MakeNamedPipe(path()));
    EXPECT_FALSE(ParametersFileExists(path()));
    ProgramOptions options {};
    EXPECT_FALSE(ReadOptionsBlock(path(), options));
    SetDefaultOptions(options);
    EXPECT_TRUE(WriteOptionsBlock(path(), options)) << "replaced by a regular file";
    EXPECT_TRUE(QFileInfo(path()).isFile());
    EXPECT_EQ(ReadBytes().size(), 408);
}

namespace {

ProgramOptions IdAndSpeed(int32_t computerId, int32_t speed)
{
    ProgramOptions options {};
    SetDefaultOptions(options);
    options.computerId = computerId;
    options.defaultSpeed = speed;
    return options;
}

// Writes ID 3, speed 7 at path, then (with the disk full) the defaults: the write must fail and
// the file must still hold ID 3 and speed 7.
void ExpectFullDiskKeepsTheFile(const QString& path, const std::function<void()>& fillDisk)
{
    ASSERT_TRUE(WriteOptionsBlock(path, IdAndSpeed(3, 7)));
    // Run only after the first write, which needs the space to succeed.
    fillDisk();
    EXPECT_FALSE(WriteOptionsBlock(path, IdAndSpeed(1, 5)));
    ProgramOptions read {};
    ASSERT_TRUE(ReadOptionsBlock(path, read));
    EXPECT_EQ(read.computerId, 3);
    EXPECT_EQ(read.defaultSpeed, 7);
    EXPECT_EQ(QFileInfo(path).size(), 408);
}

} // namespace

TEST_F(ParametersFileTest, FullDiskKeepsThePreviousFile)
{
    // Held outside the lambda so that the faults outlast fillDisk and cover the failing write.
    // Room for 100 of the 408 bytes makes the write break off part-way.
    std::unique_ptr<FailingDevice> device;
    ExpectFullDiskKeepsTheFile(
        path(), [&] { device = std::make_unique<FailingDevice>(FailingDevice::Faults { .room = 100 }); });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "VellamonW.Par" });
}

TEST_F(ParametersFileTest, FullDiskLeavesNoEmptyFileWhenThereWasNone)
{
    FailingDevice device({ .room = 0 });
    EXPECT_FALSE(WriteOptionsBlock(path(), IdAndSpeed(1, 5)));
    EXPECT_FALSE(QFileInfo::exists(path()));
    // The directory is listed too, since a temporary file under another name would escape the
    // check of the path.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ParametersFileOnASmallDisk, FullDiskKeepsThePreviousFileAndLeavesNoNewOne)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; the FailingDevice tests cover the same";
    const QString path = disk.filePath(QStringLiteral("VellamonW.Par"));
    ExpectFullDiskKeepsTheFile(path, [&] { disk.Fill(); });
    const QString missing = disk.filePath(QStringLiteral("absent.Par"));
    EXPECT_FALSE(WriteOptionsBlock(missing, IdAndSpeed(1, 5)));
    EXPECT_FALSE(QFileInfo::exists(missing)) << "no 0-byte file";
}

// At exit the file is written only when it does not already hold the options: anything else (a
// change, a short or long file, a link, a directory, nothing) must still be written.
TEST_F(ParametersFileTest, StoredOptionsAreRecognisedOnlyAsTheExactFile)
{
    ProgramOptions options {};
    SetDefaultOptions(options);
    // The file is the block's memory image without header or conversion, so these bytes are what a
    // write should store.
    const QByteArray exact(reinterpret_cast<const char*>(&options), sizeof options);
    EXPECT_FALSE(OptionsBlockIsStored(path(), options)) << "no file";
    WriteBytes(exact);
    EXPECT_TRUE(OptionsBlockIsStored(path(), options));
    ProgramOptions changed = options;
    changed.defaultSpeed = 7;
    EXPECT_FALSE(OptionsBlockIsStored(path(), changed));
    // 404 of the 408 bytes: the missing end would go unnoticed if only the bytes present were
    // compared.
    WriteBytes(exact.left(404));
    EXPECT_FALSE(OptionsBlockIsStored(path(), options)) << "short";
    WriteBytes(exact + QByteArray(1, '\0'));
    EXPECT_FALSE(OptionsBlockIsStored(path(), options)) << "long";

    // A link to a file with the very bytes is still replaced by the next write.
    const QString target = dir.filePath(QStringLiteral("elsewhere.Par"));
    {
        QFile other(target);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(exact);
    }
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::link(target, path()));
    EXPECT_FALSE(OptionsBlockIsStored(path(), options)) << "link";
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("VellamonW.Par")));
    EXPECT_FALSE(OptionsBlockIsStored(path(), options)) << "directory";
}
