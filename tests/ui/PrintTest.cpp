/*
 * Prints one screen of a view that has been started and rendered once, then reads the PDF back
 * with poppler's command-line tools. One test goes by the extracted text, one by the height of a
 * coloured area in a coarse rendering, and the last by the window's layout before and after
 * printing. Each print goes to the same path in the fixture's temporary directory, so a result
 * must be read before the next print. The tests that read a PDF are skipped where the tool they
 * need is missing.
 */
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/MainMenuScreen.h"
#include "app/VellamonView.h"
#include "experiments/MeasurementScreen.h"
#include "record/VellamonDoc.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prints the current screen of a 1000 x 600 view into a PDF and returns the file's path.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartView(doc, view, { 1000, 600 });
        // Rendering the view once gives its screen a window layout before anything is printed.
        view.grab();
    }

    QString Print(QPageLayout::Orientation orientation)
    {
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(orientation);
        view.PrintPage(&printer);
        return path;
    }

    static QString PdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Height of the pale cyan area, as a fraction of the page, from a rendering of the page.
    static double CyanFraction(const QString& pdf, const QTemporaryDir& dir)
    {
        const QString prefix = dir.filePath(QStringLiteral("page"));
        QProcess::execute(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, prefix });
        const QImage page(prefix + QStringLiteral(".png"));
        int rows = 0;
        // One column at a third of the width stands for the whole page, and only exact matches of
        // the colour count. A failed rendering gives a null image without rows, for which the
        // result is 0 and no division takes place.
        for (int y = 0; y < page.height(); ++y)
            rows += page.pixelColor(page.width() / 3, y) == QColor(192, 255, 255);
        return page.isNull() ? 0.0 : double(rows) / page.height();
    }

    QTemporaryDir dir;
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CVellamonView view { &doc };
};

} // namespace

TEST_F(PrintTest, MainMenuPrintsTitleAndPromptOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    auto* menu = static_cast<CMainMenuScreen*>(view.m_screens[kMainMenuScreen]);
    const QRect before = menu->button(0)->geometry();
    const QString text = PdfText(Print(QPageLayout::Portrait));
    EXPECT_TRUE(text.contains(QStringLiteral("Vavovo vaz Avide Rarederuvad - Main Menu")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Choose the desired Option")));
    EXPECT_FALSE(text.contains(QStringLiteral("Introduction"))) << "buttons are not printed";
    EXPECT_EQ(menu->button(0)->geometry(), before);
}

TEST_F(PrintTest, PrintedHeightFollowsThePaperOrientation)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const double portrait = CyanFraction(Print(QPageLayout::Portrait), dir);
    const double landscape = CyanFraction(Print(QPageLayout::Landscape), dir);
    // 40 % and 90 % of the printable height, which is a little less than the page.
    EXPECT_NEAR(portrait, 0.4 * 0.9, 0.06);
    EXPECT_NEAR(landscape, 0.9 * 0.88, 0.08);
}

TEST_F(PrintTest, TheWindowIsLaidOutAgainAfterPrinting)
{
    view.SwitchToScreen(kSphereScreen);
    view.grab();
    auto* screen = static_cast<CMeasurementScreen*>(view.m_screens[kSphereScreen]);
    // Kept as a copy, so that it still holds the window's rectangle after the print and the new
    // rendering.
    const CRect onScreen = screen->m_prepRect;
    Print(QPageLayout::Landscape);
    view.grab();
    EXPECT_EQ(screen->m_prepRect, onScreen) << "the inject dialog opens below the area on the screen";
}
