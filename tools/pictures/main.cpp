// Writes the tutorial pictures as PNG files at their own size and at twice it (name@2x.png):
//   vellamon_pictures <folder>
#include "Pictures.h"

#include "platform/DeviceContext.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

struct Picture {
    int id;
    int width;
    int height;
    int dpi; // the set-up uses the pane's fonts, which need a smaller size in a picture this small
    void (*draw)(CDC&);
};

bool Write(const Picture& picture, const QDir& folder, int scale)
{
    QImage image(picture.width * scale, picture.height * scale, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(picture.dpi / 0.0254));
    image.setDotsPerMeterY(qRound(picture.dpi / 0.0254));
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        picture.draw(dc);
    }
    image.setDevicePixelRatio(1);
    const QString name
        = QStringLiteral("%1%2.png").arg(picture.id).arg(scale > 1 ? QStringLiteral("@2x") : QString());
    return image.save(folder.filePath(name));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellamon_pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const Picture pictures[] = {
        { 137, 276, 115, 96, pictures::DrawNeuronCircuit },
        { 142, 440, 141, 96, pictures::DrawCableCircuit },
        { 148, 390, 261, 80, pictures::DrawNerveSetup },
        { 151, 418, 99, 96, pictures::DrawFibreSection },
    };
    for (const Picture& picture : pictures) {
        for (int scale : { 1, 2 }) {
            if (!Write(picture, folder, scale)) {
                std::fprintf(stderr, "vellamon_pictures: cannot write into %s\n", argv[1]);
                return 1;
            }
        }
    }
    return 0;
}
