#include "app/InstructorTools.h"

#include "app/CommandLine.h"
#include "app/HeadlessPrinting.h"
#include "app/HeadlessSession.h"

#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"
#include "record/DataExport.h"
#include "record/MarksTable.h"
#include "record/TrueValues.h"
#include "record/VellamonDoc.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <cstdio>

namespace {

// One error line about subject (a decoded argument, or empty).
void ReportTo(const ToolErrorSink& errors, const QString& subject, const QString& reason)
{
    if (!errors) {
        CHeadlessSession::Error(subject, reason);
        return;
    }
    errors(subject.isEmpty() ? QStringLiteral("vellamon: %1").arg(reason)
                             : QStringLiteral("vellamon: %1: %2").arg(DisplayArgument(subject), reason));
}

// Reads a student's experiment file into doc; the reason when it cannot be read, else empty.
QString ReadStudentFile(const QString& path, CVellamonDoc& doc)
{
    QFile device;
    const QString failure = OpenArgumentFile(device, path);
    if (!failure.isEmpty())
        return failure;
    // An empty file would open as a new experiment with random cells, which are not the student's.
    if (device.size() == 0)
        return QStringLiteral("The file is empty.");
    return DocumentFileMessage(doc.LoadDocument(device));
}

// Writes the whole output file, never over one of the experiment files nor over a pipe, device or
// folder; false after the error line (the previous file then stays as it was).
bool WriteOutput(
    const QString& out, const QStringList& inputs, const QByteArray& bytes, const ToolErrorSink& errors)
{
    if (EncodeArgument(out) != QFile::encodeName(out)) {
        ReportTo(errors, out, QStringLiteral("an output file name must be valid UTF-8"));
        return false;
    }
    for (const QString& input : inputs) {
        if (SameFile(input, out)) {
            ReportTo(errors, out, QStringLiteral("is one of the experiment files; not replaced"));
            return false;
        }
    }
    const SafeWriteResult result = SafeFileWriter::WriteFile(out, bytes);
    if (result == SafeWriteResult::Ok)
        return true;
    ReportTo(errors, out, WriteFailureReason(result));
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
    page.Text(QStringLiteral("File: %1").arg(DisplayArgument(QFileInfo(file).fileName())));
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
    int status = kExitOk;
    for (const QString& path : files) {
        CVellamonDoc doc;
        const QString reason = ReadStudentFile(path, doc);
        if (reason.isEmpty()) {
            tables[0].rows.append(MarksRow(DisplayArgument(path), doc));
            continue;
        }
        tables[0].rows.append(MarksFailureRow(DisplayArgument(path), reason));
        ReportTo(errors, path, reason);
        status = kExitFailure;
    }
    return WriteOutput(out, files, FormatTables(tables, TableFormat::Csv).toUtf8(), errors) ? status
                                                                                            : kExitFailure;
}

int RunAnswerKey(const QString& file, const QString& out, const ToolErrorSink& errors)
{
    CVellamonDoc doc;
    const QString reason = ReadStudentFile(file, doc);
    if (!reason.isEmpty()) {
        ReportTo(errors, file, reason);
        return kExitFailure;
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
    return WriteOutput(out, { file }, pdf.data(), errors) ? kExitOk : kExitFailure;
}
