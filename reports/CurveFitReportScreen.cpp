/*
 * Builds the body of a fibre's curve-fitting report from plot data that it reads through pointers
 * into the record. The base screen compares ItemSource with the bytes of the last build and calls
 * BuildItems only when they differ, so a value that BuildItems starts to print must also be added
 * to ItemSource, or the report stays stale. ReportedTrial decides for both of them, and for the
 * table, whether there is a fit to report.
 */
#include "reports/CurveFitReportScreen.h"

#include "analysis/model/CurveFit.h"
#include "drawing/FormulaText.h"
#include "models/CurveFitTrial.h"
#include "models/Experiments.h"
#include "record/PointSources.h"
#include "reports/ReportParagraph.h"
#include "reports/ReportTableRow.h"
#include "reports/ReportTextItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// printf-style formatting with "." as the decimal point whatever the locale; a value that is not a
// finite number (from a damaged file) is shown as no value.
QByteArray Number(const char* format, double value)
{
    // Infinity and NaN both give an empty array, which AppendTable uses on purpose for a
    // calculated cell that has no value.
    return std::isfinite(value) ? QString::asprintf(format, value).toLatin1() : QByteArray();
}

QByteArray Vm(const char* rest)
{
    return "V" + FormulaSub('m') + rest;
}

} // namespace

// Only addresses are kept, so plot and the two strings must outlive the screen. m_bestTrial points
// to the record's own pointer, so a trial that replaces the old one is seen at the next draw.
CCurveFitReportScreen::CCurveFitReportScreen(
    CScreenHost* view, const char* title, const char* heading, FibrePlotData& plot)
    : CReportScreen(view)
    , m_title(title)
    , m_heading(heading)
    , m_fitted(&plot.fitted)
    , m_bestTrial(&plot.bestTrial)
    , m_points(plot.points)
    , m_pointCount(&plot.pointCount)
    , m_vAtZero(&plot.vAtZero)
    , m_plot(&plot)
{
}

QString CCurveFitReportScreen::GetTitle() const
{
    return QString::fromLatin1(m_title);
}

QByteArray CCurveFitReportScreen::SlopeLine(double slope)
{
    return "Best Estimate of Slope = " + Number("%1.5f", slope) + " Log" + FormulaSub('1') + FormulaSub('0')
        + " Units/mm";
}

QByteArray CCurveFitReportScreen::StandardErrorLine(double standardError)
{
    return "Standard Error of Estimate (Root-Mean-Square), S" + FormulaSub('y') + " = "
        + Number("%1.4lf", standardError);
}

void CCurveFitReportScreen::BuildItems()
{
    // The base version deletes the old items and adds the header, so it has to run before anything
    // is appended.
    CReportScreen::BuildItems();
    Append<CReportTextItem>(QByteArray(m_heading), 10, kRed);
    AppendBestFit();
    Append<CReportTextItem>();
    Append<CReportTextItem>("Membrane Potentials", 10, kRed);
    AppendTable();
    Append<CReportTextItem>();
    if (const QString note = MixedCurrentNote(*m_plot); !note.isEmpty()) {
        Append<CReportTextItem>(note.toLatin1(), 10, kRed);
        Append<CReportTextItem>();
    }
    AppendExplanation();
}

QByteArray CCurveFitReportScreen::ItemSource() const
{
    QByteArray source = CReportScreen::ItemSource();
    const auto add = [&source](const auto& value) {
        // Copies the raw bytes of the value. A pointer passed here would add its address, and a
        // change to what it points to would go unnoticed.
        source.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(*m_fitted);
    add(*m_vAtZero);
    const CCurveFitTrial* best = ReportedTrial();
    // The flag and the trial's values go in rather than the trial's address, so a trial changed in
    // place also causes a rebuild.
    add(best != nullptr);
    if (best) {
        add(best->slope);
        add(best->standardError);
        add(best->lambda);
    }
    // The same clamp as in AppendTable, so the bytes cover exactly the rows that are printed; a
    // count of -3 gives none.
    const int count = std::clamp(*m_pointCount, 0, FibrePlotData::kMaxPoints);
    add(count);
    source.append(reinterpret_cast<const char*>(m_points), count * static_cast<qsizetype>(sizeof(PlotPoint)));
    // Where the points came from: the note on mixed currents.
    source.append(
        reinterpret_cast<const char*>(m_plot->sources), count * static_cast<qsizetype>(sizeof(PointSource)));
    return source;
}

const CCurveFitTrial* CCurveFitReportScreen::ReportedTrial() const
{
    // The pointer to the best trial is read only while the fitted flag is not zero. It can itself
    // be null, so callers test the result in either case.
    return *m_fitted != 0 ? *m_bestTrial : nullptr;
}

void CCurveFitReportScreen::AppendBestFit()
{
    const CCurveFitTrial* best = ReportedTrial();
    if (!best) {
        Append<CReportTextItem>("Best-Fit results, from Curve-Fitting, were not available");
        return;
    }
    Append<CReportTextItem>(SlopeLine(best->slope));
    Append<CReportTextItem>();
    Append<CReportTextItem>(StandardErrorLine(best->standardError));
}

void CCurveFitReportScreen::AppendTable()
{
    Append<CReportTableRow>(
        std::vector<QByteArray> { "N", "x, mm", Vm("(exp), mV"), Vm("(calc), mV") }, 10, kBlue);
    // The calculated column is the model of the slope printed above; without one it stays empty.
    const CCurveFitTrial* best = ReportedTrial();
    // A damaged count never reads past the point array.
    const int count = std::clamp(*m_pointCount, 0, FibrePlotData::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        const PlotPoint& point = m_points[i];
        // Without a trial the value is NaN, which Number turns into an empty cell, so the row
        // keeps its four columns.
        const double calculated
            = best ? ModelValue(point.x, *m_vAtZero, best->lambda) : std::numeric_limits<double>::quiet_NaN();
        // Points are numbered from 1 on paper: index 0 prints as "1".
        Append<CReportTableRow>(std::vector<QByteArray> { QString::asprintf("%1i", i + 1).toLatin1(),
            Number("%1.4lf", point.x), Number("%1.4lf", point.v), Number("%1.4lf", calculated) });
    }
}

void CCurveFitReportScreen::AppendExplanation()
{
    Append<CReportTextItem>(Vm("(exp) = 'experimental' value of the Membrane Potential."));
    Append<CReportTextItem>(Vm("(calc) = the calculated value of the Membrane Potential,"));
    Append<CReportTextItem>("with the above best-fit Slope.");
    Append<CReportTextItem>();
    // This has to stay the last item: the paragraph wraps over several lines but moves y on by one
    // line step, so an item after it would be drawn over its text.
    Append<CReportParagraph>(
        "Now, you should plot both the experimental and fitted points on the semi-logarithmic "
        "graph paper provided.\nThen determine "
        + FormulaSym('l') + " and calculate r" + FormulaSub('m') + " , r" + FormulaSub('i') + " and c"
        + FormulaSub('m') + " . From the value of a then determine R" + FormulaSub('m') + " , R"
        + FormulaSub('i') + " and C" + FormulaSub('m') + ".");
}
