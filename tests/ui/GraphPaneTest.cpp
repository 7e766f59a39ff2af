// The graph pane: layout by the font, the linear X grid in quarters, the decade grid of the
// logarithmic Y axis with its labels, the value-to-pixel mapping, the axis guard and the hit-test
// rectangle that printing leaves alone.
#include "GraphsTestSupport.h"
#include "UiTestSupport.h"

#include "drawing/DrawingResources.h"
#include "graphs/GraphPane.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Draws a CGraphPane subclass onto white in-memory images and compares pixels, labels and the
// value-to-pixel mapping with positions worked out separately here. Draw must come before the
// checks, because drawing sets the plot edges and the mapping they read. The axis limits are
// public fields of the test pane, so a test changes a field and draws again to get another axis.
// The expected rows, columns and label places are derived from the pane font, measured on a small
// probe image.
constexpr unsigned kCentreTop = CDC::TA_CENTER | CDC::TA_TOP;
const QRgb kGridGray = qRgb(192, 192, 192);

// A graph pane with settable axes (Y logarithmic from 1 to 100 unless told otherwise).
class TestGraph : public CGraphPane {
public:
    using CGraphPane::CGraphPane;
    // Copies the public fields into the settings before the base class call, which works from
    // them. Since this happens while drawing, a changed xMax or yMin has no effect until the next
    // Draw.
    void SetAxisRanges() override
    {
        m_xMinSetting = 0;
        m_xMaxSetting = xMax;
        m_yLog = 1;
        m_yMinSetting = yMin;
        m_yMaxSetting = 100;
        CGraphPane::SetAxisRanges();
    }
    QByteArray GetPlotTitle() const override { return "Test Graph"; }
    float xMax = 4;
    float yMin = 1;
};

class GraphPaneTest : public GraphsTest {
protected:
    // Besides returning the picture, this leaves the layout in m_graph for the checks that follow.
    QImage Draw(const CRect& rect, QSize size = QSize(800, 600))
    {
        QImage image = WhiteImage(size.width(), size.height());
        CDC dc(&image);
        m_graph->DrawIn(dc, rect);
        return image;
    }
    // Character height of the pane font on an image.
    static int CharHeight()
    {
        // The small image only gives the font a device to be measured on; nothing is drawn to it.
        QImage image = WhiteImage(10, 10);
        CDC dc(&image);
        const CFont font = PaneFont(dc);
        dc.SelectObject(&font);
        return dc.GetTextMetrics().tmHeight;
    }
    // Unrounded row of value v on the 1 .. 100 axis.
    double Row(double v) const
    {
        // Two decades fill the height, so log10(v) / 2 is the share of it above the bottom: 1 lies
        // on plotBottom, 10 half-way up and 100 on plotTop.
        return m_graph->plotBottom() - (m_graph->plotBottom() - m_graph->plotTop()) * std::log10(v) / 2.0;
    }

    void SetUp() override
    {
        GraphsTest::SetUp();
        m_graph = std::make_unique<TestGraph>(m_view.get(), nullptr);
    }

    std::unique_ptr<TestGraph> m_graph;
};

TEST_F(GraphPaneTest, PlotAreaFollowsTheFontMetrics)
{
    Draw({ 0, 0, 600, 400 });
    QImage probe = WhiteImage(10, 10);
    CDC dc(&probe);
    const CFont font = PaneFont(dc);
    dc.SelectObject(&font);
    const TextMetrics tm = dc.GetTextMetrics();
    // The margins are 10 character widths left, 5 right, 3 line heights above and 2 below. With a
    // character width of 7, for example, the plot runs from 70 to 565.
    EXPECT_EQ(m_graph->plotLeft(), RoundHalfUp(10.0 * tm.tmAveCharWidth));
    EXPECT_EQ(m_graph->plotRight(), RoundHalfUp(600 - 5.0 * tm.tmAveCharWidth));
    EXPECT_EQ(m_graph->plotTop(), RoundHalfUp(3.0 * tm.tmHeight));
    EXPECT_EQ(m_graph->plotBottom(), RoundHalfUp(400 - 2.0 * tm.tmHeight));
}

TEST_F(GraphPaneTest, DecadeGridFromOneToAHundred)
{
    const QImage image = Draw({ 0, 0, 600, 400 });
    // Three pixels in, the column is clear of the left frame line and well short of the first
    // quarter line, so gray found here belongs to a horizontal line.
    const int column = m_graph->plotLeft() + 3;
    std::vector<int> expected;
    // Each row passes through float and is then cut to a whole number, not rounded, to land on the
    // pixel row that is drawn.
    for (double v : { 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90 })
        expected.push_back(static_cast<int>(static_cast<float>(Row(v))));
    // Larger values have smaller row numbers, while the scan below runs from the top down.
    std::sort(expected.begin(), expected.end());
    std::vector<int> gray;
    for (int y = m_graph->plotTop() + 1; y < m_graph->plotBottom(); ++y)
        if (image.pixel(column, y) == kGridGray)
            gray.push_back(y);
    // Comparing the whole lists also catches extra lines and lines thicker than one pixel.
    EXPECT_EQ(gray, expected);
    // The frame itself at top and bottom; no line of its own at 100.
    EXPECT_EQ(image.pixel(column, m_graph->plotTop()), kGridGray);
    EXPECT_EQ(image.pixel(column, m_graph->plotBottom()), kGridGray);

    const int h = CharHeight();
    // Labels are centred in the left margin and start half a character height above their line,
    // which centres them on it.
    const int labelX = RoundHalfUp(0.5 * m_graph->plotLeft());
    EXPECT_TRUE(TextDrawnAt(image, labelX, RoundHalfUp(Row(10) - h / 2), kCentreTop, QStringLiteral("10.0")));
    EXPECT_TRUE(TextDrawnAt(image, labelX, m_graph->plotTop() - h / 2, kCentreTop, QStringLiteral("100.0")));
    EXPECT_TRUE(TextDrawnAt(image, labelX, m_graph->plotBottom() - h / 2, kCentreTop, QStringLiteral("1.0")));
}

struct XAxisCase {
    const char* name;
    float xMax;
    // From left to right: the axis start, the three quarter lines and the axis end.
    const char* labels[5];
};

class XAxisTest : public GraphPaneTest, public ::testing::WithParamInterface<XAxisCase> { };

TEST_P(XAxisTest, QuarterLinesAndLabels)
{
    m_graph->xMax = GetParam().xMax;
    const QImage image = Draw({ 0, 0, 600, 400 });
    const int h = CharHeight();
    const int left = m_graph->plotLeft();
    const float step = static_cast<float>(m_graph->plotRight() - left) * 0.25f;
    const int y = m_graph->plotBottom() + h / 2;
    EXPECT_TRUE(TextDrawnAt(image, left, y, kCentreTop, QString::fromLatin1(GetParam().labels[0])));
    EXPECT_TRUE(
        TextDrawnAt(image, m_graph->plotRight(), y, kCentreTop, QString::fromLatin1(GetParam().labels[4])));
    // x stays unrounded from line to line so that rounding errors do not add up: from 70 with a
    // step of 123.75 the first line is at 193.75 and the third at 441.25.
    float x = left + step;
    for (int k = 1; k <= 3; ++k, x += step) {
        // One row above the frame, so the bottom frame line cannot pass for a quarter line.
        EXPECT_EQ(image.pixel(RoundHalfUp(x), m_graph->plotBottom() - 1), kGridGray) << k;
        EXPECT_TRUE(
            TextDrawnAt(image, RoundHalfUp(x), y, kCentreTop, QString::fromLatin1(GetParam().labels[k])));
    }
}

// GoogleTest appends the returned name to the test name, so names must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Axes, XAxisTest,
    ::testing::Values(XAxisCase { "ToTwo", 2, { "0.0", "0.5", "1.0", "1.5", "2.0" } },
        XAxisCase { "ToFour", 4, { "0.0", "1.0", "2.0", "3.0", "4.0" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphPaneTest, ANarrowPaneHasNoVerticalLines)
{
    auto interiorGray = [this](const QImage& image) {
        int count = 0;
        for (int x = m_graph->plotLeft() + 1; x < m_graph->plotRight(); ++x)
            count += image.pixel(x, m_graph->plotBottom() - 1) == kGridGray;
        return count;
    };
    EXPECT_EQ(interiorGray(Draw({ 0, 0, 600, 400 })), 3);
    QImage probe = WhiteImage(10, 10);
    CDC dc(&probe);
    const CFont font = PaneFont(dc);
    dc.SelectObject(&font);
    // The margins use up 15 character widths, which leaves a plot about 6 pixels wide.
    const int width = 15 * dc.GetTextMetrics().tmAveCharWidth + 6;
    const QImage narrow = Draw({ 0, 0, width, 400 });
    // Without a column between the edges, the count of 0 below would prove nothing.
    ASSERT_LT(m_graph->plotLeft(), m_graph->plotRight());
    EXPECT_EQ(interiorGray(narrow), 0);
}

TEST_F(GraphPaneTest, ValuesMapToPixelsWithTheFloorTwoDecadesDown)
{
    Draw({ 0, 0, 600, 400 });
    const int span = m_graph->plotBottom() - m_graph->plotTop();
    EXPECT_EQ(m_graph->YToPixel(100), m_graph->plotTop());
    EXPECT_EQ(m_graph->YToPixel(1), m_graph->plotBottom());
    // 0 and below sit at 0.01 x yMin, two decades below the bottom.
    EXPECT_NEAR(m_graph->YToPixel(0), m_graph->plotBottom() + span, 1);
    // A logarithm needs a positive value, so zero, negative values and tiny ones such as 1e-9
    // share one floor.
    EXPECT_EQ(m_graph->YToPixel(-40), m_graph->YToPixel(0));
    EXPECT_EQ(m_graph->YToPixel(1e-9), m_graph->YToPixel(0));
    EXPECT_EQ(m_graph->XToPixel(0), m_graph->plotLeft());
    EXPECT_EQ(m_graph->XToPixel(4), m_graph->plotRight());
    // Results are held within the signed 16-bit range. Rows grow downwards, so a huge Y value ends
    // at the low limit, and NaN is given that limit too.
    EXPECT_EQ(m_graph->XToPixel(1e300), 32767);
    EXPECT_EQ(m_graph->XToPixel(-1e300), -32768);
    EXPECT_EQ(m_graph->YToPixel(1e300), -32768);
    EXPECT_EQ(m_graph->XToPixel(std::numeric_limits<double>::quiet_NaN()), -32768);
    EXPECT_NEAR(
        m_graph->PixelToX(m_graph->plotLeft() + (m_graph->plotRight() - m_graph->plotLeft()) / 2), 2.0, 0.01);
}

TEST_F(GraphPaneTest, PrintingLeavesTheHitTestRectangle)
{
    // A corner away from 0, 0 shows that the rectangle is kept in window coordinates.
    const CRect window { 12, 34, 612, 434 };
    Draw(window);
    EXPECT_EQ(m_graph->hitRect(), window);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    {
        CDC dc(&printer);
        m_graph->DrawIn(dc, CRect { 100, 100, 3000, 2000 });
    }
    EXPECT_EQ(m_graph->hitRect(), window);
    EXPECT_TRUE(m_graph->HitTest(12, 34));
    // The left and top edges count as inside; the right edge, 612, is already outside.
    EXPECT_FALSE(m_graph->HitTest(612, 100));
}

TEST_F(GraphPaneTest, AZeroLimitOnTheLogAxisIsReportedOnceAndDrawsOnlyTheFace)
{
    ScopedDialogAnswers answers;
    Draw({ 0, 0, 600, 400 });
    m_graph->yMin = 0; // read by the guard at the next draw
    Draw({ 0, 0, 600, 400 });
    const QImage image = Draw({ 0, 0, 600, 400 });
    // Pending events run before the count, so a message queued by either of the two draws is
    // included.
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0],
        QStringLiteral("Can't draw graph -\nLogarithmic Axis with zero or negative limit!"));
    EXPECT_EQ(answers.captions[0], QStringLiteral("Graph Axis Scaling Error"));
    // White face with its black outline, nothing else.
    for (int y = 1; y < 399; ++y)
        for (int x = 1; x < 599; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(image.pixel(0, 200), qRgb(0, 0, 0));
}

} // namespace
