#include "tutorials/TutorialBitmaps.h"

#include <QGuiApplication>
#include <QImage>

namespace {

struct Bitmap {
    int id;
    int width;
    int height;
    const char* description;
};

constexpr Bitmap kBitmaps[] = {
    { 137, 276, 115, "Equivalent circuit of the neuron: capacitance and resistance in parallel" },
    { 142, 440, 141, "Equivalent circuit of a section of fibre: membrane and core resistances" },
    { 148, 390, 261, "The nerve fibre experiment" },
    { 151, 418, 99, "A 1 cm section of fibre with its surface and cross-sectional areas" },
};

const Bitmap* Find(int id)
{
    for (const Bitmap& b : kBitmaps) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

} // namespace

// The resources live in a static library, whose initialiser the linker may leave out unless it is
// called by name.
static void LoadResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(vellamon);
        return true;
    }();
    (void)loaded;
}

QPixmap TutorialBitmap(int id, qreal devicePixelRatio)
{
    if (!Find(id))
        return {};
    LoadResources();
    if (devicePixelRatio <= 0)
        devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    const bool large = devicePixelRatio > 1.0;
    // Read past the pixmap cache, which would keep the picture after its wizard has closed.
    QPixmap pixmap = QPixmap::fromImage(
        QImage(QStringLiteral(":/bitmaps/%1%2.png").arg(id).arg(large ? QStringLiteral("@2x") : QString())));
    pixmap.setDevicePixelRatio(large ? 2.0 : 1.0);
    return pixmap;
}

QSize TutorialBitmapSize(int id)
{
    const Bitmap* b = Find(id);
    return b ? QSize(b->width, b->height) : QSize();
}

QString TutorialBitmapDescription(int id)
{
    const Bitmap* b = Find(id);
    return b ? QString::fromLatin1(b->description) : QString();
}
