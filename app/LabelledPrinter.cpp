/*
 * Adds a foot line to printed pages by drawing it just before a page is left. newPage covers the
 * pages that are followed by another; the last one has no such call, so LabelLastPage must run
 * while the painter is still active.
 */
#include "app/LabelledPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

bool CLabelledPrinter::newPage()
{
    DrawLabel();
    return QPrinter::newPage();
}

void CLabelledPrinter::LabelLastPage()
{
    DrawLabel();
}

QPainter* CLabelledPrinter::activePainter()
{
    QPaintEngine* engine = paintEngine();
    return engine && engine->isActive() ? engine->painter() : nullptr;
}

void CLabelledPrinter::DrawLabel()
{
    QPainter* painter = activePainter();
    if (m_label.isEmpty() || !painter)
        return;
    // Screens and reports print within 95 % of the printable height; the line sits in the strip
    // below, left-aligned with the reports' frame (5 % of the width).
    const int w = width();
    const int h = height();
    // On a page 1000 high the strip runs from 960 to 1000.
    const QRect strip(w / 20, h * 24 / 25, w * 9 / 10, h / 25);
    // The painter belongs to the running print job, so its state is put back afterwards.
    painter->save();
    painter->resetTransform();
    painter->setClipping(false);
    painter->setOpacity(1);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kLabelPoints);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QString shown = QFontMetrics(font, this).elidedText(m_label, Qt::ElideMiddle, strip.width());
    painter->drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}
