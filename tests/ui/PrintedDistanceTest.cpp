// The nerve electrode's distance label in every printed form (the copied picture and the printed
// page) and on the window after a copy or a print: always the distance the window showed before,
// and the distance an injection uses stays as it was.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"

#include "drawing/DrawingResources.h"
#include "experiments/MeasurementScreen.h"
#include "preparation/FibrePane.h"
#include "preparation/PreparationDrawing.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct PositionCase {
    double posX; // electrode position, fraction of the pane's width
    int width, height; // of the window
};

class PrintedDistanceFormsTest : public ::testing::TestWithParam<PositionCase> {
protected:
    void SetUp() override
    {
        StartView(m_doc, m_view, { GetParam().width, GetParam().height });
        m_view.SwitchToScreen(kNerveScreen);
        Pane().m_posX = GetParam().posX;
        m_view.grab();
    }

    CMeasurementScreen& Screen() const
    {
        return *static_cast<CMeasurementScreen*>(m_view.m_screens[kNerveScreen]);
    }
    CPreparationPane& Pane() const { return *Screen().m_preparationPane; }
    // Whether the copied picture shows the label of distance, the screen still laid out as on it.
    ::testing::AssertionResult PictureShows(QImage& picture, double distance) const
    {
        const int dpi = picture.logicalDpiY();
        return LabelShown(picture, Screen().m_prepRect, Label(distance),
            PrintedTextScale(Screen().m_drawWidth, Screen().m_drawHeight, dpi, dpi));
    }

    static QString Label(double distance) { return QString::asprintf("x = %1.2lf mm", distance); }

    // Whether image shows text as the position label of a pane drawn in rect, its text at textScale.
    static ::testing::AssertionResult LabelShown(
        QImage& image, const CRect& rect, const QString& text, double textScale = 1.0)
    {
        const int w = rect.right - rect.left + 1;
        const int h = rect.bottom - rect.top + 1;
        const CFont font = PaneTextFont(image, textScale);
        return TextShownAt(image, font, rect.left + RoundHalfUp(0.9 * w), rect.top + RoundHalfUp(0.8 * h),
            QStringLiteral("   %1   ").arg(text), kYellow);
    }

    // The window repainted shows the label of distance.
    ::testing::AssertionResult WindowShows(double distance)
    {
        m_view.grab();
        return LabelShown(m_view.surface(), Screen().m_prepRect, Label(distance));
    }

    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
};

TEST_P(PrintedDistanceFormsTest, CopiedPictureAndWindowShowTheScreensDistance)
{
    const double distance = Pane().GetElectrodeDistance();
    ASSERT_TRUE(WindowShows(distance));
    for (int copy = 0; copy < 2; ++copy) {
        QImage picture = m_view.RenderPrintedPicture();
        // Until the next paint the screen is laid out as on the picture.
        EXPECT_TRUE(PictureShows(picture, distance)) << "copy " << copy;
        EXPECT_EQ(Pane().GetElectrodeDistance(), distance) << "copy " << copy;
        EXPECT_TRUE(WindowShows(distance)) << "copy " << copy;
        EXPECT_EQ(Pane().GetElectrodeDistance(), distance) << "copy " << copy;
    }
}

TEST_P(PrintedDistanceFormsTest, CopiesBeforeTheWindowRepaintsAfterTheScreenIsChosenAgain)
{
    const double distance = Pane().GetElectrodeDistance();
    // Choosing the screen again frees the pane's images until the next paint.
    m_view.SwitchToScreen(kNerveScreen);
    for (int copy = 0; copy < 2; ++copy) {
        QImage picture = m_view.RenderPrintedPicture();
        EXPECT_TRUE(PictureShows(picture, distance)) << "copy " << copy;
        EXPECT_EQ(Pane().GetElectrodeDistance(), distance) << "copy " << copy;
    }
    EXPECT_TRUE(WindowShows(distance));
}

TEST_P(PrintedDistanceFormsTest, StepRightAfterACopyMeasuresOnTheScreensScale)
{
    m_view.RenderPrintedPicture();
    Pane().OnRight();
    Pane().OnTimer(CVellamonView::kTimerId);
    Pane().OnStop();
    const double stepped = Pane().GetElectrodeDistance();
    // A full repaint at the window's size finds the same tip column.
    EXPECT_TRUE(WindowShows(stepped));
    EXPECT_EQ(Pane().GetElectrodeDistance(), stepped);
}

TEST_P(PrintedDistanceFormsTest, PrintedPageAfterACopyShowsTheScreensDistance)
{
    const double distance = Pane().GetElectrodeDistance();
    m_view.RenderPrintedPicture();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nerve.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(m_view.PrintPage(&printer));
    EXPECT_EQ(Pane().GetElectrodeDistance(), distance);
    EXPECT_TRUE(WindowShows(distance));
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(Label(distance)))
        << Label(distance).toStdString() << " not in: " << text.toStdString();
}

// Start, both sides, and positions where the page's scale rounds the tip to another distance.
INSTANTIATE_TEST_SUITE_P(Positions, PrintedDistanceFormsTest,
    ::testing::Values(PositionCase { 0.5, 1000, 600 }, PositionCase { 0.41, 1000, 600 },
        PositionCase { 0.6265, 1000, 600 }, PositionCase { 0.5635, 1000, 600 },
        PositionCase { 0.35, 1000, 600 }, PositionCase { 0.66, 1000, 600 }, PositionCase { 0.47, 1280, 800 },
        PositionCase { 0.6265, 1280, 800 }, PositionCase { 0.58, 800, 500 }, PositionCase { 0.43, 800, 500 }),
    [](const auto& info) {
        return "At" + std::to_string(qRound(info.param.posX * 10000)) + "On"
            + std::to_string(info.param.width);
    });

} // namespace
