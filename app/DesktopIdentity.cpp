#include "app/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

void ApplyDesktopIdentity()
{
    Q_INIT_RESOURCE(icons); // the icons live in a static library, so they are registered by hand
    QGuiApplication::setDesktopFileName(QStringLiteral("vellamon"));
    QIcon builtIn;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        builtIn.addFile(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/vellamon.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vellamon"), builtIn));
}
