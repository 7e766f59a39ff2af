#include "platform/ProgramFont.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

QString ProgramTextFace()
{
    return QStringLiteral("Liberation Sans");
}

QFont WithProgramFace(QFont font)
{
    font.setFamilies({ ProgramTextFace() });
    return font;
}

void UseProgramWidgetFont()
{
    LoadBundledFonts();
    // The widgets' application font also replaces the fonts the platform gives single kinds of
    // widget (Windows: the menu bar's, the status bar's, the message boxes').
    QApplication::setFont(WithProgramFace(QApplication::font()));
}

QString BundledFontFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QStringList LoadBundledFonts(const QString& folder)
{
    QStringList loaded;
    // The installed families, without the font configuration's substitutions for the name.
    if (QFontDatabase::families().contains(ProgramTextFace(), Qt::CaseInsensitive))
        return loaded;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (QFontDatabase::addApplicationFont(path) >= 0)
            loaded.append(path);
    }
    return loaded;
}
