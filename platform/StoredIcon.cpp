#include "platform/StoredIcon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon ReadPngIcon(const QStringList& files)
{
    QIcon icon;
    for (const QString& file : files) {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false); // else every image plugin is still asked first
        QImage image;
        if (reader.read(&image))
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
