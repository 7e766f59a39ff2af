// The tutorial wizards as a student steps through them: captions, pages created for every run,
// the buttons each page sets, Finish and cancel results, the page frame, and texts that fit.
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "drawing/DrawingResources.h"
#include "framework/CommandIds.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"
#include "support/PixelTools.h"
#include "tutorials/CompleteExptPage2.h"
#include "tutorials/NF_Intro_Page_2.h"
#include "tutorials/SN_Intro_Page_1.h"
#include "tutorials/SN_Intro_Page_2.h"
#include "tutorials/TutorialPage.h"
#include "tutorials/TutorialSheet.h"
#include "tutorials/Wizards.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Sheet = CTutorialSheet;

// One row drives each parameterised test below. The templates and titles vectors run in parallel,
// one entry per page in page order, so a page added to a wizard needs an entry in both; the tests
// index titles after comparing only the size of templates with the page count.
struct WizardCase {
    const char* name;
    std::function<int(QWidget*)> run; // 1 for Finish, 0 for cancel, -1 when the result is not returned
    const char* caption;
    std::vector<int> templates;
    std::vector<const char*> titles;
    // Fraction of the page height at which the box ends. On a page 400 pixels high, 0.9 gives 360,
    // and the frame test then expects the white area's bottom at 359.
    double boxBottom;
};

// Keeps a real answer at 0 or 1, so that the tests can tell it from -1 with a plain result >= 0
// check.
int Returned(bool finished)
{
    return finished ? 1 : 0;
}

// The two rows returning -1 have only the state of their sheet checked; the other two also have
// the value their run function hands back compared.
const WizardCase kWizards[] = {
    { "Introduction",
        [](QWidget* owner) {
            RunIntroductionWizard(owner);
            return -1;
        },
        "General Settings", { 132, 133, 134 },
        { "Introduction - Page 1 of 3", "Introduction - Page 2 of 3", "Introduction - Page 3 of 3" }, 0.9 },
    { "SphericalNeuron", [](QWidget* owner) { return Returned(RunSphericalNeuronIntroduction(owner)); },
        "General Settings", { 107, 137 },
        { "Spherical Neuron Introduction - Page 1 of 2", "Spherical Neuron Introduction - Page 2 of 2" },
        0.9 },
    { "Fibre", [](QWidget* owner) { return Returned(RunFibreIntroduction(owner, true)); },
        "Nerve Fibre Introduction", { 140, 141, 142 },
        { "Nerve & Muscle Fibre Introduction - Page 1 of 3",
            "Nerve & Muscle Fibre Introduction - Page 2 of 3",
            "Nerve & Muscle Fibre Introduction - Page 3 of 3" },
        0.9 },
    { "Completing",
        [](QWidget* owner) {
            RunCompletingTheExperiments(owner);
            return -1;
        },
        "Completing the Experiments", { 151, 152, 153 },
        { "Completing Nerve & Muscle Experiments - Page 1 of 3",
            "Completing Nerve & Muscle Experiments - Page 2 of 3",
            "Completing Nerve & Muscle Experiments - Page 3 of 3" },
        0.93 },
};

// The buttons a page of n pages must enable.
unsigned ExpectedButtons(int index, int count)
{
    // The first page is tested before the last, so a wizard of one page would be expected to offer
    // Next alone. With three pages the results are Next, then Back and Next, then Back and Finish.
    if (index == 0)
        return Sheet::PSWIZB_NEXT;
    if (index == count - 1)
        return Sheet::PSWIZB_BACK | Sheet::PSWIZB_FINISH;
    return Sheet::PSWIZB_BACK | Sheet::PSWIZB_NEXT;
}

// Next and Finish replace one another, so exactly one of them may be visible, whereas Back stays
// in place and is merely disabled on the first page. isVisibleTo asks whether a button would show
// if the sheet did, so the check works even when the sheet itself is not on screen.
void ExpectButtonsShown(Sheet& sheet, int index)
{
    const unsigned expected = ExpectedButtons(index, sheet.pageCount());
    EXPECT_EQ(sheet.wizardButtons(), expected) << "page " << index;
    const bool finish = (expected & Sheet::PSWIZB_FINISH) != 0;
    EXPECT_EQ(sheet.button(Sheet::ID_WIZBACK)->isEnabled(), index > 0);
    EXPECT_EQ(sheet.button(Sheet::ID_WIZNEXT)->isVisibleTo(&sheet), !finish);
    EXPECT_EQ(sheet.button(Sheet::ID_WIZFINISH)->isVisibleTo(&sheet), finish);
    EXPECT_TRUE(sheet.button(IDCANCEL)->isEnabled());
}

// Runs a wizard, answering it with `drive` (which gets the open sheet).
int RunWith(const WizardCase& c, const std::function<void(Sheet&)>& drive)
{
    // The hook is global and refers to drive by reference, so it may only stay installed while
    // this function runs.
    CDialog::SetModalHook([&](CDialog& dialog) {
        auto* sheet = dynamic_cast<Sheet*>(&dialog);
        EXPECT_NE(sheet, nullptr);
        // EXPECT_NE records a failure but carries on, so this test is what prevents a null
        // dereference when some other dialog opens.
        if (sheet)
            drive(*sheet);
        // The same value is returned after Finish and after cancel. The tests still expect 1 from
        // a finished wizard, so its outcome has to come from the state of the sheet and not from
        // this number.
        return IDCANCEL;
    });
    const int result = c.run(nullptr);
    // Must follow the run: a hook left behind would call a lambda whose captured references are
    // dead as soon as another dialog opened.
    CDialog::SetModalHook(nullptr);
    return result;
}

class WizardTest : public ::testing::TestWithParam<WizardCase> { };

} // namespace

// Walks to the last page, back to the first and on to Finish within a single run, so the buttons
// of the first page are checked both on opening and on return.
TEST_P(WizardTest, PagesSetTheirButtonsGoingForwardAndBack)
{
    const WizardCase& c = GetParam();
    const int result = RunWith(c, [&](Sheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QString::fromLatin1(c.caption));
        // A failed ASSERT leaves only this lambda, not the whole test, but that is enough to
        // protect the indexing of templates and titles in the loop below.
        ASSERT_EQ(sheet.pageCount(), static_cast<int>(c.templates.size()));
        EXPECT_EQ(CTutorialSheet::Current(), &sheet);
        for (int i = 0; i < sheet.pageCount(); ++i) {
            EXPECT_EQ(sheet.page(i)->templateId(), c.templates[i]);
            EXPECT_EQ(sheet.page(i)->title(), QString::fromLatin1(c.titles[i]));
        }
        // Forward to the last page, where Next does nothing more.
        for (int i = 0; i < sheet.pageCount(); ++i) {
            EXPECT_EQ(sheet.activeIndex(), i);
            ExpectButtonsShown(sheet, i);
            // For three pages the presses must report true, true and false; the refused press
            // leaves the last page active.
            EXPECT_EQ(sheet.PressNext(), i + 1 < sheet.pageCount());
        }
        EXPECT_FALSE(sheet.PressNext());
        // Back to the first page, where Back does nothing and only Next is enabled.
        for (int i = sheet.pageCount() - 1; i > 0; --i)
            EXPECT_TRUE(sheet.PressBack());
        EXPECT_FALSE(sheet.PressBack());
        // Finish is not among the first page's buttons, so pressing it there must be refused and
        // the sheet must stay open for the steps that follow.
        EXPECT_FALSE(sheet.PressFinish());
        ExpectButtonsShown(sheet, 0);
        while (sheet.PressNext()) { }
        EXPECT_TRUE(sheet.PressFinish());
        EXPECT_EQ(sheet.result(), Sheet::ID_WIZFINISH);
    });
    if (result >= 0) {
        EXPECT_EQ(result, 1);
    }
    // Current must name the sheet only while its wizard runs, so it has to be null again once the
    // run function has returned.
    EXPECT_EQ(CTutorialSheet::Current(), nullptr);
}

// Tries every way of cancelling from every page, with a new run for each pair: a wizard of three
// pages is run nine times.
TEST_P(WizardTest, CancelCloseBoxAndEscapeOnAnyPageCancel)
{
    const WizardCase& c = GetParam();
    enum class How { Cancel, Escape, Close };
    for (const How how : { How::Cancel, How::Escape, How::Close }) {
        for (int page = 0; page < static_cast<int>(c.templates.size()); ++page) {
            int sheetResult = 0;
            const int result = RunWith(c, [&](Sheet& sheet) {
                // Every run starts on the first page: the pages are new.
                EXPECT_EQ(sheet.activeIndex(), 0);
                for (int i = 0; i < page; ++i)
                    sheet.PressNext();
                switch (how) {
                case How::Cancel:
                    sheet.PressCancel();
                    break;
                case How::Escape: {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    // sendEvent delivers the key before it returns, so the event may live on the
                    // stack and the result can be read straight afterwards.
                    QCoreApplication::sendEvent(&sheet, &escape);
                    break;
                }
                case How::Close:
                    sheet.close();
                    break;
                }
                // The result is copied out here because the sheet is only reachable inside the
                // hook; the checks after the run use the copy.
                sheetResult = sheet.result();
            });
            EXPECT_EQ(sheetResult, IDCANCEL) << "page " << page;
            if (result >= 0) {
                EXPECT_EQ(result, 0) << "page " << page;
            }
        }
    }
}

TEST_P(WizardTest, EveryPageFitsItsTextAtTheTemplateSizeOrGrows)
{
    const WizardCase& c = GetParam();
    RunWith(c, [&](Sheet& sheet) {
        // Prepare comes before page sizes are read or pages are painted, here and in the tests
        // below.
        sheet.Prepare();
        for (int i = 0; i < sheet.pageCount(); ++i) {
            CTutorialPage* page = sheet.page(i);
            // The three checks together let a page grow beyond its template to hold its text, but
            // never shrink below it.
            EXPECT_TRUE(page->FitsAt(page->size())) << i;
            EXPECT_GE(page->width(), page->TemplateSize().width()) << i;
            EXPECT_GE(page->height(), page->TemplateSize().height()) << i;
            // At 200 % text the page grows until the text fits again.
            const QSize large = page->SizeForText(page->TemplateSize(), 192);
            // 192 is twice the usual 96 dots per inch. The size is only computed and tested, so
            // the page itself keeps its present size for the rest of the loop.
            EXPECT_TRUE(page->FitsAt(large, 192)) << i;
            EXPECT_GT(large.height(), page->TemplateSize().height()) << i;
        }
        sheet.PressCancel();
    });
}

TEST_P(WizardTest, PagesShowSmoothedTextOnTheWindow)
{
    RunWith(GetParam(), [&](Sheet& sheet) {
        sheet.Prepare();
        for (int i = 0; i < sheet.pageCount(); ++i) {
            CTutorialPage* page = sheet.page(i);
            // The grab has to come first, since the checks below read the image that this painting
            // leaves in the page.
            page->grab(); // paints the page image as the window shows it
            EXPECT_TRUE(CDC::IsScreenImage(page->image())) << i;
            // Smoothed glyph edges add many blended shades between text and background, which flat
            // drawing in a handful of colours would not reach.
            EXPECT_GT(CountDistinctColours(page->image()), 12) << i;
        }
        sheet.PressCancel();
    });
}

TEST_P(WizardTest, PageFramePaintsTitleAndBoxWithTextInside)
{
    const WizardCase& c = GetParam();
    RunWith(c, [&](Sheet& sheet) {
        sheet.Prepare();
        for (int i = 0; i < sheet.pageCount(); ++i) {
            CTutorialPage* page = sheet.page(i);
            const QSize size = page->size();
            QImage image(size, QImage::Format_RGB32);
            // 3780 dots per metre is 96 dots per inch (3780 x 0.0254 = 96.01), which keeps fonts
            // given in points from depending on the resolution of the machine running the test.
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            {
                // The inner scope destroys the device context before any pixel of the image is
                // read.
                CDC dc(&image);
                page->Render(dc, size);
            }
            const int cw = size.width();
            const int ch = size.height();
            const QColor paleYellow(255, 255, 192);
            EXPECT_EQ(image.pixelColor(1, 1), paleYellow);
            EXPECT_EQ(image.pixelColor(cw - 2, ch - 2), paleYellow);
            // The box: outlined in black from 0.05 to 0.95 of the width, down to its fraction of the
            // height; white inside.
            const CRect box = BoxWhere(image, [](QColor col) { return col == Qt::white; });
            // The outline takes one pixel on each side of the white area. On a page 600 wide it
            // starts at column 30, so white begins at 31; the right edge is 570, which gives an
            // expected box.right of 569.
            EXPECT_EQ(box.left, static_cast<int>(0.05 * cw) + 1) << i;
            EXPECT_EQ(box.right, static_cast<int>(0.95 * cw) - 1) << i;
            EXPECT_EQ(box.bottom, static_cast<int>(c.boxBottom * ch) - 1) << i;
            EXPECT_EQ(image.pixelColor(static_cast<int>(0.05 * cw), ch / 2), QColor(Qt::black)) << i;
            // The title is centred above the box.
            QImage title = image.copy(0, 0, cw, box.top - 1);
            const CRect ink = InkBox(title, paleYellow);
            // Without this check a missing title would show up only as a puzzling failure of the
            // centring check below.
            EXPECT_FALSE(ink.right <= ink.left) << i;
            EXPECT_NEAR((ink.left + ink.right) / 2.0, cw / 2.0, 3) << i;
            // A screen reader gets the title and the texts, markup resolved.
            EXPECT_TRUE(page->accessibleDescription().startsWith(page->title())) << i;
            // The range 0x80 to 0x9f holds only control characters in Unicode, so one found here
            // is a leftover code that was not turned into a readable letter. Inside this loop ch
            // is a character and hides the page height of the same name, which is used again
            // below.
            for (const QChar ch : page->accessibleDescription())
                EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() <= 0x9f) << i;
            // Nothing but the title, the box and its contents is drawn on the pale yellow page.
            QImage below = image.copy(0, box.bottom + 1, cw, ch - box.bottom - 1);
            // A right edge of 0 is how an empty ink box shows here. The copy starts one row below
            // box.bottom, because that row still belongs to the outline.
            EXPECT_EQ(InkBox(below, paleYellow).right, 0) << i;
        }
        sheet.PressCancel();
    });
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; names in the table must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Tutorials, WizardTest, ::testing::ValuesIn(kWizards),
    [](const ::testing::TestParamInfo<WizardCase>& info) { return std::string(info.param.name); });

namespace {

// The view running the real wizards, answered by `finish`.
class WizardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartView(doc, *view, { 900, 600 }, &frame);
        // Set after StartView, so that this is the setting in force when the tests send their
        // commands.
        view->SetWizardRunner(nullptr);
        CDialog::SetModalHook([this](CDialog& dialog) {
            auto* sheet = dynamic_cast<Sheet*>(&dialog);
            // Any other dialog is cancelled quietly and leaves no caption, so the caption lists in
            // the tests hold wizards only.
            if (!sheet)
                return IDCANCEL;
            ++wizards;
            captions.append(sheet->windowTitle());
            // Read each time a dialog opens, so a test can change the answer between two commands
            // without installing a new hook.
            if (finish) {
                while (sheet->PressNext()) { }
                sheet->PressFinish();
            } else {
                sheet->PressCancel();
            }
            return IDCANCEL;
        });
    }
    // The hook captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { CDialog::SetModalHook(nullptr); }

    // Members are built in this order: doc and frame have to exist before the view is given
    // pointers to them.
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
    bool finish = true;
    int wizards = 0;
    QStringList captions;
};

} // namespace

// Sends each command twice from the main menu, first cancelling and then finishing. Only the
// second may change the screen, and the toolbar-style and mode commands must behave alike.
TEST_F(WizardViewTest, ExperimentScreensFollowOnlyAfterFinish)
{
    const struct {
        int command;
        int screen;
        const char* caption;
    } cases[] = {
        { ID_BUTTON_SPHERE, kSphereScreen, "General Settings" },
        { ID_MODE_SPHERE, kSphereScreen, "General Settings" },
        { ID_BUTTON_NERVE, kNerveScreen, "Nerve Fibre Introduction" },
        { ID_MODE_NERVE, kNerveScreen, "Nerve Fibre Introduction" },
        { ID_BUTTON_MUSCLE, kMuscleScreen, "Nerve Fibre Introduction" },
        { ID_MODE_MUSCLE, kMuscleScreen, "Nerve Fibre Introduction" },
    };
    for (const auto& c : cases) {
        // The previous case ended on an experiment screen, so the cancel check needs the main menu
        // restored first.
        view->SwitchToScreen(kMainMenuScreen);
        finish = false;
        captions.clear();
        view->OnCommand(c.command);
        EXPECT_EQ(view->m_currentId, kMainMenuScreen) << c.command;
        finish = true;
        view->OnCommand(c.command);
        EXPECT_EQ(view->m_currentId, c.screen) << c.command;
        // One caption comes from the cancelled run and one from the finished run, which proves
        // that the wizard opened both times and that the screen did not simply stay put because
        // nothing happened.
        EXPECT_EQ(captions, QStringList({ QString::fromLatin1(c.caption), QString::fromLatin1(c.caption) }));
    }
}

// Neither answer may move the view away from the main menu, unlike the commands that lead to an
// experiment.
TEST_F(WizardViewTest, TutorialsFromTheMainMenuLeaveTheScreen)
{
    for (const bool answer : { true, false }) {
        finish = answer;
        captions.clear();
        view->OnCommand(ID_BUTTON_INTRODUCTION);
        view->OnCommand(ID_BUTTON_COMPLETING);
        EXPECT_EQ(view->m_currentId, kMainMenuScreen);
        EXPECT_EQ(captions, QStringList({ "General Settings", "Completing the Experiments" }));
    }
}

TEST(TutorialTextTest, GreekLettersAndUnitsReadAsDrawn)
{
    CTutorialSheet sheet(nullptr, QStringLiteral("General Settings"));
    sheet.AddPage(new CSN_Intro_Page_1);
    sheet.AddPage(new CSN_Intro_Page_2);
    sheet.Prepare();
    CTutorialPage* page = sheet.page(1);
    QImage image(page->size(), QImage::Format_RGB32);
    CDC dc(&image);
    page->Render(dc, page->size());
    // The description is read after Render, and the checks below cover Greek letters, raised text
    // flattened to plain digits as in cm-2, and line breaks with the spaces that indent a line.
    const QString text = page->accessibleDescription();
    EXPECT_TRUE(text.contains(QStringLiteral("Having measured \u03c4 and Ro,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("value of 1.0 \u03bcF.cm-2, the input")));
    EXPECT_TRUE(text.contains(QStringLiteral("A = 4 \u03c0 a2\nNote")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("is in \u03a9.cm2.")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n                                              or\n(2)")));
}

namespace {

// The top of the text drawn inside the white box of a page painted at its present size.
int TextTop(CTutorialPage& page)
{
    // Paints afresh on every call, so a picture moved between two calls is taken into account.
    QImage image(page.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        CDC dc(&image);
        page.Render(dc, page.size());
    }
    const CRect box = BoxWhere(image, [](QColor c) { return c == Qt::white; });
    // The ink box is measured within the copied area, so the top of the white box is added to get
    // a page coordinate: a box at 60 with ink starting 12 rows down gives 72.
    return box.top + InkBox(image.copy(box.left, box.top, box.right - box.left, box.bottom - box.top)).top;
}

} // namespace

// The text under a picture starts half a line below the picture's bottom edge, wherever the
// picture is placed.
TEST(TutorialTextTest, TextFollowsThePicture)
{
    // Factories are used instead of ready pages so that each page is created for its own sheet
    // inside the loop.
    const struct {
        std::function<CTutorialPage*()> make;
        int picture;
    } cases[] = {
        { [] { return new CSN_Intro_Page_1; }, 1000 },
        { [] { return new CNF_Intro_Page_2; }, 1002 },
        { [] { return new CCompleteExptPage2; }, 1004 },
    };
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc(&scratch);
    dc.SelectObject(&font);
    // Integer division rounds down, so a text height of 15 gives 7 and one of 16 gives 8.
    const int halfLine = dc.GetTextMetrics().tmHeight / 2;
    for (const auto& c : cases) {
        CTutorialSheet sheet(nullptr, QStringLiteral("Tutorial"));
        CTutorialPage* page = c.make();
        sheet.AddPage(page);
        sheet.Prepare();
        QWidget* picture = page->GetDlgItem(c.picture);
        ASSERT_NE(picture, nullptr) << c.picture;
        const int top = TextTop(*page);
        const int bottom = picture->y() + picture->height();
        // Allows for the blank rows above the first glyphs of a line. With a half line of 8 and a
        // picture ending at 200, the ink must start from 208 to 215.
        EXPECT_GE(top, bottom + halfLine) << c.picture;
        EXPECT_LT(top, bottom + 2 * halfLine) << c.picture;
        picture->move(picture->x(), picture->y() + 9);
        // An exact shift of 9 shows that the text position is worked out from the picture at
        // painting time and not from a fixed place on the page.
        EXPECT_EQ(TextTop(*page), top + 9) << c.picture;
    }
}

// Page 2 of the completing tutorial: the internal resistivity is the resistance of a 1 cm length
// times the cross-sectional area A_c = pi a^2 of the diagram above it, and its formula line is centred
// by its own length.
TEST(TutorialTextTest, InternalResistivityIsTheCoreResistanceTimesTheCrossSection)
{
    CTutorialSheet sheet(nullptr, QStringLiteral("Completing the Experiments"));
    CTutorialPage* page = new CCompleteExptPage2;
    sheet.AddPage(page);
    sheet.Prepare();
    QImage image(page->size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        CDC dc(&image);
        page->Render(dc, page->size());
    }
    const QString text = page->accessibleDescription();
    EXPECT_TRUE(text.contains(QStringLiteral("the internal resistivity Ri is related to ri by:")))
        << text.toStdString();
    // The line breaks on both sides make sure that the formula is the whole line, with no factor
    // before or after it.
    EXPECT_TRUE(text.contains(QStringLiteral("\nRi = ri \u03c0a2\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("2\u03c0a2")));

    // The blue formula below "Similarly, ...": its left edge as estimated from its 15 bytes.
    CFont font;
    font.CreatePointFont(QStringLiteral("Arial"), 10, 96);
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC measure(&scratch);
    measure.SelectObject(&font);
    const TextMetrics tm = measure.GetTextMetrics();
    const QWidget* picture = page->GetDlgItem(1004);
    const int p = picture->y() + picture->height();
    // Limits the search to the formula's own strip, from 8 to 9.5 text heights below the picture:
    // rows 128 to 151 below it when the height is 16.
    const int top = p + RoundHalfUp(8 * tm.tmHeight);
    const int bottom = p + RoundHalfUp(9.5 * tm.tmHeight);
    const CRect box = BoxWhere(image, [](QColor c) { return c == Qt::white; });
    // Steps back out to the edges of the outline before halving: a white area from 31 to 569 gives
    // 30 + (570 - 30) / 2 = 300.
    const int cx = (box.left - 1) + ((box.right + 1) - (box.left - 1)) / 2;
    // The strip is copied at full width, so blue.left is already a page column, while its rows
    // count from top. The limits let some blended edge pixels through: an even mix of pure blue
    // and white has red and green near 128.
    const CRect blue = BoxWhere(image.copy(0, top, image.width(), bottom - top),
        [](QColor c) { return c.blue() > 200 && c.red() < 150 && c.green() < 150; });
    ASSERT_FALSE(blue.IsEmpty());
    // With an average character width of 7 the offset is 91 / 2 = 45 in whole numbers, so a centre
    // at 300 puts the left edge at 255, give or take one pixel.
    EXPECT_NEAR(blue.left, cx - (13 * tm.tmAveCharWidth) / 2, 1);
}
