// Full paints of the experiment screens with the kept preparation scene, the traces drawn per pixel
// column and the drawing shortcuts on, against a fresh screen that composes its scene, draws a line
// to every sample and takes no shortcut.
#include "ExperimentTestSupport.h"

#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "graphs/TraceGraph.h"
#include "models/Response.h"
#include "platform/ForBenchmarks.h"

#include <QSize>

#include <memory>
#include <string>

namespace {

class PaintIdentityTest : public ExperimentTest {
protected:
    void SetUp() override
    {
        ExperimentTest::SetUp();
        ComputeSphereResponse(m_doc.m_sphere, 30);
        ComputeFibreResponse(m_doc.m_nerve, 200, 1.0, kNerveTimeBase);
        ComputeFibreResponse(m_doc.m_muscle, 100, -0.4, kMuscleTimeBase);
    }
    void TearDown() override { ForBenchmarks::SetDrawingShortcuts(true); }

    QImage Paint(CMeasurementScreen& screen, QSize size, double electrodeX)
    {
        m_view->resize(size);
        screen.m_preparationPane->m_posX = electrodeX;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(&image);
        screen.Draw(dc);
        return image;
    }

    // The screen painted as before: composed from nothing, every sample drawn.
    template <class Screen> QImage PaintAsBefore(QSize size, double electrodeX)
    {
        ForBenchmarks::SetDrawingShortcuts(false);
        Screen fresh(m_view.get());
        QImage image = Paint(fresh, size, electrodeX);
        ForBenchmarks::SetDrawingShortcuts(true);
        return image;
    }

    template <class Screen> void ExpectSameAsBefore(const char* name)
    {
        const QSize sizes[] = { { 1920, 1080 }, { 1024, 768 }, { 800, 600 }, { 1366, 705 } };
        Screen kept(m_view.get());
        Paint(kept, { 640, 480 }, 0.5);
        for (const QSize& size : sizes) {
            for (double x : { 0.572, 0.41, 0.66 }) {
                const QImage now = Paint(kept, size, x);
                const QImage before = PaintAsBefore<Screen>(size, x);
                EXPECT_EQ(DifferingPixels(now, before, QRect(QPoint(0, 0), size)), 0)
                    << name << " " << size.width() << " x " << size.height() << " electrode at " << x;
            }
        }
    }
};

TEST_F(PaintIdentityTest, SphericalNeuronScreen)
{
    ExpectSameAsBefore<CSphericalNeuronScreen>("spherical neuron");
}

TEST_F(PaintIdentityTest, NerveFibreScreen)
{
    ExpectSameAsBefore<CNerveFibreScreen>("nerve fibre");
}

TEST_F(PaintIdentityTest, MuscleFibreScreen)
{
    ExpectSameAsBefore<CMuscleFibreScreen>("muscle fibre");
}

// The scene is composed again after a change of size, and after it is announced as changed.
TEST_F(PaintIdentityTest, SceneComposedAgainOnlyWhenSizeOrContentChanges)
{
    CNerveFibreScreen screen(m_view.get());
    Paint(screen, { 800, 600 }, 0.5);
    QImage& scene = const_cast<QImage&>(screen.m_preparationPane->sceneImage());
    scene.setPixel(1, 1, qRgb(1, 2, 3));
    Paint(screen, { 800, 600 }, 0.6);
    EXPECT_EQ(screen.m_preparationPane->sceneImage().pixel(1, 1), qRgb(1, 2, 3));
    screen.m_preparationPane->InvalidateScene();
    Paint(screen, { 800, 600 }, 0.6);
    EXPECT_NE(screen.m_preparationPane->sceneImage().pixel(1, 1), qRgb(1, 2, 3));
}

// A screen out of sight frees its images; back in sight it paints, and moves its electrode, exactly
// as one that kept them.
TEST_F(PaintIdentityTest, HiddenScreenReleasesItsImagesAndWorksTheSameOnReturn)
{
    const QSize size { 1366, 705 };
    CNerveFibreScreen hidden(m_view.get()), kept(m_view.get());
    Paint(kept, size, 0.45);
    Paint(hidden, size, 0.45);
    hidden.Activate(false);
    EXPECT_TRUE(hidden.m_preparationPane->sceneImage().isNull());
    hidden.Activate(true);
    for (CMeasurementScreen* screen :
        { static_cast<CMeasurementScreen*>(&hidden), static_cast<CMeasurementScreen*>(&kept) }) {
        screen->m_preparationPane->OnDown();
        for (int tick = 0; tick < 40; ++tick)
            screen->m_preparationPane->OnTimer(CVellamonView::kTimerId);
    }
    EXPECT_FALSE(hidden.m_preparationPane->sceneImage().isNull());
    EXPECT_EQ(hidden.m_preparationPane->m_posY, kept.m_preparationPane->m_posY);
    EXPECT_EQ(hidden.m_preparationPane->m_tipY, kept.m_preparationPane->m_tipY);
    EXPECT_EQ(hidden.m_preparationPane->m_broken, kept.m_preparationPane->m_broken);
    const double x = kept.m_preparationPane->m_posX;
    hidden.Activate(false);
    hidden.Activate(true);
    EXPECT_EQ(DifferingPixels(Paint(hidden, size, x), Paint(kept, size, x), QRect(QPoint(0, 0), size)), 0);
}

} // namespace
