/*
 * Gives the application its desktop file name and its window icon. ApplyDesktopIdentity has to run
 * before CompleteWindowIcon, whose built-in fallback reads the resources registered there.
 */
#include "app/DesktopIdentity.h"

#include "platform/StoredIcon.h"

#include <QApplication>
#include <QIcon>

#include <initializer_list>

namespace {

QIcon BuiltInIcon(std::initializer_list<int> sizes)
{
    QStringList files;
    // arg replaces both %1 markers, so size 16 gives :/icons/hicolor/16x16/apps/vellamon.png.
    for (const int size : sizes)
        files.append(QStringLiteral(":/icons/hicolor/%1x%1/apps/vellamon.png").arg(size));
    return ReadPngIcon(files);
}

} // namespace

void ApplyDesktopIdentity()
{
    Q_INIT_RESOURCE(icons); // the icons live in a static library, so they are registered by hand
    QGuiApplication::setDesktopFileName(QStringLiteral("vellamon"));
}

void CompleteWindowIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("vellamon"));
    QApplication::setWindowIcon(themed.isNull() || themed.availableSizes().isEmpty()
            ? BuiltInIcon({ 16, 32, 48, 64, 128, 256 })
            : themed);
}
