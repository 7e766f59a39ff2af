// A PDF file is replaced only by a complete PDF: what makes a PDF complete, and the temporary file
// beside the target that becomes it, on good and on full disks.
#include "app/PdfFileOutput.h"
#include "support/CaseNames.h"
#include "support/FullDevice.h"
#include "support/KilledProgram.h"

#include "platform/core/SafeFileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

// Checks IsCompletePdf on whole and damaged bytes, then follows CPdfFileOutput from outside,
// through the files in a folder, their contents and permissions, and the name the printer holds.
// Begin points the printer at a temporary beside the target, the page is drawn into it, and Finish
// either puts it in the target's place or reports why the old file stays. Where a test looks for
// leftovers, the output's block has closed first, so its destructor has run. The last tests add a
// second program that is killed during its printout.
QByteArray SmallPdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The end of the PDF is written when painting ends. The inner block destroys the painter,
        // then the writer, before the bytes are taken; without it they would be cut short.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Computer ID = 7"));
    }
    return buffer.data();
}

bool Complete(const QByteArray& bytes)
{
    QBuffer buffer;
    // The order matters: QBuffer ignores setData() once it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return IsCompletePdf(buffer);
}

struct CompletenessCase {
    const char* name;
    QByteArray (*change)(const QByteArray& pdf);
    bool complete;
};

// GoogleTest finds this by the type's namespace and shows the name when a case fails, where it
// would otherwise dump the struct's bytes.
void PrintTo(const CompletenessCase& c, std::ostream* os)
{
    *os << c.name;
}

class PdfCompleteness : public ::testing::TestWithParam<CompletenessCase> { };

} // namespace

TEST_P(PdfCompleteness, OnlyAWholePdfIsComplete)
{
    // The unchanged PDF has to pass first, so that a false in a case can be put down to the change
    // made to it.
    const QByteArray pdf = SmallPdf();
    ASSERT_TRUE(Complete(pdf)) << "the toolkit's own PDF";
    EXPECT_EQ(Complete(GetParam().change(pdf)), GetParam().complete);
}

// Cutting 3 bytes into the end mark leaves "%%E". Taking 512 bytes from the middle keeps the start
// and the end but moves what follows, so offsets stored in the PDF no longer fit. In "only an end"
// the marks are there, but startxref gives 9, and as "%PDF-1.4" and its line break take bytes 0 to
// 8, byte 9 is the word startxref itself and no cross-reference table.
INSTANTIATE_TEST_SUITE_P(Files, PdfCompleteness,
    ::testing::Values(CompletenessCase { "with a line break after its end",
                          [](const QByteArray& pdf) { return pdf + "\n"; }, true },
        CompletenessCase { "empty", [](const QByteArray&) { return QByteArray(); }, false },
        CompletenessCase {
            "cut in half", [](const QByteArray& pdf) { return pdf.left(pdf.size() / 2); }, false },
        CompletenessCase { "cut before its end mark",
            [](const QByteArray& pdf) { return pdf.left(pdf.lastIndexOf("%%EOF")); }, false },
        CompletenessCase { "cut inside its end mark",
            [](const QByteArray& pdf) { return pdf.left(pdf.lastIndexOf("%%EOF") + 3); }, false },
        CompletenessCase { "missing a block in the middle",
            [](const QByteArray& pdf) { return pdf.left(pdf.size() / 3) + pdf.mid(pdf.size() / 3 + 512); },
            false },
        CompletenessCase { "zeros where the disk had no room",
            [](const QByteArray& pdf) { return QByteArray(pdf.size(), '\0'); }, false },
        CompletenessCase { "only an end",
            [](const QByteArray&) { return QByteArray("%PDF-1.4\nstartxref\n9\n%%EOF\n"); }, false }),
    NameOfCase {});

namespace {

class PdfFileOutputTest : public ::testing::Test {
protected:
    // The mode is set by chmod afterwards because the umask would take bits from one given at
    // creation. Returns the full path.
    QString Write(const QString& name, const QByteArray& bytes, int mode = 0644)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(file.fileName()).constData(), static_cast<mode_t>(mode));
        return file.fileName();
    }
    // A file that cannot be opened reads as empty, which Complete() turns down as well.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640. A path
    // that cannot be looked up gives -1, which equals no mode.
    static int Mode(const QString& path)
    {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0
            ? static_cast<int>(info.st_mode & 07777)
            : -1;
    }
    // Hidden entries are asked for because the temporary's name starts with a dot; without them a
    // leftover would go unseen.
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Prints one page through output into printer; with draw false nothing reaches the printer.
    static PdfOutputResult Print(CPdfFileOutput& output, QPrinter& printer, bool draw = true)
    {
        const PdfOutputResult begun = output.Begin(printer);
        if (begun != PdfOutputResult::Ok)
            return begun;
        if (draw) {
            // The painter has to end before Finish, since that is when the printer completes the
            // file to be judged.
            QPainter painter(&printer);
            painter.drawText(100, 100, QStringLiteral("Report from Vellamon for Windows"));
        }
        return output.Finish(printer);
    }

    QTemporaryDir dir;
    QPrinter printer { QPrinter::HighResolution };
};

} // namespace

TEST_F(PdfFileOutputTest, ACompletePdfTakesThePlaceOfTheOldFile)
{
    // 0640 is neither the 0600 of a private temporary nor the 0644 a usual umask of 022 gives, so
    // it can only have come from the old file.
    const QString target = Write(QStringLiteral("report.pdf"), "last week's report", 0640);
    printer.setOutputFileName(target);
    {
        CPdfFileOutput output(target);
        EXPECT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    EXPECT_TRUE(Complete(Read(target)));
    if (!TestSystem::Lacks(TestSystem::Feature::PermissionBits)) {
        EXPECT_EQ(Mode(target), 0640) << "the permissions of the file it replaced";
    }
    EXPECT_EQ(printer.outputFileName(), target) << "the printer keeps the name the student chose";
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("report.pdf") });

    // A new file gets the permissions the user's umask gives, not those of a private temporary.
    const QString created = dir.filePath(QStringLiteral("new.pdf"));
    {
        CPdfFileOutput output(created);
        EXPECT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    if (!TestSystem::Lacks(TestSystem::Feature::PermissionBits)) {
        // The umask can be read only by setting another, so it is put back at once. With 022 the
        // new file should have 0666 & ~022 = 0644.
        const int mask = TestSystem::SetUmask(0);
        TestSystem::SetUmask(mask);
        EXPECT_EQ(Mode(created), 0666 & ~mask);
    }
}

TEST_F(PdfFileOutputTest, APrintoutThatCameOutShortChangesNothing)
{
    const QString target = Write(QStringLiteral("report.pdf"), "last week's report");
    {
        CPdfFileOutput output(target);
        // With nothing drawn the temporary holds no PDF, so Finish must refuse it and leave the
        // target's bytes alone.
        EXPECT_EQ(Print(output, printer, false), PdfOutputResult::Incomplete);
    }
    EXPECT_EQ(Read(target), "last week's report");
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("report.pdf") })
        << "no temporary file is left";
}

TEST_F(PdfFileOutputTest, NoPlaceToWriteIsSaidBeforePrinting)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    // A folder that does not exist, a name taken by a folder, and no name. Begin has to refuse
    // each, and the listing below shows that it made nothing on the way.
    for (const QString& target : { dir.filePath(QStringLiteral("no/such/folder/report.pdf")),
             dir.filePath(QStringLiteral("folder.pdf")), QString() }) {
        CPdfFileOutput output(target);
        EXPECT_EQ(output.Begin(printer), PdfOutputResult::CannotCreate) << target.toStdString();
    }
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("folder.pdf") });
}

TEST_F(PdfFileOutputTest, AFullDiskIsToldApart)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk("size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here (it needs root outside a container)";
    const QString target = disk.filePath(QStringLiteral("report.pdf"));
    {
        CPdfFileOutput output(target);
        ASSERT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    const QByteArray before = Read(target);
    // The first printout had to fit in the 256k. With the rest filled up, the second finds no room
    // for its temporary, and the old report cannot make room because it stays until a complete PDF
    // replaces it.
    disk.Fill();
    {
        CPdfFileOutput output(target);
        EXPECT_EQ(Print(output, printer), PdfOutputResult::DiskFull);
    }
    EXPECT_EQ(Read(target), before);
    EXPECT_EQ(Entries(disk.filePath(QString())),
        (QStringList { QStringLiteral("filler"), QStringLiteral("report.pdf") }));
}

TEST_F(PdfFileOutputTest, ThePrintersTemporaryIsNamedAsEveryWritersTemporary)
{
    const QString target = Write(QStringLiteral("report.pdf"), "last week's report");
    CPdfFileOutput output(target);
    ASSERT_EQ(output.Begin(printer), PdfOutputResult::Ok);
    // Between Begin and Finish the printer's file name is the temporary's, which is how the test
    // learns it. The same folder means the same file system, which a rename into place needs.
    const QFileInfo temporary(printer.outputFileName());
    EXPECT_EQ(temporary.absolutePath(), dir.path());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.report\\.pdf\\.vellamon-[0-9a-z]{1,13}$"))
                    .match(temporary.fileName())
                    .hasMatch())
        << temporary.fileName().toStdString();
    EXPECT_EQ(Entries(dir.path()), (QStringList { temporary.fileName(), QStringLiteral("report.pdf") }));
}

TEST_F(PdfFileOutputTest, RootPrintingOverAStudentsPdfLeavesItTheirs)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::UnixOwners));
    if (!TestSystem::RunsAsSuperuser())
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr TestSystem::Owner kStudent = { 65534, 65534 }; // nobody, nogroup
    const QString target = Write(QStringLiteral("student.pdf"), "last week's report", 0640);
    // A file that root creates belongs to root. With mode 0640 that would shut the student out of
    // their own report, so the owner has to be carried over as well as the mode.
    ASSERT_TRUE(TestSystem::SetOwner(target, kStudent));
    {
        CPdfFileOutput output(target);
        ASSERT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    EXPECT_TRUE(Complete(Read(target)));
    EXPECT_EQ(TestSystem::OwnerOf(target), kStudent);
    EXPECT_EQ(Mode(target), 0640);
}

TEST_F(PdfFileOutputTest, ALinkAtTheTargetStaysAndTheFileItLeadsToIsPrinted)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::SymbolicLinks));
    const QString real = Write(QStringLiteral("real.pdf"), "last week's report");
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("link.pdf"))));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("not-yet.pdf")), dir.filePath(QStringLiteral("dangling.pdf"))));
    // Replacing the link itself would leave an ordinary file in its place and the old bytes in
    // real.pdf. The dangling link leads to a name that does not exist yet, so there the printout
    // has to create the file.
    for (const char* link : { "link.pdf", "dangling.pdf" }) {
        CPdfFileOutput output(dir.filePath(QString::fromLatin1(link)));
        EXPECT_EQ(Print(output, printer), PdfOutputResult::Ok) << link;
        EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(link))).isSymLink()) << link;
    }
    EXPECT_TRUE(Complete(Read(real)));
    EXPECT_TRUE(Complete(Read(dir.filePath(QStringLiteral("not-yet.pdf")))));
}

// --- Printouts of a program that was killed ---

namespace {

struct KilledPrintoutCase {
    const char* name;
    QString (*file)();
    bool pageEnded; // the printer has written its last page and closed its file
};

void PrintTo(const KilledPrintoutCase& c, std::ostream* os)
{
    *os << c.name;
}

QString ReportName()
{
    return QStringLiteral("report.pdf");
}

QString LongAccentedName()
{
    // Each accented letter takes two bytes in UTF-8: 1 + 240 + 4 = 245. A dot in front and
    // ".vellamon-" with one character behind would make 257, over the usual limit of 255, so the
    // temporary's name must be shortened. The x makes the cut uneven: 200 bytes hold it, 99
    // letters and half of the next.
    return QLatin1Char('x') + QString(120, QChar(0x00e9)) + QStringLiteral(".pdf"); // 245 bytes
}

class KilledPrintouts : public PdfFileOutputTest,
                        public ::testing::WithParamInterface<KilledPrintoutCase> { };

} // namespace

TEST_P(KilledPrintouts, LeaveATemporaryTheNextPrintoutRemovesWhileALiveOneStays)
{
    const QString target = Write(GetParam().file(), "last week's report");
    KilledProgram killed(QStringLiteral("test_killed_printout"),
        { target, QLatin1String(GetParam().pageEnded ? "page-ended" : "page-open") });
    ASSERT_TRUE(killed.stopped());
    const QStringList during = Entries(dir.path());
    // The two entries are the target and the temporary of the other program, which is still
    // running.
    ASSERT_EQ(during.size(), 2) << during.join(' ').toStdString();

    // Another printout of the same file meanwhile (from another window, say) leaves it alone.
    {
        CPdfFileOutput output(target);
        EXPECT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    EXPECT_EQ(Entries(dir.path()), during);

    // A killed program runs no destructors, so its temporary stays until the next printout of the
    // same target clears it away.
    killed.Kill();
    EXPECT_EQ(Entries(dir.path()), during) << "the killed printout's temporary is left";
    {
        CPdfFileOutput output(target);
        EXPECT_EQ(Print(output, printer), PdfOutputResult::Ok);
    }
    EXPECT_EQ(Entries(dir.path()), QStringList { QFileInfo(target).fileName() });
    EXPECT_TRUE(Complete(Read(target)));
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledPrintouts,
    ::testing::Values(KilledPrintoutCase { "while its page is drawn", ReportName, false },
        KilledPrintoutCase { "after the printer closed its file", ReportName, true },
        // The temporary's name keeps 200 bytes of this one's, which end inside a two-byte letter.
        KilledPrintoutCase { "with a long name of accented letters", LongAccentedName, true }),
    NameOfCase {});
