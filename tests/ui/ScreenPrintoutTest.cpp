// Printed size of the main menu, the experiment and the graph plotting screens: 93 % of the printable width,
// and 40 % (portrait paper) or 90 % (landscape) of the printable height, measured on the rendered page.
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/VellamonView.h"
#include "record/VellamonDoc.h"
#include "support/PixelTools.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct PrintoutCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int screen;
    QPageLayout::Orientation orientation;
    // Share of the printable height, not of the whole paper.
    double heightFraction;
};

class ScreenPrintout : public ::testing::TestWithParam<PrintoutCase> { };

// Coarse on purpose of measuring whole areas: one pixel is 2 points, so the tolerance of 2 pixels
// below is 4 points on paper.
constexpr int kRenderDpi = 36;

} // namespace

TEST_P(ScreenPrintout, TakesItsShareOfThePage)
{
    // The page is measured by rendering the PDF with an external program; without it the test is
    // skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const PrintoutCase& c = GetParam();
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CVellamonView view(&doc);
    StartView(doc, view, { 1000, 700 });
    view.SwitchToScreen(c.screen);
    view.grab();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(c.orientation);
    ASSERT_TRUE(view.PrintPage(&printer));
    // In points of 1/72 inch and measured from the paper's corner, so left and top are the
    // margins.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);

    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is the prefix plus .png, without a page number. The call waits
    // for the program to end.
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, prefix });
    const QImage page(prefix + QStringLiteral(".png"));
    // The program's exit code is not looked at; a failed rendering shows up here as an image that
    // cannot be loaded.
    ASSERT_FALSE(page.isNull());
    // The extent of this one colour stands for the printed screen's extent.
    const CRect cyan = BoxOf(page, QColor(192, 255, 255));
    // Pixels per point, 36 / 72 = 0.5. A printable width of 500 points would be 250 pixels, and
    // the screen's 93 % of it 232.5.
    const double scale = kRenderDpi / 72.0;
    EXPECT_NEAR(cyan.Width(), 0.93 * printable.width() * scale, 2.0) << c.name;
    EXPECT_NEAR(cyan.Height(), c.heightFraction * printable.height() * scale, 2.0) << c.name;
    EXPECT_NEAR(cyan.left, printable.left() * scale, 1.5) << "at the printable area's corner";
    EXPECT_NEAR(cyan.top, printable.top() * scale, 1.5);
}

// Both paper orientations are covered, as the height share depends on them while the width share
// stays at 0.93.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPrintout,
    ::testing::Values(PrintoutCase { "menu_portrait", kMainMenuScreen, QPageLayout::Portrait, 0.4 },
        PrintoutCase { "menu_landscape", kMainMenuScreen, QPageLayout::Landscape, 0.9 },
        PrintoutCase { "sphere_portrait", kSphereScreen, QPageLayout::Portrait, 0.4 },
        PrintoutCase { "sphere_landscape", kSphereScreen, QPageLayout::Landscape, 0.9 },
        PrintoutCase { "nerve_portrait", kNerveScreen, QPageLayout::Portrait, 0.4 },
        PrintoutCase { "muscle_landscape", kMuscleScreen, QPageLayout::Landscape, 0.9 },
        PrintoutCase { "sphere_plot_portrait", kSphereGraphScreen, QPageLayout::Portrait, 0.4 },
        PrintoutCase { "nerve_plot_portrait", kNerveGraphScreen, QPageLayout::Portrait, 0.4 },
        PrintoutCase { "muscle_plot_landscape", kMuscleGraphScreen, QPageLayout::Landscape, 0.9 }),
    [](const auto& info) { return std::string(info.param.name); });
