#pragma once
// Pens, brushes and fonts of the drawing layer. They are plain values selected into a CDC by
// pointer; the CDC never owns or deletes them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPaintDevice;

// A pen: solid, dotted or null, of a width (0 and 1 both draw one pixel wide).
class CPen {
public:
    enum class Style { Solid, Dot, Null };
    CPen() = default;
    CPen(Style style, int width, QColor color)
        : m_style(style)
        , m_width(width)
        , m_color(color)
    {
    }
    Style style() const { return m_style; }
    int width() const { return m_width; }
    QColor color() const { return m_color; }
    bool isNull() const { return m_style == Style::Null; }

private:
    Style m_style = Style::Solid;
    int m_width = 1;
    QColor m_color = Qt::black;
};

// A brush: solid colour, hollow (no fill), or an 8 x 8 pattern repeated from the device origin.
class CBrush {
public:
    enum class Kind { Solid, Hollow, Pattern };
    CBrush() = default;
    explicit CBrush(QColor color)
        : m_kind(Kind::Solid)
        , m_color(color)
    {
    }
    static CBrush Hollow();
    // An 8 x 8 two-colour pattern: bit set (row r, bit 7 - c) = foreground at (c, r).
    static CBrush Pattern(const unsigned char rows[8], QColor foreground, QColor background);
    Kind kind() const { return m_kind; }
    QColor color() const { return m_color; }
    const QImage& pattern() const { return m_pattern; }
    bool isHollow() const { return m_kind == Kind::Hollow; }

private:
    Kind m_kind = Kind::Solid;
    QColor m_color = Qt::white;
    QImage m_pattern;
};

// Metrics of a font on a device, in device pixels.
struct TextMetrics {
    int tmHeight = 0; // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

// A font made for one device. Faces "Arial" and "MS Sans Serif" resolve to Liberation Sans;
// "Symbol" uses the same text face but maps Symbol-font codes (W l m p t 0xA5 ...) to Greek letters
// and infinity when drawn or measured.
class CFont {
public:
    CFont() = default;
    // height < 0 asks for a character height of -height pixels (the em size); escapement 900 runs
    // the text from bottom to top. Made again as it was last made, the font keeps its metrics.
    bool CreateFont(int height, int escapement, int weight, const QString& face);
    // Height -(points x dpi / 72) in integer arithmetic, narrowed to 16 bits; width 0, weight 400.
    bool CreatePointFont(const QString& face, int points, int dpi, bool vertical = false);
    void DeleteObject() { m_valid = false; }
    bool IsNull() const { return !m_valid; }

    int height() const { return m_height; }
    int escapement() const { return m_escapement; }
    bool isSymbol() const { return m_symbol; }
    const QFont& qfont() const { return m_font; }
    // A number that no other font made in this run has (0 until the font is first made): the text
    // caches look texts of this font up by it.
    quint64 id() const { return m_id; }

    // The character a Symbol-font code stands for (the code itself when it has no Greek letter).
    static QChar SymbolToUnicode(unsigned char code);
    // The installed family drawn for a face name ("Arial", "MS Sans Serif" and "Symbol" all give
    // Liberation Sans).
    static QString ResolveFace(const QString& face);
    // True when the family is installed, by the list of installed families (cheap once the font
    // database is filled, which the first text drawn needs anyway). The program warns once at
    // start-up when the text face is missing (app/StartupChecks.h).
    static bool IsFaceInstalled(const QString& family);
    // The text as drawn with this font: Symbol codes mapped to Unicode for a Symbol font.
    QString Displayed(const QString& text) const;

    // The metrics of the font on a device of dpiY logical pixels per inch, kept once measured
    // (CDC::GetTextMetrics); null when they have not been measured for that resolution.
    const TextMetrics* KeptMetrics(int dpiY) const
    {
        return m_metricsDpi == dpiY && m_metricsKept ? &m_metrics : nullptr;
    }
    void KeepMetrics(int dpiY, const TextMetrics& metrics) const
    {
        m_metricsDpi = dpiY;
        m_metrics = metrics;
        m_metricsKept = true;
    }

private:
    QFont m_font;
    QString m_face;
    int m_weight = 0;
    bool m_made = false; // m_font holds the font last made, valid or deleted since
    quint64 m_id = 0;
    mutable TextMetrics m_metrics;
    mutable int m_metricsDpi = 0;
    mutable bool m_metricsKept = false;
    int m_height = 0;
    int m_escapement = 0;
    bool m_symbol = false;
    bool m_valid = false;
};

// Windows-1252 byte to Unicode.
QChar Cp1252ToUnicode(unsigned char byte);
