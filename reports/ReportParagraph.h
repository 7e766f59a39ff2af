#pragma once
// A report paragraph: a formula text word-wrapped and justified across the frame, indented by three
// average character widths on each side. It is never scrolled away; on a printer the lines that do not
// fit continue at the top of one new page. It takes one line step, so it is the last item of a report.
#include "reports/ReportItem.h"

#include <QByteArray>

class CReportParagraph : public CReportItem {
public:
    explicit CReportParagraph(QByteArray text = {}, int pointSize = 10, QColor colour = Qt::black);

    void Draw(
        CDC& dc, const CRect& frame, int skip, int& lineCount, int& y, const CFont* symbolFont) override;

    QString ReadableText() const override;

    QByteArray m_text; // formula text
};
