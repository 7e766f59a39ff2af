#include "app/InstructorTools.h"

#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"
#include "record/DataExport.h"
#include "record/MarksTable.h"
#include "record/TrueValues.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <cstdio>

namespace {

const QCommandLineOption kMarksOption(QStringLiteral("marks"),
    QStringLiteral(
        "Write a marking table of the student files to OUT.csv: the true values of each file's three "
        "preparations and each fibre's curve fitting."),
    QStringLiteral("OUT.csv"));
const QCommandLineOption kKeyOption(QStringLiteral("key"),
    QStringLiteral("Write a one-page PDF answer key of one student file to OUT.pdf."),
    QStringLiteral("OUT.pdf"));
const QCommandLineOption kHelpOption(
    { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help and end."));

void ReportTo(const ToolErrorSink& errors, const QString& line)
{
    if (errors) {
        errors(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

QString ErrorLine(const QString& path, const QString& reason)
{
    return QStringLiteral("vellamon: %1: %2").arg(path, reason);
}

// Reads a student's experiment file into doc; the reason when it cannot be read, else empty.
QString ReadStudentFile(const QString& path, CVellamonDoc& doc)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("No such file.");
    if (!info.isFile())
        return QStringLiteral("Not an experiment file.");
    // An empty file would open as a new experiment with random cells, which are not the student's.
    if (info.size() == 0)
        return QStringLiteral("The file is empty.");
    return DocumentFileMessage(doc.OpenDocumentFile(path));
}

// Writes the whole output file; the error line when that fails (the previous file then stays).
bool WriteOutput(const QString& path, const QByteArray& bytes, const ToolErrorSink& errors)
{
    const SafeWriteResult result = SafeFileWriter::WriteFile(path, bytes);
    if (result == SafeWriteResult::Ok)
        return true;
    ReportTo(errors,
        ErrorLine(path,
            result == SafeWriteResult::DiskFull ? DocumentFileMessage(DocumentFileResult::DiskFull)
                                                : QStringLiteral("Cannot write this file.")));
    return false;
}

QString Shown(double value)
{
    const QString text = QString::number(value, 'g', 7);
    return std::isfinite(value) ? text : QStringLiteral("-");
}

// Lines of the answer key, drawn top to bottom.
class KeyPage {
public:
    KeyPage(QPainter& painter, const QRect& area)
        : m_painter(painter)
        , m_area(area)
        , m_y(area.top())
    {
    }

    void Title(const QString& text) { Line(text, 16, true); }
    void Heading(const QString& text)
    {
        m_y += m_painter.fontMetrics().height() / 2;
        Line(text, 12, true);
    }
    void Text(const QString& text) { Line(text, 10, false); }
    // A quantity, its value and its unit in three columns.
    void Value(const QString& name, double value, const QString& unit)
    {
        SetFont(10, false);
        const int h = m_painter.fontMetrics().height();
        const int x = m_area.left() + m_area.width() / 20;
        m_painter.drawText(QRect(x, m_y, m_area.width() / 2, h), Qt::AlignLeft, name);
        m_painter.drawText(QRect(m_area.left() + m_area.width() * 11 / 20, m_y, m_area.width() / 5, h),
            Qt::AlignRight, Shown(value));
        m_painter.drawText(
            QRect(m_area.left() + m_area.width() * 31 / 40, m_y, m_area.width() / 4, h), Qt::AlignLeft, unit);
        m_y += h * 5 / 4;
    }

private:
    void SetFont(int points, bool bold)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(points);
        font.setBold(bold);
        m_painter.setFont(font);
    }
    void Line(const QString& text, int points, bool bold)
    {
        SetFont(points, bold);
        const QRect box(m_area.left(), m_y, m_area.width(), m_area.bottom() - m_y);
        const QRect used = m_painter.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        m_painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        m_y += used.height() + m_painter.fontMetrics().height() / 4;
    }

    QPainter& m_painter;
    QRect m_area;
    int m_y;
};

void DrawFibre(KeyPage& page, const QString& name, const FibreExperiment& fibre, const FibrePlotData& plot)
{
    const FibreTrueValues truth = FibreTruth(fibre.params);
    page.Heading(name);
    page.Value(QStringLiteral("Space constant λ"), truth.lambda, QStringLiteral("mm"));
    page.Value(QStringLiteral("Time constant τ"), truth.tau, QStringLiteral("ms"));
    page.Value(QStringLiteral("Membrane resistance of 1 cm, rm"), truth.rm, QStringLiteral("Ω cm"));
    page.Value(QStringLiteral("Internal resistance of 1 cm, ri"), truth.ri, QStringLiteral("Ω/cm"));
    const FibreFitSummary fit = SummariseFit(plot, fibre.params);
    QString work
        = QStringLiteral("Student's curve fitting: points %1, trials %2").arg(fit.points).arg(fit.trials);
    if (fit.trials > 0) {
        const QString sign = fit.lambdaError >= 0 ? QStringLiteral("+") : QString();
        work += QStringLiteral("; best trial λ = %1 mm (%2 % from the true value)")
                    .arg(Shown(fit.bestLambda), sign + Shown(fit.lambdaError));
    }
    page.Text(work + QLatin1Char('.'));
}

void DrawAnswerKey(QPainter& painter, const QRect& area, const QString& file, const CVellamonDoc& doc)
{
    KeyPage page(painter, area);
    page.Title(QStringLiteral("Vellamon answer key"));
    page.Text(QStringLiteral("File: %1").arg(QFileInfo(file).fileName()));
    page.Text(QStringLiteral("Computer ID: %1").arg(doc.m_options.computerId));
    page.Text(QStringLiteral("The true values of the hidden cells of this experiment, for the instructor."));

    const SphereTrueValues sphere = SphereTruth(doc.m_sphere.params);
    page.Heading(QStringLiteral("Spherical neuron"));
    page.Value(QStringLiteral("Input resistance"), sphere.inputResistance, QStringLiteral("MΩ"));
    page.Value(QStringLiteral("Time constant τ"), sphere.tau, QStringLiteral("ms"));
    page.Value(QStringLiteral("Specific membrane resistance Rm"), sphere.Rm, QStringLiteral("Ω cm²"));
    page.Value(QStringLiteral("Specific membrane capacitance Cm"), sphere.Cm, QStringLiteral("µF/cm²"));

    DrawFibre(page, QStringLiteral("Nerve fibre"), doc.m_nerve, doc.m_nervePlot);
    DrawFibre(page, QStringLiteral("Muscle fibre"), doc.m_muscle, doc.m_musclePlot);
}

} // namespace

int RunMarks(const QStringList& files, const QString& out, const ToolErrorSink& errors)
{
    QList<DataTable> tables { { MarksHeader(), {} } };
    int status = kToolOk;
    for (const QString& path : files) {
        CVellamonDoc doc;
        const QString reason = ReadStudentFile(path, doc);
        if (reason.isEmpty()) {
            tables[0].rows.append(MarksRow(path, doc));
            continue;
        }
        tables[0].rows.append(MarksFailureRow(path, reason));
        ReportTo(errors, ErrorLine(path, reason));
        status = kToolFileFailed;
    }
    return WriteOutput(out, FormatTables(tables, TableFormat::Csv).toUtf8(), errors) ? status : kToolNoOutput;
}

int RunAnswerKey(const QString& file, const QString& out, const ToolErrorSink& errors)
{
    CVellamonDoc doc;
    const QString reason = ReadStudentFile(file, doc);
    if (!reason.isEmpty()) {
        ReportTo(errors, ErrorLine(file, reason));
        return kToolFileFailed;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("Vellamon answer key"));
        writer.setCreator(QStringLiteral("Vellamon"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        writer.setResolution(300);
        QPainter painter(&writer); // (0, 0) is the top left of the area inside the margins
        DrawAnswerKey(painter, QRect(0, 0, writer.width(), writer.height()), file, doc);
    }
    return WriteOutput(out, pdf.data(), errors) ? kToolOk : kToolNoOutput;
}

void QuietenToolMessages()
{
    // Qt's own notes (a missing runtime folder and the like) are not the tools' errors.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}

bool IsInstructorCommand(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        for (const char* name : { "--marks", "--key" }) {
            const QString option = QLatin1String(name);
            if (argument == option || argument.startsWith(option + QLatin1Char('=')))
                return true;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    parser.addOption(kHelpOption);
    parser.addOption(kMarksOption);
    parser.addOption(kKeyOption);
    parser.addPositionalArgument(
        QStringLiteral("FILE.vlm"), QStringLiteral("Experiment files."), QStringLiteral("[FILE.vlm...]"));
    return QStringLiteral(
               "Usage: vellamon [FILE.vlm]              start the program, with an experiment file\n"
               "       vellamon /p FILE.vlm             print the experiment file and end\n"
               "       vellamon --marks OUT.csv FILE.vlm...  write a marking table of student files\n"
               "       vellamon --key OUT.pdf FILE.vlm       write a one-page answer key of one file\n\n"
               "The instructor tools run without a window. Exit status: 0 when every file was read and the\n"
               "output written, 1 when a file could not be read (it still gets its row), 2 when the output\n"
               "could not be written or the command line is wrong.\n\n"
               "In the window: Edit > Copy puts the screen's picture and numbers on the clipboard, File >\n"
               "Export Data... writes them to a CSV file, Help > Check My Results... grades a student's "
               "values\n"
               "(an instructor turns it off with Teaching/AllowResultChecking=false in the system "
               "settings).\n\n")
        + parser.helpText().section(QLatin1Char('\n'), 2);
}

int RunInstructorCommand(const QStringList& arguments, const ToolErrorSink& errors)
{
    QCommandLineParser parser;
    parser.addOption(kHelpOption);
    parser.addOption(kMarksOption);
    parser.addOption(kKeyOption);
    if (!parser.parse(arguments)) {
        ReportTo(errors, QStringLiteral("vellamon: %1").arg(parser.errorText()));
        return kToolNoOutput;
    }
    if (parser.isSet(kHelpOption)) {
        std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
        return kToolOk;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(kMarksOption) == parser.isSet(kKeyOption)) {
        ReportTo(errors, QStringLiteral("vellamon: give either --marks or --key (see --help)."));
        return kToolNoOutput;
    }
    if (parser.isSet(kMarksOption)) {
        if (files.isEmpty()) {
            ReportTo(errors, QStringLiteral("vellamon: --marks needs at least one experiment file."));
            return kToolNoOutput;
        }
        return RunMarks(files, parser.value(kMarksOption), errors);
    }
    if (files.size() != 1) {
        ReportTo(errors, QStringLiteral("vellamon: --key needs exactly one experiment file."));
        return kToolNoOutput;
    }
    return RunAnswerKey(files.first(), parser.value(kKeyOption), errors);
}
