// The whole program driven by a long random sequence of what a student can do: menu commands,
// screen buttons, keys, mouse moves, timer ticks, resizes, injections, saving, opening and
// printing. Nothing may crash, and the electrodes must stay within their limits.
#include "UiTestSupport.h"
#include "analysis/CurveFitTrialDlg.h"
#include "app/DocumentManager.h"
#include "app/MainFrame.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "dataentry/DataEntryDialog.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MeasurementScreen.h"
#include "framework/CommandIds.h"
#include "framework/Screen.h"
#include "preparation/PreparationPane.h"
#include "record/VellamonDoc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// Feeds one seeded generator into the whole application: it picks each step of the test and also
// the answers to the message boxes, dialogs, wizards and file prompts that a step brings up. SetUp
// puts the hooks for boxes and dialogs in place before the application exists, and the test body
// adds those for wizards and file names. The tables hold the commands to send and the good and bad
// texts to type. After each step the electrode positions are checked, and a failed check ends the
// run.
const int kCommands[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_MRU_FILE1,
    ID_FILE_MRU_FILE1 + 1, ID_PREFERENCES, ID_APP_ABOUT, ID_MODE_MAIN_MENU, ID_MODE_SPHERE, ID_MODE_NERVE,
    ID_MODE_MUSCLE, ID_MODE_GRAPH_SPHERE, ID_MODE_GRAPH_NERVE, ID_MODE_GRAPH_MUSCLE, ID_BUTTON_UP,
    ID_BUTTON_DOWN, ID_BUTTON_LEFT, ID_BUTTON_RIGHT, ID_BUTTON_STOP, ID_BUTTON_MENU, ID_BUTTON_EXPAND,
    ID_BUTTON_INJECT, ID_BUTTON_SHOW_REPORT, ID_BUTTON_RETURN_FROM_REPORT, ID_BUTTON_ENTER_DATA,
    ID_BUTTON_TRY_FIT, ID_BUTTON_CLEAR_TRIALS, ID_BUTTON_INTRODUCTION, ID_BUTTON_COMPLETING };

// AnswerDialog repeats the number of entries as random() % 11, so a shorter list with the old
// number would read past its end. 1e400 is well formed but too large for a double, which ends near
// 1.8e308.
const char* const kCurrents[] = { "20", "10", "50", "250", "100", "abc", "", "nan", "1e400", "-5", "35.5" };
const char* const kSlopes[] = { "-0.5", "-0.1", "-4", "-0.3", "0", "abc", "nan", "-4.01" };
// What a student may paste into the data-entry editor.
const char* const kPastes[] = { "0\t50\n1\t25\n2\t12.5\n", "0;40\n0,5;30\n", "x, mm\tV, mV\n0\t-3\n5\t0\n",
    "1\tnan\n", "1\t\n", "hello", "0 20\n3 1e300\n" };

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // A null array means TEMP was not set at all, which TearDown tells apart from a TEMP set
        // to nothing.
        savedTemp = qgetenv("TEMP");
        qputenv("TEMP", temp.path().toLocal8Bit());
        SetMessageBoxHandler([this](const MessageBoxRequest&) {
            const MbResult answers[] = { MbResult::Ok, MbResult::Yes, MbResult::No, MbResult::Cancel };
            return answers[random() % 4];
        });
        CDialog::SetModalHook([this](CDialog& dialog) { return AnswerDialog(dialog); });
        CDataEntryDialog::SetMessageHook([](const QString&) {});
        CDataEntryDialog::SetModalHook([this](CDataEntryDialog& dialog) { return AnswerEditor(dialog); });
    }
    // The application is a local of the test body and is gone by now, so questions asked while it
    // closed still got answers. The hooks that capture this fixture must not outlive it.
    void TearDown() override
    {
        SetMessageBoxHandler(nullptr);
        CDialog::SetModalHook(nullptr);
        CDataEntryDialog::SetMessageHook(nullptr);
        CDataEntryDialog::SetModalHook(nullptr);
        if (savedTemp.isNull())
            qunsetenv("TEMP");
        else
            qputenv("TEMP", savedTemp);
    }

    // What this returns is the dialog's result. A text that PressOK refuses gives IDCANCEL, so the
    // dialog ends instead of waiting for a better one.
    int AnswerDialog(CDialog& dialog)
    {
        if (dynamic_cast<CCurveFitTrialDlg*>(&dialog)) {
            dialog.SetDlgItemText(CCurveFitTrialDlg::IDC_VALUE, QString::fromLatin1(kSlopes[random() % 8]));
            return dialog.PressOK() ? IDOK : IDCANCEL;
        }
        // The injection dialog is known by its edit field. One time in four it falls through to
        // the plain answer below, with nothing typed and PressOK not called.
        if (dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT) && random() % 4 != 0) {
            dialog.SetDlgItemText(
                CInjectCurrentDlg::IDC_CURRENT, QString::fromLatin1(kCurrents[random() % 11]));
            return dialog.PressOK() ? IDOK : IDCANCEL;
        }
        return random() % 2 ? IDOK : IDCANCEL;
    }

    // Pastes a few texts (150 rows now and then), then OK or Cancel.
    int AnswerEditor(CDataEntryDialog& dialog)
    {
        for (int i = random() % 3; i > 0; --i) {
            dialog.table()->setCurrentCell(random() % dialog.table()->rowCount(), random() % 2);
            if (random() % 8 == 0) {
                QString many;
                // The rows run from 0, 60 to 4.47, 15.3 (row 149: 149 * 0.03 and 60 - 149 * 0.3).
                for (int row = 0; row < 150; ++row)
                    many += QStringLiteral("%1\t%2\n").arg(row * 0.03).arg(60 - row * 0.3);
                dialog.PasteText(many);
            } else {
                dialog.PasteText(QString::fromLatin1(kPastes[random() % 7]));
            }
        }
        if (random() % 2)
            dialog.accept();
        return dialog.result();
    }

    QString AnyFile()
    {
        const char* const names[] = { "a.vlm", "b.vlm", "missing.vlm", "c" };
        return temp.filePath(QString::fromLatin1(names[random() % 4]));
    }

    // A failed ASSERT leaves just this function, so the caller has to ask HasFatalFailure() before
    // it goes on.
    void CheckElectrodes(CVellamonView* view)
    {
        for (int id : { kSphereScreen, kNerveScreen, kMuscleScreen }) {
            auto* screen = static_cast<CMeasurementScreen*>(view->m_screens[id]);
            if (!screen)
                continue; // not made yet: the first paint or the first switch of screens makes it
            const CPreparationPane* pane = screen->m_preparationPane;
            ASSERT_GE(pane->m_posX, 0.302f - 1e-9);
            ASSERT_LE(pane->m_posX, 0.843f + 1e-9);
            // The limits are float values: 0.4f is about 0.400000006 as a double, so a double of
            // exactly 0.4 would fail in spite of the 1e-9 allowed.
            ASSERT_GE(pane->m_posY, 0.4f - 1e-9);
            ASSERT_LE(pane->m_posY, 0.9f + 1e-9);
        }
    }

    // On an experiment screen: lower the electrode until it touches the cell (or breaks), then stop.
    void SteerIntoContact(CVellamonView* view)
    {
        auto* screen = dynamic_cast<CMeasurementScreen*>(view->m_current);
        if (!screen)
            return;
        view->OnCommand(ID_BUTTON_DOWN);
        // The ticks go straight to the screen, so no real time has to pass. The bound of 200 ends
        // the descent when contact is not reached, and Stop is sent either way.
        for (int tick = 0; tick < 200 && !screen->m_preparationPane->m_inContact; ++tick)
            screen->OnTimer(CVellamonView::kTimerId);
        view->OnCommand(ID_BUTTON_STOP);
    }

    QTemporaryDir temp;
    QByteArray savedTemp;
    // The fixed seed gives the same draws on each run. Steps and answers share them, so one more
    // draw anywhere changes what follows.
    std::mt19937 random { 20261218 };
};

} // namespace

TEST_F(MonkeyTest, ARandomLessonNeverBreaksTheProgram)
{
    CVellamonApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CVellamonView* view = app.view();
    CMainFrame* frame = app.frame();
    view->SetWizardRunner([this](int) { return random() % 4 != 0; });
    app.documents()->askOpenPath = [this] { return AnyFile(); };
    app.documents()->askSavePath = [this](const QString&) { return AnyFile(); };
    frame->resize(1000, 700);
    int injected = 0;

    for (int step = 0; step < 4000; ++step) {
        switch (random() % 8) {
        case 0:
        case 1:
            // Two of the eight cases come here, about 1000 of the 4000 steps, or some 33 for each
            // of the 30 commands, whatever screen is showing.
            frame->Command(kCommands[random() % std::size(kCommands)]);
            break;
        case 2: {
            const int keys[] = { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_End };
            QKeyEvent press(QEvent::KeyPress, keys[random() % 5], Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            break;
        }
        case 3: {
            const QPointF at(random() % 1100, random() % 800);
            QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            break;
        }
        case 4:
            for (int tick = 0; tick < 10; ++tick)
                view->m_current->OnTimer(CVellamonView::kTimerId);
            break;
        case 5:
            if (random() % 20 == 0)
                view->resize(100 + random() % 1800, 60 + random() % 1000);
            view->grab();
            break;
        case 6:
            SteerIntoContact(view);
            break;
        default:
            if (random() % 50 == 0)
                app.documents()->OpenFile(AnyFile());
            break;
        }
        CheckElectrodes(view);
        if (HasFatalFailure())
            return;
        // Added up after each step because a later New or Open can replace a record that held a
        // response. One response is counted again for as long as it stays, so the total is no
        // number of injections; it matters only that it is above zero.
        injected += app.document()->m_sphere.measured + app.document()->m_nerve.measured
            + app.document()->m_muscle.measured;
    }
    EXPECT_GT(injected, 0) << "the lesson should have recorded something";
}
