// The system's file calls: every byte of a file arrives as written (no line ends translated, no
// end at a Ctrl-Z byte, the fault that made every experiment file unreadable on Windows), and a
// file with any name the system allows can be written, found and opened.
#include "support/CaseNames.h"

#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every byte value, with the ones a text-mode file changes where they hurt most: CR LF pairs, a
// lone LF and CR, and Ctrl-Z (0x1A) before more data.
QByteArray EveryByte()
{
    QByteArray bytes("\r\nline\nCR\rafter\x1a more\r\n");
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

QByteArray ReadWithToolkit(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SystemFilesTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SystemFilesTest, EveryByteIsWrittenAndReadAsItIs)
{
    const QString path = PathOf(QStringLiteral("experiment.vlm"));
    ASSERT_EQ(SafeFileWriter::WriteFile(path, EveryByte()), SafeWriteResult::Ok);
    EXPECT_EQ(ReadWithToolkit(path), EveryByte()) << "written in binary mode";

    QFile file;
    ASSERT_EQ(SystemFiles::OpenRegularFile(file, path), QString());
    EXPECT_EQ(file.readAll(), EveryByte()) << "read in binary mode";
}

TEST_F(SystemFilesTest, WhatIsAtANameIsTold)
{
    const QString file = PathOf(QStringLiteral("file.vlm"));
    ASSERT_EQ(SafeFileWriter::WriteFile(file, "x"), SafeWriteResult::Ok);
    EXPECT_EQ(SystemFiles::KindOf(file), SystemFiles::Kind::Regular);
    EXPECT_EQ(SystemFiles::KindOf(dir.path()), SystemFiles::Kind::Folder);
    EXPECT_EQ(SystemFiles::KindOf(PathOf(QStringLiteral("missing.vlm"))), SystemFiles::Kind::Missing);

    QFile opened;
    EXPECT_EQ(SystemFiles::OpenRegularFile(opened, dir.path()), QStringLiteral("Is a directory"));
    EXPECT_EQ(SystemFiles::OpenRegularFile(opened, PathOf(QStringLiteral("missing.vlm"))),
        QStringLiteral("No such file or directory"));
    EXPECT_FALSE(opened.isOpen());

    EXPECT_TRUE(SystemFiles::SameFile(file, QDir(dir.path()).filePath(QStringLiteral("./file.vlm"))));
    EXPECT_FALSE(SystemFiles::SameFile(file, dir.path()));
}

namespace {

struct NameCase {
    const char* name;
    const char16_t* fileName;
};

// Names beyond any one code page: each must reach the system as the very characters typed.
const NameCase kNameCases[] = {
    { "accented Latin", u"café résumé.vlm" },
    { "Greek", u"Ωμέγα.vlm" },
    { "Japanese", u"実験 一.vlm" },
    { "outside the basic plane", u"test \U0001F9EA.vlm" },
};

class SystemFileNames : public SystemFilesTest, public ::testing::WithParamInterface<NameCase> { };

} // namespace

TEST_P(SystemFileNames, FileIsWrittenFoundAndOpenedByItsName)
{
    const QString path = PathOf(QString::fromUtf16(GetParam().fileName));
    ASSERT_TRUE(SystemFiles::ToolkitReaches(path));
    ASSERT_EQ(SafeFileWriter::WriteFile(path, "named"), SafeWriteResult::Ok);
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files), QStringList { QString::fromUtf16(GetParam().fileName) });
    EXPECT_EQ(SystemFiles::KindOf(path), SystemFiles::Kind::Regular);
    QFile file;
    ASSERT_EQ(SystemFiles::OpenRegularFile(file, path), QString());
    EXPECT_EQ(file.readAll(), QByteArray("named"));
}

INSTANTIATE_TEST_SUITE_P(Names, SystemFileNames, ::testing::ValuesIn(kNameCases), NameOfCase());
