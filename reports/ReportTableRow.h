#pragma once
// A report table row: equal columns as wide as "AAAAAAAAAAA", each cell (a formula text) drawn
// left-aligned at the start of its column; a wide cell runs into the next column.
#include "reports/ReportItem.h"

#include <QByteArray>

#include <vector>

class CReportTableRow : public CReportLineItem {
public:
    explicit CReportTableRow(
        std::vector<QByteArray> cells = {}, int pointSize = 10, QColor colour = Qt::black);

    // Left edge of the first of n columns of width c: frame.left + frame.right / 2 - (c x n) / 2.
    static int FirstColumn(const CRect& frame, int c, int n);

    // The cells one after the other, three spaces apart.
    QString ReadableText() const override;

    std::vector<QByteArray> m_cells; // formula texts

protected:
    void DrawLine(
        CDC& dc, const CRect& frame, int y, const TextMetrics& tm, const CFont* symbolFont) override;
};
