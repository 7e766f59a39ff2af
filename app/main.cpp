#include "app/VellamonApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt took the C library's locale from the environment; numbers are shown and written with "."
    // whatever the student's locale, so nothing that formats through the C library may use a comma.
    std::setlocale(LC_NUMERIC, "C");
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
