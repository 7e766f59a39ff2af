// Writing files safely: the bytes arrive whole or the previous file stays as it was, and a disk
// that fills up is told apart from other failures, whether the device fails at once, part-way
// (a short write, then ENOSPC), only when the data are forced out, or on a real small disk.
#include "support/CaseNames.h"
#include "support/FullDevice.h"
#include "support/SystemForTests.h"

#include "platform/core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

unsigned ModeOf(const QString& path)
{
    return static_cast<unsigned>(TestSystem::ModeOf(path));
}

const QByteArray kOld = "the previous contents";
const QByteArray kNew(5000, 'n');

class SafeWriting : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

struct DeviceCase {
    const char* name;
    FailingDevice::Faults faults;
    SafeWriteResult expected;
};

const DeviceCase kDeviceCases[] = {
    { "full from the first byte", { .room = 0 }, SafeWriteResult::DiskFull },
    { "full part-way", { .room = 300 }, SafeWriteResult::DiskFull },
    { "over quota part-way", { .room = 300, .writeError = TestSystem::kQuotaError },
        SafeWriteResult::DiskFull },
    { "stops part-way without a reason, no space left", { .room = 300, .writeError = 0 },
        SafeWriteResult::DiskFull },
    { "stops part-way without a reason, space unknown", { .room = 300, .writeError = 0, .reportedFree = -1 },
        SafeWriteResult::Failed },
    { "input/output error with space left", { .room = 300, .writeError = EIO, .reportedFree = 1 << 30 },
        SafeWriteResult::Failed },
    { "space claimed when forced out", { .fsyncError = ENOSPC }, SafeWriteResult::DiskFull },
    { "input/output error when forced out", { .fsyncError = EIO }, SafeWriteResult::Failed },
    { "full disk reported on close", { .closeError = ENOSPC }, SafeWriteResult::DiskFull },
    { "input/output error on close", { .closeError = EIO }, SafeWriteResult::Failed },
};

class FailingDevices : public SafeWriting, public ::testing::WithParamInterface<DeviceCase> { };

} // namespace

TEST_F(SafeWriting, NewFileGetsTheBytesAndTheUsualPermissions)
{
    SKIP_WHERE_LACKING(TestSystem::LacksPermissionBits());
    const int mask = TestSystem::SetUmask(022);
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("new.txt"), kNew), SafeWriteResult::Ok);
    TestSystem::SetUmask(mask);
    EXPECT_EQ(ReadFile(PathOf("new.txt")), kNew);
    EXPECT_EQ(ModeOf(PathOf("new.txt")), 0644u);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "new.txt" });
}

TEST_F(SafeWriting, ReplacedFileKeepsItsPermissions)
{
    SKIP_WHERE_LACKING(TestSystem::LacksPermissionBits());
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("kept.txt"), kOld), SafeWriteResult::Ok);
    ASSERT_TRUE(TestSystem::SetMode(PathOf("kept.txt"), 0640));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("kept.txt"), kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("kept.txt")), kNew);
    EXPECT_EQ(ModeOf(PathOf("kept.txt")), 0640u);
}

TEST_F(SafeWriting, LinkIsFollowedOrReplacedAsAsked)
{
    SKIP_WHERE_LACKING(TestSystem::LacksSymbolicLinks());
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("real.txt"), kOld), SafeWriteResult::Ok);
    ASSERT_TRUE(QFile::link(PathOf("real.txt"), PathOf("link.txt")));
    ASSERT_TRUE(QFile::link(PathOf("link.txt"), PathOf("link-to-link.txt")));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("link-to-link.txt"), kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("real.txt")), kNew);
    EXPECT_TRUE(QFileInfo(PathOf("link-to-link.txt")).isSymLink());

    ASSERT_TRUE(QFile::link(PathOf("not-yet.txt"), PathOf("dangling.txt")));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("dangling.txt"), kOld), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("not-yet.txt")), kOld);

    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("link.txt"), kOld, LinkAtPath::Replace), SafeWriteResult::Ok);
    EXPECT_FALSE(QFileInfo(PathOf("link.txt")).isSymLink());
    EXPECT_EQ(ReadFile(PathOf("link.txt")), kOld);
    EXPECT_EQ(ReadFile(PathOf("real.txt")), kNew);
}

TEST_F(SafeWriting, WhatCannotBeWrittenIsAFailureNotAFullDisk)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    for (const QString& path : { PathOf("folder"), PathOf("no/such/folder/x.txt"), QString() })
        EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Failed) << path.toStdString();
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "folder" });
}

TEST_P(FailingDevices, KeepThePreviousFileAndTellAFullDisk)
{
    const QString path = PathOf("kept.txt");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    {
        FailingDevice device(GetParam().faults);
        EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), GetParam().expected);
        EXPECT_EQ(SafeFileWriter::WriteFile(PathOf("absent.txt"), kNew), GetParam().expected);
    }
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "kept.txt" }) << "no new file, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDevices, ::testing::ValuesIn(kDeviceCases), NameOfCase());

TEST(SafeWritingOnASmallDisk, FullDiskKeepsThePreviousFileAndLeavesNoNewOne)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; FailingDevices covers the same faults";
    const QString path = disk.filePath("kept.txt");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    disk.Fill();
    EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::DiskFull);
    EXPECT_EQ(SafeFileWriter::WriteFile(disk.filePath("absent.txt"), kNew), SafeWriteResult::DiskFull);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(QFileInfo(path).path()), (QStringList { "filler", "kept.txt" }));

    QFile::remove(disk.filePath("filler"));
    EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(path), kNew);
}

TEST(SafeWritingOnASmallDisk, WriteLargerThanTheDiskFailsPartWay)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; FailingDevices covers the same faults";
    const QByteArray tooLarge(256 * 1024, 'x'); // the disk holds 64 KiB
    EXPECT_EQ(SafeFileWriter::WriteFile(disk.filePath("big.txt"), tooLarge), SafeWriteResult::DiskFull);
    EXPECT_TRUE(Entries(disk.filePath(".")).isEmpty());
}
