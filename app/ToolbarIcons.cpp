/*
 * Supplies the toolbar's pictures from three sources: the desktop's icon theme, PNG copies in the
 * resources, and the drawing code itself. Each Draw function paints one icon in a 16 x 16 grid,
 * and Drawn sets up the painter, scales that grid to the wanted size and picks the function.
 * ToolbarIconFor asks the theme first and falls back to the stored copies. ThemeName links the
 * sources, as it gives both the theme's name and the stored file's name.
 */
#include "app/ToolbarIcons.h"

#include "platform/ProgramFont.h"
#include "platform/StoredIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 180, 60);
const QColor kDisk(60, 90, 170);
const QColor kBlade(150, 150, 160);
const QColor kBoard(170, 120, 70);
const QColor kHelp(40, 100, 200);
const QColor kAdd(40, 150, 60);

// A page with a folded top-right corner in the 16 x 16 grid.
void Page(QPainter& p, const QRectF& r)
{
    // The fold grows with the page: a width of 9 cuts 3.15 off the corner, a width of 8 cuts 2.8.
    const qreal fold = r.width() * 0.35;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    // The crease is drawn after the outline, over the paper fill that would otherwise hide it.
    p.drawPolyline(QPolygonF {
        { r.right() - fold, r.top() }, { r.right() - fold, r.top() + fold }, { r.right(), r.top() + fold } });
}

// Spreads the lines evenly inside r and keeps clear of its top and bottom edges. Two lines in a
// box from y = 8 with height 5 fall at about 9.67 and 11.33.
void TextLines(QPainter& p, const QRectF& r, int lines)
{
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + (i + 1) * r.height() / (lines + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void DrawNew(QPainter& p)
{
    Page(p, QRectF(3.5, 1.5, 9, 13));
}

void DrawOpen(QPainter& p)
{
    // The darker back goes first so that the front flap covers its lower part. The flap's top edge
    // runs out to 15.5, past the back's 13.5, which makes the folder look open.
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(
        QPolygonF { { 1.5, 3.5 }, { 6, 3.5 }, { 7.5, 5 }, { 13.5, 5 }, { 13.5, 13.5 }, { 1.5, 13.5 } });
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF { { 1.5, 13.5 }, { 4, 7.5 }, { 15.5, 7.5 }, { 13.5, 13.5 } });
}

void DrawSave(QPainter& p)
{
    p.setBrush(kDisk);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(kDisk.lighter(160));
    p.drawRect(QRectF(4, 9.5, 8, 5));
}

void DrawCut(QPainter& p)
{
    // Without a brush the two finger rings stay hollow. The blades cross at x = 8 and end at y =
    // 10, right at the rings' edges.
    p.setBrush(Qt::NoBrush);
    QPen blade(kBlade.darker(140), 1.6);
    p.setPen(blade);
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
    p.setPen(QPen(kInk, 1.4));
    p.drawEllipse(QPointF(4.5, 12.2), 2.4, 2.4);
    p.drawEllipse(QPointF(11.5, 12.2), 2.4, 2.4);
}

void DrawCopy(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 8, 10));
    // The second page is filled with paper colour and hides the part of the first beneath it, so
    // the order decides which page is in front.
    Page(p, QRectF(6.5, 4.5, 8, 10));
    TextLines(p, QRectF(8.5, 8, 4, 5), 2);
}

void DrawPaste(QPainter& p)
{
    p.setBrush(kBoard);
    p.drawRect(QRectF(2.5, 2.5, 11, 12));
    p.setBrush(kBlade);
    p.drawRect(QRectF(5.5, 1, 5, 3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 5.5, 7, 7.5));
    TextLines(p, QRectF(5.5, 5.5, 5, 7.5), 3);
}

// Axes with three points falling away, and a plus: a reading joins the graph.
void DrawAddReading(QPainter& p)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.drawPolyline(QPolygonF { { 3.5, 3.5 }, { 3.5, 12.5 }, { 12.5, 12.5 } });
    p.setBrush(kInk);
    for (const QPointF& dot : { QPointF(5.5, 5.5), QPointF(8, 8.5), QPointF(10.5, 10.5) })
        p.drawEllipse(dot, 0.9, 0.9);
    // The thick green pen comes last, or the axes and dots would be outlined in it too. It need
    // not be put back, as every icon gets a fresh painter.
    p.setPen(QPen(kAdd, 2));
    p.drawLine(QPointF(11.5, 2.5), QPointF(11.5, 7.5));
    p.drawLine(QPointF(9, 5), QPointF(14, 5));
}

void DrawPrint(QPainter& p)
{
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kBlade.lighter(120));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    // The printed sheet is painted over the body so that it seems to come out of it, while the
    // sheet at the top was painted first and stands behind.
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    TextLines(p, QRectF(5.5, 10.5, 5, 4), 1);
    p.setBrush(QColor(60, 170, 60));
    p.drawRect(QRectF(11.5, 8, 1.5, 1.5));
}

void DrawAbout(QPainter& p)
{
    p.setBrush(kHelp);
    p.setPen(QPen(kHelp.darker(130), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // The program's face, not the painter's default: that is whatever the font configuration
    // chooses, and the stored copies must come out the same on every machine. The hinting too
    // (the vertical hinting Debian's font configuration gives), which a system without one
    // would choose by itself.
    QFont font(ProgramTextFace());
    font.setBold(true);
    // The size is in grid units because the painter is scaled: 11 becomes 22 pixels in the
    // 32-pixel icon.
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

QPixmap Drawn(ToolbarIcon icon, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it must be cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 16.0 keeps fractions: size 32 scales by 2, and 24 would scale by 1.5 instead of
    // being cut to 1.
    p.scale(size / 16.0, size / 16.0);
    // This pen and the smooth edges are where every icon starts. Shapes set on half units, such as
    // 1.5, give a one-unit line that covers 1 to 2, which is exactly one pixel at size 16.
    p.setPen(QPen(kInk, 1));
    switch (icon) {
    case ToolbarIcon::New:
        DrawNew(p);
        break;
    case ToolbarIcon::Open:
        DrawOpen(p);
        break;
    case ToolbarIcon::Save:
        DrawSave(p);
        break;
    case ToolbarIcon::Cut:
        DrawCut(p);
        break;
    case ToolbarIcon::Copy:
        DrawCopy(p);
        break;
    case ToolbarIcon::Paste:
        DrawPaste(p);
        break;
    case ToolbarIcon::AddReading:
        DrawAddReading(p);
        break;
    case ToolbarIcon::Print:
        DrawPrint(p);
        break;
    case ToolbarIcon::About:
        DrawAbout(p);
        break;
    }
    return pixmap;
}

// These names are also part of the stored files' names, so changing one means that the resource
// files must be renamed with it.
const char* ThemeName(ToolbarIcon icon)
{
    switch (icon) {
    case ToolbarIcon::New:
        return "document-new";
    case ToolbarIcon::Open:
        return "document-open";
    case ToolbarIcon::Save:
        return "document-save";
    case ToolbarIcon::Cut:
        return "edit-cut";
    case ToolbarIcon::Copy:
        return "edit-copy";
    case ToolbarIcon::Paste:
        return "edit-paste";
    case ToolbarIcon::AddReading:
        return "vellamon-add-reading"; // in no icon theme: the drawn one is used
    case ToolbarIcon::Print:
        return "document-print";
    case ToolbarIcon::About:
        return "help-about";
    }
    // Reached only with a value outside the enumeration; a new icon needs a case here and in
    // Drawn.
    return "";
}

} // namespace

QPixmap DrawnToolbarPixmap(ToolbarIcon icon, int size)
{
    return Drawn(icon, size);
}

QIcon DrawnToolbarIcon(ToolbarIcon icon)
{
    QIcon drawn;
    for (const int size : kToolbarIconSizes)
        drawn.addPixmap(Drawn(icon, size));
    return drawn;
}

QString StoredToolbarIconPath(ToolbarIcon icon, int size)
{
    // New at size 16 gives "toolbar/document-new-16.png".
    return QStringLiteral("toolbar/%1-%2.png").arg(QLatin1String(ThemeName(icon))).arg(size);
}

QIcon ToolbarIconFor(ToolbarIcon icon)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(ThemeName(icon)));
    // An icon object that offers no sizes would show as an empty button, so it counts as missing.
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    QList<std::pair<int, QString>> stored;
    // The ":/" prefix turns the relative path into one inside the program's resources.
    for (const int size : kToolbarIconSizes)
        stored.append({ size, QStringLiteral(":/") + StoredToolbarIconPath(icon, size) });
    return PngIconReadWhenShown(stored);
}
