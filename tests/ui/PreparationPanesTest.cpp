// The spherical neuron pane and the two fibre panes on 600 x 400 pixels: their geometry, the
// contact tests, the distance scale and the position label.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"

#include "drawing/DrawingResources.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "preparation/FibrePane.h"
#include "preparation/SphericalNeuronPane.h"

#include <QPushButton>

namespace {

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// Right and bottom name the last column and row, so these corners describe a pane of 600 x 400
// pixels.
constexpr CRect kRect { 0, 0, 599, 399 };

// Sphere.

class SpherePaneTest : public ExperimentTest {
protected:
    // The base set-up has to come first, because the screen is built on the inherited m_view.
    void SetUp() override
    {
        ExperimentTest::SetUp();
        m_screen = std::make_unique<CSphericalNeuronScreen>(m_view.get());
        // The cast is unchecked, so it holds only while this screen creates a spherical neuron
        // pane. The pointer is borrowed and must not be used after m_screen is gone.
        m_pane = static_cast<CSphericalNeuronPane*>(m_screen->m_preparationPane);
    }

    std::unique_ptr<CSphericalNeuronScreen> m_screen;
    CSphericalNeuronPane* m_pane = nullptr;
};

TEST_F(SpherePaneTest, CellGeometryAndMembrane)
{
    // The radius is still the placeholder 1 here: centre and radius are worked out by painting, so
    // tests that rely on them paint first.
    EXPECT_EQ(m_pane->m_cellRadius, 1);
    const QImage image = FullPaint(*m_pane, kRect, QSize(600, 400));
    EXPECT_EQ(m_pane->m_cellCentreX, 343);
    EXPECT_EQ(m_pane->m_cellCentreY, 224);
    EXPECT_EQ(m_pane->m_cellRadius, 19);
    // A one-pixel red membrane on rows 205 .. 243 and columns 324 .. 362, yellow dots inside.
    EXPECT_EQ(image.pixel(343, 205), kRed.rgb());
    // Each membrane pixel is paired with its outer neighbour, so a circle one pixel too large
    // fails as well as one too small.
    EXPECT_EQ(image.pixel(343, 204), kBlack.rgb());
    EXPECT_EQ(image.pixel(324, 224), kRed.rgb());
    EXPECT_EQ(image.pixel(323, 224), kBlack.rgb());
    EXPECT_EQ(image.pixel(362, 224), kRed.rgb());
    EXPECT_EQ(image.pixel(363, 224), kBlack.rgb());
    // The sampled block lies wholly inside the circle: its farthest corner is 10 columns and 9
    // rows from the centre, about 13.5 pixels against a radius of 19. Any red in it would be a
    // stray part of the membrane.
    EXPECT_GT(CountColour(image, QRect(333, 215, 20, 16), kYellow), 0);
    EXPECT_EQ(CountColour(image, QRect(333, 215, 20, 16), kRed), 0);
    EXPECT_EQ(m_pane->GetElectrodeDistance(), 0.0);
}

TEST_F(SpherePaneTest, ContactInsideOrOnTheCircle)
{
    FullPaint(*m_pane, kRect, QSize(600, 400));
    struct Case {
        int dx, dy, contact;
    };
    // The edge counts as contact. With radius 19 the limit is 361: (0, 19) gives exactly 361 and
    // touches, (13, 13) gives 338 and touches, (14, 14) gives 392 and does not.
    const Case cases[] = { { 0, 0, 1 }, { 0, -19, 1 }, { 19, 0, 1 }, { 0, 19, 1 }, { 0, -20, 0 },
        { -20, 0, 0 }, { 13, 13, 1 }, { 14, 14, 0 } };
    for (const Case& c : cases) {
        // The tip is set directly, without a repaint, so the contact test must work from the
        // current tip and the circle left by the last paint.
        m_pane->m_tipX = 343 + c.dx;
        m_pane->m_tipY = 224 + c.dy;
        EXPECT_EQ(m_pane->IsInContact(), c.contact) << c.dx << ", " << c.dy;
    }
}

TEST_F(SpherePaneTest, CaptionsBesideTheCellAndTheWire)
{
    QImage image = FullPaint(*m_pane, kRect, QSize(600, 400));
    const CFont font = PaneTextFont(image);
    CDC dc(&image);
    dc.SelectObject(&font);
    // The caption's row depends on the font's ascent, so it is measured on the painted image
    // instead of being written as a fixed number.
    const int a = dc.GetTextMetrics().tmAscent;
    EXPECT_TRUE(TextShownAt(image, font, 137, 224 - a / 2, QStringLiteral("Spherical Neuron"), kYellow));
    EXPECT_TRUE(TextShownAt(image, font, 396, 85, QStringLiteral("V ( t )"), kYellow));
}

// Fibres.

struct FibreCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool nerve;
    // Distance from the first scale tick to the last. A span of 8 puts the five ticks at -4, -2,
    // 0, 2 and 4.
    int spanMm;
    // Position at the left end of travel, minus half the span. The right limit is the same value
    // with its sign changed.
    double leftLimitMm;
};

class FibrePaneTest : public ExperimentTest, public ::testing::WithParamInterface<FibreCase> {
protected:
    void SetUp() override
    {
        ExperimentTest::SetUp();
        if (GetParam().nerve)
            m_screen = std::make_unique<CNerveFibreScreen>(m_view.get());
        else
            m_screen = std::make_unique<CMuscleFibreScreen>(m_view.get());
        // Both screens must hold a CFibrePane here, as the cast is not checked.
        m_pane = static_cast<CFibrePane*>(m_screen->m_preparationPane);
    }

    std::unique_ptr<CMeasurementScreen> m_screen;
    CFibrePane* m_pane = nullptr;
};

TEST_P(FibrePaneTest, GeometryOfThe600By400Pane)
{
    EXPECT_EQ(m_pane->m_originX, 1);
    // Asking for the distance before the first paint must give zero although there is no geometry
    // yet.
    EXPECT_EQ(m_pane->GetElectrodeDistance(), 0.0); // nothing drawn yet
    FullPaint(*m_pane, kRect, QSize(600, 400));
    EXPECT_EQ(m_pane->m_axisY, 230);
    EXPECT_EQ(m_pane->m_originX, 343);
    EXPECT_EQ(m_pane->m_fibreThickness, 14);
    // Both end columns count: 505 - 181 + 1 = 325.
    EXPECT_EQ(m_pane->m_fibreLength, 325);
    EXPECT_EQ(m_pane->m_fibreRect, (CRect { 181, 223, 505, 237 }));
    // The end pieces mirror each other about the origin column 343: their outer edges lie 208
    // columns away and their inner edges 186.
    EXPECT_EQ(m_pane->m_leftBreakRect, (CRect { 135, 223, 157, 237 }));
    EXPECT_EQ(m_pane->m_rightBreakRect, (CRect { 529, 223, 551, 237 }));
    // One row above the lower membrane on row 237.
    EXPECT_EQ(m_pane->m_breakDepth, 236);
    const int span = GetParam().spanMm;
    const int columns[] = { 181, 262, 343, 424, 505 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_pane->MmToPixel(m_pane->constants().ticksMm[i]), columns[i]) << i;
        // The conversion is checked in both directions. Column 424 is i = 3, which gives 1 * 8 / 4
        // = 2 mm for the nerve and 1 mm for the muscle.
        EXPECT_DOUBLE_EQ(m_pane->PixelToMm(columns[i]), (i - 2) * span / 4.0) << i;
    }
}

TEST_P(FibrePaneTest, FibreMembraneEndPiecesAndScale)
{
    const QImage image = FullPaint(*m_pane, kRect, QSize(600, 400));
    // Membrane on rows 223 and 237 from column 181 to 504, yellow dots between.
    EXPECT_EQ(image.pixel(300, 223), kRed.rgb());
    EXPECT_EQ(image.pixel(300, 237), kRed.rgb());
    EXPECT_EQ(image.pixel(300, 222), kBlack.rgb());
    EXPECT_EQ(image.pixel(300, 238), kBlack.rgb());
    EXPECT_GT(CountColour(image, QRect(190, 224, 100, 13), kYellow), 0);
    // End pieces: red outer edges, black inner edges, a dotted membrane across the gaps.
    EXPECT_EQ(image.pixel(135, 230), kRed.rgb());
    EXPECT_EQ(image.pixel(157, 230), kBlack.rgb());
    EXPECT_EQ(image.pixel(529, 230), kBlack.rgb());
    EXPECT_EQ(image.pixel(551, 230), kRed.rgb());
    // The gap covers columns 158 to 180, between the end piece and the fibre. Finding both red and
    // black there tells a dotted line from a solid or a missing one.
    EXPECT_GT(CountColour(image, QRect(158, 223, 23, 1), kRed), 0);
    EXPECT_GT(CountColour(image, QRect(158, 223, 23, 1), kBlack), 0);
    // The scale axis on row 365 and the ticks down to row 371.
    EXPECT_EQ(image.pixel(300, 365), kWhite.rgb());
    for (int x : { 181, 262, 343, 424, 505 }) {
        for (int y = 366; y <= 371; ++y)
            EXPECT_EQ(image.pixel(x, y), kWhite.rgb()) << x << ", " << y;
        // A black pixel right beside the tick shows that it is not drawn wider than one pixel.
        EXPECT_EQ(image.pixel(x + 1, 368), kBlack.rgb()) << x;
    }
    // The end ticks under the outer edges of the end pieces.
    EXPECT_EQ(image.pixel(135, 368), kWhite.rgb());
    EXPECT_EQ(image.pixel(551, 368), kWhite.rgb());
}

TEST_P(FibrePaneTest, TickLabelsAndCaptions)
{
    QImage image = FullPaint(*m_pane, kRect, QSize(600, 400));
    const CFont font = PaneTextFont(image);
    CDC dc(&image);
    dc.SelectObject(&font);
    const TextMetrics tm = dc.GetTextMetrics();
    // The labels hang a quarter of the text height below the last tick row, so their row moves
    // with the font.
    const int labelY = 371 + tm.tmHeight / 4;
    const int columns[] = { 181, 262, 343, 424, 505 };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(TextShownAt(
            image, font, columns[i], labelY, QString::number(m_pane->constants().ticksMm[i]), kWhite));
    EXPECT_TRUE(
        TextShownAt(image, font, 135 - 6 * tm.tmAveCharWidth, labelY, QStringLiteral("x  ="), kYellow));
    EXPECT_TRUE(TextShownAt(image, font, 551 + 5 * tm.tmAveCharWidth, labelY, QStringLiteral("mm"), kYellow));
    EXPECT_TRUE(TextShownAt(image, font, 90, 230 - tm.tmAscent / 2, m_pane->constants().caption, kYellow));
    EXPECT_TRUE(TextShownAt(image, font, 396, 85, QStringLiteral("V ( x, t )"), kYellow));
    // The infinity signs and the radius caption are yellow formula texts.
    EXPECT_GT(CountColour(image, QRect(545, labelY, 20, tm.tmHeight), kYellow), 0);
    EXPECT_GT(CountColour(image, QRect(120, labelY, 20, tm.tmHeight), kYellow), 0);
    EXPECT_GT(CountColour(image, QRect(40, 284, 100, tm.tmHeight), kYellow), 0);
}

TEST_P(FibrePaneTest, PositionLabelAtStartAndAtTheLimits)
{
    QImage image = FullPaint(*m_pane, kRect, QSize(600, 400));
    const CFont font = PaneTextFont(image);
    EXPECT_TRUE(TextShownAt(image, font, 540, 320, QStringLiteral("   x = 0.00 mm   "), kYellow));
    EXPECT_EQ(m_pane->GetElectrodeDistance(), 0.0);
    const double left = GetParam().leftLimitMm;
    for (const auto& [posX, mm] :
        { std::pair { CPreparationPane::kMinX, left }, std::pair { CPreparationPane::kMaxX, -left } }) {
        // The pane derives m_screenTipX and the label from m_posX while painting, so each new
        // position needs a repaint before it is checked.
        m_pane->m_posX = posX;
        image = FullPaint(*m_pane, kRect, QSize(600, 400));
        EXPECT_EQ(m_pane->m_screenTipX, posX == CPreparationPane::kMinX ? 181 : 505);
        EXPECT_DOUBLE_EQ(m_pane->GetElectrodeDistance(), mm);
        // The padding blanks belong to the expected text. For the nerve at kMinX it reads "   x =
        // -4.00 mm   ".
        EXPECT_TRUE(
            TextShownAt(image, font, 540, 320, QString::asprintf("   x = %1.2lf mm   ", mm), kYellow));
    }
}

TEST_P(FibrePaneTest, ContactByRowOnly)
{
    FullPaint(*m_pane, kRect, QSize(600, 400));
    // Both ends and the middle of the fibre must give the same answer for a row. Both membrane
    // rows, 223 and 237, count as contact.
    for (int x : { 181, 343, 505 }) {
        m_pane->m_tipX = x;
        for (const auto& [row, contact] : { std::pair { 222, 0 }, std::pair { 223, 1 }, std::pair { 230, 1 },
                 std::pair { 237, 1 }, std::pair { 238, 0 } }) {
            m_pane->m_tipY = row;
            EXPECT_EQ(m_pane->IsInContact(), contact) << x << ", " << row;
        }
    }
}

TEST_P(FibrePaneTest, LoweredIntoTheFibreItIsInContactFromRow223AndBreaksAfterRow236)
{
    ScopedDialogAnswers answers;
    int dialogs = 0;
    // Counting the dialog ends the loop below, and answering it at once keeps the test from
    // waiting for a user.
    answers.dialogs = [&](CDialog&) {
        ++dialogs;
        return IDOK;
    };
    PaintPane(*m_view, *m_pane, 600, 400);
    m_pane->OnDown();
    std::vector<int> rows;
    // Timer ticks are delivered by hand, so no real time passes. The cap stops the loop if the
    // electrode never breaks, and the dialog count after it then fails.
    while (dialogs == 0 && rows.size() < 1000) {
        // The tick that breaks the electrode is judged by the row reached before it, since that
        // row must already be at the break depth.
        const int drawnBefore = m_pane->m_tipY;
        m_pane->OnTimer(1);
        if (dialogs)
            EXPECT_GE(drawnBefore, 236);
        else {
            rows.push_back(m_pane->m_tipY);
            EXPECT_EQ(m_pane->m_inContact, m_pane->m_tipY >= 223 && m_pane->m_tipY <= 237 ? 1 : 0)
                << m_pane->m_tipY;
            EXPECT_EQ(m_screen->m_injectButton->isEnabled(), m_pane->m_inContact == 1);
        }
    }
    ASSERT_EQ(dialogs, 1);
    ASSERT_GE(rows.size(), 2u);
    // Together these two checks show that the break comes on the very next tick after the tip
    // reaches row 236, whatever the step size.
    EXPECT_LT(rows[rows.size() - 2], 236);
    EXPECT_GE(rows.back(), 236);
}

TEST_P(FibrePaneTest, SidewaysStepRedrawsTheLabelUpAndDownDoNot)
{
    PaintPane(*m_view, *m_pane, 600, 400);
    // A deep copy is needed, because later steps paint on the view's surface.
    const QImage before = m_view->surface().copy();
    const QRect label(480, 318, 120, 20);
    m_pane->OnUp();
    m_pane->OnTimer(1);
    EXPECT_EQ(DifferingPixels(before, m_view->surface(), label), 0);
    m_pane->OnLeft();
    m_pane->OnTimer(1);
    const CFont font = PaneTextFont(m_view->surface());
    // The expected text is built from the column actually reached, so the test does not depend on
    // the step size.
    EXPECT_TRUE(TextShownAt(m_view->surface(), font, 540, 320,
        QString::asprintf("   x = %1.2lf mm   ", m_pane->PixelToMm(m_pane->m_screenTipX)), kYellow));
    // Without this check a step that moved nothing would pass with the unchanged start label.
    EXPECT_LT(m_pane->m_screenTipX, 343);
}

INSTANTIATE_TEST_SUITE_P(Fibres, FibrePaneTest,
    ::testing::Values(FibreCase { "Nerve", true, 8, -4.0 }, FibreCase { "Muscle", false, 4, -2.0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
