// The oscilloscope trace graph: grid, labels, trace, and reading the sample under the mouse.
#include "GraphsTestSupport.h"

#include "graphs/ScopePane.h"
#include "graphs/TraceGraph.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xffffffff;

struct AxisCase {
    const char* name;
    double tMin;
    double tMax;
    const char* minLabel;
    const char* maxLabel;
    double division; // ms per division
};

class TraceGraphTest : public GraphsTest {
protected:
    void SetUp() override
    {
        GraphsTest::SetUp();
        // The owner pane lends the graph its vertical caption font.
        m_pane = std::make_unique<CScopePane>(m_view.get(), nullptr, -1, 10, 100, 50, &m_trace, &m_trace);
    }

    // Draws a graph of 0 .. 100 mV over tMin .. tMax into (0, 100, 399, 299) of a 400 x 450 image, so
    // that values well outside the axis still land on the image.
    void DrawGraph(double tMin, double tMax, int width = 400)
    {
        m_image = WhiteImage(400, 450);
        m_graph = std::make_unique<CTraceGraph>(m_view.get(), m_pane.get(), tMin, tMax, 0.0, 100.0, &m_trace);
        CDC dc(&m_image);
        m_pane->CreateFonts(dc);
        const CFont font = PaneFont(dc);
        dc.SelectObject(&font);
        const TextMetrics tm = dc.GetTextMetrics();
        m_h = tm.tmHeight;
        m_w = tm.tmAveCharWidth;
        m_graph->Draw(dc, CRect { 0, kTop, width - 1, kTop + 199 }, QStringLiteral("Voltage V ( t )"),
            QStringLiteral("mV"));
    }

    // x of every column with a line in a band of rows between the top and the first horizontal line
    // (a band, so that the gaps of the dotted line do not hide it).
    std::vector<int> GridColumns() const
    {
        const CRect p = m_graph->plotRect();
        const int top = p.top + (p.bottom - p.top) / 8;
        std::vector<int> columns;
        for (int x = p.left + 1; x < p.right; ++x) {
            bool line = false;
            for (int y = top; y < top + 6; ++y)
                line = line || m_image.pixel(x, y) != kWhite;
            if (line)
                columns.push_back(x);
        }
        return columns;
    }

    bool BlackNear(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            if (m_image.pixel(x, y + dy) == qRgb(0, 0, 0))
                return true;
        return false;
    }

    static constexpr int kTop = 100;
    std::unique_ptr<CScopePane> m_pane;
    std::vector<double> m_trace;
    std::unique_ptr<CTraceGraph> m_graph;
    QImage m_image;
    int m_h = 0;
    int m_w = 0;
};

void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.name;
}

class TraceGraphAxisTest : public TraceGraphTest, public ::testing::WithParamInterface<AxisCase> { };

// Number of columns of an image with any non-white pixel.
int InkColumns(const QImage& image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = image.pixel(x, y) != kWhite;
        columns += ink;
    }
    return columns;
}

TEST_P(TraceGraphAxisTest, TenGridLinesOneDivisionApartFirstDottedAtTimeZero)
{
    const AxisCase c = GetParam();
    DrawGraph(c.tMin, c.tMax);
    const std::vector<int> columns = GridColumns();
    ASSERT_EQ(columns.size(), 10u);
    const CRect p = m_graph->plotRect();
    const double halfPixel = 0.5 * (c.tMax - c.tMin) / (p.right - p.left) + 1e-9;
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(m_graph->PixelToTime(columns[k]), k * c.division, halfPixel) << "line " << k;
    EXPECT_EQ(m_graph->firstDivision(), columns[0]);

    // The time 0 line is dotted grey, the others solid light grey.
    int gray = 0, blank = 0;
    for (int y = p.top + 1; y < p.bottom; ++y) {
        const QRgb pixel = m_image.pixel(columns[0], y);
        gray += pixel == qRgb(128, 128, 128);
        blank += pixel == kWhite;
    }
    EXPECT_GT(gray, 10);
    EXPECT_GT(blank, 10);
    for (int y = p.top + 1; y < p.bottom; ++y)
        ASSERT_EQ(m_image.pixel(columns[5], y), qRgb(192, 192, 192)) << "y " << y;
}

TEST_P(TraceGraphAxisTest, LabelsTitleAndUnitCaption)
{
    const AxisCase c = GetParam();
    DrawGraph(c.tMin, c.tMax);
    const CRect p = m_graph->plotRect();
    const unsigned centreTop = CDC::TA_CENTER | CDC::TA_TOP;
    const int centreX = static_cast<int>(std::floor(0.5 * (p.left + p.right) + 0.5));
    EXPECT_TRUE(TextDrawnAt(m_image, p.left, p.bottom + 1, centreTop, QString::fromLatin1(c.minLabel)));
    EXPECT_TRUE(TextDrawnAt(m_image, p.right, p.bottom + 1, centreTop, QString::fromLatin1(c.maxLabel)));
    EXPECT_TRUE(TextDrawnAt(m_image, centreX, p.bottom + 1, centreTop, QStringLiteral("Time, ms ")));
    EXPECT_TRUE(TextDrawnAt(m_image, m_graph->firstDivision(), p.bottom + 1, centreTop, QStringLiteral("0")));
    EXPECT_TRUE(TextDrawnAt(m_image, centreX, kTop, centreTop, QStringLiteral("Voltage V ( t )")));
    EXPECT_TRUE(TextDrawnAt(m_image, p.left - 4 * m_w, p.top - m_h / 2, centreTop, QStringLiteral("100")));
    EXPECT_TRUE(TextDrawnAt(m_image, p.left - 4 * m_w, p.bottom - m_h, centreTop, QStringLiteral("0")));
    const int middle = static_cast<int>(std::floor(0.5 * (p.top + p.bottom) + 0.5));
    EXPECT_TRUE(
        TextDrawnAt(m_image, p.left - 4 * m_w - m_h / 2, middle, centreTop, QStringLiteral("mV"), true));
}

INSTANTIATE_TEST_SUITE_P(Screens, TraceGraphAxisTest,
    ::testing::Values(
        AxisCase { "Sphere", -1, 10, "-1", "10", 1 }, AxisCase { "Muscle", -10, 100, "-10", "100", 10 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TraceGraphAxisTest, OnANarrowGraphTheStartLabelStaysClearOfTheZero)
{
    // The scope pane's width in a window at its smallest client width (0.28 of 800 pixels).
    const AxisCase c = GetParam();
    DrawGraph(c.tMin, c.tMax, 224);
    const CRect p = m_graph->plotRect();
    const unsigned centreTop = CDC::TA_CENTER | CDC::TA_TOP;
    // The "0" with white around it ...
    EXPECT_TRUE(TextDrawnAt(m_image, m_graph->firstDivision(), p.bottom + 1, centreTop, QStringLiteral("0")));
    // ... at least half a character from the start label, so the two do not read as one number.
    auto inkAt = [&](int x) {
        for (int y = p.bottom + 1; y < p.bottom + 1 + m_h; ++y)
            if (m_image.pixel(x, y) != kWhite)
                return true;
        return false;
    };
    int x = m_graph->firstDivision();
    while (x > 0 && inkAt(x))
        --x;
    int gap = 0;
    while (x > 0 && !inkAt(x)) {
        --x;
        ++gap;
    }
    EXPECT_GE(gap, std::max(1, m_w / 2));
    // ... and the start label drawn whole to its left.
    QImage left = m_image.copy(0, p.bottom + 1, m_graph->firstDivision() - m_w / 2, m_h);
    QImage reference = WhiteImage(200, m_h);
    {
        CDC dc(&reference);
        const CFont font = PaneFont(dc);
        dc.SelectObject(&font);
        dc.TextOut(10, 0, QString::fromLatin1(c.minLabel));
    }
    EXPECT_EQ(InkColumns(left), InkColumns(reference));
}

TEST_F(TraceGraphTest, LayoutByCharacterMetrics)
{
    DrawGraph(-1, 10);
    const CRect p = m_graph->plotRect();
    EXPECT_EQ(p.left, 8 * m_w);
    EXPECT_EQ(p.right, 400 - 4 * m_w);
    EXPECT_EQ(p.top, kTop + m_h);
    EXPECT_EQ(p.bottom, kTop + 200 - m_h);
}

TEST_F(TraceGraphTest, TraceDrawnFromEverySampleAndNotClipped)
{
    // 0 .. 3 ms at 50 mV, 3 .. 6 ms at 150 mV (above the axis), 6 .. 10 ms at -20 mV (below it).
    for (int i = 0; i <= 1100; ++i)
        m_trace.push_back(i < 400 ? 50.0 : i < 700 ? 150.0 : -20.0);
    DrawGraph(-1, 10);
    const CRect p = m_graph->plotRect();
    const double scaleX = (p.right - p.left) / 11.0;
    const double scaleY = (p.bottom - p.top) / 100.0;
    auto column = [&](double t) { return static_cast<int>(p.left + scaleX * (t + 1)); };
    auto row = [&](double v) { return static_cast<int>(p.bottom - scaleY * v + 0.5); };
    for (double t : { -0.9, 0.0, 2.5 })
        EXPECT_TRUE(BlackNear(column(t), row(50))) << "t " << t;
    EXPECT_LT(row(150), p.top);
    for (double t : { 3.5, 4.0, 4.5 })
        EXPECT_TRUE(BlackNear(column(t), row(150))) << "t " << t;
    EXPECT_GT(row(-20), p.bottom + m_h);
    for (double t : { 6.5, 8.0, 9.5 })
        EXPECT_TRUE(BlackNear(column(t), row(-20))) << "t " << t;
}

TEST_F(TraceGraphTest, EmptyTraceDrawsNoLine)
{
    DrawGraph(-1, 10);
    const CRect p = m_graph->plotRect();
    for (int y = p.top; y <= p.bottom; ++y)
        for (int x = p.left; x <= p.right; ++x)
            ASSERT_NE(m_image.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
}

TEST_F(TraceGraphTest, PixelToTimeAndHitTest)
{
    DrawGraph(-1, 10);
    const CRect p = m_graph->plotRect();
    EXPECT_DOUBLE_EQ(m_graph->PixelToTime(p.left), -1.0);
    EXPECT_DOUBLE_EQ(m_graph->PixelToTime(p.right), 10.0);
    EXPECT_NEAR(m_graph->PixelToTime((p.left + p.right) / 2), 4.5, 11.0 / (p.right - p.left));
    EXPECT_TRUE(m_graph->HitTestTrace(p.left, p.top));
    EXPECT_TRUE(m_graph->HitTestTrace(p.right - 1, p.bottom - 1));
    EXPECT_FALSE(m_graph->HitTestTrace(p.right, p.top + 5));
    EXPECT_FALSE(m_graph->HitTestTrace(p.left + 5, p.bottom));
    EXPECT_FALSE(m_graph->HitTestTrace(p.left - 1, p.top + 5));
}

TEST_F(TraceGraphTest, ReadPointClampsToTheRecordingAndFindsTheTracePixel)
{
    // A ramp over 0 .. 2.99 ms: mouse positions right of it read the last sample.
    for (int i = 0; i < 300; ++i)
        m_trace.push_back(0.25 * i);
    DrawGraph(-1, 10);
    const CRect p = m_graph->plotRect();
    struct Case {
        int x;
        int index;
    };
    for (const Case c : { Case { p.left - 30, 0 }, Case { p.left, 0 }, Case { p.right - 1, 299 },
             Case { p.right + 40, 299 } }) {
        CPoint position;
        TraceReading reading;
        m_graph->ReadPoint(c.x, p.top + 3, position, reading, QStringLiteral("mV"));
        EXPECT_EQ(reading.index, c.index) << "x " << c.x;
        EXPECT_FLOAT_EQ(reading.value, static_cast<float>(0.25 * c.index));
        EXPECT_FLOAT_EQ(reading.time, static_cast<float>(0.01 * c.index - 1.0));
        EXPECT_EQ(reading.unit, QStringLiteral("mV"));
        EXPECT_EQ(reading.x, position.x);
        EXPECT_EQ(reading.y, position.y);
    }
    // In the middle of the ramp the reading lies on the drawn line, at the sample nearest the column.
    const int x = m_graph->firstDivision() + 20;
    CPoint position;
    TraceReading reading;
    m_graph->ReadPoint(x, p.top + 3, position, reading, QStringLiteral("nA"));
    EXPECT_NEAR(reading.index, std::lround((m_graph->PixelToTime(x) + 1.0) / 0.01), 1);
    EXPECT_EQ(reading.unit, QStringLiteral("nA"));
    EXPECT_NEAR(position.x, x, 1);
    EXPECT_TRUE(BlackNear(position.x, position.y) || BlackNear(position.x - 1, position.y));
}

} // namespace
