#pragma once
// Records for the report tests: a fibre's points along an exponential decay with a fixed wobble, and
// curve-fit trials made through the curve-fitting functions, as the plotting screen makes them.
#include "analysis/model/CurveFit.h"
#include "record/VellamonDoc.h"

#include <QProcess>
#include <QString>

#include <cmath>

// n points x = 0, 0.04, ... with v = 50 exp(-x / 1.2) plus a small fixed wobble; with fit, trials
// of slopes -0.5, -0.36 and -0.3 (the second fits best), and the best trial chosen.
inline void FillPlot(FibrePlotData& plot, int n, bool fit, double curveEnd = kNerveCurveEnd)
{
    plot.pointCount = n;
    for (int i = 0; i < n; ++i) {
        const double x = 0.04 * i;
        plot.points[i] = { x, 50.0 * std::exp(-x / 1.2) + 0.3 * std::sin(1.7 * i + 0.4) * (i > 0), 0.0 };
    }
    if (!fit || n == 0)
        return;
    plot.vAtZero = plot.points[0].v;
    for (const double slope : { -0.5, -0.36, -0.3 })
        AddTrial(plot, slope, curveEnd);
    SelectBestTrial(plot);
}

// Text of a PDF as pdftotext gives it (pages separated by form feeds), empty when it is missing.
inline QString PdfText(const QString& pdf, bool layout = false)
{
    QProcess process;
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    arguments << pdf << QStringLiteral("-");
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
