/*
 * Turns the argument list into one request: text to show with an exit status, a task to run
 * without a window, or a file for the window. ParseCommandLine deals first with parse errors, then
 * with help and version, screen names and the choice of a single task. Each headless option is
 * paired with a builder that checks the files and returns a function, so the printing or writing
 * happens only when that function is called with a session. RunsWithoutWindow and
 * AsksForPrintSwitch parse the arguments afresh and keep no state.
 */
#include "app/CommandLine.h"

#include "app/HeadlessPrinting.h"
#include "app/InstructorTools.h"
#include "app/VellamonView.h"

#include "platform/SystemDisplay.h"
#include "platform/core/SystemArguments.h"
#include "platform/core/SystemFiles.h"

#include <QCommandLineParser>
#include <QFile>

#include <array>
#include <vector>

#ifndef VELLAMON_VERSION
// Used when the build defines no version. A definition from the build must also be a quoted
// string, because it is passed to QStringLiteral.
#define VELLAMON_VERSION "1.0"
#endif

namespace {

// Pairs a name accepted by --screen with the id of its screen.
struct ScreenName {
    const char* name;
    int id;
};

// The array's size is kScreenCount. A surplus row does not compile, but a missing one does and
// leaves an entry with a null name and id 0, so a new screen needs its row here. The order is also
// the order in which the help text and error messages list the names.
constexpr std::array<ScreenName, kScreenCount> kScreenNames { {
    { "main", kMainMenuScreen },
    { "sphere", kSphereScreen },
    { "nerve", kNerveScreen },
    { "muscle", kMuscleScreen },
    { "sphere-plot", kSphereGraphScreen },
    { "nerve-plot", kNerveGraphScreen },
    { "muscle-plot", kMuscleGraphScreen },
    { "nerve-report", kNerveReportScreen },
    { "muscle-report", kMuscleReportScreen },
} };

QString ScreenNameList()
{
    QStringList names;
    for (const ScreenName& screen : kScreenNames)
        names.append(QString::fromLatin1(screen.name));
    return names.join(QLatin1Char('|'));
}

using HeadlessTask = std::function<int(CHeadlessSession&)>;

// The parts of a parsed command line that a headless option builds its task from.
struct ParsedLine {
    // Held by reference, so a ParsedLine must not outlive its parser. Task builders copy what they
    // need out of it.
    const QCommandLineParser& parser;
    QStringList files; // the positional arguments
    QList<int> screens; // from --screen, in order; empty when none was given
};

// An option that runs without a window. Its task builder sets error (a usage error) when the rest of
// the command line does not fit the option.
struct HeadlessOption {
    QCommandLineOption option;
    // On a usage error the builder returns an empty task as well as setting error, and the caller
    // looks at error first.
    std::function<HeadlessTask(const ParsedLine& line, QString& error)> task;
};

QList<int> ScreensOr(const ParsedLine& line, QList<int> fallback)
{
    // The screens given replace the default ones and are not added to them.
    return line.screens.isEmpty() ? fallback : line.screens;
}

HeadlessTask PdfTask(const ParsedLine& line, QString& error)
{
    // The name must be the same as the one given to the option in HeadlessOptions, since the value
    // is looked up by that text.
    const QString out = line.parser.value(QStringLiteral("pdf"));
    if (line.files.isEmpty()) {
        error = QStringLiteral("--pdf needs at least one experiment FILE");
        return {};
    }
    const PrintRequest request { line.files, ScreensOr(line, { kNerveReportScreen, kMuscleReportScreen }) };
    // The request and the output path are captured by value: the task runs after ParseCommandLine
    // has returned, when the parser and the parsed line no longer exist.
    return [request, out](CHeadlessSession& session) { return PrintToPdf(session, request, out); };
}

HeadlessTask MarksTask(const ParsedLine& line, QString& error)
{
    const QString out = line.parser.value(QStringLiteral("marks"));
    if (line.files.isEmpty()) {
        error = QStringLiteral("--marks needs at least one experiment FILE");
        return {};
    }
    // Copies the file list into the task for the same lifetime reason as PdfTask.
    return [files = line.files, out](CHeadlessSession& session) { return RunMarks(session, files, out); };
}

HeadlessTask KeyTask(const ParsedLine& line, QString& error)
{
    const QString out = line.parser.value(QStringLiteral("key"));
    // More than one file is refused as well as none, because the key describes a single student
    // file.
    if (line.files.size() != 1) {
        error = QStringLiteral("--key needs exactly one experiment FILE");
        return {};
    }
    return [file = line.files.first(), out](
               CHeadlessSession& session) { return RunAnswerKey(session, file, out); };
}

// The options that run without a window; one row per option.
std::vector<HeadlessOption> HeadlessOptions()
{
    // A new headless option needs only a row here and its builder. ParseCommandLine registers each
    // row with the parser, lists it in the help and finds its task from this table.
    return {
        { QCommandLineOption(QStringLiteral("pdf"),
              QStringLiteral("Write what printing would put on paper for each FILE (in the order given, each "
                             "from a new page, each page naming its file) to the PDF file OUT, without a "
                             "window; files that cannot be read are listed on a last page. Default screens: "
                             "the nerve and the muscle fibre reports."),
              QStringLiteral("OUT")),
            PdfTask },
        { QCommandLineOption(QStringLiteral("marks"),
              QStringLiteral(
                  "Write a marking table of the student FILEs to the CSV file OUT, one row per file: "
                  "the true values of its three preparations, each fibre's curve fitting and how many of "
                  "its points were measured and typed (and whether they mix currents). A file "
                  "that cannot be read gets a row saying why."),
              QStringLiteral("OUT")),
            MarksTask },
        { QCommandLineOption(QStringLiteral("key"),
              QStringLiteral("Write a one-page PDF answer key of one student FILE to OUT."),
              QStringLiteral("OUT")),
            KeyTask },
    };
}

bool IsSwitch(const QString& argument, const char* name)
{
    // Switches match in either case, so "/P" and "/PT" work too; the names given to --screen must
    // match exactly.
    return argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// "/p FILE" and "/pt FILE PRINTER [DRIVER [PORT]]": print the file and end. The printed screen is the
// one a window shows after opening the file (the main menu) unless --screen names others.
HeadlessTask PrintSwitchTask(const ParsedLine& line, QString& error)
{
    // Requires a non-empty list, which StartsWithPrintSwitch has established before this is
    // called.
    const QString& first = line.files.first();
    const bool named = IsSwitch(first, "/pt");
    // The counts include the switch itself: "/p FILE" is exactly 2 entries, while "/pt FILE
    // PRINTER" is 3 and may grow to 5 with DRIVER and PORT.
    const qsizetype needed = named ? 3 : 2;
    if (line.files.size() < needed || line.files.size() > (named ? 5 : 2)) {
        error = named ? QStringLiteral("/pt needs FILE PRINTER DRIVER PORT")
                      : QStringLiteral("/p needs one FILE");
        return {};
    }
    const PrintRequest request { { line.files[1] }, ScreensOr(line, { kMainMenuScreen }) };
    // For /p the printer name stays empty. DRIVER and PORT are accepted but not passed on.
    const QString printer = named ? line.files[2] : QString();
    return
        [request, printer](CHeadlessSession& session) { return PrintOnPrinter(session, request, printer); };
}

bool StartsWithPrintSwitch(const QStringList& files)
{
    // The switches begin with a slash, so the parser delivers them as ordinary positional
    // arguments. A lone "/p" does not count as a switch here and goes on as a file name.
    return files.size() >= 2 && (IsSwitch(files.first(), "/p") || IsSwitch(files.first(), "/pt"));
}

QString Description()
{
    return QStringLiteral(
        "Vellamon: simulated electrophysiology experiments on a spherical neuron, a nerve fibre and a muscle "
        "fibre, with graph plotting, curve fitting and reports.\n\n"
        "Without an argument a new experiment starts; a FILE opens that experiment.\n"
        "  /p FILE                          print FILE on the default printer and end\n"
        "  /pt FILE PRINTER DRIVER PORT     print FILE on PRINTER and end (DRIVER and PORT are ignored)\n"
        "\nFor instructors:\n"
        "  --marks OUT.csv FILE...          a marking table of student files (true values, curve fitting)\n"
        "  --key OUT.pdf FILE               a one-page answer key of one student file\n"
        "Printing, --pdf, --marks and --key run without a window. On failure one line goes to standard\n"
        "error and the exit status is 1 (2 for a command line that cannot be understood); --pdf still\n"
        "prints the files that can be read and --marks writes a row for every file.\n\n"
        "In the window, Edit > Copy puts the screen's picture and numbers on the clipboard, File > Export\n"
        "Data... writes them to a CSV file, and Help > Check My Results... grades a student's values (an\n"
        "instructor turns it off with Teaching/AllowResultChecking=false in the system-wide settings).\n"
        "On the fibre screens Edit > Add Reading to Graph (Ctrl+G) puts the reading of an injection on the\n"
        "fibre's graph (turned off with Teaching/AllowReadingsToGraph=false).\n\n"
        "Example: vellamon --pdf reports.pdf student1.vlm student2.vlm");
}

// Builds a request that only carries text and an exit status, so nothing is opened or run for it.
CommandLineRequest Answer(int status, const QString& output, const QString& error = QString())
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Action::Answer;
    request.exitStatus = status;
    request.output = output;
    request.error = error;
    return request;
}

CommandLineRequest UsageError(const QString& message)
{
    // The message is put into a fixed frame with the program's name in front and a pointer to
    // --help behind, so callers pass only the reason, without a final full stop or line break.
    return Answer(kExitUsage, QString(),
        QStringLiteral("vellamon: %1\nTry 'vellamon --help' for more information.\n").arg(message));
}

} // namespace

QString OpenArgumentFile(QFile& file, const QString& argument)
{
    return SystemFiles::OpenRegularFile(file, argument);
}

QStringList DecodeArguments(int argc, char** argv)
{
    return ProgramArguments(argc, argv);
}

int ScreenIdFromName(const QString& name)
{
    for (const ScreenName& screen : kScreenNames) {
        if (name == QLatin1String(screen.name))
            return screen.id;
    }
    // ParseCommandLine treats a negative result as an unknown name, so real screen ids must not be
    // negative.
    return -1;
}

CommandLineRequest ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption screen(QStringLiteral("screen"),
        QStringLiteral("With /p, /pt or --pdf: the screen to print (%1); may be given more than once.")
            .arg(ScreenNameList()),
        QStringLiteral("NAME"));
    parser.addOption(screen);
    // Must outlive the choice below, which keeps pointers to elements of this vector; it is const
    // and does not change after this.
    const std::vector<HeadlessOption> headless = HeadlessOptions();
    for (const HeadlessOption& option : headless)
        parser.addOption(option.option);
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Experiment file (.vlm) to open or print."), QStringLiteral("[FILE...]"));

    // Uses parse() and not process(), which would itself print messages and end the program. Here
    // errors, help and version come back as requests for the caller to handle.
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    // Help is answered before screen names and files are checked, so "--help --screen nowhere"
    // still shows the help. An unknown option has already failed above.
    if (parser.isSet(help))
        return Answer(kExitOk, parser.helpText());
    if (parser.isSet(version))
        return Answer(kExitOk, QStringLiteral("vellamon %1\n").arg(QStringLiteral(VELLAMON_VERSION)));

    ParsedLine line { parser, parser.positionalArguments(), {} };
    for (const QString& name : parser.values(screen)) {
        const int id = ScreenIdFromName(name);
        // The first unknown name ends parsing; the screens accepted before it are dropped.
        if (id < 0)
            return UsageError(
                QStringLiteral("unknown screen '%1' (use %2)").arg(DisplayArgument(name), ScreenNameList()));
        line.screens.append(id);
    }

    std::vector<const HeadlessOption*> chosen;
    for (const HeadlessOption& option : headless) {
        if (parser.isSet(option.option))
            chosen.push_back(&option);
    }
    const bool printSwitch = StartsWithPrintSwitch(line.files);
    // The print switch counts as one choice beside the options: --pdf with --marks gives 2, and so
    // does /p with --key, and both are refused. After this at most one option is left, so taking
    // the front one is enough.
    if (chosen.size() + (printSwitch ? 1 : 0) > 1)
        return UsageError(
            QStringLiteral("only one of /p, /pt and the options that write files can be given"));

    QString error;
    HeadlessTask task;
    if (printSwitch)
        task = PrintSwitchTask(line, error);
    else if (!chosen.empty())
        task = chosen.front()->task(line, error);
    // Must come before the test of task, because a failed builder returns an empty task and the
    // line would otherwise be handled as a request for a window.
    if (!error.isEmpty())
        return UsageError(error);

    CommandLineRequest request;
    if (task) {
        request.action = CommandLineRequest::Action::Headless;
        request.task = std::move(task);
        request.printSwitch = printSwitch;
        return request;
    }
    // Reached only when no task was chosen. A window takes no list of screens, so --screen on its
    // own is an error and is not silently ignored.
    if (!line.screens.isEmpty())
        return UsageError(QStringLiteral("--screen needs /p, /pt or --pdf"));
    // value(0) gives an empty string when there are no files, where first() would require one.
    // Extra files only add text to error; the request still opens the first.
    request.file = line.files.value(0);
    // The window holds one experiment: the first file opens, each further one is named as left.
    for (qsizetype i = 1; i < line.files.size(); ++i)
        request.error += QStringLiteral("vellamon: %1: not opened: the window opens one experiment, %2\n")
                             .arg(DisplayArgument(line.files[i]), DisplayArgument(request.file));
    return request;
}

bool RunsWithoutWindow(int argc, char** argv)
{
    // Works from the raw arguments, so it can be asked before any application object exists.
    const CommandLineRequest request = ParseCommandLine(DecodeArguments(argc, argv));
    switch (request.action) {
    case CommandLineRequest::Action::Window:
        return false;
    case CommandLineRequest::Action::Headless:
        return true;
    // A usage error counts as running without a window only when neither an X display nor a
    // Wayland display is named; help and version always do.
    case CommandLineRequest::Action::Answer:
        // Help and version need no display; a line that fails here may still hold the toolkit's own
        // options, which the application object takes out, so it is parsed again later.
        return request.exitStatus == kExitOk
            || (SystemDisplayName().isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    }
    // Reached only if action holds a value outside the cases above; the window is then the
    // fallback.
    return false;
}

bool AsksForPrintSwitch(int argc, char** argv)
{
    // The flag is set only once a complete print switch line has been accepted. "/p" with two
    // files ends as a usage error before that.
    return ParseCommandLine(DecodeArguments(argc, argv)).printSwitch;
}
