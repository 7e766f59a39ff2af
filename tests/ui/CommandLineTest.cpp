// The command line: what each form of it asks for, file names kept byte for byte, and the program run
// without a window to print into a PDF or on a printer, with good and bad files.
#include "app/CommandLine.h"
#include "ReportTestSupport.h"
#include "app/VellamonView.h"
#include "record/VellamonDoc.h"
#include "support/FullDevice.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Action = CommandLineRequest::Action;

// One command line and the request it must give. `file` is filled only for a line that opens the
// window; for printing, the files are part of the request's task, so the rows expect an empty name
// there.
struct ParseCase {
    const char* name;
    QStringList arguments; // after the program name
    Action action;
    int status;
    const char* file;
};

// Parsing alone is tested here: no row opens a file or starts the program, so the names in the
// table need not exist.
class CommandLineParse : public ::testing::TestWithParam<ParseCase> { };

} // namespace

TEST_P(CommandLineParse, AsksForWhatTheLineSays)
{
    const ParseCase& c = GetParam();
    // The parser expects the program's name as the first argument, as main() gets it, so it is put
    // in front of each row.
    const CommandLineRequest request
        = ParseCommandLine(QStringList { QStringLiteral("vellamon") } + c.arguments);
    EXPECT_EQ(request.action, c.action) << request.error.toStdString();
    EXPECT_EQ(request.exitStatus, c.status);
    EXPECT_EQ(request.file, QString::fromUtf8(c.file));
    // A task is present exactly when the request is to run without a window; callers can rely on
    // it then and must not call it otherwise.
    EXPECT_EQ(static_cast<bool>(request.task), c.action == Action::Headless);
    if (c.status == kExitUsage) {
        EXPECT_EQ(request.error.count(QLatin1Char('\n')), 2) << "the problem and where to find help";
    }
}

// A lone "/p" is a file name and becomes the switch only with a file after it, in either case of
// the letter. "/p" takes one file, "--pdf" several. "/pt" needs a file and a printer, while driver
// and port may be left out. "--screen" is valid only along with printing.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineParse,
    ::testing::Values(ParseCase { "nothing", {}, Action::Window, 0, "" },
        ParseCase { "file", { "a.vlm" }, Action::Window, 0, "a.vlm" },
        ParseCase { "file_named_like_the_switch", { "/p" }, Action::Window, 0, "/p" },
        ParseCase { "two_files", { "a.vlm", "b.vlm" }, Action::Window, 0, "a.vlm" },
        ParseCase { "print", { "/p", "a.vlm" }, Action::Headless, 0, "" },
        ParseCase { "print_capital", { "/P", "a.vlm" }, Action::Headless, 0, "" },
        ParseCase { "print_to", { "/pt", "a.vlm", "lab", "drv", "port" }, Action::Headless, 0, "" },
        ParseCase { "print_to_without_driver", { "/pt", "a.vlm", "lab" }, Action::Headless, 0, "" },
        ParseCase { "print_to_without_printer", { "/pt", "a.vlm" }, Action::Answer, kExitUsage, "" },
        ParseCase { "print_two_files", { "/p", "a.vlm", "b.vlm" }, Action::Answer, kExitUsage, "" },
        ParseCase { "pdf", { "--pdf", "o.pdf", "a.vlm", "b.vlm" }, Action::Headless, 0, "" },
        ParseCase { "pdf_screens",
            { "--pdf", "o.pdf", "--screen", "main", "--screen", "nerve-plot", "a.vlm" }, Action::Headless, 0,
            "" },
        ParseCase { "pdf_without_file", { "--pdf", "o.pdf" }, Action::Answer, kExitUsage, "" },
        ParseCase { "pdf_without_out", { "--pdf" }, Action::Answer, kExitUsage, "" },
        ParseCase { "unknown_screen", { "--pdf", "o.pdf", "--screen", "lab", "a.vlm" }, Action::Answer,
            kExitUsage, "" },
        ParseCase {
            "screen_without_printing", { "--screen", "main", "a.vlm" }, Action::Answer, kExitUsage, "" },
        ParseCase { "print_and_pdf", { "/p", "a.vlm", "--pdf", "o.pdf" }, Action::Answer, kExitUsage, "" },
        ParseCase { "unknown_option", { "--colour" }, Action::Answer, kExitUsage, "" },
        ParseCase { "version", { "--version" }, Action::Answer, 0, "" },
        ParseCase { "help", { "--help" }, Action::Answer, 0, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// The window opens one experiment; every further file gets a line of its own on standard error.
TEST(CommandLineWindow, NamesTheFilesItLeaves)
{
    const QStringList one { QStringLiteral("vellamon"), QStringLiteral("a.vlm") };
    EXPECT_EQ(ParseCommandLine(one).error, QString());
    // Unlike a usage error, this text comes with a request that still opens the window: the first
    // file is kept, and each of the other two gets its line in the order given.
    const CommandLineRequest three
        = ParseCommandLine(one + QStringList { QStringLiteral("b.vlm"), QStringLiteral("c.vlm") });
    EXPECT_EQ(three.file, QStringLiteral("a.vlm"));
    EXPECT_EQ(three.error.toStdString(),
        "vellamon: b.vlm: not opened: the window opens one experiment, a.vlm\n"
        "vellamon: c.vlm: not opened: the window opens one experiment, a.vlm\n");
}

TEST(CommandLineHelp, NamesEveryForm)
{
    // The answer is in `output`, apart from `error`, so that help and version do not look like
    // failures to the caller.
    const QString help = ParseCommandLine({ QStringLiteral("vellamon"), QStringLiteral("--help") }).output;
    for (const char* part : { "/p FILE", "/pt FILE PRINTER DRIVER PORT", "--pdf <OUT>", "--screen <NAME>",
             "nerve-report", "muscle-report", "--version" })
        EXPECT_TRUE(help.contains(QLatin1String(part))) << part;
    EXPECT_EQ(ParseCommandLine({ QStringLiteral("vellamon"), QStringLiteral("--version") }).output,
        QStringLiteral("vellamon 1.0\n"));
}

TEST(CommandLineNames, BytesSurviveTheRoundTrip)
{
    // A \x escape takes in all hex digits that follow it, so a name added here must not have a
    // letter from a to f or a digit directly after an escape. Splitting the literal in two, as in
    // "\xc3" "a", keeps them apart.
    const QByteArray names[] = {
        "plain.vlm",
        "caf\xc3\xa9.vlm", // valid UTF-8
        "caf\xe9.vlm", // Latin-1 e acute: not UTF-8
        "\xff\xfe\x80",
        "end\xc3", // a sequence cut short
        "\xed\xa0\x80.vlm", // an encoded surrogate
        "\xc0\xaf", // an overlong slash
        "\xf0\x9f\x90\x9f fish",
    };
    for (const QByteArray& bytes : names) {
        const QString text = DecodeArgument(bytes);
        EXPECT_EQ(EncodeArgument(text), bytes) << bytes.toHex().constData();
        // Qt's own decoder decides what counts as valid: bytes that come back unchanged are UTF-8.
        // Such names must decode to the ordinary text. The others must decode to something else,
        // since the ordinary text has already lost the bytes.
        const bool valid = QString::fromUtf8(bytes).toUtf8() == bytes;
        EXPECT_EQ(text == QString::fromUtf8(bytes), valid) << bytes.toHex().constData();
        // The text for display may lose information, so it must not be used to open a file; only
        // EncodeArgument() on the decoded text gives the name back.
        EXPECT_EQ(DisplayArgument(text).contains(QChar::ReplacementCharacter), !valid);
    }
    // The single byte e9 becomes the replacement character, which is ef bf bd in UTF-8.
    EXPECT_EQ(DisplayArgument(DecodeArgument("caf\xe9.vlm")), QString::fromUtf8("caf\xef\xbf\xbd.vlm"));
}

// The toolkit's UTF-8 decoder drops a byte-order mark at the start of what it is given; a name that
// starts with one is another file than the name without it.
TEST(CommandLineNames, AByteOrderMarkStaysInTheName)
{
    const QByteArray bom = "\xef\xbb\xbf";
    // The mark is tried at the start, in the middle, alone and doubled, because a decoder that
    // drops it does so only at the start of its input. The last name goes through the handling of
    // bad bytes as well.
    const QByteArray names[] = {
        bom + "student.vlm", "in" + bom + "side.vlm", bom,
        bom + bom + "\xff.vlm", // with a byte that is not UTF-8
    };
    for (const QByteArray& bytes : names) {
        const QString text = DecodeArgument(bytes);
        EXPECT_EQ(EncodeArgument(text), bytes) << bytes.toHex().constData();
        // Counts marks on both sides, so dropping just one of a pair is noticed: the last name
        // must keep two.
        EXPECT_EQ(text.count(QChar(0xFEFF)), bytes.count(bom)) << bytes.toHex().constData();
    }
    EXPECT_NE(DecodeArgument(bom + "student.vlm"), QStringLiteral("student.vlm"));
}

// Names in tables and on paper: bytes that are not UTF-8 written out, so different names stay apart.
TEST(CommandLineNames, EscapedNamesStayDifferent)
{
    // A byte that is not UTF-8 is written as \x and two hex digits, and a backslash of the name is
    // doubled. Without the doubling, the name with the byte ff and the name that spells out those
    // four characters would both show as bad\xFF.vlm. The byte 0f is valid UTF-8 and stays as it
    // is.
    const struct {
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        { "anna.vlm", "anna.vlm" },
        { "caf\xc3\xa9.vlm", "caf\xc3\xa9.vlm" },
        { "bad\xff.vlm", "bad\\xFF.vlm" },
        { "bad\xfe.vlm", "bad\\xFE.vlm" },
        { "bad\x80\x0f", "bad\\x80\x0f" },
        { "bad\\xFF.vlm", "bad\\\\xFF.vlm" }, // a backslash of the name itself
        { "a\\b", "a\\\\b" },
    };
    QStringList seen;
    for (const auto& c : cases) {
        const QString shown = EscapedArgument(DecodeArgument(c.bytes));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.bytes.toHex().constData();
        // Checks the purpose of the escaping itself: no two different names in the table may look
        // the same.
        EXPECT_FALSE(seen.contains(shown)) << c.shown;
        seen.append(shown);
    }
}

// --- The program run without a window ---

namespace {

// What is left of one finished run. A status of -1 means that the program did not exit normally.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool finished = false;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests read the printed pages through this tool, so without it they are skipped and
        // do not fail.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        // Only the copy handed to the child is changed, so nothing has to be restored afterwards.
        // TEMP and the configuration folder point into the test's own directory, which keeps the
        // user's settings out of the runs, and the offscreen platform needs no display.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TEMP"), dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // An experiment file with the nerve fibre's points (fitted when asked) and a Computer ID.
    QString Save(const char* name, int nervePoints, int musclePoints, int computerId = 7)
    {
        CVellamonDoc doc;
        CVellamonView view(&doc);
        // The electrode positions saved in the file come from the screens, so these have to exist
        // before the document is written.
        view.CreateScreens();
        doc.OnNewDocument();
        doc.m_options.computerId = computerId;
        FillPlot(doc.m_nervePlot, nervePoints, true);
        FillPlot(doc.m_musclePlot, musclePoints, true, kMuscleCurveEnd);
        const QString path = Path(name);
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(doc.SaveDocumentFile(path), DocumentFileResult::Ok);
        return path;
    }

    // Runs the program to its end and collects what it wrote. The time limit turns a program that
    // waits for a dialog, a display or a pipe into a failed check in place of a test that hangs.
    ProgramRun Start(const QStringList& arguments, const QString& program = QStringLiteral(VELLAMON_PROGRAM),
        int timeoutMs = 60000)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // An empty folder name leaves the child in the folder of the test process.
        process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        ProgramRun run;
        run.finished = process.waitForFinished(timeoutMs);
        // kill() does not wait for the process to end, so the status below has a meaning only when
        // `finished` is true. Check that first.
        if (!run.finished)
            process.kill();
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Windows writes a program's text lines with CR LF.
        run.out = process.readAllStandardOutput().replace("\r\n", "\n");
        run.err = process.readAllStandardError().replace("\r\n", "\n");
        return run;
    }

    static QStringList Pages(const QString& pdf)
    {
        // pdftotext ends every page with a form feed. The split would give an empty string after
        // the last one, which would count as a page too many.
        return PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }

    // Holds all that a test writes and is removed along with the fixture.
    QTemporaryDir dir;
    QProcessEnvironment environment;
    QString workingFolder; // the program's, when not this one's
};

} // namespace

// (The toolkit may add lines of its own when a window is shown off screen.)
TEST_F(HeadlessRunTest, WindowWithTwoFilesSaysTheSecondIsNotOpened)
{
    const QString a = Save("a.vlm", 8, 0);
    const QString b = Save("b.vlm", 8, 0);
    // Lets a run with a window end without anyone closing it; Start() would otherwise wait for its
    // whole time limit.
    environment.insert(QStringLiteral("VELLAMON_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const ProgramRun run = Start({ a, b });
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QStringList lines = QString::fromLocal8Bit(run.err).split(QLatin1Char('\n'));
    // Only the program's own lines are compared, and the whole list of them, so a message about
    // the first file or a repeated one fails as well.
    EXPECT_EQ(lines.filter(QStringLiteral("not opened")),
        QStringList {
            QStringLiteral("vellamon: %1: not opened: the window opens one experiment, %2").arg(b, a) })
        << run.err.constData();
}

TEST_F(HeadlessRunTest, PdfOfSeveralFilesStartsEachReportOnANewPage)
{
    const QString a = Save("a.vlm", 8, 0, 7);
    // Enough nerve points to need more than one page, and an ID of its own, so that each page can
    // be traced to its file.
    const QString b = Save("b.vlm", 100, 3, 8);
    const QString out = Path("reports.pdf");
    const ProgramRun run = Start({ QStringLiteral("--pdf"), out, a, b });
    ASSERT_TRUE(run.finished) << "nothing waits on a dialog";
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    const QStringList pages = Pages(out);
    QStringList starts;
    // Collects the first page of each report. The heading must also be the first text on its page,
    // which shows that no report begins below the end of another.
    for (const QString& page : pages) {
        if (page.contains(QStringLiteral("Report from Vellamon for Windows"))) {
            EXPECT_TRUE(page.trimmed().startsWith(QStringLiteral("Report from Vellamon for Windows")));
            starts.append(page);
        }
    }
    // Two files with two reports each. They come file by file, nerve before muscle, so entries 0
    // and 1 belong to the first file and 2 and 3 to the second.
    ASSERT_EQ(starts.size(), 4) << "nerve and muscle report of each file";
    EXPECT_GT(pages.size(), 4) << "the 100-point report takes more than one page";
    EXPECT_TRUE(starts[0].contains(QStringLiteral("Computer ID = 7")));
    EXPECT_TRUE(starts[0].contains(QStringLiteral("Curve-Fitting Results from Nerve Fibre")));
    // The best trial is chosen before the report is built, although files do not store it.
    EXPECT_TRUE(starts[0].contains(QStringLiteral("Best Estimate of Slope = -0.36000 Log")));
    EXPECT_TRUE(starts[1].contains(QStringLiteral("Curve-Fitting Results from Muscle Fibre")));
    EXPECT_TRUE(starts[1].contains(QStringLiteral("not available"))) << "no muscle points in a";
    EXPECT_TRUE(starts[2].contains(QStringLiteral("Computer ID = 8")));

    // Each page names its file and Computer ID at its foot, the pages a long report goes on to too.
    const QString labelA = a + QString::fromUtf8(" \u2014 Computer ID = 7");
    const QString labelB = b + QString::fromUtf8(" \u2014 Computer ID = 8");
    int pagesOfA = 0;
    for (const QString& page : pages) {
        // The two sides are booleans, so unequal means that exactly one label is on the page:
        // neither none nor both.
        EXPECT_NE(page.contains(labelA), page.contains(labelB)) << page.toStdString();
        pagesOfA += page.contains(labelA) ? 1 : 0;
    }
    EXPECT_EQ(pagesOfA, 2) << "the two one-page reports of a";
}

TEST_F(HeadlessRunTest, EveryScreenPrintsWithoutADisplay)
{
    const QString a = Save("a.vlm", 8, 8);
    const QString out = Path("screens.pdf");
    QStringList arguments { QStringLiteral("--pdf"), out };
    for (const char* name : { "main", "sphere", "nerve", "muscle", "sphere-plot", "nerve-plot", "muscle-plot",
             "nerve-report", "muscle-report" })
        arguments << QStringLiteral("--screen") << QString::fromLatin1(name);
    arguments << a;
    // Takes away the platform that SetUp() chose along with every way to a display, so the program
    // itself has to manage without one.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const ProgramRun run = Start(arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QStringList pages = Pages(out);
    // One page for each screen, in the order of the options, but a report may need more. That is
    // why the muscle report, asked for last, is looked for on the last page and not at index 8.
    ASSERT_GE(pages.size(), 9);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Main Menu")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Simulated Spherical Neuron Measurements")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Simulated Nerve Fibre Measurements")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Simulated Muscle Fibre Measurements")));
    for (int i = 4; i <= 6; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Graph Plotting"))) << i;
    EXPECT_TRUE(pages[7].contains(QStringLiteral("Curve-Fitting Results from Nerve Fibre")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("semi-logarithmic")));

    const ProgramRun help = Start({ QStringLiteral("--help") });
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--pdf"));
}

// A file that cannot be read is one line on standard error and status 1. Printing it alone prints
// nothing; in a batch PDF the other files are printed and a last page lists it.
TEST_F(HeadlessRunTest, BadFilesAreReportedAndLeftOut)
{
    // An ID that no other file here has, so the pages can be tied to this file and the closing
    // list can be checked for not carrying it.
    const QString good = Save("good.vlm", 3, 0, 7777);
    QFile damaged(Path("damaged.vlm"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(600, '\x7f'));
    damaged.close();
    QFile empty(Path("empty.vlm"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vlm")));
    QFile locked(Path("locked.vlm"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("x");
    locked.close();
    TestSystem::SetMode(locked.fileName(), 0);

    // One row for each way a file can fail, with the text that must follow its name on standard
    // error.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        { "missing.vlm", "No such file or directory" },
        { "damaged.vlm", "Unexpected file format." },
        { "empty.vlm", "The file is empty." }, // not a new experiment under the last file's Computer ID
        { "folder.vlm", "Is a directory" },
        { "locked.vlm", "Permission denied" },
    };
    const QString out = Path("out.pdf");
    for (const auto& c : cases) {
        if (QByteArray(c.file) == "locked.vlm"
            && (TestSystem::RunsAsSuperuser() || TestSystem::Lacks(TestSystem::Feature::PermissionBits)))
            continue; // the superuser reads any file; Windows has no mode that locks the owner out
        const QString bad = Path(c.file);
        const QByteArray line = "vellamon: " + QFile::encodeName(bad) + ": " + c.message + "\n";
        // Both ways of printing must give the same line. With "/p" the file's own error is
        // expected even on a machine without a printer, so the file has to be read before the
        // printer is looked up.
        for (const QStringList& arguments : { QStringList { QStringLiteral("--pdf"), out, bad },
                 QStringList { QStringLiteral("/p"), bad } }) {
            const ProgramRun run = Start(arguments);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.status, 1) << c.file;
            EXPECT_EQ(run.err, line);
            // Holds only because each round removes the PDF of its batch run at the end.
            EXPECT_FALSE(QFile::exists(out)) << c.file;
        }

        const ProgramRun batch = Start({ QStringLiteral("--pdf"), out, good, bad });
        ASSERT_TRUE(batch.finished);
        // The status reports the bad file although a PDF was made, so a script must not take
        // status 1 to mean that there is no output.
        EXPECT_EQ(batch.status, 1) << c.file;
        EXPECT_EQ(batch.err, line);
        const QStringList pages = Pages(out);
        // Two reports of the good file, one page each, and one page for the list: 2 + 1 = 3.
        ASSERT_EQ(pages.size(), 3) << c.file << ": the good file's two reports and the list";
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Report from Vellamon for Windows")));
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Computer ID = 7777")));
        }
        EXPECT_TRUE(pages[2].contains(QStringLiteral("Files that could not be printed")));
        // A long path or message may be broken over lines on the page; simplified() turns line
        // breaks and runs of spaces into single spaces before the search.
        EXPECT_TRUE(
            pages[2].simplified().contains(QStringLiteral("%1: %2").arg(bad, QString::fromUtf8(c.message))))
            << pages[2].toStdString();
        EXPECT_FALSE(pages[2].contains(QStringLiteral("Computer ID")));
        QFile::remove(out);
    }

    TestSystem::SetMode(locked.fileName(), 0600);

    // An existing PDF stays as it was when no file can be printed.
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    // Two bad files and no good one: the list page alone is not reason enough to write a PDF.
    EXPECT_EQ(Start({ QStringLiteral("--pdf"), out, Path("missing.vlm"), Path("empty.vlm") }).status, 1);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "previous");
}

// A file cut short anywhere, also within the electrode positions at its end, is damaged for every
// command, as it is for the window.
TEST_F(HeadlessRunTest, EveryCommandRefusesAFileCutShort)
{
    const QString whole = Save("whole.vlm", 3, 0);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Bytes taken off the end, from a single one to 48. Each is a fresh file made from the whole
    // one in memory, so the cuts do not add up.
    for (const int cut : { 1, 8, 16, 47, 48 }) {
        const QString name = Path(qPrintable(QStringLiteral("cut%1.vlm").arg(cut)));
        QFile shortened(name);
        ASSERT_TRUE(shortened.open(QIODevice::WriteOnly));
        shortened.write(bytes.left(bytes.size() - cut));
        shortened.close();
        const QByteArray line = "vellamon: " + QFile::encodeName(name) + ": Unexpected file format.\n";
        // The three commands take the same form, an output and then the files, and must refuse the
        // file with the same line and status.
        for (const char* command : { "--marks", "--key", "--pdf" }) {
            const ProgramRun run = Start({ QString::fromLatin1(command), Path("out"), name });
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.status, 1) << command << " " << cut;
            EXPECT_EQ(run.err, line) << command << " " << cut;
        }
    }
}

// The toolkit takes its own options out of the command line; the rest keep their order and text.
TEST_F(HeadlessRunTest, TheToolkitsOwnOptionsAreLeftToIt)
{
    const QString student = Save("st\u00e9phane \u03a9.vlm", 3, 0);
    const QString out = Path("out.pdf");
    // The toolkit's option stands before the program's own, so "--pdf" is recognised only if the
    // pair is taken out first. The student's name has letters outside ASCII to show that the
    // remaining arguments come through unharmed.
    const ProgramRun run = Start(
        { QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--pdf"), out, student });
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Report from Vellamon for Windows")));
}

// A name that starts with a byte-order mark is another file than the name without it.
TEST_F(HeadlessRunTest, AByteOrderMarkNamesAnotherFile)
{
    const QString student = Save("student.vlm", 3, 0);
    // The file that would be overwritten if the mark were lost from the name of the output.
    QFile report(Path("report.pdf"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("the report of last week");
    report.close();
    // Names relative to the folder, so that the mark begins the argument (its UTF-8 bytes on Linux).
    workingFolder = dir.path();
    const QString mark(QChar(0xFEFF));

    const ProgramRun pdf = Start(
        { QStringLiteral("--pdf"), mark + QStringLiteral("report.pdf"), QStringLiteral("student.vlm") });
    ASSERT_TRUE(pdf.finished);
    EXPECT_EQ(pdf.status, 0) << pdf.err.constData();
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), "the report of last week");
    report.close();
    // The new PDF must exist under the name with the mark, next to the old report.
    EXPECT_TRUE(QFile::exists(dir.path() + QLatin1Char('/') + QChar(0xFEFF) + QStringLiteral("report.pdf")));

    // The same for reading: student.vlm exists, but the name with the mark does not, so success
    // here would mean that the wrong file was opened. The message must carry the three bytes of
    // the mark.
    const ProgramRun marks
        = Start({ QStringLiteral("--marks"), QStringLiteral("m.csv"), mark + QStringLiteral("student.vlm") });
    ASSERT_TRUE(marks.finished);
    EXPECT_EQ(marks.status, 1);
    EXPECT_EQ(marks.err, "vellamon: \xef\xbb\xbfstudent.vlm: No such file or directory\n");
    EXPECT_TRUE(QFile::exists(student));
}

TEST_F(HeadlessRunTest, PipesAreNeitherWaitedOnNorReplaced)
{
    const QString good = Save("good.vlm", 3, 0);
    const QString pipe = Path("pipe");
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::NamedPipes));
    ASSERT_TRUE(TestSystem::MakeNamedPipe(pipe));
    const auto isPipe = [&] { return TestSystem::IsNamedPipe(pipe); };

    // Opening a pipe for reading normally blocks until someone writes to it. The limit is 15 s
    // here, not the usual 60, so a program that does block fails the test sooner.
    const ProgramRun reading
        = Start({ QStringLiteral("--pdf"), Path("out.pdf"), pipe }, QStringLiteral(VELLAMON_PROGRAM), 15000);
    ASSERT_TRUE(reading.finished) << "a pipe without a writer is not waited on";
    EXPECT_EQ(reading.status, 1);
    EXPECT_EQ(reading.err, "vellamon: " + QFile::encodeName(pipe) + ": Not a regular file\n");

    // With the pipe as output, writing a new file and moving it into place would remove the pipe,
    // so the program has to look at what is there before it writes.
    const ProgramRun writing
        = Start({ QStringLiteral("--pdf"), pipe, good }, QStringLiteral(VELLAMON_PROGRAM), 15000);
    ASSERT_TRUE(writing.finished);
    EXPECT_EQ(writing.status, 1);
    EXPECT_EQ(
        writing.err, "vellamon: " + QFile::encodeName(pipe) + ": is not a regular file; not replaced\n");
    EXPECT_TRUE(isPipe()) << "the pipe is still there";
}

// The printer's writes are checked only by what they leave: a PDF cut short by a full disk never
// replaces a good one, and the temporary folder plays no part.
TEST_F(HeadlessRunTest, AFullDiskNeverReplacesAGoodPdf)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::Tmpfs));
    SmallFileSystem disk("size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here (it needs root outside a container)";
    const QString lab = Save("lab.vlm", 100, 100);
    const QString target = disk.filePath(QStringLiteral("good.pdf"));
    // Made while there is still room, to have a good PDF to lose.
    ASSERT_EQ(Start({ QStringLiteral("--pdf"), target, lab }).status, 0);
    QFile good(target);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray before = good.readAll();
    good.close();
    disk.Fill();

    // The child's temporary folder is now on the full disk. Printing to another disk must still
    // succeed, which shows that nothing passes through that folder.
    environment.insert(QStringLiteral("TMPDIR"), disk.filePath(QString()));
    const QString elsewhere = Path("elsewhere.pdf");
    const ProgramRun fullTemporaryFolder = Start({ QStringLiteral("--pdf"), elsewhere, lab });
    EXPECT_EQ(fullTemporaryFolder.status, 0) << fullTemporaryFolder.err.constData();
    // The heading appears once in each report, and the file gives two.
    EXPECT_EQ(PdfText(elsewhere).count(QStringLiteral("Report from Vellamon for Windows")), 2);

    const ProgramRun full = Start({ QStringLiteral("--pdf"), target, lab });
    ASSERT_TRUE(full.finished);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "vellamon: " + QFile::encodeName(target) + ": Destination disk drive is full.\n");
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), before);
    // (the toolkit keeps a runtime folder of its own in TMPDIR)
    EXPECT_EQ(QDir(disk.filePath(QString())).entryList({ QStringLiteral(".*") }, QDir::Files | QDir::Hidden),
        QStringList())
        << "no temporary file is left";
}

TEST_F(HeadlessRunTest, OutputThatCannotBeWrittenIsReported)
{
    const QString good = Save("good.vlm", 3, 0);
    // Two outputs that must fail: one in a folder that does not exist and one that is the
    // experiment being printed.
    for (const QString& out : { Path("no/such/dir/out.pdf"), good }) {
        // Read before the run, so that the comparison afterwards covers the whole content of the
        // experiment and not just its presence.
        const QByteArray before = [&] {
            QFile f(good);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const ProgramRun run = Start({ QStringLiteral("--pdf"), out, good });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 1) << out.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("vellamon: " + QFile::encodeName(out) + ": ")) << run.err.constData();
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << "the experiment file is never replaced";
    }
    // The missing folders must not be created along the way.
    EXPECT_FALSE(QFile::exists(Path("no")));
}

TEST_F(HeadlessRunTest, FileNameThatIsNotUtf8Opens)
{
    SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::ByteNames));
    const QString saved = Save("plain.vlm", 8, 0);
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.vlm";
    // Saved under a plain name and then renamed through the C library, because a QString path
    // would be encoded as UTF-8 and could not give this one byte.
    ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), name.constData()), 0);
    const QString out = Path("latin1.pdf");
    // QProcess passes arguments as UTF-8, so the shell hands over the raw byte.
    const QString script = QStringLiteral("exec \"$0\" --pdf \"$1\" \"$2\"/\"$(printf 'caf\\351.vlm')\"");
    const ProgramRun run
        = Start({ QStringLiteral("-c"), script, QStringLiteral(VELLAMON_PROGRAM), out, dir.path() },
            QStringLiteral("/bin/sh"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_TRUE(PdfText(out).contains(QStringLiteral("Best Estimate of Slope = -0.36000")));
    ::unlink(name.constData()); // the temporary directory cannot name it

    // The name in the message is compared byte by byte: e9 must come out as it went in and not as
    // a replacement character, so that a script can find the file by it.
    const ProgramRun missing = Start(
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" --pdf \"$1\" \"$(printf 'gon\\351.vlm')\""),
            QStringLiteral(VELLAMON_PROGRAM), out },
        QStringLiteral("/bin/sh"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QByteArray("vellamon: gon\xe9.vlm: No such file or directory\n"))
        << "the name exactly as given";
}

TEST_F(HeadlessRunTest, PrintingNeedsAPrinter)
{
    const QString good = Save("good.vlm", 3, 0);
    // Only where there is no default printer: elsewhere this run would put a report on paper.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        const ProgramRun run = Start({ QStringLiteral("/p"), good });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vellamon: no default printer is set up\n");
    }
    // Runs on every machine, since the name given matches no printer. The message names the
    // printer, while driver and port are accepted without a complaint of their own.
    const ProgramRun named = Start({ QStringLiteral("/pt"), good, QStringLiteral("No Such Printer 12"),
        QStringLiteral("winspool"), QStringLiteral("Ne00:") });
    ASSERT_TRUE(named.finished);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "vellamon: No Such Printer 12: no such printer\n");
}

TEST_F(HeadlessRunTest, UsageErrorsAreExplained)
{
    const ProgramRun run = Start({ QStringLiteral("--pdf"), Path("o.pdf") });
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, 2);
    // Only the first of the two lines is compared; the second tells where to find help. No PDF may
    // be left, since the run ends before any printing.
    EXPECT_TRUE(run.err.startsWith("vellamon: --pdf needs at least one experiment FILE\n"));
    EXPECT_FALSE(QFile::exists(Path("o.pdf")));
}
