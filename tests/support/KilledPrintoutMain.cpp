// A program killed in the middle of a PDF printout, for the tests of what its temporary leaves
// behind: it prints a line of text into PATH through CPdfFileOutput, with the page ended or not,
// and stops there until it is killed (support/KilledProgram.h).
//   test_killed_printout PATH page-ended|page-open
#include "support/KilledProgram.h"

#include "app/PdfFileOutput.h"
#include "platform/core/SystemArguments.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = ProgramArguments(argc, argv);
    if (arguments.size() != 3)
        return 2;
    QPrinter printing(QPrinter::HighResolution);
    CPdfFileOutput output(arguments[1]);
    if (output.Begin(printing) != PdfOutputResult::Ok)
        return 1;
    QPainter painter(&printing);
    painter.drawText(100, 100, QStringLiteral("Report from Vellamon for Windows"));
    if (arguments[2] == QLatin1String("page-ended"))
        painter.end();
    StopUntilKilled();
}
