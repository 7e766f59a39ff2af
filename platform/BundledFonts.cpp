#include "platform/BundledFonts.h"

#include "platform/GdiObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace {

const QString kFamily = QStringLiteral("Liberation Sans");

} // namespace

QString BundledFontFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QStringList LoadBundledFonts(const QString& folder)
{
    QStringList loaded;
    // The system's own copy is the one its other programs draw with; it is kept where there is one.
    if (CFont::IsFaceInstalled(kFamily))
        return loaded;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (QFontDatabase::addApplicationFont(path) >= 0)
            loaded.append(path);
    }
    return loaded;
}
