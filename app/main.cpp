#include "app/InstructorTools.h"
#include "app/VellamonApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The instructor tools and --help run without a window, on any machine, display or not.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    if (IsInstructorCommand(raw)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QuietenToolMessages();
        QGuiApplication tools(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("VellamonW"));
        QGuiApplication::setOrganizationName(QStringLiteral("Physiology_Tenvale"));
        return RunInstructorCommand(QGuiApplication::arguments());
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellamonW"));
    QApplication::setOrganizationName(QStringLiteral("Physiology_Tenvale"));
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
