// Opening and saving experiment files: results, file names, the modified flag, failed saves.
#include "RecordFiles.h"
#include "support/FullDevice.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture for each test, so each works in an empty directory of its own,
// which m_dir deletes with its files when the fixture is destroyed.
class FileOperations : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // A file that cannot be opened gives an empty array, the same as an empty file. Comparing two
    // reads therefore means something only when the contents are known not to be empty.
    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFile(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Hidden files are listed too, so that a leftover temporary file whose name starts with a dot
    // would also be found.
    QStringList FilesInDirectory() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileOperations, SaveNamesTheDocumentAndClearsTheModifiedFlag)
{
    TestRecord doc;
    doc.SetModifiedFlag();
    const QString path = PathOf("first.vlm");
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "first.vlm");
    EXPECT_FALSE(doc.IsModified());
    // 816 bytes is what a record without added data takes; the tests below use this size to tell
    // such a file from a filled one.
    EXPECT_EQ(ReadFile(path).size(), 816);
    EXPECT_EQ(FilesInDirectory(), QStringList { "first.vlm" });
}

TEST_F(FileOperations, OpenReplacesTheRecordAndItsOptions)
{
    TestRecord saved;
    FillEverything(saved);
    const QString path = PathOf("full.vlm");
    ASSERT_EQ(saved.SaveDocumentFile(path), DocumentFileResult::Ok);

    TestRecord doc;
    doc.SetModifiedFlag();
    // The counter starts from zero here, so the 1 expected below belongs to this opening alone.
    doc.deleteCount = 0;
    ASSERT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_EQ(doc.deleteCount, 1);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "full.vlm");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_options.computerId, 37);
    EXPECT_EQ(doc.m_nervePlot.trials.size(), 3u);
    // The three trials come back from the file, but the pointer to the best one does not: after
    // opening, both plots have no best trial, so code that uses bestTrial must accept null.
    EXPECT_EQ(doc.m_nervePlot.bestTrial, nullptr);
    EXPECT_EQ(doc.m_musclePlot.bestTrial, nullptr);
}

TEST_F(FileOperations, SavingAnOpenedFileUnchangedGivesTheSameBytes)
{
    TestRecord saved;
    FillEverything(saved);
    const QString first = PathOf("a.vlm");
    const QString second = PathOf("b.vlm");
    ASSERT_EQ(saved.SaveDocumentFile(first), DocumentFileResult::Ok);
    TestRecord doc;
    ASSERT_EQ(doc.OpenDocumentFile(first), DocumentFileResult::Ok);
    ASSERT_EQ(doc.SaveDocumentFile(second), DocumentFileResult::Ok);
    const QByteArray bytes = ReadFile(first);
    // Guards the comparison that follows: two unreadable files would both read as empty and so be
    // equal, and 816 bytes would mean that the added data was not saved.
    EXPECT_GT(bytes.size(), 816);
    EXPECT_TRUE(bytes == ReadFile(second));
}

TEST_F(FileOperations, EmptyFileOpensAsNewExperiment)
{
    const QString path = PathOf("empty.vlm");
    WriteFile(path, {});
    TestRecord doc;
    FillEverything(doc);
    // A file of no bytes holds no options, so the ones in use before must survive the opening; the
    // copy is taken first to compare with.
    const ProgramOptions before = doc.m_options;
    doc.deleteCount = 0;
    ASSERT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_EQ(doc.deleteCount, 1);
    ExpectNewExperiment(doc);
    EXPECT_TRUE(SameOptions(doc.m_options, before));
    EXPECT_EQ(doc.GetTitle(), "empty.vlm");
}

TEST_F(FileOperations, FileThatCannotBeOpenedChangesNothing)
{
    QDir(m_dir.path()).mkdir("folder.vlm");
    for (const QString& path : { PathOf("missing.vlm"), PathOf("folder.vlm"), QString() }) {
        TestRecord doc;
        FillEverything(doc);
        doc.SetPathName(PathOf("previous.vlm"));
        doc.SetModifiedFlag();
        const QByteArray before = SaveToBytes(doc);
        doc.deleteCount = 0;
        EXPECT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::CannotOpen) << path.toStdString();
        // Still 0 shows that a failed opening is noticed before the old contents are dropped;
        // otherwise a wrong file name would cost the user the current experiment.
        EXPECT_EQ(doc.deleteCount, 0);
        EXPECT_TRUE(SaveToBytes(doc) == before);
        // Checked apart from the bytes, because reading a file does not restore this pointer and
        // the saved form may not show its loss.
        EXPECT_NE(doc.m_nervePlot.bestTrial, nullptr);
        EXPECT_EQ(doc.GetTitle(), "previous.vlm");
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(FileOperations, SaveThatCannotCreateTheFileChangesNothing)
{
    TestRecord doc;
    doc.SetModifiedFlag();
    QDir(m_dir.path()).mkdir("folder.vlm");
    // The list takes its type from the first element, so only that one is spelled std::pair. The
    // last name has 256 characters, one more than the 255 that common Linux file systems allow.
    for (const auto& [path, expected] :
        { std::pair { PathOf("no/such/folder/x.vlm"), DocumentFileResult::CannotSave },
            { PathOf("folder.vlm"), DocumentFileResult::NotRegularFile },
            { PathOf(QString(256, QLatin1Char('x'))), DocumentFileResult::NameTooLong } }) {
        EXPECT_EQ(doc.SaveDocumentFile(path), expected) << path.toStdString();
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        EXPECT_EQ(doc.GetTitle(), CDocument::kDefaultTitle);
        EXPECT_TRUE(doc.IsModified());
    }
}

// A save that breaks off half-way (here the screens' part fails) keeps the previous file as it
// was and leaves no temporary file behind.
TEST_F(FileOperations, FailedSaveKeepsThePreviousFile)
{
    const QString path = PathOf("kept.vlm");
    TestRecord doc;
    FillEverything(doc);
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    const QByteArray previous = ReadFile(path);

    // Makes the new contents differ from the saved ones, so that a replaced file could not pass
    // for the previous one.
    AddTrial(doc.m_musclePlot, 9);
    doc.SetModifiedFlag();
    // The exception is thrown while the record is being written; SaveDocumentFile must catch it
    // and turn it into a result, as an escaping exception would fail the test.
    doc.serializeViewHook = [](CArchive&) { throw CArchiveException("write failed"); };
    EXPECT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::CannotSave);
    EXPECT_TRUE(ReadFile(path) == previous);
    EXPECT_EQ(FilesInDirectory(), QStringList { "kept.vlm" });
    EXPECT_TRUE(doc.IsModified());
}

TEST(FileSaving, FullDiskIsReportedAsSuch)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::FullDevice));
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full";
    TestRecord doc;
    FillSamples(doc.m_muscle, 11000, 1);
    // StoreDocument takes a device that is already open, so it is called directly; saving by path
    // is for regular files, and the NotRegularFile text names devices among those not replaced.
    EXPECT_EQ(doc.StoreDocument(full), DocumentFileResult::DiskFull);
}

// A save that fills the disk part-way (or at once, or only when the data are forced out) says so;
// any other write failure says the save failed. Either way the previous file stays as it was.
TEST_F(FileOperations, FailedSaveTellsAFullDiskFromOtherFailures)
{
    struct Case {
        const char* name;
        FailingDevice::Faults faults;
        const char* message;
    };
    // A short write without an error number counts as a full disk when no space is left. The
    // input/output error comes with 1 << 30 = 1073741824 reported free, so lack of space cannot
    // explain that failure.
    const Case cases[] = {
        { "full part-way", { .room = 50000 }, "Destination disk drive is full." },
        { "full from the start", { .room = 0 }, "Destination disk drive is full." },
        { "short write, no reason, no space left", { .room = 50000, .writeError = 0 },
            "Destination disk drive is full." },
        { "space claimed when forced out", { .fsyncError = ENOSPC }, "Destination disk drive is full." },
        { "input/output error", { .room = 50000, .writeError = EIO, .reportedFree = 1 << 30 },
            "Failed to save document." },
        { "input/output error on close", { .closeError = EIO }, "Failed to save document." },
    };
    const QString path = PathOf("kept.vlm");
    TestRecord doc;
    FillEverything(doc);
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    const QByteArray previous = ReadFile(path);
    for (const Case& c : cases) {
        // One more trial in each round keeps the record different from the file, so a save that
        // slipped through would be seen in the bytes.
        AddTrial(doc.m_nervePlot, 11);
        doc.SetModifiedFlag();
        // Declared outside the block because the device must be gone before the checks: its faults
        // last as long as the object, and the file is read back without them.
        DocumentFileResult result;
        {
            FailingDevice device(c.faults);
            result = doc.SaveDocumentFile(path);
        }
        EXPECT_EQ(DocumentFileMessage(result), c.message) << c.name;
        EXPECT_TRUE(ReadFile(path) == previous) << c.name;
        EXPECT_EQ(FilesInDirectory(), QStringList { "kept.vlm" }) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
    }
}

TEST(FileSavingOnASmallDisk, FullDiskIsReportedAndTheFileKept)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here; FailedSaveTellsAFullDiskFromOtherFailures covers it";
    TestRecord doc;
    const QString path = disk.filePath("kept.vlm");
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    FillEverything(doc); // some 230 kB, on a disk of 64 kB
    EXPECT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::DiskFull);
    // Still the size of the first save, so the larger record has not replaced it, in part or
    // whole.
    EXPECT_EQ(QFileInfo(path).size(), 816);
    EXPECT_EQ(doc.SaveDocumentFile(disk.filePath("new.vlm")), DocumentFileResult::DiskFull);
    EXPECT_FALSE(QFileInfo::exists(disk.filePath("new.vlm")));
}

TEST(FileMessages, EachFailureHasTheProgramsText)
{
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::Ok), QString());
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::CannotOpen), "Failed to open document.");
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::FormatError), "Unexpected file format.");
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::CannotSave), "Failed to save document.");
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::DiskFull), "Destination disk drive is full.");
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::NotRegularFile),
        "This is not a regular file (it is a folder, a device or a pipe), so it was not replaced.");
    EXPECT_EQ(DocumentFileMessage(DocumentFileResult::NameTooLong),
        "The file name is too long; choose a shorter one.");
}

TEST_F(FileOperations, AFileWrittenBySomeoneElseSinceCountsAsChanged)
{
    TestRecord doc;
    const QString path = PathOf("lab.vlm");
    EXPECT_FALSE(doc.FileChangedOnDisk()) << "a new experiment has no file";
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_FALSE(doc.FileChangedOnDisk());

    // Another window saves the same file: a new file put in its place.
    TestRecord other;
    ASSERT_EQ(other.SaveDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_TRUE(doc.FileChangedOnDisk());
    // SaveDocumentFile itself does not refuse to write over a changed file; a caller that wants to
    // warn has to ask FileChangedOnDisk first.
    ASSERT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_FALSE(doc.FileChangedOnDisk()) << "saved again, the file is the document's";

    // A program that writes the same file in place, with as many bytes.
    const QByteArray bytes = ReadFile(path);
    WriteFile(path, bytes);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    // Contents and size stay the same, so only the time can give the change away. A fixed time, 2
    // seconds after the epoch, makes it differ for certain, where two writes in quick succession
    // might get the same stamp.
    ASSERT_TRUE(written.setFileTime(QDateTime::fromSecsSinceEpoch(2), QFileDevice::FileModificationTime));
    written.close();
    EXPECT_TRUE(doc.FileChangedOnDisk());

    // Opened again: the file as it is now. Then gone: nothing that would be written over.
    ASSERT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::Ok);
    EXPECT_FALSE(doc.FileChangedOnDisk());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(doc.FileChangedOnDisk());
}

// A file saved with trials that no longer describe its points (the points were edited after them,
// before editing refitted the trials): opening it refits the trials, or clears them when no point at
// x = 0 is left, and the record counts as changed. A file whose trials match opens unchanged.
TEST_F(FileOperations, OpeningRefitsTrialsThatDoNotMatchThePoints)
{
    // The edits are lambdas without captures, so they convert to plain function pointers. Each is
    // applied after fitting and before saving, so the file holds trials fitted to the points as
    // they were.
    const struct {
        const char* name;
        void (*edit)(FibrePlotData&);
        bool stale;
        size_t trialsAfter;
    } cases[] = {
        { "as saved", [](FibrePlotData&) {}, false, 3 },
        { "a point deleted", [](FibrePlotData& plot) { --plot.pointCount; }, true, 3 },
        { "the point at x = 0 gone", [](FibrePlotData& plot) { plot.points[0].x = 0.1; }, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRecord saved;
        FitBothFibres(saved);
        // Only the nerve is edited, which leaves the muscle as the control: its mark must stay
        // false in each case.
        c.edit(saved.m_nervePlot);
        const QString path = PathOf("fit.vlm");
        ASSERT_EQ(saved.SaveDocumentFile(path), DocumentFileResult::Ok);
        const bool stale = c.stale;

        TestRecord doc;
        doc.refitOnLoad = true;
        ASSERT_EQ(doc.OpenDocumentFile(path), DocumentFileResult::Ok);
        const FibrePlotData& nerve = doc.m_nervePlot;
        EXPECT_EQ(doc.IsModified(), stale);
        EXPECT_EQ(nerve.trialsRefitOnLoad, stale);
        EXPECT_FALSE(doc.m_musclePlot.trialsRefitOnLoad);
        EXPECT_EQ(doc.GetPathName(), path);
        ASSERT_EQ(nerve.trials.size(), c.trialsAfter);
        EXPECT_TRUE(TrialsMatchPoints(nerve));
        // With the trials cleared, fitted has to fall back to 0: moving x from 0 to 0.1 leaves 0
        // trials, while the other cases keep 3 and so give 1.
        EXPECT_EQ(nerve.fitted, c.trialsAfter > 0 ? 1 : 0);
        // The next file opened starts without the mark.
        doc.OnNewDocument();
        EXPECT_FALSE(doc.m_nervePlot.trialsRefitOnLoad);
    }
}
