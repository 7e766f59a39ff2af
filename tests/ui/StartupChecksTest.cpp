/*
 * Checks what the program learns about its surroundings at startup: whether a display can be used,
 * whether errors need a message box, whether the settings folder and text font are there, and
 * which icon and desktop entry its windows carry. The first two are driven by tables, each row
 * giving a made-up environment and the expected answer, so the machine's own variables play no
 * part. The checks that return text share one convention: an empty string means nothing is wrong.
 * The icon test works on application-wide state, so the order of its calls matters.
 */
#include "app/StartupChecks.h"
#include "app/DesktopIdentity.h"
#include "support/SystemForTests.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The rows fill env by position: platform from the command line, platform from the environment, X
// display, Wayland display.
struct DisplayCase {
    const char* name;
    DisplayEnvironment env;
    const char* problem; // part of the expected line, or "" for none
};

class DisplayProblemTest : public ::testing::TestWithParam<DisplayCase> { };

TEST_P(DisplayProblemTest, NamesWhatIsMissing)
{
    // This row is recognised by its name, so renaming it in the table also means changing it here.
    // QByteArray makes == compare the characters instead of the pointers.
    if (QByteArray(GetParam().name) == "DisplayThatDoesNotAnswer")
        SKIP_WHERE_LACKING(TestSystem::Lacks(TestSystem::Feature::XDisplay));
    const QString problem = DisplayProblem(GetParam().env);
    const QString expected = QString::fromLatin1(GetParam().problem);
    // Every string contains the empty string, so without this branch a row that expects no problem
    // would pass whatever was reported.
    if (expected.isEmpty()) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.contains(expected)) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
    }
}

// Display ":9876" is one that no test machine runs.
INSTANTIATE_TEST_SUITE_P(Environments, DisplayProblemTest,
    ::testing::Values(DisplayCase { "DefaultWithoutDisplay", {}, "DISPLAY is not set" },
        DisplayCase { "XcbWithoutDisplay", { {}, "xcb", {}, {} }, "DISPLAY is not set" },
        DisplayCase {
            "DisplayThatDoesNotAnswer", { {}, {}, ":9876", {} }, "cannot open the display \":9876\"" },
        DisplayCase { "Offscreen", { {}, "offscreen", {}, {} }, "" },
        DisplayCase { "ArgumentBeatsEnvironment", { "offscreen", "xcb", {}, {} }, "" },
        DisplayCase { "WaylandWithoutDisplay", { {}, "wayland", {}, {} }, "WAYLAND_DISPLAY is not set" },
        DisplayCase { "WaylandWithDisplay", { {}, "wayland", {}, "wayland-0" }, "" },
        DisplayCase { "WaylandFallingBackToX", { {}, "wayland;xcb", ":0", {} }, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// box is the expected answer; stderrIsTerminal is passed in, so the result doesn't depend on how
// the tests are run.
struct ErrorBoxCase {
    const char* name;
    DisplayEnvironment env;
    bool stderrIsTerminal;
    bool box;
};

// GoogleTest finds this by argument type and prints the row's name on failure instead of the
// struct's raw bytes.
void PrintTo(const ErrorBoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class ErrorBoxTest : public ::testing::TestWithParam<ErrorBoxCase> { };

// The desktop's print action runs the program with standard error going nowhere a person sees.
TEST_P(ErrorBoxTest, ErrorsReachAPersonOnADesktop)
{
    EXPECT_EQ(ErrorsNeedMessageBox(GetParam().env, GetParam().stderrIsTerminal), GetParam().box);
}

// A display counts only if the chosen platform can use it: "xcb" with just "wayland-0" set gives
// false, while "wayland;xcb" with "wayland-0" gives true. XDesktop and Terminal differ only in the
// terminal flag, which alone turns the box off.
INSTANTIATE_TEST_SUITE_P(Environments, ErrorBoxTest,
    ::testing::Values(ErrorBoxCase { "XDesktop", { {}, {}, ":0", {} }, false, true },
        ErrorBoxCase { "WaylandDesktop", { {}, {}, {}, "wayland-0" }, false, true },
        ErrorBoxCase { "XChosen", { {}, "xcb", ":0", {} }, false, true },
        ErrorBoxCase { "WaylandChosen", { {}, "wayland;xcb", {}, "wayland-0" }, false, true },
        ErrorBoxCase { "Terminal", { {}, {}, ":0", {} }, true, false },
        ErrorBoxCase { "NoDisplay", {}, false, false },
        ErrorBoxCase { "OffscreenPlatform", { {}, "offscreen", ":0", {} }, false, false },
        ErrorBoxCase { "OffscreenArgument", { "offscreen", "xcb", ":0", {} }, false, false },
        ErrorBoxCase { "MinimalPlatform", { {}, "minimal", ":0", "wayland-0" }, false, false },
        ErrorBoxCase { "XChosenWithoutX", { {}, "xcb", {}, "wayland-0" }, false, false },
        ErrorBoxCase { "WaylandChosenWithoutWayland", { {}, "wayland", ":0", {} }, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupChecksTest, PlatformOptionIsReadFromTheCommandLine)
{
    // Writable arrays, because argv holds char* and string literals are const. The closing nullptr
    // is not counted in the 3.
    char program[] = "vellamon";
    char option[] = "-platform";
    char value[] = "offscreen";
    char* argv[] = { program, option, value, nullptr };
    EXPECT_EQ(CurrentDisplayEnvironment(3, argv).platformArgument, QStringLiteral("offscreen"));
}

TEST(StartupChecksTest, SettingsDirectoryThatCannotBeCreatedIsReported)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Neither "new" nor "settings" exists yet, so the check has to create both levels itself.
    EXPECT_TRUE(WarnIfNotWritable(scratch.path() + QStringLiteral("/new/settings")).isEmpty());
    EXPECT_TRUE(QDir(scratch.path() + QStringLiteral("/new/settings")).exists());

    // A plain file where a folder should be: no permission trick, so it also fails as root.
    QFile blocker(scratch.path() + QStringLiteral("/blocker"));
    // Opening for writing is what creates the file; it stays behind, empty, after the close.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString warning = WarnIfNotWritable(blocker.fileName() + QStringLiteral("/settings"));
    EXPECT_TRUE(warning.contains(QStringLiteral("cannot be written"))) << warning.toStdString();
    // The warning is expected to show the path with the platform's own separators, so the expected
    // text is converted the same way.
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(blocker.fileName()))) << warning.toStdString();
}

TEST(StartupChecksTest, MissingTextFontIsNamed)
{
    EXPECT_TRUE(WarnAboutMissingFonts().isEmpty()); // the test machines have fonts-liberation2
    const QString warning = WarnAboutMissingFonts(QStringLiteral("Vellamon No Such Face"));
    EXPECT_TRUE(warning.contains(QStringLiteral("\"Vellamon No Such Face\" is not installed")))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("fonts-liberation2")));
}

// The icon is cleared first because it belongs to the whole application: one left by earlier code
// would make the null check fail.
TEST(DesktopIdentityTest, WindowsCarryTheProgramsIconAndDesktopEntry)
{
    // Before the window is shown: the desktop entry; the icon follows the first paint.
    QApplication::setWindowIcon(QIcon());
    ApplyDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vellamon"));
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    // After the first paint: every size, the large ones for window switchers.
    CompleteWindowIcon();
    const QIcon icon = QApplication::windowIcon();
    // QIcon may return a smaller pixmap than asked for but doesn't enlarge one, so a missing 256
    // image would show up here as a smaller size.
    for (const int size : { 16, 32, 48, 64, 128, 256 })
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
}

} // namespace
