/*
 * Measures texts and lays them out as glyph runs, remembering results because the same texts are
 * painted again and again. EachCharacterGlyphs places every character by its own width: it takes
 * the widths from CharacterWidths and the glyphs from TextGlyphs, then joins them into as few runs
 * as it can. Each kind of result has its own static table, looked up by font, device resolution
 * and text. The tables have no lock, so calls must not overlap between threads.
 */
#include "platform/TextCache.h"

#include "platform/ForBenchmarks.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QString>
#include <QTextLayout>

namespace {

// A text of a font on a device: the font itself, or its number (CFont::id), which is cheaper to
// look up than the font.
template <class Font> struct TextKeyOf {
    Font font;
    int dpiX;
    int dpiY;
    QString text;

    // Without a device both resolutions are 0, which keeps such results apart from those of a real
    // device. Devices of equal resolution share entries.
    TextKeyOf(const Font& f, const QPaintDevice* device, const QString& t)
        : font(f)
        , dpiX(device ? device->logicalDpiX() : 0)
        , dpiY(device ? device->logicalDpiY() : 0)
        , text(t)
    {
    }
    bool operator==(const TextKeyOf& other) const
    {
        // The numbers are compared first and the font last, as comparing two QFont objects costs
        // the most.
        return dpiX == other.dpiX && dpiY == other.dpiY && text == other.text && font == other.font;
    }
};
using TextKey = TextKeyOf<QFont>;
using FontTextKey = TextKeyOf<quint64>;

// QHash finds this by argument type. It must hash no field that operator== leaves out, or equal
// keys could land in different places.
template <class Font> size_t qHash(const TextKeyOf<Font>& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpiX, key.dpiY, key.text);
}

// Enough for every text of a few screens; numbers that change on every injection would otherwise
// grow it without end, so it starts again when full.
constexpr qsizetype kMostTexts = 1024;

// The remembered value for key, made by make when it is not there yet.
template <class Key, class Value, class Make> Value Remembered(QHash<Key, Value>& cache, Key&& key, Make make)
{
    if (const auto found = cache.constFind(key); found != cache.cend())
        return found.value();
    if (cache.size() >= kMostTexts)
        cache.clear();
    return cache.insert(std::move(key), make()).value();
}

QList<QGlyphRun> LayOut(const QFont& font, const QPaintDevice* device, const QString& text)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    // Puts the top of the line one ascent above zero, so the baseline lies at y = 0 and the glyph
    // positions are relative to it.
    line.setPosition(QPointF(0, -line.ascent()));
    return line.glyphRuns();
}

} // namespace

int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    auto measure = [&] {
        return device ? QFontMetrics(font, device).horizontalAdvance(text)
                      : QFontMetrics(font).horizontalAdvance(text);
    };
    // With the shortcuts off every call measures afresh, and nothing is stored.
    if (!ForBenchmarks::DrawingShortcuts())
        return measure();
    static QHash<TextKey, int> widths;
    return Remembered(widths, TextKey(font, device, text), measure);
}

QList<QGlyphRun> TextGlyphs(const QFont& font, const QPaintDevice* device, const QString& text)
{
    static QHash<TextKey, QList<QGlyphRun>> glyphs;
    return Remembered(glyphs, TextKey(font, device, text), [&] { return LayOut(font, device, text); });
}

// Gives one width per QChar, each measured alone, so neighbours have no influence. The table knows
// the font only by fontId, so font and fontId must belong together.
QList<int> CharacterWidths(const QFont& font, quint64 fontId, const QPaintDevice* device, const QString& text)
{
    auto measure = [&] {
        QList<int> widths;
        widths.reserve(text.size());
        for (const QChar ch : text)
            widths.append(TextWidth(font, device, QString(ch)));
        return widths;
    };
    // Number 0 is shared by all fonts without a number, so caching under it would mix up their
    // widths.
    if (!ForBenchmarks::DrawingShortcuts() || fontId == 0)
        return measure();
    static QHash<FontTextKey, QList<int>> widths;
    return Remembered(widths, FontTextKey(fontId, device, text), measure);
}

namespace {

// Appends run moved right by dx, joined to the last run when both are of one face and style.
void AppendMoved(QList<QGlyphRun>& runs, const QGlyphRun& run, int dx)
{
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions)
        p.rx() += dx;
    // Only the last run is a candidate, which keeps the glyphs in text order. Glyph indexes and
    // positions are extended together, since Qt pairs them by place.
    if (!runs.isEmpty() && runs.last().rawFont() == run.rawFont() && runs.last().flags() == run.flags()) {
        QGlyphRun& last = runs.last();
        last.setGlyphIndexes(last.glyphIndexes() + run.glyphIndexes());
        last.setPositions(last.positions() + positions);
        return;
    }
    QGlyphRun moved = run;
    moved.setPositions(positions);
    runs.append(moved);
}

CharacterRun LayOutEach(
    const QFont& font, quint64 fontId, bool smoothed, const QPaintDevice* device, const QString& text)
{
    // Widths come from the font as given, glyphs from the one actually drawn, so smoothing does
    // not change the spacing.
    const QList<int> widths = CharacterWidths(font, fontId, device, text);
    const QFont drawn = DrawnFont(font, smoothed);
    CharacterRun laidOut;
    for (qsizetype k = 0; k < text.size(); ++k) {
        // The width so far is the character's left edge: widths 7, 3 and 7 place the characters at
        // 0, 7 and 10 and end with a total of 17.
        for (const QGlyphRun& run : TextGlyphs(drawn, device, QString(text[k])))
            AppendMoved(laidOut.glyphs, run, laidOut.width);
        laidOut.width += widths[k];
    }
    return laidOut;
}

} // namespace

QFont DrawnFont(const QFont& font, bool smoothed)
{
    QFont drawn = font;
    // Replaces the whole strategy, including a NoAntialias set by CFont::CreateFont; PreferMatch
    // is therefore given again.
    if (smoothed)
        drawn.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferMatch));
    return drawn;
}

CharacterRun EachCharacterGlyphs(
    const QFont& font, quint64 fontId, bool smoothed, const QPaintDevice* device, const QString& text)
{
    auto layOut = [&] { return LayOutEach(font, fontId, smoothed, device, text); };
    if (fontId == 0)
        return layOut();
    // One table for plain and one for smoothed text, indexed by the flag, because the key does not
    // record it.
    static QHash<FontTextKey, CharacterRun> runs[2];
    return Remembered(runs[smoothed], FontTextKey(fontId, device, text), layOut);
}
