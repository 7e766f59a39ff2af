// Edit > Add Reading to Graph in a main window: when it is enabled, the point it adds to the fibre's
// graph (what a student would type from the screen), the status bar, replacing a point at the same
// distance, the full graph, and the instructor's switch.
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "analysis/model/CurveFit.h"
#include "app/DataCommands.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "preparation/PreparationPane.h"
#include "record/PointSources.h"
#include "record/VellamonDoc.h"
#include "support/CaseNames.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FibreCase {
    const char* name;
    int mode; // the Mode menu's command of the experiment
    int screen;
    const char* graph; // as the status bar names it
    double current; // nA, inside the fibre's range
};

const FibreCase kFibres[] = {
    { "Nerve", ID_MODE_NERVE, kNerveScreen, "nerve fibre", 20 },
    { "Muscle", ID_MODE_MUSCLE, kMuscleScreen, "muscle fibre", 50 },
};

void PrintTo(const FibreCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two decimals, as the screen shows a value and a student would type it.
double AsTyped(double value)
{
    return QString::asprintf("%1.2lf", value).toDouble() + 0.0;
}

class ReadingTest : public ::testing::TestWithParam<FibreCase> {
protected:
    void SetUp() override
    {
        StartView(doc, *view, { 1000, 600 }, &frame);
        commands = std::make_unique<CDataCommands>(&doc, &frame, view, true, allowReadings);
        frame.SetCommandHandler([this](int id) { return commands->OnCommand(id); });
        QObject::connect(
            view, &CVellamonView::contentsChanged, &frame, [this] { commands->UpdateCommandStates(); });
        frame.Command(GetParam().mode);
        view->grab();
    }

    CMeasurementScreen& Screen() const { return *static_cast<CMeasurementScreen*>(view->m_current); }
    CPreparationPane& Pane() const { return *Screen().m_preparationPane; }
    FibrePlotData& Plot() { return GetParam().screen == kNerveScreen ? doc.m_nervePlot : doc.m_musclePlot; }
    FibreExperiment& Fibre() { return GetParam().screen == kNerveScreen ? doc.m_nerve : doc.m_muscle; }
    bool Enabled() const { return frame.action(ID_EDIT_ADD_READING)->isEnabled(); }

    // Steers the electrode, out of the fibre, to the fraction x of the pane, then lowers it into the
    // fibre tick by tick as the view's timer would.
    void SteerTo(double x)
    {
        Pane().m_posY = CPreparationPane::kStartY;
        Pane().m_posX = x;
        view->grab();
        Pane().OnDown();
        for (int tick = 0; tick < 2000 && !Pane().m_inContact; ++tick)
            Screen().OnTimer(CVellamonView::kTimerId);
        Pane().OnStop();
        ASSERT_EQ(Pane().m_inContact, 1);
        view->grab();
    }

    void Inject(double current)
    {
        answers.dialogs = [current](CDialog& dialog) {
            if (!dynamic_cast<CInjectCurrentDlg*>(&dialog))
                return IDCANCEL;
            dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT)->setText(QString::number(current));
            return dialog.PressOK() ? IDOK : IDCANCEL;
        };
        view->OnCommand(ID_BUTTON_INJECT);
        view->grab();
    }

    // The reading the screen shows now, as a student would type it.
    PlotPoint Shown() { return { AsTyped(Pane().GetElectrodeDistance()), AsTyped(Fibre().vSteadyAtX), 0 }; }

    QTemporaryDir dir;
    ScopedDialogAnswers answers { MbResult::No };
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
    bool allowReadings = true;
    std::unique_ptr<CDataCommands> commands;
};

} // namespace

TEST_P(ReadingTest, EnabledAfterAnInjectionWhileTheElectrodeStaysThere)
{
    const QAction* add = frame.action(ID_EDIT_ADD_READING);
    EXPECT_EQ(add->text(), QStringLiteral("Add Reading to &Graph"));
    EXPECT_TRUE(add->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+G"))));
    EXPECT_TRUE(add->isVisible());
    EXPECT_FALSE(Enabled()); // nothing injected

    SteerTo(0.65);
    EXPECT_FALSE(Enabled()); // in the fibre, but no injection yet
    Inject(GetParam().current);
    EXPECT_TRUE(Enabled());

    // The electrode moves along the fibre: the reading belongs to the place it was made at.
    Pane().OnRight();
    for (int tick = 0; tick < 5; ++tick)
        Screen().OnTimer(CVellamonView::kTimerId);
    Pane().OnStop();
    EXPECT_FALSE(Enabled());
    frame.Command(ID_EDIT_ADD_READING);
    EXPECT_EQ(Plot().pointCount, 0);

    Inject(GetParam().current);
    EXPECT_TRUE(Enabled());
    // Out of the fibre again.
    Pane().OnUp();
    for (int tick = 0; tick < 2000 && Pane().m_inContact; ++tick)
        Screen().OnTimer(CVellamonView::kTimerId);
    EXPECT_FALSE(Enabled());

    // Another screen, or a new record, has no reading of this one's.
    SteerTo(0.65);
    Inject(GetParam().current);
    frame.Command(ID_MODE_GRAPH_NERVE);
    EXPECT_FALSE(Enabled());
    frame.Command(GetParam().mode);
    EXPECT_TRUE(Enabled());
    doc.OnNewDocument();
    view->OnInitialUpdate();
    EXPECT_FALSE(Enabled());
}

TEST_P(ReadingTest, ReadingsOnBothSidesBecomeTheTypedPointsInOrderWithTheirCurrent)
{
    QList<PlotPoint> expected;
    const double places[] = { 0.7, 0.45, 0.8, 0.35, 0.6 }; // right and left of the current electrode
    for (const double place : places) {
        SteerTo(place);
        Inject(GetParam().current);
        const PlotPoint shown = Shown();
        expected.append(shown);
        frame.Command(ID_EDIT_ADD_READING);
        EXPECT_EQ(frame.statusText(),
            QString::asprintf("Added x = %.2f mm, V = %.2f mV to the %s graph (%d point%s)", shown.x, shown.v,
                GetParam().graph, static_cast<int>(expected.size()), expected.size() == 1 ? "" : "s"));
    }
    EXPECT_TRUE(doc.IsModified());
    std::sort(
        expected.begin(), expected.end(), [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    ASSERT_EQ(Plot().pointCount, expected.size());
    EXPECT_LT(Plot().points[0].x, 0);
    EXPECT_GT(Plot().points[Plot().pointCount - 1].x, 0);
    for (int k = 0; k < Plot().pointCount; ++k) {
        EXPECT_EQ(Plot().points[k].x, expected[k].x) << k;
        EXPECT_EQ(Plot().points[k].v, expected[k].v) << k;
        EXPECT_EQ(PointSourceText(Plot().sources[k]),
            QStringLiteral("measured, %1 nA").arg(QString::asprintf("%.1f", GetParam().current)))
            << k;
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_P(ReadingTest, AReadingAtADistanceOnTheGraphReplacesItsPointOnlyWhenTheStudentSaysSo)
{
    SteerTo(0.7);
    Inject(GetParam().current);
    frame.Command(ID_EDIT_ADD_READING);
    const PlotPoint first = Plot().points[0];
    Inject(2 * GetParam().current);
    const PlotPoint second = Shown();
    ASSERT_NE(second.v, first.v);
    frame.Command(ID_EDIT_ADD_READING); // answered No, the default
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.captions[0], QStringLiteral("Add Reading to Graph"));
    EXPECT_EQ(answers.messages[0],
        QString::asprintf(
            "The %s graph already has a point at x = %.2f mm (V = %.2f mV).\nReplace it with V = "
            "%.2f mV?",
            GetParam().graph, first.x, first.v, second.v));
    EXPECT_EQ(Plot().pointCount, 1);
    EXPECT_EQ(Plot().points[0].v, first.v);
    EXPECT_EQ(Plot().sources[0].current, GetParam().current);

    SetMessageBoxHandler([](const MessageBoxRequest& request) {
        EXPECT_EQ(request.buttons, MbButtons::YesNoDefaultNo);
        return MbResult::Yes;
    });
    frame.Command(ID_EDIT_ADD_READING);
    EXPECT_EQ(Plot().pointCount, 1);
    EXPECT_EQ(Plot().points[0].v, second.v);
    EXPECT_EQ(Plot().sources[0].current, 2 * GetParam().current);
    EXPECT_EQ(frame.statusText(),
        QString::asprintf("Replaced the point at x = %.2f mm with V = %.2f mV on the %s graph (1 point)",
            second.x, second.v, GetParam().graph));
}

TEST_P(ReadingTest, AFullGraphTakesNoMoreAndSaysWhy)
{
    Plot().pointCount = FibrePlotData::kMaxPoints;
    for (int k = 0; k < FibrePlotData::kMaxPoints; ++k)
        Plot().points[k] = { 10.0 + k, 1, 0 };
    SteerTo(0.7);
    Inject(GetParam().current);
    frame.SetStatusText(QStringLiteral("Ready"));
    frame.Command(ID_EDIT_ADD_READING);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0],
        QStringLiteral("The %1 graph already has 100 points, as many as it can hold.\nDelete a point in "
                       "Enter/Edit Data... on its plotting screen to make room for this reading.")
            .arg(QLatin1String(GetParam().graph)));
    EXPECT_EQ(Plot().pointCount, FibrePlotData::kMaxPoints);
    EXPECT_EQ(Plot().points[0].x, 10);
    EXPECT_EQ(frame.statusText(), QStringLiteral("Ready"));
}

INSTANTIATE_TEST_SUITE_P(Fibres, ReadingTest, ::testing::ValuesIn(kFibres), NameOfCase());

class ReadingsTurnedOffTest : public ReadingTest {
protected:
    void SetUp() override
    {
        allowReadings = false;
        ReadingTest::SetUp();
    }
};

TEST_P(ReadingsTurnedOffTest, TheCommandIsHiddenAndDoesNothing)
{
    SteerTo(0.7);
    Inject(GetParam().current);
    EXPECT_FALSE(frame.action(ID_EDIT_ADD_READING)->isVisible());
    EXPECT_FALSE(Enabled());
    frame.Command(ID_EDIT_ADD_READING);
    EXPECT_EQ(Plot().pointCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Fibres, ReadingsTurnedOffTest, ::testing::ValuesIn(kFibres), NameOfCase());

// The spherical neuron has no graph of distances: the command stays disabled there.
TEST(ReadingOnTheSphere, NeverEnabled)
{
    ScopedDialogAnswers answers;
    CVellamonDoc doc;
    CMainFrame frame;
    auto* view = new CVellamonView(&doc, &frame);
    StartView(doc, *view, { 1000, 600 }, &frame);
    CDataCommands commands(&doc, &frame, view, true, true);
    frame.Command(ID_MODE_SPHERE);
    view->m_current->OnInjectCurrent();
    commands.UpdateCommandStates();
    EXPECT_FALSE(frame.action(ID_EDIT_ADD_READING)->isEnabled());
    EXPECT_FALSE(view->m_current->CanAddReadingToGraph());
}
