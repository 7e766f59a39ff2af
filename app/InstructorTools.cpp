/*
 * Builds a marking table or an answer key in memory and hands the finished bytes to one writer.
 * Both tools load files through the session, whose single record is replaced by the next load, so
 * values are taken from it right after a load succeeds. The answer key is drawn through KeyPage,
 * which keeps the vertical position while the drawing functions go down the page. Failures go
 * through ReportTo, and the two tools turn them into an exit status.
 */
#include "app/InstructorTools.h"

#include "app/CommandLine.h"
#include "app/HeadlessPrinting.h"
#include "app/HeadlessSession.h"

#include "platform/core/Document.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemFiles.h"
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
    // An empty std::function tests false, which is how the default argument selects standard
    // error.
    if (!errors) {
        CHeadlessSession::Error(subject, reason);
        return;
    }
    // Both texts are put in by one arg call, so a %1 or %2 inside a file name is not taken for a
    // placeholder.
    errors(subject.isEmpty() ? QStringLiteral("vellamon: %1").arg(reason)
                             : QStringLiteral("vellamon: %1: %2").arg(DisplayArgument(subject), reason));
}

// Writes the whole output file, never over one of the experiment files nor over a pipe, device or
// folder; false after the error line (the previous file then stays as it was).
bool WriteOutput(
    const QString& out, const QStringList& inputs, const QByteArray& bytes, const ToolErrorSink& errors)
{
    // Checked first, because the steps below use the name as a path.
    if (!SystemFiles::ToolkitReaches(out)) {
        ReportTo(errors, out, QStringLiteral("an output file name must be valid UTF-8"));
        return false;
    }
    // The caller passes its full input list, so a file that could not be read is protected as
    // well.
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
    // Infinity and NaN are shown as a dash.
    return std::isfinite(value) ? DerivedNumber(value) : QStringLiteral("-");
}

// Lines of the answer key, drawn top to bottom.
class KeyPage {
public:
    // Keeps a reference to the painter, which must outlive the page. m_y is the top of the next
    // line, and each drawing method moves it down by what it used.
    KeyPage(QPainter& painter, const QRect& area)
        : m_painter(painter)
        , m_area(area)
        , m_y(area.top())
    {
    }

    void Title(const QString& text) { Line(text, 16, true); }
    void Heading(const QString& text)
    {
        // The gap is half a line of the font left by the previous line, since Line sets the
        // heading's own font afterwards.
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
        // With an area 2000 wide, the name spans 100 to 1100, the value ends at 1500 on its right
        // edge, and the unit starts at 1550.
        m_painter.drawText(QRect(x, m_y, m_area.width() / 2, h), Qt::AlignLeft, name);
        m_painter.drawText(QRect(m_area.left() + m_area.width() * 11 / 20, m_y, m_area.width() / 5, h),
            Qt::AlignRight, Shown(value));
        m_painter.drawText(
            QRect(m_area.left() + m_area.width() * 31 / 40, m_y, m_area.width() / 4, h), Qt::AlignLeft, unit);
        // A quarter of the height is left between rows: a height of 40 moves the next row down by
        // 50.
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
        // The font must be set before measuring, as boundingRect uses the painter's current font.
        SetFont(points, bold);
        const QRect box(m_area.left(), m_y, m_area.width(), m_area.bottom() - m_y);
        const QRect used = m_painter.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        m_painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        // Moves by the wrapped height, so a text that took three lines pushes the next one down by
        // three.
        m_y += used.height() + m_painter.fontMetrics().height() / 4;
    }

    QPainter& m_painter;
    QRect m_area;
    int m_y;
};

void DrawQuantities(KeyPage& page, const QString& name, const QList<TrueQuantity>& quantities)
{
    page.Heading(name);
    for (const TrueQuantity& quantity : quantities)
        page.Value(QuantityLabel(quantity), quantity.value, quantity.unit);
}

void DrawFibre(KeyPage& page, const QString& name, const FibreExperiment& fibre, const FibrePlotData& plot)
{
    const FibreTrueValues truth = FibreTruth(fibre.params);
    DrawQuantities(page, name, FibreQuantities(truth));
    // The parameter set's own Cm does not enter the traces (tau is a parameter of its own).
    const double storedCm = fibre.params.Cm * 1e6;
    if (std::abs(truth.Cm - storedCm) > 0.01 * storedCm) {
        page.Text(QStringLiteral("Cm is the value that τ and rm imply, which is what a student measures; the "
                                 "parameter set's own Cm of %1 µF/cm² does not enter the traces, as the "
                                 "fibre's τ is set apart from its rm and Cm.")
                      .arg(Shown(storedCm)));
    }
    const FibreFitSummary fit = SummariseFit(plot, fibre.params);
    QString work
        = QStringLiteral("Student's curve fitting: points %1, trials %2").arg(fit.points).arg(fit.trials);
    // With no trials there is no best one, so the line ends after the two counts.
    if (fit.trials > 0) {
        // Only the plus has to be added, as a negative number brings its own sign. A NaN compares
        // false and shows as a plain dash.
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
    // The folder is left out and just the file's name is printed.
    page.Text(QStringLiteral("File: %1").arg(DisplayArgument(QFileInfo(file).fileName())));
    page.Text(QStringLiteral("Computer ID: %1").arg(doc.m_options.computerId));
    page.Text(QStringLiteral("The true values of the hidden cells of this experiment, for the instructor: "
                             "each is the value the recorded traces imply, worked out from the input "
                             "resistance, time constant and space constant the model responds with and "
                             "the cell's radius, as a student who measures well finds it."));

    DrawQuantities(
        page, QStringLiteral("Spherical neuron"), SphereQuantities(SphereTruth(doc.m_sphere.params)));

    // The fibres also take their plot data, from which the student's own fitting is summed up; the
    // sphere needs its parameters alone.
    DrawFibre(page, QStringLiteral("Nerve fibre"), doc.m_nerve, doc.m_nervePlot);
    DrawFibre(page, QStringLiteral("Muscle fibre"), doc.m_muscle, doc.m_musclePlot);
}

} // namespace

int RunMarks(
    CHeadlessSession& session, const QStringList& files, const QString& out, const ToolErrorSink& errors)
{
    // One table that gets one row per file, in the order given.
    QList<DataTable> tables { { MarksHeader(), {} } };
    int status = kExitOk;
    for (const QString& path : files) {
        // Names are written so that two different ones never look the same in the table.
        const QString name = EscapedArgument(path);
        const QString reason = session.Load(path);
        if (reason.isEmpty()) {
            // The row is made before the next Load replaces the record.
            tables[0].rows.append(MarksRow(name, session.document()));
            continue;
        }
        tables[0].rows.append(MarksFailureRow(name, reason));
        ReportTo(errors, path, reason);
        // Stays set once a file fails. With three files and the second damaged, the table still
        // has three rows and is written, but the status is kExitFailure.
        status = kExitFailure;
    }
    return WriteOutput(out, files, FormatTables(tables, TableFormat::Csv).toUtf8(), errors) ? status
                                                                                            : kExitFailure;
}

int RunAnswerKey(
    CHeadlessSession& session, const QString& file, const QString& out, const ToolErrorSink& errors)
{
    const QString reason = session.Load(file);
    if (!reason.isEmpty()) {
        ReportTo(errors, file, reason);
        return kExitFailure;
    }
    // The PDF is built in memory, so the output path is not touched until the document is
    // complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and then the writer, which finishes the PDF before
        // pdf.data() is read.
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("Vellamon answer key"));
        writer.setCreator(QStringLiteral("Vellamon"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        // Set before the painter starts, as the drawing area is counted in these dots: 170 by 257
        // mm inside the margins is about 2008 by 3035.
        writer.setResolution(300);
        QPainter painter(&writer); // (0, 0) is the top left of the area inside the margins
        DrawAnswerKey(painter, QRect(0, 0, writer.width(), writer.height()), file, session.document());
    }
    return WriteOutput(out, { file }, pdf.data(), errors) ? kExitOk : kExitFailure;
}
