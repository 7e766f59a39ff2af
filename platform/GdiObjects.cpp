/*
 * Builds the drawing layer's brushes and fonts and turns single-byte character codes into Unicode.
 * CreatePointFont works out a pixel height and hands it to CreateFont, which fills in the QFont
 * and gives the font a new number unless the same font is asked for again. A Symbol font is drawn
 * with the ordinary text face, so its look comes from Displayed, which replaces each code through
 * a table built at first use. Text must pass through Displayed before it is measured or drawn with
 * such a font.
 */
#include "platform/GdiObjects.h"

#include "platform/Geometry.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstdint>

namespace {

const QString kTextFace = QStringLiteral("Liberation Sans");

// Unicode for Symbol-font codes; 0 means the code stands for itself.
const std::array<char16_t, 256>& SymbolTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        // Ordered by Latin letter, not by the Greek alphabet: index 2 is 'C', which gives chi
        // (0x03A7), and index 22 is 'W', which gives omega (0x03A9).
        const char16_t upper[26] = { 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
            0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5,
            0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396 };
        const char16_t lower[26] = { 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9,
            0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5,
            0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6 };
        for (int i = 0; i < 26; ++i) {
            t['A' + i] = upper[i];
            t['a' + i] = lower[i];
        }
        // Punctuation whose Symbol picture differs from ASCII. Codes not listed, such as the
        // digits, keep 0 and so stand for themselves.
        const std::pair<int, char16_t> others[]
            = { { 0x22, 0x2200 }, { 0x24, 0x2203 }, { 0x27, 0x220B }, { 0x2A, 0x2217 }, { 0x2D, 0x2212 },
                  { 0x40, 0x2245 }, { 0x5C, 0x2234 }, { 0x5E, 0x22A5 }, { 0x60, 0x203E }, { 0x7E, 0x223C } };
        for (const auto& [code, u] : others)
            t[code] = u;
        // 0xA0 .. 0xFF: the upper half of the Symbol encoding (0 where it has no Unicode equivalent).
        const char16_t high[96] = { 0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666,
            0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7,
            0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135,
            0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282,
            0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC,
            0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122,
            0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0, 0x232A,
            0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC,
            0x23AD, 0 };
        // Code 0xA5 takes high[5], 0x221E, the infinity sign. 0xF0 and 0xFF hold 0 and come back
        // unchanged from SymbolToUnicode.
        for (int i = 0; i < 96; ++i)
            t[0xA0 + i] = high[i];
        return t;
    }();
    return table;
}

// Pixel size whose character cell (ascent + descent) is closest to cellHeight.
int PixelSizeForCell(QFont font, int cellHeight)
{
    // Measures the face once at 100 pixels and scales in proportion, rather than trying sizes one
    // by one. The font is a copy, so the caller's size stays as it was.
    constexpr int kProbe = 100;
    font.setPixelSize(kProbe);
    const QFontMetrics fm(font);
    const int cell = fm.ascent() + fm.descent();
    if (cell <= 0)
        return cellHeight;
    // Adding half the cell rounds to the nearest size: with a cell of 115 at the probe size, a
    // height of 16 gives (1600 + 57) / 115 = 14. The product is 64-bit so that a large height
    // cannot overflow, and the result is at least 1 because Qt refuses a pixel size of 0.
    return qMax(1, static_cast<int>((static_cast<qint64>(cellHeight) * kProbe + cell / 2) / cell));
}

} // namespace

// The colour stays at its default, so a caller must look at the kind before using color().
CBrush CBrush::Hollow()
{
    CBrush brush;
    brush.m_kind = Kind::Hollow;
    return brush;
}

CBrush CBrush::Pattern(const unsigned char rows[8], QColor foreground, QColor background)
{
    CBrush brush;
    brush.m_kind = Kind::Pattern;
    brush.m_color = foreground;
    brush.m_pattern = QImage(8, 8, QImage::Format_RGB32);
    for (int r = 0; r < 8; ++r) {
        // The highest bit is the leftmost pixel: a row byte of 0x81 sets columns 0 and 7 to the
        // foreground.
        for (int c = 0; c < 8; ++c)
            brush.m_pattern.setPixelColor(c, r, (rows[r] >> (7 - c)) & 1 ? foreground : background);
    }
    return brush;
}

// Names are compared without regard to case; a name other than these three is returned unchanged,
// installed or not.
QString CFont::ResolveFace(const QString& face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return kTextFace;
    return face;
}

bool CFont::IsFaceInstalled(const QString& family)
{
    // The list of installed families, which drawing text needs anyway; hasFamily would also run
    // the font configuration's substitution rules on the name.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

bool CFont::CreateFont(int height, int escapement, int weight, const QString& face)
{
    // The same request only makes the font valid again. Its number and kept metrics survive, so
    // texts cached under that number are still found, even after DeleteObject.
    if (m_made && height == m_height && escapement == m_escapement && weight == m_weight && face == m_face) {
        m_valid = true;
        return true;
    }
    // Counting up before use makes the first number 1, which leaves 0 to mean a font never made.
    static std::atomic<quint64> s_lastId { 0 };
    m_id = ++s_lastId;
    m_metricsKept = false;
    m_face = face;
    m_weight = weight;
    m_made = true;
    m_font = QFont(ResolveFace(face));
    m_font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    m_font.setKerning(false);
    m_font.setHintingPreference(QFont::PreferFullHinting);
    // A weight of 0 or less means normal, 400; others are held between 100 and 900.
    m_font.setWeight(QFont::Weight(qBound(100, weight > 0 ? weight : 400, 900)));
    // The size comes after face, weight and hinting, because PixelSizeForCell measures the font as
    // set so far. A negative height is the em size, a positive one the whole cell, and 0 counts as
    // a cell of 16.
    if (height < 0)
        m_font.setPixelSize(-height);
    else
        m_font.setPixelSize(PixelSizeForCell(m_font, height > 0 ? height : 16));
    m_height = height;
    m_escapement = escapement;
    // Taken from the name asked for, since the resolved face no longer tells Symbol from Arial.
    m_symbol = face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    m_valid = true;
    return true;
}

bool CFont::CreatePointFont(const QString& face, int points, int dpi, bool vertical)
{
    // 10 points at 96 dpi give 960 / 72 = 13 after truncation, so the height is -13: an em size of
    // 13 pixels.
    const int height = To16(-static_cast<int>(static_cast<qint64>(points) * dpi / 72));
    return CreateFont(height, vertical ? 900 : 0, 400, face);
}

QChar CFont::SymbolToUnicode(unsigned char code)
{
    const char16_t u = SymbolTable()[code];
    return u ? QChar(u) : QChar(code);
}

// Replaces one character by one, so positions in the text stay the same; characters from 256 up
// pass through. Apply it only once: 0xB4 becomes 0x00D7, which a second pass would turn into
// 0x22C5.
QString CFont::Displayed(const QString& text) const
{
    if (!m_symbol)
        return text;
    QString mapped = text;
    for (QChar& ch : mapped) {
        if (ch.unicode() < 256)
            ch = SymbolToUnicode(static_cast<unsigned char>(ch.unicode()));
    }
    return mapped;
}

QChar Cp1252ToUnicode(unsigned char byte)
{
    // 0x80 .. 0x9F; 0 marks the five codes the code page leaves undefined (they stay as they are).
    static const char16_t high[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
        0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    // Outside 0x80 to 0x9F the code page agrees with the first 256 Unicode characters, so the byte
    // is its own code. 0x80 gives 0x20AC, while the undefined 0x81 stays 0x81.
    if (byte >= 0x80 && byte < 0xA0 && high[byte - 0x80])
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}
