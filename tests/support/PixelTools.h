#pragma once
// Reading rendered test images: bounding boxes and counts of pixels.
#include "platform/Geometry.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <functional>

// Bounding box (right and bottom exclusive) of the pixels for which the test holds; empty when none.
inline CRect BoxWhere(const QImage& image, const std::function<bool(QColor)>& test)
{
    CRect box { image.width(), image.height(), 0, 0 };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

// Bounding box of everything drawn over a plain background.
inline CRect InkBox(const QImage& image, QColor background = Qt::white)
{
    return BoxWhere(image, [background](QColor c) { return c != background; });
}

// Bounding box of the pixels of one colour.
inline CRect BoxOf(const QImage& image, QColor colour)
{
    return BoxWhere(image, [colour](QColor c) { return c == colour; });
}

inline int CountColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

// How many different colours the image holds (a few for aliased drawing, many for smoothed text).
inline int CountDistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}
