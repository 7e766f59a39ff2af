// The animation of the fibre introduction's first page: eleven frames one per tick, nothing after,
// a restart on every full repaint, and the timer only while the page is active and shown.
#include "UiTestSupport.h"
#include "drawing/DrawingResources.h"
#include "support/PixelTools.h"
#include "tutorials/NF_Intro_Page_1.h"
#include "tutorials/NF_Intro_Page_2.h"
#include "tutorials/NF_Intro_Page_3.h"
#include "tutorials/TutorialSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const QColor kCyan(0, 255, 255);

// The fibre introduction shown on the offscreen desktop, page 1 painted.
class FibreAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = std::make_unique<CTutorialSheet>(nullptr, QStringLiteral("Nerve Fibre Introduction"));
        page = new CNF_Intro_Page_1;
        sheet->AddPage(page);
        sheet->AddPage(new CNF_Intro_Page_2);
        sheet->AddPage(new CNF_Intro_Page_3);
        sheet->Prepare();
        sheet->show();
        QApplication::processEvents(); // the window is exposed
        page->Invalidate(); // a full repaint: frame 0, whatever the timer did meanwhile
        Paint();
        labelPixels = CyanPixels();
        EXPECT_GT(labelPixels, 0);
    }

    // Paints the page at once. No events are processed, so the page's own timer does not tick
    // between the ticks that a test gives.
    void Paint() { page->repaint(); }
    // Cyan pixels of the animation (the cyan "Membrane Current" label not counted) in the page image.
    int CyanPixels() const
    {
        const CRect& a = page->m_area;
        return CountColour(page->image().copy(a.left, a.top, a.right - a.left, a.bottom - a.top), kCyan)
            - labelPixels;
    }
    int labelPixels = 0;

    std::unique_ptr<CTutorialSheet> sheet;
    CNF_Intro_Page_1* page = nullptr;
};

} // namespace

TEST_F(FibreAnimationTest, ElevenTicksDrawElevenFramesThenNothing)
{
    ASSERT_EQ(page->m_frame, 0);
    EXPECT_EQ(CyanPixels(), 0);
    int previous = 0;
    for (int tick = 1; tick <= 11; ++tick) {
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
        Paint();
        const int now = CyanPixels();
        EXPECT_GT(now, previous) << "tick " << tick;
        previous = now;
    }
    const QImage after = page->image().copy();
    for (int tick = 12; tick <= 30; ++tick)
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    EXPECT_EQ(page->m_frame, CNF_Intro_Page_1::kLastFrame);
    EXPECT_EQ(page->image(), after);
    // The window shows what was drawn into the page's image.
    const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountColour(shown, kCyan), 0);
}

TEST_F(FibreAnimationTest, FramesFollowTheGeometryOfThePicture)
{
    page->OnTimer(CNF_Intro_Page_1::kTimerId);
    const CRect& a = page->m_area;
    const int w = a.right - a.left;
    const int h = a.bottom - a.top;
    ASSERT_GT(w, 100);
    EXPECT_EQ(page->m_centreX, a.left + w / 2);
    // The olive fibre in its yellow outline, the dark green electrode, on black.
    const CRect& f = page->m_fibre;
    EXPECT_EQ(f.left, a.left + RoundHalfUp(0.1 * w));
    EXPECT_EQ(f.top, a.top + RoundHalfUp(0.75 * h));
    EXPECT_EQ(f.right, a.left + RoundHalfUp(0.9 * w));
    EXPECT_EQ(f.bottom, a.top + RoundHalfUp(0.92 * h));
    const QImage& image = page->image();
    EXPECT_EQ(image.pixelColor(f.left + 3, (f.top + f.bottom) / 2), QColor(64, 64, 0));
    EXPECT_EQ(image.pixelColor(f.left, (f.top + f.bottom) / 2), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(a.left + 2, a.top + 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(page->m_centreX + 2, a.top + h / 3), QColor(0, 64, 0));
    EXPECT_EQ(page->m_arrowLength, w / 100);
    EXPECT_EQ(page->m_arrowSpread, w / 150);
    EXPECT_EQ(page->m_segment, (page->m_fibre.right - page->m_fibre.left) / 22);
    EXPECT_EQ(page->m_axisY, page->m_fibre.top + (page->m_fibre.bottom - page->m_fibre.top) / 2);
    // Frame 0: the injected current runs down the electrode's axis to the fibre's centre line.
    EXPECT_EQ(page->image().pixelColor(page->m_centreX, (page->m_electrodeTop + page->m_axisY) / 2), kCyan);
    // The membrane current falls off exponentially: 0.675 H at step 1, 0.146 H at step 10.
    EXPECT_NEAR(page->MembraneCurrentLength(1), 0.675 * h, 1.0);
    EXPECT_NEAR(page->MembraneCurrentLength(10), 0.146 * h, 1.0);
    for (int k = 2; k <= 10; ++k)
        EXPECT_LT(page->MembraneCurrentLength(k), page->MembraneCurrentLength(k - 1)) << k;
    // Step k draws its membrane current at k segments on both sides of the electrode.
    for (int k = 1; k <= 10; ++k)
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    const int y = page->m_axisY - page->MembraneCurrentLength(10) / 2;
    for (const int side : { 1, -1 })
        EXPECT_EQ(page->image().pixelColor(page->m_centreX + side * 10 * page->m_segment, y), kCyan) << side;
}

TEST_F(FibreAnimationTest, RepeatAndBackRestartOnAFreshPicture)
{
    for (int tick = 0; tick < 5; ++tick)
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    ASSERT_GT(CyanPixels(), 0);
    // "Repeat the Animation" while it runs.
    auto* repeat = qobject_cast<QPushButton*>(page->GetDlgItem(CNF_Intro_Page_1::kRepeatButtonId));
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->text(), QStringLiteral("Repeat the Animation"));
    repeat->click();
    // A tick before the repaint arrives draws nothing: the repaint starts from frame 0.
    page->OnTimer(CNF_Intro_Page_1::kTimerId);
    Paint();
    EXPECT_EQ(page->m_frame, 0);
    EXPECT_EQ(CyanPixels(), 0);
    // Next and Back: the page is shown again and starts afresh.
    for (int tick = 0; tick < 11; ++tick)
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    ASSERT_TRUE(sheet->PressNext());
    ASSERT_TRUE(sheet->PressBack());
    Paint();
    EXPECT_EQ(page->m_frame, 0);
    EXPECT_EQ(CyanPixels(), 0);
}

TEST_F(FibreAnimationTest, TimerRunsOnlyWhileThePageIsActiveAndShown)
{
    EXPECT_TRUE(page->IsTimerRunning());
    sheet->PressNext();
    EXPECT_FALSE(page->IsTimerRunning());
    sheet->PressBack();
    EXPECT_TRUE(page->IsTimerRunning());
    // Shown and hidden quickly, many times: the timer follows and nothing breaks.
    for (int i = 0; i < 50; ++i) {
        sheet->hide();
        EXPECT_FALSE(page->IsTimerRunning());
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
        sheet->show();
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
        QApplication::processEvents();
    }
    EXPECT_TRUE(page->IsTimerRunning());
    sheet->PressCancel();
    EXPECT_FALSE(page->IsTimerRunning());
}

TEST_F(FibreAnimationTest, RealTimerPlaysTheWholeAnimation)
{
    QElapsedTimer clock;
    clock.start();
    while (page->m_frame < CNF_Intro_Page_1::kLastFrame && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(page->m_frame, CNF_Intro_Page_1::kLastFrame);
    Paint();
    EXPECT_GT(CyanPixels(), 0);
}

TEST_F(FibreAnimationTest, ResizeAndRepaintStormsStayInsideThePage)
{
    for (int i = 0; i < 40; ++i) {
        page->resize(page->width() + (i % 2 ? 37 : -37), page->height() + (i % 3 ? 11 : -11));
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
        if (i % 4 == 0)
            Paint();
        page->update();
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    }
    Paint();
    const qreal ratio = page->devicePixelRatioF();
    EXPECT_EQ(page->image().size(), page->size() * ratio);
    // The animation area lies inside the page and its white box.
    const CRect& a = page->m_area;
    EXPECT_GE(a.left, 0);
    EXPECT_LE(a.right, page->width());
    EXPECT_LE(a.bottom, page->height());
    for (int tick = 0; tick < 12; ++tick)
        page->OnTimer(CNF_Intro_Page_1::kTimerId);
    const QImage image = page->image();
    const CRect cyan = BoxOf(image, kCyan); // label and arrows
    EXPECT_GE(cyan.left, a.left);
    EXPECT_LE(cyan.right, a.right);
    EXPECT_GE(cyan.top, a.top);
    EXPECT_LE(cyan.bottom, a.bottom);
}
