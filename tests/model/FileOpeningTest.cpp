// Opening an experiment file reads it whole in one step and parses it from memory: a handful of
// file-status calls and one read however many fields the record holds; a file beyond the size
// limit is refused unread.
#include "RecordFiles.h"
#include "SystemCallCounts.h"
#include "support/CaseNames.h"
#include "support/SystemForTests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A file as the program saves it after a full session: every preparation injected, both fibres
// fitted with 100 points.
QByteArray FullExperimentFile()
{
    TestRecord doc;
    FillAsTheProgramDoes(doc);
    return SaveToBytes(doc);
}

struct Opening {
    const char* name;
    DocumentFileResult (*open)(CVellamonDoc& doc, const QString& path);
};

const Opening kOpenings[] = {
    { "File Open", [](CVellamonDoc& doc, const QString& path) { return doc.OpenDocumentFile(path); } },
    { "stream of an opened file",
        [](CVellamonDoc& doc, const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? doc.LoadDocument(file) : DocumentFileResult::CannotOpen;
        } },
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.name;
}

class FileOpening : public testing::TestWithParam<Opening> {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("experiment.vlm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir m_dir;
};

// The few questions: is it a regular file, what does opening find, can it be read from any
// position, how large is it, and (once it is read) the stamp that later tells whether someone else
// changed the file.
constexpr long kAtMostFileStatusCalls = 5;

} // namespace

TEST_P(FileOpening, AsksTheFileSystemAHandfulOfTimesAndReadsOnce)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::CountedSystemCalls));
    const QByteArray bytes = FullExperimentFile();
    ASSERT_GT(bytes.size(), 200000);
    const QString path = Write(bytes);
    TestRecord doc;
    // Once first, so that what Qt sets up at its first file access is not counted.
    ASSERT_EQ(GetParam().open(doc, path), DocumentFileResult::Ok);

    const long statusBefore = FileStatusCalls();
    const long readsBefore = ReadCalls();
    ASSERT_EQ(GetParam().open(doc, path), DocumentFileResult::Ok);
    EXPECT_LE(FileStatusCalls() - statusBefore, kAtMostFileStatusCalls);
    EXPECT_EQ(ReadCalls() - readsBefore, 1);
    EXPECT_TRUE(SaveToBytes(doc) == bytes);
}

// Bytes after the record are allowed (a later version may append to the file) up to the limit.
TEST_P(FileOpening, LoadsAFileOfTheLargestSize)
{
    QByteArray bytes = FullExperimentFile();
    const qsizetype recordSize = bytes.size();
    bytes.resize(CDocument::kMaxDocumentFileSize, '\0');
    TestRecord doc;
    ASSERT_EQ(GetParam().open(doc, Write(bytes)), DocumentFileResult::Ok);
    EXPECT_TRUE(SaveToBytes(doc) == bytes.left(recordSize));
}

TEST_P(FileOpening, RefusesALargerFileUnreadAsNotAnExperiment)
{
    QByteArray bytes = FullExperimentFile();
    bytes.resize(CDocument::kMaxDocumentFileSize + 1, '\0');
    const QString path = Write(bytes);
    TestRecord doc;
    FillEverything(doc);
    doc.deleteCount = 0;
    const long readsBefore = ReadCalls();
    EXPECT_EQ(GetParam().open(doc, path), DocumentFileResult::FormatError);
    if (!TestSystem::Lacks(TestSystem::Feature::CountedSystemCalls)) {
        EXPECT_EQ(ReadCalls(), readsBefore);
    }
    EXPECT_EQ(doc.deleteCount, 2); // as for a damaged file: once before reading, once after
    ExpectNewExperiment(doc);
}

INSTANTIATE_TEST_SUITE_P(Openings, FileOpening, testing::ValuesIn(kOpenings), NameOfCase());
