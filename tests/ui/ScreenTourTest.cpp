// The tour of every screen the memory benchmark runs, and what a student has on an experiment screen
// when it comes back after the others were visited and its images were released: the same pixels,
// the same electrode, readings and trace.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"

#include "app/ScreenTour.h"
#include "experiments/InjectCurrentDlg.h"
#include "framework/CommandIds.h"

#include <QFile>
#include <QLineEdit>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

namespace {

struct ExperimentCase {
    const char* name;
    int id; // screen id
};

const ExperimentCase kExperiments[]
    = { { "Sphere", kSphereScreen }, { "Nerve", kNerveScreen }, { "Muscle", kMuscleScreen } };

// The view's own screens, shown on a client area of a lab screen's shape.
class ScreenTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.OnNewDocument();
        m_view.resize(1366, 705);
        m_view.show();
    }

    CMeasurementScreen& Experiment(int id) const
    {
        return *static_cast<CMeasurementScreen*>(m_view.m_screens[id]);
    }

    // The whole view painted anew, as the window shows it.
    QImage Painted()
    {
        m_view.Invalidate();
        m_view.grab();
        return m_view.surface().copy();
    }

    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
};

TEST_F(ScreenTourTest, VisitsEveryExperimentInjectsIntoEachAndEndsOnTheMainMenu)
{
    m_view.OnInitialUpdate();
    TourEveryScreen(m_view);
    EXPECT_EQ(m_view.m_currentId, kMainMenuScreen);
    EXPECT_EQ(m_doc.m_sphere.measured, 1);
    EXPECT_EQ(m_doc.m_nerve.measured, 1);
    EXPECT_EQ(m_doc.m_muscle.measured, 1);
    EXPECT_EQ(m_doc.m_sphere.current, 10); // the smallest current of each range
    EXPECT_EQ(m_doc.m_nerve.current, 10);
    for (const ExperimentCase& c : kExperiments) {
        const CPreparationPane& pane = *Experiment(c.id).m_preparationPane;
        EXPECT_EQ(pane.m_inContact, 1) << c.name;
        EXPECT_EQ(pane.m_broken, 0) << c.name;
        EXPECT_EQ(Experiment(c.id).m_graphsExpanded, 0) << c.name; // expanded and contracted again
        // Out of sight, so it holds no pane images.
        EXPECT_TRUE(pane.sceneImage().isNull()) << c.name;
    }
}

// The program itself, asked for the tour: it runs it after its first paint, writes its resident size
// now and at its peak, and ends by itself although the record was changed.
TEST(ScreenTourProgramTest, RunsTheTourWritesItsResidentSizeAndEnds)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("resident.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), dir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELLAMON_TOUR_EVERY_SCREEN"), report);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELLAMON_PROGRAM), {});
    const bool finished = process.waitForFinished(120000);
    if (!finished)
        process.kill();
    ASSERT_TRUE(finished) << "the program did not end after its tour";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_EQ(fields.size(), 3) << line.constData();
        EXPECT_TRUE(fields[0] == "VmRSS:" || fields[0] == "VmHWM:") << line.constData();
        EXPECT_GT(fields[1].toLong(), 0) << line.constData();
        EXPECT_EQ(fields[2], "kB");
    }
}

class ReturnAfterReleaseTest : public ScreenTourTest, public ::testing::WithParamInterface<ExperimentCase> {
protected:
    // The electrode lowered into contact, a current injected and a reading taken off the trace.
    void RunExperiment()
    {
        CMeasurementScreen& screen = ScreenTourTest::Experiment(GetParam().id);
        CPreparationPane& pane = *screen.m_preparationPane;
        pane.OnDown();
        for (int tick = 0; tick < 3000 && !pane.m_inContact; ++tick)
            pane.OnTimer(CVellamonView::kTimerId);
        pane.OnStop();
        ASSERT_EQ(pane.m_inContact, 1);
        m_answers.dialogs = [](CDialog& dialog) {
            dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT)->setText(QStringLiteral("40"));
            return dialog.PressOK() ? IDOK : IDCANCEL;
        };
        m_view.OnCommand(ID_BUTTON_INJECT);
        // The mouse down the middle of the oscilloscope until it is over the voltage trace.
        const CRect& scope = screen.m_graphRect;
        const int x = (scope.left + scope.right) / 2;
        for (int y = scope.top; y < scope.bottom && screen.m_cursorTime == 0; ++y)
            screen.OnMouseMove(0, x, y);
        screen.OnMouseMove(0, scope.left - 5, scope.top - 5); // off the trace: the cross-hair goes
        ASSERT_NE(screen.m_cursorTime, 0);
    }

    ScopedDialogAnswers m_answers;
};

TEST_P(ReturnAfterReleaseTest, PaintsTheSamePixelsAndKeepsWhatTheStudentDid)
{
    m_view.SetWizardRunner([](int) { return true; });
    m_view.OnInitialUpdate();
    const int id = GetParam().id;
    m_view.SwitchToScreen(id);
    Painted();
    RunExperiment();
    const CMeasurementScreen& screen = ScreenTourTest::Experiment(id);
    const CPreparationPane& pane = *screen.m_preparationPane;
    const QImage before = Painted();
    const QImage beforeWithButtons = m_view.grab().toImage();
    const double posX = pane.m_posX, posY = pane.m_posY;
    const double cursorTime = screen.m_cursorTime, cursorV = screen.m_cursorV;
    const std::vector<double> sphere = m_doc.m_sphere.v, nerve = m_doc.m_nerve.v, muscle = m_doc.m_muscle.v;

    for (int other = 0; other < kScreenCount; ++other) {
        if (other == id)
            continue;
        // The style's pictures of the screen that was left go with it.
        const QString marker = QStringLiteral("left-screen-%1").arg(other);
        QPixmapCache::insert(marker, QPixmap(8, 8));
        m_view.SwitchToScreen(other);
        QPixmap found;
        EXPECT_FALSE(QPixmapCache::find(marker, &found)) << "after switching to screen " << other;
        Painted();
        EXPECT_TRUE(pane.sceneImage().isNull()) << "while screen " << other << " is shown";
    }
    m_view.SwitchToScreen(id);
    const QImage after = Painted();

    EXPECT_FALSE(pane.sceneImage().isNull());
    EXPECT_EQ(DifferingPixels(after, before, before.rect()), 0);
    // The buttons' faces, drawn again after the style's cache was emptied, are the same too.
    const QImage afterWithButtons = m_view.grab().toImage();
    EXPECT_EQ(DifferingPixels(afterWithButtons, beforeWithButtons, beforeWithButtons.rect()), 0);
    EXPECT_EQ(pane.m_posX, posX);
    EXPECT_EQ(pane.m_posY, posY);
    EXPECT_EQ(pane.m_inContact, 1);
    EXPECT_TRUE(screen.m_injectButton->isEnabled());
    EXPECT_EQ(screen.m_cursorTime, cursorTime);
    EXPECT_EQ(screen.m_cursorV, cursorV);
    EXPECT_EQ(m_doc.m_sphere.v, sphere);
    EXPECT_EQ(m_doc.m_nerve.v, nerve);
    EXPECT_EQ(m_doc.m_muscle.v, muscle);
    // The electrode moves on from where it was, as it would have without the release.
    m_view.OnCommand(ID_BUTTON_DOWN);
    for (int tick = 0; tick < 10; ++tick)
        m_view.m_current->OnTimer(CVellamonView::kTimerId);
    m_view.OnCommand(ID_BUTTON_STOP);
    EXPECT_GT(pane.m_posY, posY);
}

INSTANTIATE_TEST_SUITE_P(Experiments, ReturnAfterReleaseTest, ::testing::ValuesIn(kExperiments),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
