// Test entry point: a headless application object so that (where linked) widgets, fonts and images work.
#ifdef VELLAMON_TEST_WIDGETS
#include "platform/ProgramFont.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef VELLAMON_TEST_PROGRAM_FONT
    UseProgramWidgetFont();
#elif defined(VELLAMON_TEST_WIDGETS)
    LoadBundledFonts(); // the program's text face, where the system has none (Windows)
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
