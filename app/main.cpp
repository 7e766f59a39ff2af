#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/HeadlessSession.h"
#include "app/StartupChecks.h"
#include "app/VellamonApp.h"

#include "platform/ApplicationStyle.h"
#include "platform/ProgramFont.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <clocale>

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
    // Qt took the C library's locale from the environment; numbers are shown and written with "."
    // whatever the student's locale, so nothing that formats through the C library may use a comma.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new CApplicationStyle(QStyleFactory::create(QApplication::style()->name())));
    UseProgramWidgetFont();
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
