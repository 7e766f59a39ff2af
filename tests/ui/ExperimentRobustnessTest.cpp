// Keys, buttons, ticks, resizes, repaints and injections in random order and at any rate, also
// while the broken-electrode dialog is open: nothing crashes, the electrode never leaves its limits
// and the Inject button always follows the contact and the layout.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"

#include "app/MainFrame.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "preparation/BrokenElectrodeDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <random>

namespace {

// Act performs one random action on the screen chosen by the parameter. An action may open a
// dialog, which Answer handles; for a broken electrode Answer calls Act again, so actions nest
// inside the one that caused the break.
class RobustnessTest : public ExperimentTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ExperimentTest::SetUp();
        switch (GetParam()) {
        case 1:
            m_screen = std::make_unique<CSphericalNeuronScreen>(m_view.get());
            break;
        case 2:
            m_screen = std::make_unique<CNerveFibreScreen>(m_view.get());
            break;
        default:
            m_screen = std::make_unique<CMuscleFibreScreen>(m_view.get());
        }
        m_view->m_current = m_screen.get();
        m_screen->Activate(true);
        m_answers.dialogs = [this](CDialog& dialog) { return Answer(dialog); };
        Repaint();
    }

    // The view only borrows the screen. The pointer is cleared here because m_screen is destroyed
    // before the base fixture's view.
    void TearDown() override { m_view->m_current = nullptr; }

    // The distribution includes both ends, so the result is 0 to n - 1 and n must be at least 1.
    int Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void Repaint()
    {
        CClientDC dc(m_view.get());
        m_screen->Draw(dc);
    }

    // One of the things a student can do, chosen at random.
    void Act(bool insideBreakDialog)
    {
        static const int commands[] = { 1100, 1101, 1102, 1103, 1104, 1114 };
        // Inside the break dialog only cases 0 to 5 can come up, which leaves out the plain
        // repaint, command 1115 and the long run of ticks.
        switch (Random(insideBreakDialog ? 6 : 9)) {
        case 0:
        case 1:
            m_view->OnCommand(commands[Random(6)]);
            break;
        case 2:
        case 3:
            for (int n = Random(30); n > 0; --n)
                m_screen->OnTimer(1);
            break;
        case 4:
            // The size can be as small as 0 x 0. Inside the dialog no Repaint follows, so later
            // actions meet the layout of the old size.
            m_view->resize(Random(1200), Random(900));
            if (!insideBreakDialog)
                Repaint();
            break;
        case 5:
            m_frame.SetCurrentSpeed(1 + Random(9));
            m_screen->OnMouseMove(0, Random(1200), Random(900));
            break;
        case 6:
            Repaint();
            break;
        case 7:
            m_view->OnCommand(1115);
            break;
        default:
            for (int n = Random(200); n > 0; --n)
                m_screen->OnTimer(1);
        }
    }

    int Answer(CDialog& dialog)
    {
        if (dynamic_cast<CBrokenElectrodeDialog*>(&dialog)) {
            ++m_breaks;
            for (int n = Random(6); n > 0; --n)
                Act(true);
            CheckLimits();
            return IDOK;
        }
        if (dynamic_cast<CInjectCurrentDlg*>(&dialog)) {
            // Only "20" and "10" lie in the range of all three screens. One dialog in four is
            // cancelled before OK is pressed, so about 3/4 x 2/7, or 21 %, end in an injection.
            static const char* texts[] = { "20", "abc", "", "1e9", "nan", "10", "-5" };
            dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT)->setText(QString::fromLatin1(texts[Random(7)]));
            return Random(4) == 0 || !dialog.PressOK() ? IDCANCEL : IDOK;
        }
        ADD_FAILURE() << "unexpected dialog";
        return IDCANCEL;
    }

    void CheckLimits()
    {
        // A failed ASSERT leaves only this function; the calling loop goes on with the failure
        // recorded.
        const CPreparationPane& pane = *m_screen->m_preparationPane;
        ASSERT_GE(pane.m_posX, CPreparationPane::kMinX);
        ASSERT_LE(pane.m_posX, CPreparationPane::kMaxX);
        ASSERT_GE(pane.m_posY, CPreparationPane::kMinY);
        ASSERT_LE(pane.m_posY, CPreparationPane::kMaxY);
    }

    ScopedDialogAnswers m_answers;
    CMainFrame m_frame;
    std::unique_ptr<CMeasurementScreen> m_screen;
    // The fixed seed repeats the same sequence with the same standard library, so a reported step
    // can be reached again.
    std::mt19937 m_random { 20240611u };
    int m_breaks = 0;
};

TEST_P(RobustnessTest, AnyOrderAndRateKeepsTheElectrodeInsideItsLimits)
{
    for (int step = 0; step < 1500; ++step) {
        Act(false);
        CheckLimits();
        const CPreparationPane& pane = *m_screen->m_preparationPane;
        // The break dialog is answered within the step that opened it, so no step may end with a
        // broken electrode.
        ASSERT_EQ(pane.m_broken, 0);
        ASSERT_EQ(m_screen->m_injectButton->isEnabled(), pane.m_inContact == 1 && !m_screen->m_graphsExpanded)
            << "step " << step;
    }
    // Without a single break, the actions nested in the dialog would never have been tried.
    EXPECT_GT(m_breaks, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, RobustnessTest, ::testing::Values(1, 2, 3), [](const auto& info) {
    return std::string(info.param == 1 ? "Sphere" : info.param == 2 ? "Nerve" : "Muscle");
});

} // namespace
