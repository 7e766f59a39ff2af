// Writing files safely: the bytes arrive whole or the previous file stays as it was, and a disk
// that fills up is told apart from other failures, whether the device fails at once, part-way
// (a short write, then ENOSPC), only when the data are forced out, or on a real small disk.
#include "support/CaseNames.h"
#include "support/FullDevice.h"
#include "support/KilledProgram.h"
#include "support/SpecialFiles.h"
#include "support/SystemForTests.h"

#include "platform/core/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty. The tests compare with non-empty contents, so a
// missing file still fails the comparison.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are included because temporaries begin with a dot, and because
// dangling links and special files count as system entries. QDir sorts by name by default, so
// results can be compared with lists in a fixed order.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

unsigned ModeOf(const QString& path)
{
    return static_cast<unsigned>(TestSystem::ModeOf(path));
}

// The new contents are 5000 bytes long so that a device with room for 300 fails in the middle of
// them. The two differ in length as well as content, so a mixture of both would match neither.
const QByteArray kOld = "the previous contents";
const QByteArray kNew(5000, 'n');

// Gives each test its own temporary folder, removed with the fixture. Starting from an empty
// folder is what lets the tests compare complete listings and so notice a forgotten temporary.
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

// A full disk or an exceeded quota counts as DiskFull at whichever step it is reported: write,
// fsync or close. With writeError = 0 the write falls short without an error code, and the free
// space decides: none left means DiskFull, unknown (-1) means Failed. EIO with 1 << 30 bytes free,
// which is 1 GiB, stays Failed.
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

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from SafeWriting.
class FailingDevices : public SafeWriting, public ::testing::WithParamInterface<DeviceCase> { };

} // namespace

TEST_F(SafeWriting, NewFileGetsTheBytesAndTheUsualPermissions)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::PermissionBits));
    // A fixed umask makes the expected mode independent of the user's settings: 0666 without the
    // bits of 022 is 0644.
    const int mask = TestSystem::SetUmask(022);
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("new.txt"), kNew), SafeWriteResult::Ok);
    TestSystem::SetUmask(mask);
    EXPECT_EQ(ReadFile(PathOf("new.txt")), kNew);
    EXPECT_EQ(ModeOf(PathOf("new.txt")), 0644u);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "new.txt" });
}

TEST_F(SafeWriting, ReplacedFileKeepsItsPermissions)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::PermissionBits));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("kept.txt"), kOld), SafeWriteResult::Ok);
    // 0640 differs from the 0644 a new file gets under the common umask, so permissions that were
    // made afresh rather than kept would be noticed.
    ASSERT_TRUE(TestSystem::SetMode(PathOf("kept.txt"), 0640));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("kept.txt"), kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("kept.txt")), kNew);
    EXPECT_EQ(ModeOf(PathOf("kept.txt")), 0640u);
}

TEST_F(SafeWriting, LinkIsFollowedOrReplacedAsAsked)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::SymbolicLinks));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("real.txt"), kOld), SafeWriteResult::Ok);
    ASSERT_TRUE(QFile::link(PathOf("real.txt"), PathOf("link.txt")));
    ASSERT_TRUE(QFile::link(PathOf("link.txt"), PathOf("link-to-link.txt")));
    // By default the whole chain is followed: the bytes land in real.txt, two links away, and the
    // links themselves remain.
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("link-to-link.txt"), kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("real.txt")), kNew);
    EXPECT_TRUE(QFileInfo(PathOf("link-to-link.txt")).isSymLink());

    // The link points to a name that does not exist yet; writing through it creates that target.
    ASSERT_TRUE(QFile::link(PathOf("not-yet.txt"), PathOf("dangling.txt")));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("dangling.txt"), kOld), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(PathOf("not-yet.txt")), kOld);

    // With Replace the link itself gives way to a regular file. real.txt must still hold the
    // contents written through the chain above, which shows that the link was not followed.
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("link.txt"), kOld, LinkAtPath::Replace), SafeWriteResult::Ok);
    EXPECT_FALSE(QFileInfo(PathOf("link.txt")).isSymLink());
    EXPECT_EQ(ReadFile(PathOf("link.txt")), kOld);
    EXPECT_EQ(ReadFile(PathOf("real.txt")), kNew);
}

TEST_F(SafeWriting, WhatCannotBeWrittenIsAFailureNotAFullDisk)
{
    for (const QString& path : { PathOf("no/such/folder/x.txt"), QString() })
        EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Failed) << path.toStdString();
    // Neither attempt may leave a trace: no temporary, and no folder created to make the path
    // valid.
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());
}

TEST_F(SafeWriting, ANameTooLongIsToldApart)
{
    // 255 is the usual limit for one file name, and a plain ASCII letter takes one unit of it, so
    // 256 is the first length refused. The longest name must still work, which means the
    // temporary's name cannot just be the target's name with something added.
    const QString longest(255, QLatin1Char('n'));
    EXPECT_EQ(SafeFileWriter::WriteFile(m_dir.filePath(longest + QLatin1Char('n')), kNew),
        SafeWriteResult::NameTooLong);
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty());
    EXPECT_EQ(SafeFileWriter::WriteFile(m_dir.filePath(longest), kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(m_dir.filePath(longest)), kNew);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { longest }) << "the temporary's name was short enough too";
}

namespace {

class NotRegularFiles : public SafeWriting, public ::testing::WithParamInterface<SpecialFileCase> { };

} // namespace

TEST_P(NotRegularFiles, AreNeverReplacedNorOpened)
{
    SKIP_WHERE_LACKING(LackedHere(GetParam().kind));
    const QString path = PathOf("out.txt");
    ASSERT_TRUE(MakeSpecialFile(GetParam().kind, path));
    // The question and the write must agree: a path for which MayReplace says no is also refused
    // by WriteFile, and the file there keeps its kind.
    EXPECT_FALSE(SafeFileWriter::MayReplace(path));
    EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::NotRegularFile);
    EXPECT_TRUE(IsStillSpecialFile(GetParam().kind, path));

    // The checks above are valid without links, so the test ends here with its result instead of
    // being marked as skipped. The listing is compared now because the one at the end expects a
    // link too.
    if (TestSystem::Lacks(TestSystem::Feature::SymbolicLinks)) {
        EXPECT_EQ(Entries(m_dir.path()), QStringList { "out.txt" }) << "no temporary is left";
        return;
    }
    // Behind a link as well.
    ASSERT_TRUE(QFile::link(path, PathOf("link.txt")));
    EXPECT_FALSE(SafeFileWriter::MayReplace(PathOf("link.txt")));
    EXPECT_EQ(SafeFileWriter::WriteFile(PathOf("link.txt"), kNew), SafeWriteResult::NotRegularFile);
    EXPECT_TRUE(IsStillSpecialFile(GetParam().kind, path));
    EXPECT_EQ(Entries(m_dir.path()), (QStringList { "link.txt", "out.txt" })) << "no temporary is left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotRegularFiles, ::testing::ValuesIn(kSpecialFiles), NameOfCase());

TEST_F(SafeWriting, ADeviceIsNeverReplacedNorOpened)
{
    const QString device = DeviceIn(m_dir.path());
    EXPECT_FALSE(SafeFileWriter::MayReplace(device));
    EXPECT_EQ(SafeFileWriter::WriteFile(device, kNew), SafeWriteResult::NotRegularFile);
    // Renaming a temporary over the device would have left a regular file at this path.
    EXPECT_TRUE(TestSystem::IsCharacterDevice(device));
    EXPECT_TRUE(Entries(m_dir.path()).isEmpty()) << "no temporary is left";
}

TEST_F(SafeWriting, RegularFilesAndLinksToThemMayBeReplaced)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::SymbolicLinks));
    ASSERT_EQ(SafeFileWriter::WriteFile(PathOf("real.txt"), kOld), SafeWriteResult::Ok);
    ASSERT_TRUE(QFile::link(PathOf("real.txt"), PathOf("link.txt")));
    ASSERT_TRUE(QFile::link(PathOf("not-yet.txt"), PathOf("dangling.txt")));
    ASSERT_TRUE(MakeSpecialFile(SpecialFile::LinkToDevice, PathOf("shared.txt")));
    // A missing name and a dangling link pass as well, since nothing that exists there would be
    // lost.
    for (const char* name : { "absent.txt", "real.txt", "link.txt", "dangling.txt" })
        EXPECT_TRUE(SafeFileWriter::MayReplace(PathOf(name))) << name;
    // The program's own file in a shared folder: a link is replaced itself, whatever it leads to;
    // only a folder keeps the name.
    EXPECT_TRUE(SafeFileWriter::MayReplace(PathOf("shared.txt"), LinkAtPath::Replace));
    // A folder is refused even with Replace, which otherwise looks at the link and not at what it
    // leads to.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
    EXPECT_FALSE(SafeFileWriter::MayReplace(PathOf("folder"), LinkAtPath::Replace));
    EXPECT_EQ(SafeFileWriter::WriteFile(PathOf("folder"), kNew, LinkAtPath::Replace),
        SafeWriteResult::NotRegularFile);
    ASSERT_EQ(
        SafeFileWriter::WriteFile(PathOf("shared.txt"), kNew, LinkAtPath::Replace), SafeWriteResult::Ok);
    EXPECT_FALSE(QFileInfo(PathOf("shared.txt")).isSymLink());
    // shared.txt no longer leads to the device, so a second link is made to see that the device
    // itself survived the replacement.
    ASSERT_TRUE(MakeSpecialFile(SpecialFile::LinkToDevice, PathOf("again.txt")));
    EXPECT_TRUE(IsStillSpecialFile(SpecialFile::LinkToDevice, PathOf("again.txt"))) << "the device is kept";
}

TEST_P(FailingDevices, KeepThePreviousFileAndTellAFullDisk)
{
    const QString path = PathOf("kept.txt");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    {
        // The faults are limited to this block, so the file is prepared before it and inspected
        // after it on a working device. Both a replacement and a new file are tried, as the first
        // must keep its old bytes and the second must not appear.
        FailingDevice device(GetParam().faults);
        EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), GetParam().expected);
        EXPECT_EQ(SafeFileWriter::WriteFile(PathOf("absent.txt"), kNew), GetParam().expected);
    }
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "kept.txt" }) << "no new file, no temporary file";
}

// Runs the test above once for each row of kDeviceCases.
INSTANTIATE_TEST_SUITE_P(Faults, FailingDevices, ::testing::ValuesIn(kDeviceCases), NameOfCase());

TEST(SafeWritingOnASmallDisk, FullDiskKeepsThePreviousFileAndLeavesNoNewOne)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; FailingDevices covers the same faults";
    const QString path = disk.filePath("kept.txt");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    // The old file is written before the disk is filled; afterwards there is no room for the 5000
    // new bytes, so the loss of the old ones would be final.
    disk.Fill();
    EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::DiskFull);
    EXPECT_EQ(SafeFileWriter::WriteFile(disk.filePath("absent.txt"), kNew), SafeWriteResult::DiskFull);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(Entries(QFileInfo(path).path()), (QStringList { "filler", "kept.txt" }));

    // Freeing the space and repeating the same write shows that lack of room was the sole cause,
    // and that the earlier failure left nothing that blocks a later save.
    QFile::remove(disk.filePath("filler"));
    EXPECT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(path), kNew);
}

TEST(SafeWritingOnASmallDisk, WriteLargerThanTheDiskFailsPartWay)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; FailingDevices covers the same faults";
    // The size is four times the capacity (262144 against 65536 bytes) and the disk starts empty,
    // so some data fit before the space runs out. The half-written temporary must then be removed,
    // as the empty listing below confirms.
    const QByteArray tooLarge(256 * 1024, 'x'); // the disk holds 64 KiB
    EXPECT_EQ(SafeFileWriter::WriteFile(disk.filePath("big.txt"), tooLarge), SafeWriteResult::DiskFull);
    EXPECT_TRUE(Entries(disk.filePath(".")).isEmpty());
}

// --- Owner and group of a replaced file ---

namespace {

constexpr TestSystem::Owner kNobody = { 65534, 65534 }; // nobody, nogroup

} // namespace

TEST_F(SafeWriting, RootReplacingAUsersFileLeavesItTheirs)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::UnixOwners));
    if (!TestSystem::RunsAsSuperuser())
        GTEST_SKIP() << "only root may give a file to another user";
    const QString path = PathOf("student.vlm");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    // The file is handed over after root has written it. The next write is again by root, and a
    // file root creates belongs to root, so the owner and group have to be carried over
    // explicitly.
    ASSERT_TRUE(TestSystem::SetOwner(path, kNobody));
    ASSERT_TRUE(TestSystem::SetMode(path, 0640));
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(TestSystem::OwnerOf(path), kNobody);
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST_F(SafeWriting, AUserWhoMayNotGiveTheOwnerStillSaves)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::UnixOwners));
    if (!TestSystem::RunsAsSuperuser())
        GTEST_SKIP() << "the test makes a file of another user";
    // A folder everyone may write, holding a file of another user that everyone may write.
    ASSERT_TRUE(TestSystem::SetMode(m_dir.path(), 0777));
    const QString path = PathOf("shared.csv");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    // Owner 65533 is neither root nor the writer (65534), so the owner found at the end tells
    // whether it was kept, taken from the writer or left to root.
    ASSERT_TRUE(TestSystem::SetOwner(path, { kNobody.uid - 1, kNobody.gid - 1 }));
    ASSERT_TRUE(TestSystem::SetMode(path, 0666));
    // The write runs under the other user's identity and its outcome comes back as an int, hence
    // the casts on both sides of the comparison.
    const int status
        = TestSystem::RunAs(kNobody, [&] { return static_cast<int>(SafeFileWriter::WriteFile(path, kNew)); });
    EXPECT_EQ(status, static_cast<int>(SafeWriteResult::Ok));
    EXPECT_EQ(ReadFile(path), kNew);
    EXPECT_EQ(TestSystem::OwnerOf(path), kNobody) << "the writer's, as it may give no other";
    // Failing to pass on the owner must not cost the permissions: the others who could write this
    // file still can.
    EXPECT_EQ(ModeOf(path), 0666u);
}

// --- Temporaries left by a program that was killed ---

namespace {

// A program killed while it writes a file: a child program whose write stops half-way and waits
// there until it is killed.
class KilledWriter : public KilledProgram {
public:
    // The child receives the path and the number of bytes, not the bytes themselves, so its
    // temporary need not hold the same contents as the argument.
    KilledWriter(const QString& path, const QByteArray& bytes)
        : KilledProgram(QStringLiteral("test_killed_writer"), { path, QString::number(bytes.size()) })
    {
    }

    // True once the child is in the middle of its write.
    bool writing() const { return stopped(); }
};

} // namespace

TEST_F(SafeWriting, TheTemporaryOfAKilledWriteGoesAtTheNextWriteAndALiveOneStays)
{
    const QString path = PathOf("lab.vlm");
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    KilledWriter killed(path, kNew);
    // Without this the listing below could be taken before the child has created its temporary.
    ASSERT_TRUE(killed.writing());
    const QStringList during = Entries(m_dir.path());
    ASSERT_EQ(during.size(), 2) << during.join(' ').toStdString();
    // The folder holds the target and one temporary, so whichever entry is not the target is the
    // temporary, independent of sort order.
    const QString temporary = during[0] == "lab.vlm" ? during[1] : during[0];
    EXPECT_TRUE(temporary.startsWith(".lab.vlm.")) << temporary.toStdString();

    // A write while the other is still under way leaves its temporary alone.
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kOld), SafeWriteResult::Ok);
    // The same list means two things: the live writer's temporary was spared, and this write
    // removed its own.
    EXPECT_EQ(Entries(m_dir.path()), during);

    // A killed process gets no chance to tidy up, so its temporary stays until a later write to
    // the same file finds that its writer is gone.
    killed.Kill();
    EXPECT_EQ(Entries(m_dir.path()), during) << "the killed write's temporary is left";
    ASSERT_EQ(SafeFileWriter::WriteFile(path, kNew), SafeWriteResult::Ok);
    EXPECT_EQ(Entries(m_dir.path()), QStringList { "lab.vlm" });
    EXPECT_EQ(ReadFile(path), kNew);
}

TEST_F(SafeWriting, OnlyTemporariesOfTheSameFileAreTakenForStale)
{
    for (const char* name : { "lab.vlm", "other.vlm" })
        ASSERT_EQ(SafeFileWriter::WriteFile(PathOf(name), kOld), SafeWriteResult::Ok);
    {
        // The block ends the child's life but not its temporary's, so a stale file is left for
        // lab.vlm, and the next block does the same for other.vlm.
        KilledWriter killed(PathOf("lab.vlm"), kNew);
        ASSERT_TRUE(killed.writing());
    }
    {
        KilledWriter killed(PathOf("other.vlm"), kNew);
        ASSERT_TRUE(killed.writing());
    }
    // Near misses that must survive: a different suffix, an empty ending, one with a capital
    // letter, one of 14 characters, and a name without the leading dot. Taking any of them for a
    // temporary would delete a file that belongs to someone else.
    const QStringList kept = { ".lab.vlm.swp", ".lab.vlm.vellamon-", ".lab.vlm.vellamon-Upper",
        ".lab.vlm.vellamon-0123456789abcd", "lab.vlm.vellamon-1" };
    for (const QString& name : kept)
        ASSERT_TRUE(QFile(PathOf(name.toLatin1().constData())).open(QIODevice::WriteOnly))
            << name.toStdString();
    const QStringList before = Entries(m_dir.path());
    // The four others are the two targets and the two stale temporaries, nine entries in all with
    // the five near misses.
    ASSERT_EQ(before.size(), kept.size() + 4);

    // The return value counts the files removed. The temporary of other.vlm is just as stale, but
    // it is not this file's to remove.
    EXPECT_EQ(SafeFileWriter::RemoveStaleTemporaries(PathOf("lab.vlm")), 1);
    QStringList after = Entries(m_dir.path());
    // Of the nine entries eight remain, one fewer, which agrees with the returned count.
    EXPECT_EQ(after.size(), kept.size() + 3);
    for (const QString& name : kept + QStringList { "lab.vlm", "other.vlm" })
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
}
