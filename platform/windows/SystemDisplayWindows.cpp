// Windows: the desktop of the session the program runs in, always there.
#include "platform/SystemDisplay.h"

QString SystemDisplayName()
{
    return QStringLiteral("desktop");
}

bool DisplayAnswers(const QString&)
{
    return true;
}
