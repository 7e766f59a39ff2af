#pragma once
// Texts measured and laid out once, remembered between paints: measuring or drawing a text shapes
// it, and the screens draw the same labels and numbers on every paint.
#include <QGlyphRun>
#include <QList>
#include <QtGlobal>

class QFont;
class QGlyphRun;
class QPaintDevice;
class QString;

// The width of the text in the font on the device.
int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text);

// The glyphs of the text in the font on the device, the baseline's start at (0, 0): drawn with
// QPainter::drawGlyphRun they give the pixels of QPainter::drawText at that point on an image.
QList<QGlyphRun> TextGlyphs(const QFont& font, const QPaintDevice* device, const QString& text);

// The width TextWidth gives each character of the text measured alone. fontId is the font's CFont::id
// (0 for a font that has none: then nothing is remembered).
QList<int> CharacterWidths(
    const QFont& font, quint64 fontId, const QPaintDevice* device, const QString& text);

// The font text is drawn in: the measured font, or when smoothed the same with antialiased glyphs
// (at the positions the unsmoothed font measured).
QFont DrawnFont(const QFont& font, bool smoothed);

// The glyphs of each character of the text laid out alone in DrawnFont(font, smoothed) (as
// TextGlyphs gives them), each character placed its width (CharacterWidths) right of the one before
// it, and the sum of the widths: drawn at once the glyphs give the pixels of drawing each
// character's glyphs at its own place, one character after the other (runs of one face are
// joined, in the characters' order).
struct CharacterRun {
    QList<QGlyphRun> glyphs;
    int width = 0;
};
CharacterRun EachCharacterGlyphs(
    const QFont& font, quint64 fontId, bool smoothed, const QPaintDevice* device, const QString& text);
