// Drawing at a device pixel ratio of 2 (200 % display scaling) lays the screens out in the same
// logical pixels as at 100 %, with every one-pixel line two device pixels wide and no blur.
#include "ExperimentTestSupport.h"
#include "app/MainFrame.h"

#include <QImage>

namespace {

class DisplayScalingTest : public ExperimentTest, public ::testing::WithParamInterface<int> { };

QImage DrawScreen(CScreen* screen, QSize logical, qreal ratio)
{
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    CDC dc(&image);
    screen->Draw(dc);
    return image;
}

// Rows and columns inside the scope pane's voltage graph, clear of its labels: only grid lines
// and background.
QRect GridInterior(const CRect& graph)
{
    const int w = graph.right - graph.left;
    const int h = graph.bottom - graph.top;
    return QRect(graph.left + w * 35 / 100, graph.top + h * 12 / 100, w * 50 / 100, h * 25 / 100);
}

TEST_P(DisplayScalingTest, LinesStayCrispAndInPlaceAtTwiceTheResolution)
{
    CMainFrame frame; // the screens' button fonts
    m_view->CreateScreens();
    auto* screen = static_cast<CMeasurementScreen*>(m_view->m_screens[GetParam()]);
    const QSize logical(1000, 600);
    m_view->resize(logical);
    const QImage single = DrawScreen(screen, logical, 1);
    const CRect graph = screen->m_graphRect;
    const QImage twice = DrawScreen(screen, logical, 2);
    EXPECT_EQ(screen->m_graphRect.ToQRect(), graph.ToQRect()) << "the layout moved at 200 %";

    const QRect area = GridInterior(graph);
    int lines = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb expected = single.pixel(x, y);
            if (expected != single.pixel(area.left(), area.top()))
                ++lines;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(twice.pixel(2 * x + dx, 2 * y + dy), expected)
                        << "logical pixel " << x << ", " << y << " device offset " << dx << ", " << dy;
        }
    }
    EXPECT_GT(lines, 20) << "the area holds grid lines";
}

INSTANTIATE_TEST_SUITE_P(ExperimentScreens, DisplayScalingTest,
    ::testing::Values(kSphereScreen, kNerveScreen, kMuscleScreen),
    [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == kSphereScreen ? "sphere"
                : info.param == kNerveScreen           ? "nerve"
                                                       : "muscle");
    });

} // namespace

namespace {

// Run once more with QT_SCALE_FACTOR=2 (ctest "ui_at_200_percent"): the view's off-screen image
// then holds twice as many pixels each way, so lines and text stay sharp.
TEST(ViewSurfaceTest, HoldsOnePixelPerDevicePixel)
{
    CVellamonDoc doc;
    doc.OnNewDocument();
    CVellamonView view(&doc);
    view.resize(500, 300);
    view.grab();
    const qreal ratio = view.devicePixelRatioF();
    EXPECT_EQ(view.surface().devicePixelRatio(), ratio);
    EXPECT_EQ(view.surface().size(), QSize(500, 300) * ratio);
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
        EXPECT_EQ(ratio, 2.0);
    }
}

} // namespace
