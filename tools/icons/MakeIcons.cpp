// Writes the program's icon: a glass microelectrode over a cell on the oscilloscope's dark
// ground. The same shapes become the scalable SVG and, drawn with QPainter, the PNG sizes of the
// hicolor icon theme. Usage: vellamon_icons <output folder>   (writes <folder>/hicolor/...)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// Svg() writes the same 256 into its width, height and viewBox as text, so a change here has to be
// made there too.
constexpr double kCanvas = 256.0; // the shapes are laid out on a 256 x 256 canvas

// One description for both outputs, SvgShape and Paint. Both read the first and last point of
// every shape, whatever its kind, so points must never be empty.
struct Shape {
    enum Kind { RoundedRect, Ellipse, Polygon, Polyline } kind;
    std::vector<QPointF> points; // rectangle / ellipse: top-left and bottom-right corners
    QColor fill; // invalid: no fill
    QColor stroke; // invalid: no outline
    double strokeWidth = 0;
    double radius = 0; // corner radius of a rounded rectangle
};

// The order is back to front, as both outputs draw later shapes over earlier ones. The ground's
// outline is 8 wide and centred on its edge, so it reaches from 4 to 252 and stays inside the
// canvas.
std::vector<Shape> IconShapes()
{
    const QColor none;
    return {
        { Shape::RoundedRect, { { 8, 8 }, { 248, 248 } }, QColor(16, 32, 48), QColor(192, 255, 255), 8, 40 },
        // the cell and its nucleus
        { Shape::Ellipse, { { 40, 110 }, { 200, 230 } }, QColor(204, 204, 102), QColor(255, 255, 192), 8 },
        { Shape::Ellipse, { { 96, 150 }, { 144, 190 } }, QColor(128, 128, 51), none, 0 },
        // the glass microelectrode coming in from the top right, its tip inside the cell
        { Shape::Polygon, { { 226, 24 }, { 246, 46 }, { 140, 150 }, { 134, 144 } }, QColor(230, 250, 255),
            QColor(120, 200, 220), 4 },
        // the electrode's wire, and the trace of the membrane voltage it records
        { Shape::Polyline, { { 236, 35 }, { 150, 128 } }, none, QColor(255, 64, 64), 6 },
        { Shape::Polyline, { { 28, 72 }, { 70, 72 }, { 80, 40 }, { 96, 40 }, { 106, 72 }, { 140, 72 } }, none,
            QColor(64, 255, 64), 8 },
    };
}

// name() gives #rrggbb, for example #102030 for (16, 32, 48). It carries no alpha, so a
// translucent colour would come out opaque in the SVG but not in the PNGs.
QString SvgColour(const QColor& colour)
{
    return colour.isValid() ? colour.name() : QStringLiteral("none");
}

// The wire, for example, becomes "236,35 150,128".
QString SvgPoints(const std::vector<QPointF>& points)
{
    QStringList parts;
    for (const QPointF& p : points)
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

QString SvgShape(const Shape& s)
{
    // The round joins and caps match the pen in Paint, so that both outputs have the same line
    // ends.
    const QString paint
        = QStringLiteral("fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"round\" "
                         "stroke-linecap=\"round\"")
              .arg(SvgColour(s.fill), SvgColour(s.stroke))
              .arg(s.strokeWidth);
    const QPointF a = s.points.front();
    const QPointF b = s.points.back();
    switch (s.kind) {
    case Shape::RoundedRect:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>")
            .arg(a.x())
            .arg(a.y())
            .arg(b.x() - a.x())
            .arg(b.y() - a.y())
            .arg(s.radius)
            .arg(paint);
    // SVG wants centre and radii instead of corners: the cell from (40, 110) to (200, 230) becomes
    // centre (120, 170) with radii 80 and 60.
    case Shape::Ellipse:
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>")
            .arg((a.x() + b.x()) / 2)
            .arg((a.y() + b.y()) / 2)
            .arg((b.x() - a.x()) / 2)
            .arg((b.y() - a.y()) / 2)
            .arg(paint);
    case Shape::Polygon:
        return QStringLiteral("<polygon points=\"%1\" %2/>").arg(SvgPoints(s.points), paint);
    case Shape::Polyline:
        return QStringLiteral("<polyline points=\"%1\" %2/>").arg(SvgPoints(s.points), paint);
    }
    return {};
}

QString Svg()
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                                  "viewBox=\"0 0 256 256\">\n"
                                  "  <title>Vellamon</title>\n");
    for (const Shape& shape : IconShapes())
        text += QStringLiteral("  ") + SvgShape(shape) + QLatin1Char('\n');
    return text + QStringLiteral("</svg>\n");
}

// Sets both pen and brush for each shape, because the painter keeps those of the one before: the
// nucleus would otherwise get the cell's outline.
void Paint(QPainter& painter, const Shape& s)
{
    if (s.stroke.isValid()) {
        QPen pen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    const QRectF box(s.points.front(), s.points.back());
    switch (s.kind) {
    case Shape::RoundedRect:
        painter.drawRoundedRect(box, s.radius, s.radius);
        break;
    case Shape::Ellipse:
        painter.drawEllipse(box);
        break;
    case Shape::Polygon:
        painter.drawPolygon(s.points.data(), static_cast<int>(s.points.size()));
        break;
    case Shape::Polyline:
        painter.drawPolyline(s.points.data(), static_cast<int>(s.points.size()));
        break;
    }
}

// Draws the shapes afresh at each size instead of shrinking a large image. The scale applies to
// line widths too: at size 16 it is 0.0625, and an outline of 8 becomes half a pixel.
QImage Render(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill also leaves the corners outside the rounded
    // ground transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // kCanvas is a double, which keeps the fraction; an integer division would give 0 for sizes
    // below 256.
    painter.scale(size / kCanvas, size / kCanvas);
    for (const Shape& shape : IconShapes())
        Paint(painter, shape);
    return image;
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The temporary stream is destroyed at the end of this statement and so hands its buffered
    // text to the file before flush() reports whether writing worked.
    QTextStream(&file) << text;
    return file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing into images needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the variable has to be set before it. A
    // value the user has set is kept.
    QGuiApplication application(argc, argv);
    // Exit code 2 means wrong usage, 1 a file or folder that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellamon_icons <output folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    // The program's icon, and the same picture for its experiment files.
    const struct {
        const char* context;
        const char* name;
    } kIcons[] = { { "apps", "vellamon" }, { "mimetypes", "application-x-vellamonw-document" } };
    const QString svg = Svg();
    for (const auto& icon : kIcons) {
        const QString scalable = root + QStringLiteral("/scalable/") + QLatin1String(icon.context);
        const QString name = QLatin1String(icon.name);
        // mkpath also succeeds for a folder that exists, so a second run overwrites the icons. The
        // first failure ends the run and leaves the files written so far.
        if (!QDir().mkpath(scalable)
            || !WriteText(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"), svg)) {
            std::fprintf(stderr, "vellamon_icons: cannot write %s\n", qPrintable(scalable));
            return 1;
        }
        for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
            // The single argument fills both places marked %1, giving 16x16 for size 16.
            const QString folder = root + QStringLiteral("/%1x%1/").arg(size) + QLatin1String(icon.context);
            if (!QDir().mkpath(folder)
                || !Render(size).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
                std::fprintf(stderr, "vellamon_icons: cannot write %s\n", qPrintable(folder));
                return 1;
            }
        }
    }
    return 0;
}
