// The current injection: the inject dialog's texts, placement and validation, and the responses the
// three screens compute into the record.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"
#include "support/CaseNames.h"

#include "experiments/InjectCurrentDlg.h"
#include "experiments/MuscleFibreScreen.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "models/Response.h"
#include "preparation/FibrePane.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// A test queues its texts with Answer, gets a screen from MakeScreen and calls OnInjectCurrent.
// The handler runs while the dialog is open and copies what it shows into the fields below, so the
// test can check them after the dialog has closed.
class InjectTest : public ExperimentTest {
protected:
    // Answers the next inject dialogs with the texts in turn (each through the OK validation) and
    // cancels when the dialog refuses the last one. Returns the dialogs seen.
    void Answer(QStringList texts)
    {
        // The texts are captured by value because the handler runs after Answer has returned;
        // mutable lets takeFirst shrink that copy.
        m_answers.dialogs = [this, texts](CDialog& dialog) mutable {
            auto* inject = dynamic_cast<CInjectCurrentDlg*>(&dialog);
            EXPECT_NE(inject, nullptr);
            if (!inject)
                return IDCANCEL;
            ++m_dialogs;
            // Both texts are read before anything is typed, so they hold what the dialog opened
            // with and not the test's own input.
            m_shownCurrent = dialog.GetDlgItemText(CInjectCurrentDlg::IDC_CURRENT);
            m_rangeText = dialog.GetDlgItemText(CInjectCurrentDlg::IDC_RANGE);
            // An accepted text ends the dialog at once, a refused one makes way for the next. With
            // "abc", "60" and a valid number, OK is pressed three times in one dialog. An empty
            // list goes straight to Cancel.
            while (!texts.isEmpty()) {
                QLineEdit* edit = dialog.GetEdit(CInjectCurrentDlg::IDC_CURRENT);
                edit->setText(texts.takeFirst());
                if (dialog.PressOK())
                    return IDOK;
                // Read before the next setText, which would clear the selection.
                m_selectedAfterMessage = edit->selectedText();
            }
            return IDCANCEL;
        };
    }

    // A screen drawn on the view, so its areas are laid out, with the electrode in contact.
    template <class Screen> std::unique_ptr<Screen> MakeScreen()
    {
        auto screen = std::make_unique<Screen>(m_view.get());
        CClientDC dc(m_view.get());
        screen->Draw(dc);
        // Contact is set by hand, so no test here has to lower the electrode tick by tick before
        // it can inject.
        screen->m_preparationPane->m_inContact = 1;
        return screen;
    }

    ScopedDialogAnswers m_answers;
    int m_dialogs = 0;
    QString m_shownCurrent;
    QString m_rangeText;
    QString m_selectedAfterMessage;
};

TEST_F(InjectTest, DialogTextsAndPlacementBelowTheLargeArea)
{
    // Away from the origin, client and screen coordinates differ, so a dialog placed with
    // unconverted coordinates would fail the checks below.
    m_view->move(25, 35);
    auto screen = MakeScreen<CSphericalNeuronScreen>();
    // The two points are the corners of the large preparation area, 10, 48 to 700, 450 in client
    // coordinates.
    const QPoint topLeft = m_view->ClientToScreen(QPoint(10, 48));
    const QPoint bottomRight = m_view->ClientToScreen(QPoint(700, 450));
    // The expectations run inside the handler. Without this flag the test would also pass if no
    // dialog opened.
    bool checked = false;
    m_answers.dialogs = [&](CDialog& dialog) {
        auto* inject = dynamic_cast<CInjectCurrentDlg*>(&dialog);
        EXPECT_NE(inject, nullptr);
        if (!inject)
            return IDCANCEL;
        checked = true;
        EXPECT_EQ(inject->windowTitle(), QStringLiteral("Inject a Current"));
        // The dialog starts one pixel below the area and is centred on it: (10 + 700) / 2 = 355 in
        // client coordinates, plus the view's screen offset.
        EXPECT_EQ(inject->m_top, bottomRight.y() + 1);
        EXPECT_EQ(inject->m_centreX, (topLeft.x() + bottomRight.x()) / 2);
        EXPECT_EQ(inject->pos(), QPoint(inject->m_centreX - inject->width() / 2, inject->m_top));
        EXPECT_EQ(inject->m_minimum, 10);
        EXPECT_EQ(inject->m_maximum, 50);
        QStringList texts;
        for (const QLabel* label : inject->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Enter the Current to inject, in nA :")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Choose values between 10.0 and 50.0 nA.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Keep the Voltage Response between 50 and 100 mV.")));
        // Nothing has been injected yet, so the field starts at 0. It is selected, so that typing
        // replaces it.
        EXPECT_EQ(inject->GetDlgItemText(CInjectCurrentDlg::IDC_CURRENT), QStringLiteral("0"));
        EXPECT_EQ(inject->GetEdit(CInjectCurrentDlg::IDC_CURRENT)->selectedText(), QStringLiteral("0"));
        EXPECT_EQ(inject->GetDlgItemText(IDOK), QStringLiteral("OK"));
        EXPECT_EQ(inject->GetDlgItemText(IDCANCEL), QStringLiteral("Cancel"));
        EXPECT_EQ(inject->grab().toImage().pixel(3, 3), qRgb(255, 255, 192));
        return IDCANCEL;
    };
    screen->OnInjectCurrent();
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_doc.m_sphere.measured, 0);
}

struct RefusedCase {
    const char* text;
    const char* message;
};

// GoogleTest finds this function through the namespace of RefusedCase, so it has to stay in the
// same one. It makes a failure show the typed text instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class RefusedTest : public InjectTest, public ::testing::WithParamInterface<RefusedCase> { };

// The list holds one text, so the handler cancels after its refusal. That leaves exactly one
// message and an untouched record.
TEST_P(RefusedTest, NothingIsRecordedUntilAValidValueIsConfirmed)
{
    auto screen = MakeScreen<CSphericalNeuronScreen>();
    Answer({ QString::fromLatin1(GetParam().text) });
    screen->OnInjectCurrent();
    ASSERT_EQ(m_answers.messages.size(), 1);
    EXPECT_EQ(m_answers.messages[0], QString::fromLatin1(GetParam().message));
    EXPECT_EQ(m_selectedAfterMessage, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(m_doc.m_sphere.measured, 0);
    EXPECT_EQ(m_doc.m_sphere.current, 0);
    EXPECT_TRUE(m_doc.m_sphere.v.empty());
    EXPECT_FALSE(m_doc.IsModified());
}

constexpr const char* kNotANumber = "Please enter a number.";
constexpr const char* kOutOfRange = "Please enter a number between 10 and 50.";

// A single comma is read as the decimal sign: "1,5" is 1.5 and fails only on the range, while
// "1,5,0" and "1,234.5" are no numbers at all. "1e400" exceeds a double and counts as no number,
// like "nan" and "inf". 9.9 and 50.1 lie just outside the limits.
INSTANTIATE_TEST_SUITE_P(Inputs, RefusedTest,
    ::testing::Values(RefusedCase { "", kNotANumber }, RefusedCase { "   ", kNotANumber },
        RefusedCase { "abc", kNotANumber }, RefusedCase { "12abc", kNotANumber },
        RefusedCase { "1,5,0", kNotANumber }, RefusedCase { "1,234.5", kNotANumber },
        RefusedCase { "1,5", kOutOfRange }, RefusedCase { "nan", kNotANumber },
        RefusedCase { "inf", kNotANumber }, RefusedCase { "-inf", kNotANumber },
        RefusedCase { "1e400", kNotANumber }, RefusedCase { "0", kOutOfRange },
        RefusedCase { "9.9", kOutOfRange }, RefusedCase { "50.1", kOutOfRange },
        RefusedCase { "-20", kOutOfRange }, RefusedCase { "1e10", kOutOfRange }),
    NameOfText());

TEST_F(InjectTest, SphereResponseForAcceptedCurrents)
{
    auto screen = MakeScreen<CSphericalNeuronScreen>();
    // Both limits are themselves valid, blanks around the number are ignored, and a comma also
    // works with an exponent: " 2,5e1 " is 25.
    for (const auto& [text, current] :
        { std::pair { "10", 10.0 }, std::pair { "50", 50.0 }, std::pair { " 20 ", 20.0 },
            std::pair { "2.5e1", 25.0 }, std::pair { "12,5", 12.5 }, std::pair { " 2,5e1 ", 25.0 } }) {
        // Cleared in each round, so that the flag checked at the end comes from this injection and
        // not from an earlier one.
        m_doc.SetModifiedFlag(false);
        Answer({ QString::fromLatin1(text) });
        screen->OnInjectCurrent();
        EXPECT_TRUE(m_answers.messages.isEmpty()) << text;
        // The expected traces come from the same function with the same parameters, which is why
        // the vectors can be compared exactly.
        SphereExperiment expected;
        expected.params = m_doc.m_sphere.params;
        ComputeSphereResponse(expected, current);
        EXPECT_EQ(m_doc.m_sphere.current, current);
        EXPECT_EQ(m_doc.m_sphere.measured, 1);
        // The steady voltage is proportional to the current: 50 nA has to give five times the
        // voltage of 10 nA.
        EXPECT_DOUBLE_EQ(m_doc.m_sphere.vSteady, current * m_doc.m_sphere.params.Ro * 1e-6);
        EXPECT_EQ(m_doc.m_sphere.v, expected.v);
        EXPECT_EQ(m_doc.m_sphere.i, expected.i);
        EXPECT_EQ(m_doc.m_sphere.v.size(), 1100u);
        EXPECT_TRUE(m_doc.IsModified());
    }
}

TEST_F(InjectTest, ARefusedValueCanBeCorrectedAndTheNextDialogShowsTheLastCurrent)
{
    auto screen = MakeScreen<CSphericalNeuronScreen>();
    Answer({ QStringLiteral("abc"), QStringLiteral("60"), QStringLiteral("12.3456789012345678") });
    screen->OnInjectCurrent();
    EXPECT_EQ(m_answers.messages,
        (QStringList { QStringLiteral("Please enter a number."),
            QStringLiteral("Please enter a number between 10 and 50.") }));
    // The record keeps the full double although the next dialog shows only 15 significant digits,
    // where 12.3456789012345678 becomes 12.3456789012346.
    EXPECT_EQ(m_doc.m_sphere.current, 12.3456789012345678);
    // With no texts the dialog is opened, read and cancelled.
    Answer({});
    screen->OnInjectCurrent();
    EXPECT_EQ(m_shownCurrent, QStringLiteral("12.3456789012346"));
    // Cancel keeps the previous injection.
    EXPECT_EQ(m_doc.m_sphere.current, 12.3456789012345678);
    // Two dialogs for two injections: both corrections were made in the first one, without
    // reopening it.
    EXPECT_EQ(m_dialogs, 2);
}

// The test types tooLarge first and expects refusal as the message, then types current, the upper
// limit itself. The last field is the expected length of the voltage trace.
struct FibreInjectCase {
    const char* name;
    bool nerve;
    const char* range;
    const char* refusal;
    const char* tooLarge;
    double current;
    unsigned samples;
};

class FibreInjectTest : public InjectTest, public ::testing::WithParamInterface<FibreInjectCase> { };

TEST_P(FibreInjectTest, ResponseAtTheElectrodeDistance)
{
    const FibreInjectCase& c = GetParam();
    std::unique_ptr<CMeasurementScreen> screen;
    if (c.nerve)
        screen = MakeScreen<CNerveFibreScreen>();
    else
        screen = MakeScreen<CMuscleFibreScreen>();
    FibreExperiment& fibre = c.nerve ? m_doc.m_nerve : m_doc.m_muscle;
    const TimeBase& base = c.nerve ? kNerveTimeBase : kMuscleTimeBase;
    // The cast is not checked at run time, so both screens must own a CFibrePane.
    auto* pane = static_cast<CFibrePane*>(screen->m_preparationPane);
    // The electrode a quarter of the fibre to the left of the current electrode.
    pane->m_posX = CPreparationPane::kMinX + 0.25 * (CPreparationPane::kMaxX - CPreparationPane::kMinX);
    {
        // The position was set directly, so the screen is drawn again to bring the pixel positions
        // up to date before the distance is read.
        CClientDC dc(m_view.get());
        screen->Draw(dc);
    }
    const double x = pane->GetElectrodeDistance();
    EXPECT_LT(x, 0);
    // The distance runs from minus half the span at kMinX to plus half at kMaxX, so a quarter of
    // the way along it is minus a quarter of the span.
    EXPECT_NEAR(x, -pane->constants().spanMm / 4.0, 0.05);

    Answer({ QString::fromLatin1(c.tooLarge), QString::number(c.current) });
    screen->OnInjectCurrent();
    EXPECT_EQ(m_rangeText, QString::fromLatin1(c.range));
    EXPECT_EQ(m_answers.messages, QStringList { QString::fromLatin1(c.refusal) });
    FibreExperiment expected;
    expected.params = fibre.params;
    // The response takes the distance as a positive length, while x is negative to the left.
    ComputeFibreResponse(expected, c.current, -x, base);
    EXPECT_EQ(fibre.current, c.current);
    EXPECT_EQ(fibre.measured, 1);
    EXPECT_DOUBLE_EQ(
        fibre.vSteadyAtInjection, c.current * 5e-7 * std::sqrt(fibre.params.rm * fibre.params.ri));
    // Since x is negative the voltage falls with distance: at one lambda to the left about 37 % of
    // the value at the injection is left.
    EXPECT_DOUBLE_EQ(fibre.vSteadyAtX, fibre.vSteadyAtInjection * std::exp(x / fibre.params.lambda));
    EXPECT_EQ(fibre.v, expected.v);
    EXPECT_EQ(fibre.i, expected.i);
    EXPECT_EQ(fibre.v.size(), c.samples);
    EXPECT_TRUE(m_doc.IsModified());

    // Moving the electrode afterwards changes nothing until the next injection.
    const std::vector<double> traces = fibre.v;
    // Ten ticks move the electrode to the right. The traces belong to the position at the
    // injection and must not follow it.
    pane->OnRight();
    for (int i = 0; i < 10; ++i)
        pane->OnTimer(1);
    EXPECT_EQ(fibre.v, traces);
}

// Each tooLarge value lies just above its limit: 250.5 over 250 and 100.1 over 100. The muscle
// trace has ten times the samples of the nerve trace.
INSTANTIATE_TEST_SUITE_P(Fibres, FibreInjectTest,
    ::testing::Values(FibreInjectCase { "Nerve", true, "Choose values between 10.0 and 250.0 nA.",
                          "Please enter a number between 10 and 250.", "250.5", 250, 1100 },
        FibreInjectCase { "Muscle", false, "Choose values between 10.0 and 100.0 nA.",
            "Please enter a number between 10 and 100.", "100.1", 100, 11000 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
