#pragma once
// A report line: a formula text centred in the frame by the width of its plain characters; only its
// first line is drawn. An empty text is a blank line.
#include "reports/ReportItem.h"

#include <QByteArray>

class CReportTextItem : public CReportLineItem {
public:
    explicit CReportTextItem(QByteArray text = {}, int pointSize = 10, QColor colour = Qt::black);

    QString ReadableText() const override;

    QByteArray m_text; // formula text

protected:
    void DrawLine(
        CDC& dc, const CRect& frame, int y, const TextMetrics& tm, const CFont* symbolFont) override;
};

// The text with every byte of 0x80 and above left out, as a string of the text font.
QString PlainFormulaText(const QByteArray& text);
