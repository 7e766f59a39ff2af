#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/HeadlessSession.h"
#include "app/StartupChecks.h"
#include "app/VellamonApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Printing from the command line shows no window, so it needs no display either.
    if (RunsWithoutWindow(argc, argv)) {
        CHeadlessSession::QuietToolkitMessages();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!CheckDisplay(argc, argv))
        return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellamonW"));
    QApplication::setOrganizationName(QStringLiteral("Physiology_Tenvale"));
    ApplyDesktopIdentity();
    WarnAboutMissingFonts();
    WarnIfNotWritable(SettingsDirectory());
    // The toolkit's own options are gone from argv now.
    const CommandLineRequest request = ParseCommandLine(DecodeArguments(argc, argv));
    CVellamonApp app;
    return app.Run(request);
}
