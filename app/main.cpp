#include "app/DesktopIdentity.h"
#include "app/StartupChecks.h"
#include "app/VellamonApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (!CheckDisplay(argc, argv))
        return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellamonW"));
    QApplication::setOrganizationName(QStringLiteral("Physiology_Tenvale"));
    ApplyDesktopIdentity();
    WarnAboutMissingFonts();
    WarnIfNotWritable(SettingsDirectory());
    int result = 0;
    {
        CVellamonApp app;
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        if (!app.InitInstance(arguments))
            return 1;
        result = QApplication::exec();
    }
    return result;
}
