#pragma once
// Texts measured and laid out once, remembered between paints: measuring or drawing a text shapes
// it, and the screens draw the same labels and numbers on every paint.
#include <QList>

class QFont;
class QGlyphRun;
class QPaintDevice;
class QString;

// The width of the text in the font on the device.
int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text);

// The glyphs of the text in the font on the device, the baseline's start at (0, 0): drawn with
// QPainter::drawGlyphRun they give the pixels of QPainter::drawText at that point on an image.
QList<QGlyphRun> TextGlyphs(const QFont& font, const QPaintDevice* device, const QString& text);
