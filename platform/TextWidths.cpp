#include "platform/TextWidths.h"

#include "platform/DrawingShortcuts.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QString>

namespace {

struct WidthKey {
    QFont font;
    int dpiX;
    int dpiY;
    QString text;

    bool operator==(const WidthKey& other) const
    {
        return dpiX == other.dpiX && dpiY == other.dpiY && text == other.text && font == other.font;
    }
};

size_t qHash(const WidthKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpiX, key.dpiY, key.text);
}

// Enough for every text of a few screens; numbers that change on every injection would otherwise
// grow it without end, so it starts again when full.
constexpr qsizetype kMostWidths = 4096;

} // namespace

int TextWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    auto measure = [&] {
        return device ? QFontMetrics(font, device).horizontalAdvance(text)
                      : QFontMetrics(font).horizontalAdvance(text);
    };
    if (!DrawingShortcuts::Enabled())
        return measure();
    static QHash<WidthKey, int> widths;
    WidthKey key { font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0, text };
    if (const auto found = widths.constFind(key); found != widths.cend())
        return found.value();
    if (widths.size() >= kMostWidths)
        widths.clear();
    const int width = measure();
    widths.insert(std::move(key), width);
    return width;
}
