// The apparatus on a 600 x 400 pane: electrodes, pre-amplifier, reference electrode with ground and
// the current circuit, by their stored geometry and by the pixels they draw.
#include "ExperimentTestSupport.h"

#include "drawing/DrawingResources.h"
#include "experiments/SphericalNeuronScreen.h"
#include "preparation/SphericalNeuronPane.h"

namespace {

const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

class ApparatusTest : public ExperimentTest {
protected:
    void SetUp() override
    {
        ExperimentTest::SetUp();
        m_screen = std::make_unique<CSphericalNeuronScreen>(m_view.get());
        m_pane = m_screen->m_preparationPane;
        m_image = FullPaint(*m_pane, kRect, QSize(600, 400));
    }

    QRgb At(int x, int y) const { return m_image.pixel(x, y); }

    static constexpr CRect kRect { 0, 0, 599, 399 };
    std::unique_ptr<CSphericalNeuronScreen> m_screen;
    CPreparationPane* m_pane = nullptr;
    QImage m_image;
};

TEST_F(ApparatusTest, GeometryOfThe600By400Pane)
{
    EXPECT_EQ(m_pane->paneWidth(), 600);
    EXPECT_EQ(m_pane->paneHeight(), 400);
    EXPECT_EQ(m_pane->m_electrodeWidth, 16);
    EXPECT_EQ(m_pane->m_tipX, 343);
    EXPECT_EQ(m_pane->m_tipY, 174);
    EXPECT_EQ(m_pane->m_screenTipX, 343);
    EXPECT_EQ(m_pane->m_preAmpBox, (CRect { 13, 19, 157, 76 }));
    EXPECT_EQ(m_pane->m_electrodeInputY, 38);
    EXPECT_EQ(m_pane->m_referenceInputY, 57);
    EXPECT_EQ(m_pane->m_breakDepth, 236);
}

TEST_F(ApparatusTest, RecordingElectrodeFillingWallsAndWire)
{
    // The shank of the electrode at its start position: columns 335 .. 351.
    const QRect shank(335, 100, 17, 80);
    // Cyan dots from the top of the filling (row 133) on, none above it and no outline of their own.
    EXPECT_EQ(CountColour(m_image, QRect(335, 100, 17, 33), kCyan), 0);
    EXPECT_GT(CountColour(m_image, QRect(336, 133, 15, 10), kCyan), 0);
    EXPECT_GT(CountColour(m_image, QRect(340, 160, 7, 14), kCyan), 0);
    EXPECT_EQ(CountColour(m_image, QRect(320, 175, 40, 20), kCyan), 0);
    // The yellow walls start at row 130, on both sides of the shank.
    EXPECT_EQ(At(335, 130), kYellow.rgb());
    EXPECT_EQ(At(351, 130), kYellow.rgb());
    EXPECT_EQ(At(335, 129), kBlack.rgb());
    EXPECT_EQ(At(335, 140), kYellow.rgb());
    EXPECT_EQ(At(351, 140), kYellow.rgb());
    // The white bar inside the taper (columns 341 .. 345, rows 144 .. 151).
    for (int x = 341; x <= 345; ++x) {
        EXPECT_EQ(At(x, 144), kWhite.rgb()) << x;
        EXPECT_EQ(At(x, 151), kWhite.rgb()) << x;
    }
    EXPECT_NE(At(340, 148), kWhite.rgb());
    EXPECT_NE(At(346, 148), kWhite.rgb());
    // The wire from the upper terminal runs along row 38 and down column 343 into the shank.
    EXPECT_EQ(At(250, 38), kWhite.rgb());
    EXPECT_EQ(At(250, 37), kBlack.rgb());
    EXPECT_EQ(At(343, 100), kWhite.rgb());
    EXPECT_GT(CountColour(m_image, shank, kWhite), 0);
}

TEST_F(ApparatusTest, PreAmplifierBoxHasAThickWhiteFrameAndCaption)
{
    // The frame is RoundHalfUp(0.011 W) = 7 pixels wide, centred on the box's outline (columns 13 and
    // 156, rows 19 and 75); inside it the box is black with a yellow caption.
    for (int x : { 10, 16, 153, 159 })
        EXPECT_EQ(At(x, 40), kWhite.rgb()) << x;
    for (int x : { 9, 17, 152, 160 })
        EXPECT_EQ(At(x, 40), kBlack.rgb()) << x;
    for (int y : { 16, 22, 72, 78 })
        EXPECT_EQ(At(80, y), kWhite.rgb()) << y;
    for (int y : { 15, 23, 71, 79 })
        EXPECT_EQ(At(80, y), kBlack.rgb()) << y;
    QImage copy = m_image;
    const CFont font = PaneTextFont(copy);
    CDC dc(&copy);
    dc.SelectObject(&font);
    const int h = dc.GetTextMetrics().tmHeight;
    EXPECT_TRUE(TextShownAt(m_image, font, 85, 47 - h / 2, QStringLiteral("Pre-Amplifier [ V ]"), kYellow));
}

TEST_F(ApparatusTest, ReferenceElectrodeAndGround)
{
    // ex = trunc(13 + 0.75 * 144) = 121, ey = 180; the electrode hangs from the wire at row 108.
    EXPECT_GT(CountColour(m_image, QRect(114, 140, 15, 40), kCyan), 0);
    EXPECT_EQ(At(113, 140), kYellow.rgb());
    // The wire: row 57 to column 168, down to row 108, left to column 121 and down into the shank.
    EXPECT_EQ(At(162, 57), kWhite.rgb());
    EXPECT_EQ(At(168, 80), kWhite.rgb());
    EXPECT_EQ(At(140, 108), kWhite.rgb());
    EXPECT_EQ(At(121, 120), kWhite.rgb());
    // Ground at column 13 + 36 = 49: down to row 148, strokes of half widths 9, 5 and 2 on rows 148,
    // 152 and 156.
    EXPECT_EQ(At(49, 130), kWhite.rgb());
    EXPECT_EQ(At(40, 148), kWhite.rgb());
    EXPECT_EQ(At(57, 148), kWhite.rgb());
    EXPECT_EQ(At(39, 148), kBlack.rgb());
    EXPECT_EQ(At(44, 152), kWhite.rgb());
    EXPECT_EQ(At(43, 152), kBlack.rgb());
    EXPECT_EQ(At(47, 156), kWhite.rgb());
    EXPECT_EQ(At(46, 156), kBlack.rgb());
}

TEST_F(ApparatusTest, CurrentCircuitWithSourceArrowAndCaption)
{
    // The current electrode points up from row 236 at column 343, the bath electrode from (452, 255).
    EXPECT_GT(CountColour(m_image, QRect(336, 245, 15, 30), kCyan), 0);
    EXPECT_GT(CountColour(m_image, QRect(445, 265, 15, 30), kCyan), 0);
    EXPECT_EQ(At(335, 270), kYellow.rgb());
    EXPECT_EQ(At(444, 290), kYellow.rgb());
    // The source: a white circle of radius 15 around (397, 320) with the arrow along row 320.
    EXPECT_EQ(At(382, 320), kWhite.rgb());
    EXPECT_EQ(At(412, 320), kWhite.rgb());
    EXPECT_EQ(At(397, 305), kWhite.rgb());
    EXPECT_EQ(At(397, 320), kWhite.rgb());
    EXPECT_EQ(At(397, 312), kBlack.rgb());
    // Wires to the two electrodes.
    EXPECT_EQ(At(360, 320), kWhite.rgb());
    EXPECT_EQ(At(343, 300), kWhite.rgb());
    EXPECT_EQ(At(430, 320), kWhite.rgb());
    EXPECT_EQ(At(452, 300), kWhite.rgb());
    QImage copy = m_image;
    const CFont font = PaneTextFont(copy);
    CDC dc(&copy);
    dc.SelectObject(&font);
    const int h = dc.GetTextMetrics().tmHeight;
    EXPECT_TRUE(
        TextShownAt(m_image, font, 397, 320 - 15 - RoundHalfUp(1.2 * h), QStringLiteral("I ( t )"), kYellow));
}

TEST_F(ApparatusTest, BrokenElectrodeKeepsItsOutlineAndShowsTheCrack)
{
    m_pane->m_broken = 1;
    const QImage broken = FullPaint(*m_pane, kRect, QSize(600, 400));
    // Above the taper (rows 120 .. 141) the two pictures agree; from the crack down they differ.
    EXPECT_EQ(DifferingPixels(m_image, broken, QRect(320, 120, 50, 22)), 0);
    EXPECT_GT(DifferingPixels(m_image, broken, QRect(330, 142, 27, 33)), 0);
    // The walls still run down from row 130 and the tip is still there.
    EXPECT_EQ(broken.pixel(335, 130), kYellow.rgb());
    EXPECT_GT(CountColour(broken, QRect(338, 166, 11, 8), kCyan)
            + CountColour(broken, QRect(338, 166, 11, 8), kYellow),
        0);
}

} // namespace
