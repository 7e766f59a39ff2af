// The course of an experiment as a student meets it: an injection while the electrode moves, the
// cursor rows after a new injection and a new record, the movement keys from any screen control,
// a trace far above its axis, and the printed electrode distance.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"

#include "app/MainFrame.h"
#include "experiments/InjectCurrentDlg.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "graphs/ScopePane.h"
#include "models/Response.h"
#include "preparation/BrokenElectrodeDialog.h"
#include "preparation/FibrePane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

struct ScreenCase {
    const char* name;
    int id; // screen id
};

const ScreenCase kScreens[]
    = { { "Sphere", kSphereScreen }, { "Nerve", kNerveScreen }, { "Muscle", kMuscleScreen } };

// The view's own screens on a 1000 x 600 client area, with the tested one current.
class CourseTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        StartView(m_doc, m_view, { 1000, 600 });
        m_view.SwitchToScreen(GetParam().id);
        m_view.grab();
    }

    CMeasurementScreen& Screen() const
    {
        return *static_cast<CMeasurementScreen*>(m_view.m_screens[GetParam().id]);
    }
    CPreparationPane& Pane() const { return *Screen().m_preparationPane; }
    const std::vector<double>& Voltage() const
    {
        switch (GetParam().id) {
        case kSphereScreen:
            return m_doc.m_sphere.v;
        case kNerveScreen:
            return m_doc.m_nerve.v;
        default:
            return m_doc.m_muscle.v;
        }
    }
    int Measured() const
    {
        return GetParam().id == kSphereScreen ? m_doc.m_sphere.measured
            : GetParam().id == kNerveScreen   ? m_doc.m_nerve.measured
                                              : m_doc.m_muscle.measured;
    }

    // Lowers the electrode tick by tick until its tip is in contact.
    void LowerIntoContact()
    {
        Pane().OnDown();
        for (int tick = 0; tick < 2000 && !Pane().m_inContact; ++tick)
            Pane().OnTimer(CVellamonView::kTimerId);
        ASSERT_EQ(Pane().m_inContact, 1);
    }

    // Answers the inject dialog with text after running during(dialog) while it is open.
    void AnswerInject(const QString& text, std::function<void()> during = {})
    {
        m_answers.dialogs = [this, text, during](CDialog& dialog) {
            if (!dynamic_cast<CInjectCurrentDlg*>(&dialog)) {
                ++m_otherDialogs;
                return IDOK;
            }
            ++m_injectDialogs;
            if (during)
                during();
            dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT)->setText(text);
            return dialog.PressOK() ? IDOK : IDCANCEL;
        };
    }

    ScopedDialogAnswers m_answers;
    CVellamonDoc m_doc;
    CVellamonView m_view { &m_doc };
    int m_injectDialogs = 0;
    int m_otherDialogs = 0;
};

TEST_P(CourseTest, TheElectrodeStopsWhileTheInjectDialogIsOpen)
{
    LowerIntoContact();
    ASSERT_EQ(Pane().m_motion, CPreparationPane::kMovingDown);
    const double y = Pane().m_posY;
    AnswerInject(QStringLiteral("20"), [this] {
        EXPECT_EQ(Pane().m_motion, CPreparationPane::kStopped);
        // The view's timer keeps ticking behind the dialog: nothing moves, nothing breaks.
        for (int tick = 0; tick < 400; ++tick)
            Pane().OnTimer(CVellamonView::kTimerId);
    });
    Screen().OnInjectCurrent();
    EXPECT_EQ(m_injectDialogs, 1);
    EXPECT_EQ(m_otherDialogs, 0); // never a broken-electrode dialog on top of it
    EXPECT_EQ(Pane().m_posY, y);
    EXPECT_EQ(Pane().m_broken, 0);
    EXPECT_EQ(Measured(), 1);
    EXPECT_FALSE(Voltage().empty());
}

TEST_P(CourseTest, NothingIsRecordedWhenTheTipLeftTheCellBehindTheDialog)
{
    LowerIntoContact();
    // The electrode broke and the experiment restarted while the dialog was open.
    AnswerInject(QStringLiteral("20"), [this] { Pane().RestartAfterBreak(); });
    Screen().OnInjectCurrent();
    EXPECT_EQ(m_injectDialogs, 1);
    EXPECT_EQ(Pane().m_inContact, 0);
    EXPECT_EQ(Measured(), 0);
    EXPECT_TRUE(Voltage().empty());
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_P(CourseTest, NoInjectDialogWhileTheElectrodeIsBroken)
{
    LowerIntoContact();
    Pane().m_broken = 1; // as while the broken-electrode dialog is open
    AnswerInject(QStringLiteral("20"));
    Screen().OnInjectCurrent();
    EXPECT_EQ(m_injectDialogs, 0);
    EXPECT_EQ(Measured(), 0);
}

TEST_P(CourseTest, ANewInjectionReadsTheCursorRowAgainOnTheNewTrace)
{
    CMainFrame frame; // whose status bar shows the mouse reading
    LowerIntoContact();
    AnswerInject(QStringLiteral("20"));
    Screen().OnInjectCurrent();
    // A reading over the trace, then an injection of another current.
    const QRect plot = Screen().m_scopePane->voltageGraph().plotRect().ToQRect();
    Screen().OnMouseMove(0, Screen().m_graphRect.left + plot.left() + plot.width() / 3,
        Screen().m_graphRect.top + plot.center().y());
    const double time = Screen().m_cursorTime;
    const int index = Screen().m_scopePane->lastReading().index;
    ASSERT_GT(index, 0);
    EXPECT_EQ(Screen().m_cursorV, Voltage()[index]);
    ASSERT_TRUE(frame.statusText().startsWith(QStringLiteral("Mouse Point")));
    const double before = Screen().m_cursorV;
    AnswerInject(QStringLiteral("40"));
    Screen().OnInjectCurrent();
    EXPECT_EQ(Screen().m_cursorTime, time);
    EXPECT_EQ(Screen().m_cursorV, Voltage()[index]);
    EXPECT_NEAR(Screen().m_cursorV, 2 * before, 1e-9 * before);
    // The status bar's reading was of the trace just replaced.
    EXPECT_EQ(frame.statusText(), QStringLiteral("Ready"));
}

TEST_P(CourseTest, NewAndOpenClearTheCursorRows)
{
    Screen().m_cursorTime = 2.18;
    Screen().m_cursorV = 41.05;
    m_doc.OnNewDocument();
    m_view.OnInitialUpdate(); // what File > New and File > Open do after the record changed
    EXPECT_EQ(Screen().m_cursorTime, 0.0);
    EXPECT_EQ(Screen().m_cursorV, 0.0);
    EXPECT_EQ(m_view.m_currentId, GetParam().id);
}

TEST_P(CourseTest, MovementKeysSteerWhicheverButtonHasTheFocus)
{
    const struct {
        int key;
        int16_t motion;
    } kKeys[] = { { Qt::Key_Up, CPreparationPane::kMovingUp },
        { Qt::Key_Down, CPreparationPane::kMovingDown }, { Qt::Key_Left, CPreparationPane::kMovingLeft },
        { Qt::Key_Right, CPreparationPane::kMovingRight }, { Qt::Key_End, CPreparationPane::kStopped } };
    const QList<QPushButton*> buttons = m_view.findChildren<QPushButton*>();
    int tried = 0;
    for (QPushButton* button : buttons) {
        if (button->isHidden() || !button->isEnabled())
            continue;
        for (const auto& k : kKeys) {
            Pane().m_motion = k.key == Qt::Key_End ? CPreparationPane::kMovingUp : CPreparationPane::kStopped;
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
            QApplication::sendEvent(button, &press);
            EXPECT_EQ(Pane().m_motion, k.motion) << button->text().toStdString() << " key " << k.key;
        }
        ++tried;
    }
    EXPECT_GE(tried, 7);
}

TEST_P(CourseTest, ATraceFarAboveItsAxisStaysInsideItsPane)
{
    LowerIntoContact();
    AnswerInject(QStringLiteral("250")); // far above the 100 mV axis on every screen it is allowed on
    Screen().OnInjectCurrent();
    if (Measured() == 0) {
        AnswerInject(QStringLiteral("50"));
        Screen().OnInjectCurrent();
    }
    ASSERT_EQ(Measured(), 1);
    m_view.grab();
    const QImage& surface = m_view.surface();
    const CRect& g = Screen().m_graphRect;
    // Above the scope pane only the pale cyan background and the buttons.
    int black = 0;
    for (int y = 0; y < g.top; ++y)
        for (int x = g.left; x <= g.right; ++x) {
            const QRect expand = Screen().m_expandButton->geometry();
            const QRect inject = Screen().m_injectButton->geometry();
            if (!expand.contains(x, y) && !inject.contains(x, y) && surface.pixel(x, y) == qRgb(0, 0, 0))
                ++black;
        }
    EXPECT_EQ(black, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CourseTest, ::testing::ValuesIn(kScreens),
    [](const auto& info) { return std::string(info.param.name); });

// The printed label of a fibre shows the distance the screen shows and an injection uses.
struct PrintedDistanceCase {
    const char* name;
    bool nerve;
    double posX;
};

class PrintedDistanceTest : public ExperimentTest,
                            public ::testing::WithParamInterface<PrintedDistanceCase> { };

TEST_P(PrintedDistanceTest, PrintoutShowsTheScreensDistance)
{
    std::unique_ptr<CMeasurementScreen> screen;
    if (GetParam().nerve)
        screen = std::make_unique<CNerveFibreScreen>(m_view.get());
    else
        screen = std::make_unique<CMuscleFibreScreen>(m_view.get());
    CPreparationPane& pane = *screen->m_preparationPane;
    pane.m_posX = GetParam().posX;
    {
        CClientDC dc(m_view.get());
        screen->Draw(dc);
    }
    const QString label = QString::asprintf("x = %1.2lf mm", pane.GetElectrodeDistance());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fibre.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    m_view->m_current = screen.get();
    m_view->PrintPage(&printer);
    m_view->m_current = nullptr;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(label)) << label.toStdString() << " not in: " << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, PrintedDistanceTest,
    ::testing::Values(PrintedDistanceCase { "NerveRightOfCentre", true, 0.6265 },
        PrintedDistanceCase { "NerveLeft", true, 0.41 }, PrintedDistanceCase { "MuscleRight", false, 0.7 },
        PrintedDistanceCase { "MuscleLeft", false, 0.333 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
