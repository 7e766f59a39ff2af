#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/HeadlessSession.h"
#include "app/StartupChecks.h"
#include "app/VellamonApp.h"

#include "platform/ApplicationStyle.h"
#include "platform/ProgramFont.h"
#include "platform/core/SystemArguments.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <clocale>

int main(int argc, char** argv)
{
    ConnectStandardStreams();
    // Printing from the command line shows no window, so it needs no display either; but the
    // desktop's print action hides standard error, so there its errors need the display for a box.
    const bool headless = RunsWithoutWindow(argc, argv);
    const bool errorBoxes
        = headless && AsksForPrintSwitch(argc, argv) && HeadlessErrorsNeedMessageBox(argc, argv);
    if (headless) {
        CHeadlessSession::QuietToolkitMessages();
        if (!errorBoxes && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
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
    CommandLineRequest request = ParseCommandLine(DecodeArguments(argc, argv));
    request.errorsInMessageBox = errorBoxes && request.printSwitch;
    CVellamonApp app;
    return app.Run(request);
}
