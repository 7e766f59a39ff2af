#include "platform/ProgramFont.h"

#include <QGuiApplication>
#include <QStringList>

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
    QGuiApplication::setFont(WithProgramFace(QGuiApplication::font()));
}
