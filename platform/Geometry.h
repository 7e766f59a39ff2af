#pragma once
// Integer pixel geometry in the drawing layer's conventions: a rectangle's right and bottom
// bounds are exclusive unless a caller says otherwise.
#include <QPoint>
#include <QRect>

struct CPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CSize&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // left <= x < right and top <= y < bottom
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // The same area as a QRect (exclusive right and bottom become width and height).
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static CRect FromQRect(const QRect& r)
    {
        return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
    }
    bool operator==(const CRect&) const = default;
};

// Narrows to 16 bits with two's complement wrap-around, as the program's coordinates are 16-bit values.
inline int To16(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}
