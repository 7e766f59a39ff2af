#include "platform/DeviceContext.h"

#include "platform/ForBenchmarks.h"
#include "platform/TextCache.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

// One row of pixels x0 <= x < x1 on row y, in device coordinates.
struct CDC::Span {
    int y;
    int x0;
    int x1;
};

namespace {

const CPen kDefaultPen(CPen::Style::Solid, 1, Qt::black);
const CBrush kDefaultBrush(Qt::white);

// Calls write(row, x0, x1, y) for each row of the box cut to the image. The painter draws into the
// image's current pixels without detaching them; so does this.
template <class Write> void WriteRows(const QImage& image, int x0, int y0, int x1, int y1, Write write)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width());
    y1 = std::min(y1, image.height());
    if (x1 <= x0)
        return;
    for (int y = y0; y < y1; ++y)
        write(reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(y))), x0, x1, y);
}

// Where v falls in an 8-pixel pattern that repeats from origin.
int PatternIndex(int v, int origin)
{
    return (v - origin) & 7;
}

// An 8 x 8 opaque 32-bit texture, as brush patterns are made.
bool IsPlainPattern(const QImage& pattern)
{
    return pattern.format() == QImage::Format_RGB32 && pattern.width() == 8 && pattern.height() == 8;
}

const CFont* DefaultFont()
{
    static CFont font;
    if (font.IsNull())
        font.CreateFont(-12, 0, 400, QStringLiteral("Arial"));
    return &font;
}

// The pixels of the line from (x0, y0) to (x1, y1), the end point excluded.
void AppendLinePixels(std::vector<CPoint>& pixels, int x0, int y0, int x1, int y1)
{
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const int steps = std::max(dx, dy);
    if (pixels.empty())
        pixels.reserve(steps);
    int x = x0;
    int y = y0;
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < steps; ++i) {
            pixels.push_back({ x, y });
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < steps; ++i) {
            pixels.push_back({ x, y });
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

std::vector<CPoint> LinePixels(int x0, int y0, int x1, int y1)
{
    std::vector<CPoint> pixels;
    AppendLinePixels(pixels, x0, y0, x1, y1);
    return pixels;
}

// Inclusive column range of one row of an ellipse.
struct RowExtent {
    int xl;
    int xr;
};

// Rows t .. b-1 of the ellipse inscribed in the box: a pixel belongs to it when its centre lies inside.
// Every row holds at least the centre pixel(s); the shape is mirror-symmetric in both axes.
std::vector<RowExtent> EllipseRows(int l, int t, int r, int b)
{
    const int w = r - l;
    const int h = b - t;
    std::vector<RowExtent> rows(std::max(h, 0));
    const double cx = l + (w - 1) / 2.0;
    const double cy = t + (h - 1) / 2.0;
    for (int i = 0; i < (h + 1) / 2; ++i) {
        const double dy = (t + i - cy) / (h / 2.0);
        const double hw = std::max(w / 2.0 * std::sqrt(std::max(0.0, 1.0 - dy * dy)), 0.5);
        const int xl = static_cast<int>(std::ceil(cx - hw - 1e-9));
        rows[i] = { xl, l + r - 1 - xl };
        rows[h - 1 - i] = rows[i];
    }
    return rows;
}

// The part of row i of a shape whose 4-neighbours all lie inside it (empty when xl > xr).
RowExtent InteriorOf(const std::vector<RowExtent>& rows, size_t i)
{
    if (i == 0 || i + 1 >= rows.size())
        return { 1, 0 };
    return { std::max({ rows[i].xl + 1, rows[i - 1].xl, rows[i + 1].xl }),
        std::min({ rows[i].xr - 1, rows[i - 1].xr, rows[i + 1].xr }) };
}

// Spans of the even-odd interior of a polygon, sampled at integer pixel positions with the left and
// top edges inside and the right and bottom ones outside.
std::vector<std::pair<int, std::pair<int, int>>> PolygonSpans(const CPoint* points, int count)
{
    std::vector<std::pair<int, std::pair<int, int>>> spans;
    int minY = points[0].y;
    int maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    std::vector<double> crossings;
    for (int y = minY; y < maxY; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const CPoint& a = points[i];
            const CPoint& b = points[(i + 1) % count];
            if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y))
                continue;
            crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int x0 = static_cast<int>(std::ceil(crossings[k]));
            const int x1 = static_cast<int>(std::ceil(crossings[k + 1]));
            if (x1 > x0)
                spans.push_back({ y, { x0, x1 } });
        }
    }
    return spans;
}

// One painter per device, shared by every context open on it.
struct SharedPainter {
    QPainter painter;
    int users = 0;
};

std::map<QPaintDevice*, std::unique_ptr<SharedPainter>>& Painters()
{
    static std::map<QPaintDevice*, std::unique_ptr<SharedPainter>> painters;
    return painters;
}

QPainter* AcquirePainter(QPaintDevice* device)
{
    if (!device) {
        static QPainter inactive;
        return &inactive;
    }
    std::unique_ptr<SharedPainter>& shared = Painters()[device];
    if (!shared) {
        shared = std::make_unique<SharedPainter>();
        shared->painter.begin(device);
        shared->painter.setRenderHint(QPainter::Antialiasing, false);
        shared->painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    ++shared->users;
    return &shared->painter;
}

void ReleasePainter(QPaintDevice* device)
{
    auto it = Painters().find(device);
    if (it != Painters().end() && --it->second->users == 0) {
        it->second->painter.end();
        Painters().erase(it);
    }
}

} // namespace

namespace {
const QString kScreenImageKey = QStringLiteral("vellamon-screen");
}

void CDC::MarkAsScreenImage(QImage& image)
{
    image.setText(kScreenImageKey, QStringLiteral("1"));
}

bool CDC::IsScreenImage(const QImage& image)
{
    return image.text(kScreenImageKey) == QLatin1String("1");
}

CDC::CDC(QImage* image)
    : m_image(image)
    , m_pen(&kDefaultPen)
    , m_brush(&kDefaultBrush)
    , m_font(DefaultFont())
{
    if (image && !image->isNull())
        m_device = image;
    m_textAntialiasing = image && IsScreenImage(*image);
    m_painter = AcquirePainter(m_device);
}

CDC::CDC(QImage* image, PrintedPage)
    : CDC(image)
{
    m_printedImage = true;
}

CDC::CDC(QPrinter* printer)
    : m_printer(printer)
    , m_pen(&kDefaultPen)
    , m_brush(&kDefaultBrush)
    , m_font(DefaultFont())
{
    m_device = printer;
    m_painter = AcquirePainter(m_device);
}

CDC::~CDC()
{
    ReleasePainter(m_device);
}

bool CDC::Active() const
{
    return !m_pastFirstPage && m_painter->isActive();
}

int CDC::GetDeviceCaps(DeviceCap cap) const
{
    if (m_printer) {
        switch (cap) {
        case LOGPIXELSX:
            return m_printer->logicalDpiX();
        case LOGPIXELSY:
            return m_printer->logicalDpiY();
        case HORZSIZE:
            return qRound(m_printer->pageLayout().fullRect(QPageLayout::Millimeter).width());
        case VERTSIZE:
            return qRound(m_printer->pageLayout().fullRect(QPageLayout::Millimeter).height());
        case HORZRES:
            return m_printer->width();
        case VERTRES:
            return m_printer->height();
        }
        return 0;
    }
    if (!m_image || m_image->isNull())
        return cap == LOGPIXELSX || cap == LOGPIXELSY ? 96 : 0;
    const qreal ratio = m_image->devicePixelRatio();
    const int dpiX = std::max(1, m_image->logicalDpiX());
    const int dpiY = std::max(1, m_image->logicalDpiY());
    const int w = qRound(m_image->width() / ratio);
    const int h = qRound(m_image->height() / ratio);
    switch (cap) {
    case LOGPIXELSX:
        return dpiX;
    case LOGPIXELSY:
        return dpiY;
    case HORZSIZE:
        return qRound(w * 25.4 / dpiX);
    case VERTSIZE:
        return qRound(h * 25.4 / dpiY);
    case HORZRES:
        return w;
    case VERTRES:
        return h;
    }
    return 0;
}

int CDC::FontResolution(DeviceCap axis) const
{
    const int dpi = GetDeviceCaps(axis);
    return m_textScale == 1.0 ? dpi : std::max(1, static_cast<int>(std::lround(dpi * m_textScale)));
}

QImage CDC::CreateCompatibleImage(int w, int h) const
{
    const qreal ratio = m_image ? m_image->devicePixelRatio() : 1.0;
    QImage image(std::max(1, qRound(w * ratio)), std::max(1, qRound(h * ratio)), QImage::Format_RGB32);
    if (m_image) {
        image.setDotsPerMeterX(m_image->dotsPerMeterX());
        image.setDotsPerMeterY(m_image->dotsPerMeterY());
    }
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (m_textAntialiasing)
        MarkAsScreenImage(image);
    return image;
}

const CPen* CDC::SelectObject(const CPen* pen)
{
    const CPen* old = m_pen;
    m_pen = pen ? pen : &kDefaultPen;
    return old;
}

const CBrush* CDC::SelectObject(const CBrush* brush)
{
    const CBrush* old = m_brush;
    m_brush = brush ? brush : &kDefaultBrush;
    return old;
}

const CFont* CDC::SelectObject(const CFont* font)
{
    const CFont* old = m_font;
    m_font = font ? font : DefaultFont();
    return old;
}

void CDC::ApplyRop()
{
    if (!Active())
        return;
    switch (m_rop) {
    case R2_XORPEN:
        m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case R2_NOTXORPEN:
        m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    default:
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_origin;
    m_origin = { x, y };
    return old;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    return std::exchange(m_brushOrigin, CPoint { x, y });
}

CRect CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    const CRect old = m_clip;
    const CRect box = DeviceBox(left, top, right, bottom);
    m_clip = { std::max(old.left, box.left), std::max(old.top, box.top), std::min(old.right, box.right),
        std::min(old.bottom, box.bottom) };
    return old;
}

bool CDC::Clipped() const
{
    return m_clip.left > -kNoClip || m_clip.top > -kNoClip || m_clip.right < kNoClip
        || m_clip.bottom < kNoClip;
}

void CDC::ClipBox(int& x0, int& y0, int& x1, int& y1) const
{
    x0 = std::max(x0, m_clip.left);
    y0 = std::max(y0, m_clip.top);
    x1 = std::min(x1, m_clip.right);
    y1 = std::min(y1, m_clip.bottom);
}

// ---- filling ----

// The painter's setup for one fill costs far more than the pixels of the short spans that dots,
// pen lines and traces are made of; such small fills go straight into the image when that gives
// the same pixels. Larger ones are left to the painter, whose fill loop is the faster one.
bool CDC::FillsDirectly(int x0, int y0, int x1, int y1) const
{
    constexpr long long kMostDirectPixels = 256;
    return static_cast<long long>(x1 - x0) * (y1 - y0) <= kMostDirectPixels && m_image && !IsPrinting()
        && m_rop == R2_COPYPEN && m_image->format() == QImage::Format_RGB32
        && m_image->devicePixelRatio() == 1.0 && !m_painter->hasClipping()
        && m_painter->transform().isIdentity() && ForBenchmarks::DrawingShortcuts();
}

void CDC::FillPixels(int x0, int y0, int x1, int y1, QColor color)
{
    // The colour as the painter converts it for this format.
    const QRgb pixel = color.rgba64().toArgb32();
    WriteRows(*m_image, x0, y0, x1, y1,
        [pixel](QRgb* row, int from, int to, int) { std::fill(row + from, row + to, pixel); });
}

void CDC::FillPatternPixels(int x0, int y0, int x1, int y1, const QImage& pattern)
{
    // The texture's pixels as they are: an opaque 32-bit texture is copied onto a 32-bit image.
    WriteRows(*m_image, x0, y0, x1, y1, [&](QRgb* row, int from, int to, int y) {
        const auto* texels
            = reinterpret_cast<const QRgb*>(pattern.constScanLine(PatternIndex(y, m_brushOrigin.y)));
        for (int x = from; x < to; ++x)
            row[x] = texels[PatternIndex(x, m_brushOrigin.x)];
    });
}

void CDC::FillBox(int x0, int y0, int x1, int y1, QColor color)
{
    ClipBox(x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0 || !Active())
        return;
    if (color.alpha() == 255 && FillsDirectly(x0, y0, x1, y1)) {
        FillPixels(x0, y0, x1, y1, color);
        return;
    }
    ApplyRop();
    m_painter->fillRect(QRect(x0, y0, x1 - x0, y1 - y0), color);
}

void CDC::FillBox(int x0, int y0, int x1, int y1, const CBrush& brush)
{
    if (brush.kind() == CBrush::Kind::Solid) {
        FillBox(x0, y0, x1, y1, brush.color());
        return;
    }
    ClipBox(x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0 || !Active())
        return;
    ApplyRop();
    switch (brush.kind()) {
    case CBrush::Kind::Hollow:
    case CBrush::Kind::Solid: // filled above
        return;
    case CBrush::Kind::Pattern:
        if (IsPlainPattern(brush.pattern()) && FillsDirectly(x0, y0, x1, y1)) {
            FillPatternPixels(x0, y0, x1, y1, brush.pattern());
            return;
        }
        // A texture brush starts at the painter's brush origin, in device coordinates.
        m_painter->setBrushOrigin(m_brushOrigin.x, m_brushOrigin.y);
        m_painter->fillRect(QRect(x0, y0, x1 - x0, y1 - y0), QBrush(brush.pattern()));
        return;
    }
}

void CDC::FillSpans(const Span* spans, int count, const CBrush& brush)
{
    for (int i = 0; i < count; ++i)
        FillBox(spans[i].x0, spans[i].y, spans[i].x1, spans[i].y + 1, brush);
}

void CDC::FillSpans(const Span* spans, int count, QColor color)
{
    for (int i = 0; i < count; ++i)
        FillBox(spans[i].x0, spans[i].y, spans[i].x1, spans[i].y + 1, color);
}

void CDC::FillRect(const CRect& rect, const CBrush* brush)
{
    const CBrush& b = brush ? *brush : *m_brush;
    FillBox(
        rect.left + m_origin.x, rect.top + m_origin.y, rect.right + m_origin.x, rect.bottom + m_origin.y, b);
}

void CDC::FillRectAround(const CRect& rect, const CBrush* brush, const std::vector<CRect>& holes)
{
    QRegion area(rect.ToQRect());
    for (const CRect& hole : holes)
        area -= hole.ToQRect();
    for (const QRect& part : area)
        FillRect({ part.left(), part.top(), part.right() + 1, part.bottom() + 1 }, brush);
}

void CDC::SetPixel(int x, int y, QColor color)
{
    FillBox(x + m_origin.x, y + m_origin.y, x + m_origin.x + 1, y + m_origin.y + 1, color);
}

QColor CDC::GetPixel(int x, int y) const
{
    if (!m_image || m_image->isNull())
        return QColor();
    const qreal ratio = m_image->devicePixelRatio();
    const QPoint p(qFloor((x + m_origin.x) * ratio), qFloor((y + m_origin.y) * ratio));
    if (!m_image->rect().contains(p))
        return QColor();
    return m_image->pixelColor(p);
}

// ---- pen ----

bool CDC::DrawsDotted() const
{
    return m_pen->style() == CPen::Style::Dot && std::max(1, m_pen->width()) == 1;
}

void CDC::PenRun(int x0, int y0, int x1, int y1)
{
    const int width = std::max(1, m_pen->width());
    const int before = width / 2;
    const int after = width - before - 1;
    FillBox(x0 - before, y0 - before, x1 + after + 1, y1 + after + 1, m_pen->color());
}

void CDC::PenPixels(const CPoint* pixels, int count)
{
    if (m_pen->isNull() || count <= 0)
        return;
    if (DrawsDotted()) {
        for (int i = 0; i < count; ++i, ++m_dotPhase) {
            const bool on = (m_dotPhase & 1) == 0;
            if (on || m_bkMode == OPAQUE)
                FillBox(pixels[i].x, pixels[i].y, pixels[i].x + 1, pixels[i].y + 1,
                    on ? m_pen->color() : m_bkColor);
        }
        return;
    }
    // Solid: merge horizontal and vertical runs into boxes, each widened to the pen's width.
    int i = 0;
    while (i < count) {
        int x0 = pixels[i].x, x1 = x0, y0 = pixels[i].y, y1 = y0;
        int j = i + 1;
        for (; j < count; ++j) {
            const CPoint& p = pixels[j];
            const bool horizontal = y0 == y1 && p.y == y0 && (p.x == x0 - 1 || p.x == x1 + 1);
            const bool vertical = x0 == x1 && p.x == x0 && (p.y == y0 - 1 || p.y == y1 + 1);
            if (!horizontal && !vertical)
                break;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        PenRun(x0, y0, x1, y1);
        i = j;
    }
}

void CDC::PenLine(int x0, int y0, int x1, int y1)
{
    const bool level = y0 == y1 && x0 != x1;
    const bool upright = x0 == x1 && y0 != y1;
    if ((level || upright) && !m_pen->isNull() && !DrawsDotted()) {
        // A solid pen's level or upright line is the one run its pixels merge into: from the start
        // to the last pixel before the end point.
        const int lastX = level ? x1 - (x1 > x0 ? 1 : -1) : x1;
        const int lastY = upright ? y1 - (y1 > y0 ? 1 : -1) : y1;
        PenRun(std::min(x0, lastX), std::min(y0, lastY), std::max(x0, lastX), std::max(y0, lastY));
        return;
    }
    const std::vector<CPoint> pixels = LinePixels(x0, y0, x1, y1);
    PenPixels(pixels.data(), static_cast<int>(pixels.size()));
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_position;
    m_position = { x, y };
    m_dotPhase = 0;
    return old;
}

void CDC::LineTo(int x, int y)
{
    PenLine(m_position.x + m_origin.x, m_position.y + m_origin.y, x + m_origin.x, y + m_origin.y);
    m_position = { x, y };
}

void CDC::PolylineTo(const CPoint* points, int count)
{
    if (!points || count <= 0)
        return;
    // Drawn in batches, so lines far off the device need no more memory than one of them; a run split
    // between two batches becomes two boxes over the same pixels.
    constexpr size_t kBatch = 1 << 14;
    std::vector<CPoint> pixels;
    CPoint from = m_position;
    for (int i = 0; i < count; ++i) {
        AppendLinePixels(pixels, from.x + m_origin.x, from.y + m_origin.y, points[i].x + m_origin.x,
            points[i].y + m_origin.y);
        from = points[i];
        if (pixels.size() >= kBatch || i == count - 1) {
            PenPixels(pixels.data(), static_cast<int>(pixels.size()));
            pixels.clear();
        }
    }
    m_position = from;
}

void CDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    m_dotPhase = 0;
    for (int i = 1; i < count; ++i) {
        PenLine(points[i - 1].x + m_origin.x, points[i - 1].y + m_origin.y, points[i].x + m_origin.x,
            points[i].y + m_origin.y);
    }
}

// ---- shapes ----

void CDC::RectangleOutline(int left, int top, int right, int bottom)
{
    const int width = std::max(1, m_pen->width());
    if (DrawsDotted()) {
        // One closed loop with the end points excluded covers every outline pixel once.
        const CPoint corners[5] = { { left, top }, { right - 1, top }, { right - 1, bottom - 1 },
            { left, bottom - 1 }, { left, top } };
        m_dotPhase = 0;
        for (int i = 1; i < 5; ++i)
            PenLine(corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y);
        return;
    }
    // Bands of the pen's width centred on the one-pixel outline, as a wide line would draw them.
    const int out = width / 2;
    const int in = width - out;
    const QColor c = m_pen->color();
    FillBox(left - out, top - out, right - 1 + in, top + in, c);
    FillBox(left - out, bottom - 1 - out, right - 1 + in, bottom - 1 + in, c);
    FillBox(left - out, top + in, left + in, bottom - 1 - out, c);
    FillBox(right - 1 - out, top + in, right - 1 + in, bottom - 1 - out, c);
}

CRect CDC::DeviceBox(int left, int top, int right, int bottom) const
{
    return { std::min(left, right) + m_origin.x, std::min(top, bottom) + m_origin.y,
        std::max(left, right) + m_origin.x, std::max(top, bottom) + m_origin.y };
}

void CDC::Rectangle(int l, int t, int r, int b)
{
    const auto [left, top, right, bottom] = DeviceBox(l, t, r, b);
    if (m_pen->isNull()) {
        FillBox(left, top, right - 1, bottom - 1, *m_brush);
        return;
    }
    const int width = std::max(1, m_pen->width());
    const bool solid = m_pen->style() == CPen::Style::Solid || width > 1;
    if (solid && width == 1 && (right - left <= 2 || bottom - top <= 2)) {
        // No inside: the outline covers the whole box.
        FillBox(left, top, right, bottom, m_pen->color());
        return;
    }
    const int out = width / 2;
    const int in = width - out;
    FillBox(left + in, top + in, right - 1 - out, bottom - 1 - out, *m_brush);
    RectangleOutline(left, top, right, bottom);
}

void CDC::Ellipse(int l, int t, int r, int b)
{
    const auto [left, top, right, bottom] = DeviceBox(l, t, r, b);
    std::vector<Span> fill;
    std::vector<Span> ring;
    if (m_pen->isNull()) {
        const std::vector<RowExtent> rows = EllipseRows(left, top, right - 1, bottom - 1);
        for (size_t i = 0; i < rows.size(); ++i)
            fill.push_back({ top + static_cast<int>(i), rows[i].xl, rows[i].xr + 1 });
        FillSpans(fill.data(), static_cast<int>(fill.size()), *m_brush);
        return;
    }
    // The outline is the shape minus the interior of the shape shrunk by the pen width less one.
    const int shrink = std::max(1, m_pen->width()) - 1;
    const std::vector<RowExtent> outer = EllipseRows(left, top, right, bottom);
    std::vector<RowExtent> inner;
    if (right - left > 2 * shrink && bottom - top > 2 * shrink)
        inner = EllipseRows(left + shrink, top + shrink, right - shrink, bottom - shrink);
    for (size_t i = 0; i < outer.size(); ++i) {
        const int y = top + static_cast<int>(i);
        const int k = static_cast<int>(i) - shrink;
        RowExtent hole { 1, 0 };
        if (k >= 0 && k < static_cast<int>(inner.size()))
            hole = InteriorOf(inner, static_cast<size_t>(k));
        if (hole.xl > hole.xr) {
            ring.push_back({ y, outer[i].xl, outer[i].xr + 1 });
            continue;
        }
        fill.push_back({ y, hole.xl, hole.xr + 1 });
        ring.push_back({ y, outer[i].xl, hole.xl });
        ring.push_back({ y, hole.xr + 1, outer[i].xr + 1 });
    }
    FillSpans(fill.data(), static_cast<int>(fill.size()), *m_brush);
    FillSpans(ring.data(), static_cast<int>(ring.size()), m_pen->color());
}

void CDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    std::vector<CPoint> device(points, points + count);
    for (CPoint& p : device) {
        p.x += m_origin.x;
        p.y += m_origin.y;
    }
    std::vector<Span> fill;
    for (const auto& [y, xs] : PolygonSpans(device.data(), count))
        fill.push_back({ y, xs.first, xs.second });
    FillSpans(fill.data(), static_cast<int>(fill.size()), *m_brush);
    if (m_pen->isNull())
        return;
    m_dotPhase = 0;
    for (int i = 0; i < count; ++i) {
        const CPoint& a = device[i];
        const CPoint& b = device[(i + 1) % count];
        PenLine(a.x, a.y, b.x, b.y);
    }
}

// ---- text ----

TextMetrics CDC::GetTextMetrics() const
{
    // The metrics depend on the font and the device's vertical resolution alone.
    const int dpiY = m_device ? m_device->logicalDpiY() : 0;
    const bool keep = ForBenchmarks::DrawingShortcuts();
    if (const TextMetrics* kept = m_font->KeptMetrics(dpiY); kept && keep)
        return *kept;
    const QFont& font = m_font->qfont();
    const QFontMetrics fm(font, m_device);
    TextMetrics tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - std::max(0, font.pixelSize()));
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    if (keep)
        m_font->KeepMetrics(dpiY, tm);
    return tm;
}

CSize CDC::GetTextExtent(const QString& text) const
{
    return { TextWidth(m_font->qfont(), m_device, m_font->Displayed(text)), GetTextMetrics().tmHeight };
}

int CDC::TextTop(int ascent, int height) const
{
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE)
        return -ascent;
    if (m_textAlign & TA_BOTTOM)
        return -height;
    return 0;
}

void CDC::StartText(int x, int y)
{
    ApplyRop();
    m_painter->save();
    m_painter->setRenderHint(QPainter::TextAntialiasing, m_textAntialiasing);
    if (Clipped())
        m_painter->setClipRect(m_clip.ToQRect());
    m_painter->translate(x, y);
    m_painter->setPen(m_textColor);
}

void CDC::DrawTextBox(int x, int y, const QString& shown)
{
    const QFont& font = m_font->qfont();
    const TextMetrics tm = GetTextMetrics();
    const int w = TextWidth(font, m_device, shown);
    const int ascent = tm.tmAscent;
    const int h = tm.tmHeight;
    // The text box relative to the reference point, before any rotation.
    int left = 0;
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        left = -w / 2;
    else if (m_textAlign & TA_RIGHT)
        left = -w;
    const int top = TextTop(ascent, h);
    // Escapement is in tenths of a degree counter-clockwise; 900 reads upwards. Upright and upward
    // boxes are filled unrotated, so that they cover exactly w x h pixels.
    const int escapement = m_font->escapement();
    if (m_bkMode == OPAQUE && escapement == 0)
        FillBox(x + left, y + top, x + left + w, y + top + h, m_bkColor);
    else if (m_bkMode == OPAQUE && escapement == 900)
        FillBox(x + top, y - left - w, x + top + h, y - left, m_bkColor);
    StartText(x, y);
    if (escapement != 0)
        m_painter->rotate(-escapement / 10.0);
    if (m_bkMode == OPAQUE && escapement != 0 && escapement != 900)
        m_painter->fillRect(QRect(left, top, w, h), m_bkColor);
    const QFont drawn = DrawnFont(font, m_textAntialiasing);
    m_painter->setFont(drawn);
    const QPoint baseline(left, top + ascent);
    // On an image the laid-out glyphs are remembered; a printer gets the text itself, so that the
    // printed text can be read back.
    if (m_image && !IsPrinting() && ForBenchmarks::DrawingShortcuts()) {
        for (const QGlyphRun& run : TextGlyphs(drawn, m_device, shown))
            m_painter->drawGlyphRun(baseline, run);
    } else {
        m_painter->drawText(baseline, shown);
    }
    m_painter->restore();
}

void CDC::TextOut(int x, int y, const QString& text)
{
    if (!Active() || text.isEmpty())
        return;
    const int rop = std::exchange(m_rop, int(R2_COPYPEN));
    DrawTextBox(x + m_origin.x, y + m_origin.y, m_font->Displayed(text));
    m_rop = rop;
}

QList<int> CDC::GetCharacterWidths(const QString& text) const
{
    return CharacterWidths(m_font->qfont(), m_font->id(), m_device, m_font->Displayed(text));
}

bool CDC::DrawsCharactersAtOnce() const
{
    // Each character's box filled before its glyphs would cover the one before it where that one
    // reaches into it; centred or right-aligned characters move by their own widths.
    return Active() && m_image && !IsPrinting() && ForBenchmarks::DrawingShortcuts()
        && m_bkMode == TRANSPARENT && m_font->escapement() == 0 && (m_textAlign & TA_CENTER) == TA_LEFT;
}

int CDC::TextOutEachCharacter(int x, int y, const QString& text)
{
    if (!DrawsCharactersAtOnce()) {
        const QList<int> widths = GetCharacterWidths(text);
        int dx = 0;
        for (qsizetype k = 0; k < text.size(); ++k) {
            TextOut(x + dx, y, QString(text[k]));
            dx += widths[k];
        }
        return dx;
    }
    if (text.isEmpty())
        return 0;
    const CharacterRun run = EachCharacterGlyphs(
        m_font->qfont(), m_font->id(), m_textAntialiasing, m_device, m_font->Displayed(text));
    const TextMetrics tm = GetTextMetrics();
    const int rop = std::exchange(m_rop, int(R2_COPYPEN));
    const QPoint baseline(x + m_origin.x, y + m_origin.y + TextTop(tm.tmAscent, tm.tmHeight) + tm.tmAscent);
    // Glyph runs carry their own font: the painter's is not set. Unclipped, the glyphs are placed at
    // the reference point itself, so only the smoothing and the pen change, and change back.
    if (Clipped()) {
        StartText(0, 0);
        for (const QGlyphRun& glyphs : run.glyphs)
            m_painter->drawGlyphRun(baseline, glyphs);
        m_painter->restore();
    } else {
        ApplyRop();
        const bool smoothed = m_painter->testRenderHint(QPainter::TextAntialiasing);
        const QPen pen = m_painter->pen();
        m_painter->setRenderHint(QPainter::TextAntialiasing, m_textAntialiasing);
        m_painter->setPen(m_textColor);
        for (const QGlyphRun& glyphs : run.glyphs)
            m_painter->drawGlyphRun(baseline, glyphs);
        m_painter->setPen(pen);
        m_painter->setRenderHint(QPainter::TextAntialiasing, smoothed);
    }
    m_rop = rop;
    return run.width;
}

// ---- copies and pages ----

void CDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy)
{
    if (!Active() || w <= 0 || h <= 0 || !src.m_image || src.m_image->isNull())
        return;
    const qreal ratio = src.m_image->devicePixelRatio();
    QRect from(qRound((sx + src.m_origin.x) * ratio), qRound((sy + src.m_origin.y) * ratio),
        qRound(w * ratio), qRound(h * ratio));
    // Only the part of the target inside the clip is copied.
    int x0 = x + m_origin.x;
    int y0 = y + m_origin.y;
    int x1 = x0 + w;
    int y1 = y0 + h;
    ClipBox(x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0)
        return;
    from.translate(qRound((x0 - x - m_origin.x) * ratio), qRound((y0 - y - m_origin.y) * ratio));
    from.setSize(QSize(qRound((x1 - x0) * ratio), qRound((y1 - y0) * ratio)));
    const QRect to(x0, y0, x1 - x0, y1 - y0);
    QImage copy;
    const QImage* source = src.m_image;
    if (source == m_image) {
        copy = source->copy(from);
        source = &copy;
        from = copy.rect();
    }
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(to, *source, from);
}

void CDC::EndPage()
{
    m_pageEnded = true;
}

void CDC::StartPage()
{
    if (m_printer && m_pageEnded && Active())
        m_printer->newPage();
    if (m_printedImage && m_pageEnded)
        m_pastFirstPage = true;
    m_pageEnded = false;
}
