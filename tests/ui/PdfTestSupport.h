#pragma once
// Printing the view's current screen into a PDF and reading the page back: its text, and its words
// with their boxes (pdftotext of poppler-utils; tests skip themselves where it is missing).
#include "app/VellamonView.h"

#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// A printed page: the PDF, and where the drawing's pixels lie on it.
struct PrintedPdf {
    QString path;
    QPointF origin; // the printable area's corner, points
    double pointsPerPixel = 1;

    // A pixel rectangle of the drawing (right and bottom excluded) in points on the page.
    QRectF ToPoints(const CRect& rect) const
    {
        return { origin.x() + rect.left * pointsPerPixel, origin.y() + rect.top * pointsPerPixel,
            (rect.right - rect.left) * pointsPerPixel, (rect.bottom - rect.top) * pointsPerPixel };
    }
};

// Prints the view's current screen on an A4 page of the orientation at 300 dpi into dir.
inline PrintedPdf PrintToPdf(
    CVellamonView& view, QPageLayout::Orientation orientation, const QTemporaryDir& dir)
{
    PrintedPdf pdf;
    pdf.path = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf.path);
    printer.setPageOrientation(orientation);
    EXPECT_TRUE(view.PrintPage(&printer));
    pdf.origin = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    pdf.pointsPerPixel = 72.0 / printer.resolution();
    return pdf;
}

inline QString PdfToText(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text with every run of white space made one space.
inline QString PdfText(const PrintedPdf& pdf)
{
    return PdfToText({ pdf.path, QStringLiteral("-") }).simplified();
}

struct PdfWord {
    QString text;
    QRectF box; // points, from the page's top-left corner
};

// The page's words in the order pdftotext finds them.
inline QList<PdfWord> PdfWords(const PrintedPdf& pdf)
{
    const QString html = PdfToText({ QStringLiteral("-bbox"), pdf.path, QStringLiteral("-") });
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({ text, QRectF(topLeft, bottomRight) });
    }
    return words;
}
