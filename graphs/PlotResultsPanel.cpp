/*
 * Lays out its blocks with one running row number: the points return the next free row, the trials
 * start there, and the best estimates follow them. The row count repeats this arithmetic without
 * drawing, so a row added to a block must be counted there too. On the screen the scroll position
 * is settled before the first row is placed, because placing depends on it.
 */
#include "graphs/PlotResultsPanel.h"

#include "analysis/model/CurveFit.h"
#include "drawing/FormulaText.h"
#include "models/CurveFitTrial.h"
#include "models/Experiments.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"

#include <algorithm>

namespace {
const QColor kRed(255, 0, 0);
}

CPlotResultsPanel::CPlotResultsPanel(CScreenHost* view, CScreen* owner, FibrePlotData* data)
    : CResultsPanel(view, owner)
    , m_data(data)
{
}

// Gives the number of the last row, with the heading as row 0. The 15 is a blank row, three trial
// heading rows, the free row after the trials and the ten rows of estimates. With 5 points and 2
// trials it is 8 + 2 + 15 = 25, the row where the standard error lands.
int CPlotResultsPanel::CountRows() const
{
    const int n = m_data->pointCount;
    const int b = static_cast<int>(m_data->trials.size());
    const int a = n > 0 ? n + 3 : 1;
    return b > 0 ? a + b + 15 : a;
}

int CPlotResultsPanel::GetMaxScroll() const
{
    // No extra row is needed, since RowTop still shows the row at offset visible: 25 rows with 19
    // visible give 6, and row 25 lands at offset 19.
    return std::max(0, CountRows() - m_rows.visible);
}

void CPlotResultsPanel::AutoScroll()
{
    // While texts are collected the scroll position and bar must stay as they are, and every row
    // must stay in view.
    if (!m_document->m_scrollToNewTrial || CollectingText())
        return;
    const int s = CountRows() - m_rows.visible;
    // Moves only forward; s is then above zero and equals GetMaxScroll.
    if (s > m_scrollPosition)
        SetScrollPosition(s);
}

void CPlotResultsPanel::DrawContents(CDC& dc)
{
    if (!dc.IsPrinting())
        AutoScroll();
    Heading(dc, QStringLiteral("Data and Results"));
    int row = DrawPoints(dc, 1);
    if (!m_data->trials.empty()) {
        row = DrawTrials(dc, row);
        DrawBestEstimates(dc, row);
    }
}

int CPlotResultsPanel::DrawPoints(CDC& dc, int row)
{
    const int n = m_data->pointCount;
    if (n <= 0)
        return row + 1;
    const int p0 = m_width / 6;
    const int p1 = 3 * m_width / 6;
    const int p2 = 5 * m_width / 6;
    const int centre = static_cast<int>(m_width * 0.5);
    row += 1;
    dc.SetTextColor(kRed);
    CentredText(dc, row++, centre, QStringLiteral("Fibre Membrane Potentials"));
    CentredText(dc, row, p0, QStringLiteral("n"));
    FormulaText(dc, row, p1, "x", false);
    CentredText(dc, row++, p2, QStringLiteral("V(x)"));
    dc.SetTextColor(Qt::black);
    for (int i = 0; i < n && i < FibrePlotData::kMaxPoints; ++i, ++row) {
        // The loop header still advances row, so skipped points keep their places.
        if (RowTop(row) < 0)
            continue; // scrolled out of sight: nothing to format
        const PlotPoint& point = m_data->points[i];
        CentredText(dc, row, p0, QString::asprintf("%1i", i + 1));
        CentredText(dc, row, p1, FormatValue("%1.2f", point.x));
        CentredText(dc, row, p2, FormatValue("%1.2f", point.v));
    }
    return row + 1;
}

int CPlotResultsPanel::DrawTrials(CDC& dc, int row)
{
    const int q0 = m_width / 4;
    const int q1 = 3 * m_width / 4;
    dc.SetTextColor(kRed);
    CentredText(dc, row++, static_cast<int>(m_width * 0.5), QStringLiteral("Curve-Fitting Trials"));
    CentredText(dc, row, q0, QStringLiteral("Slope"));
    CentredText(dc, row++, q1, QStringLiteral("Av Sum Sqrs"));
    FormulaText(dc, row, q0, "Log" + FormulaSub('1') + FormulaSub('0') + " Units/mm", false);
    FormulaText(dc, row++, q1, "mV" + FormulaSup('2'), false);
    dc.SetTextColor(Qt::black);
    // Each slope as it was typed, so that trials of close slopes never read alike.
    for (const auto& trial : m_data->trials) {
        CentredText(dc, row, q0, SlopeText(trial->slope));
        CentredText(dc, row++, q1, FormatValue("%1.3f", trial->meanSquare));
    }
    return row;
}

void CPlotResultsPanel::DrawBestEstimates(CDC& dc, int row)
{
    // Must come before bestTrial is read; without a best trial the rows stay empty although
    // CountRows includes them.
    SelectBestTrial(*m_data);
    const CCurveFitTrial* best = m_data->bestTrial;
    if (!best)
        return;
    const int c = static_cast<int>(m_width * 0.5);
    auto line = [&](int r, QColor colour, const QString& text) {
        dc.SetTextColor(colour);
        CentredText(dc, r, c, text);
    };
    line(row + 1, kRed, QStringLiteral("Best Estimates So Far "));
    line(row + 2, Qt::black, FormatValue("Slope = %1.4f", best->slope));
    line(row + 3, Qt::black, QStringLiteral("for fibre"));
    line(row + 5, kRed, QStringLiteral("Average Sum of Squares"));
    line(row + 6, Qt::black, FormatValue("= %1.4f", best->meanSquare));
    line(row + 8, kRed, QStringLiteral("Standard Error"));
    // Second line of the caption, still in the red set by the line before.
    FormulaText(dc, row + 9, c, "of Estimate, S\x80y", false);
    line(row + 10, Qt::black, FormatValue("= %1.5f", best->standardError));
    dc.SetTextColor(Qt::black);
}
