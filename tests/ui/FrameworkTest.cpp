/*
 * Checks what screens and panes share, fonts sized from the device and hit testing, and also how a
 * view takes commands before its first update and how closing the application asks about unsaved
 * changes. Font tests go from an image with a chosen resolution, through a device context on it,
 * to CreateFonts, whose results the probe classes make readable. The fixture supplies a record and
 * a view on it, while the exit test starts a whole application instead.
 */
#include "UiTestSupport.h"
#include "app/MainFrame.h"
#include "app/VellamonApp.h"
#include "app/VellamonView.h"
#include "framework/Pane.h"
#include "framework/Screen.h"
#include "platform/DeviceContext.h"
#include "record/VellamonDoc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the fonts of the screen and pane bases for inspection.
class ProbeScreen : public CScreen {
public:
    using CScreen::CScreen;
    using CScreen::m_greekFont;
    using CScreen::m_textFont;
    using CScreen::m_titleFont;
    using CScreen::m_verticalFont;
};

class ProbePane : public CPane {
public:
    using CPane::CPane;
    using CPane::m_greekFont;
    using CPane::m_largeFont;
    using CPane::m_textFont;
    using CPane::m_verticalFont;
    // Sets the rectangle directly, so HitTest can be tried without drawing the pane.
    void SetHitRect(const CRect& r) { m_hitRect = r; }
};

// Qt stores resolution in dots per metre, so dpi is divided by 0.0254 and rounded: 96 dpi becomes
// 3780.
QImage ImageAtDpi(int dpiX, int dpiY)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return image;
}

class FrameworkTest : public ::testing::Test {
protected:
    // Declared before the view, which holds its address, and so destroyed after it.
    CVellamonDoc doc;
    CVellamonView view { &doc };
};

} // namespace

TEST_F(FrameworkTest, FontsFollowTheResolutionOfTheirAxis)
{
    struct Case {
        int dpiX, dpiY;
        int screenVertical, screenText, screenTitle, screenGreek;
        int paneVertical, paneText, paneLarge, paneGreek;
    };
    // Heights are negative and cut towards zero: 10 points at 300 dpi is 41.67, giving -41.
    // Unequal resolutions show which axis each font follows: both vertical fonts and the screen's
    // Greek font use the horizontal one, the pane's Greek font and the rest the vertical one.
    const Case cases[] = {
        { 96, 96, -13, -13, -24, -13, -12, -12, -18, -12 },
        { 600, 300, -83, -41, -75, -83, -75, -37, -58, -37 },
        { 300, 600, -41, -83, -150, -41, -37, -75, -116, -75 },
    };
    for (const Case& c : cases) {
        QImage image = ImageAtDpi(c.dpiX, c.dpiY);
        CDC dc(&image);
        ProbeScreen screen(&view);
        screen.CreateFonts(dc);
        EXPECT_EQ(screen.m_verticalFont.height(), c.screenVertical) << c.dpiX << "x" << c.dpiY;
        EXPECT_EQ(screen.m_textFont.height(), c.screenText);
        EXPECT_EQ(screen.m_titleFont.height(), c.screenTitle);
        EXPECT_EQ(screen.m_greekFont.height(), c.screenGreek);
        // Tenths of a degree, so the text runs upwards.
        EXPECT_EQ(screen.m_verticalFont.escapement(), 900);
        EXPECT_TRUE(screen.m_greekFont.isSymbol());
        ProbePane pane(&view);
        pane.CreateFonts(dc);
        EXPECT_EQ(pane.m_verticalFont.height(), c.paneVertical);
        EXPECT_EQ(pane.m_textFont.height(), c.paneText);
        EXPECT_EQ(pane.m_largeFont.height(), c.paneLarge);
        EXPECT_EQ(pane.m_greekFont.height(), c.paneGreek);
    }
}

TEST_F(FrameworkTest, HitTestExcludesTheRightAndBottomEdges)
{
    ProbePane pane(&view);
    pane.SetHitRect({ 10, 20, 30, 40 });
    EXPECT_TRUE(pane.HitTest(10, 20));
    EXPECT_TRUE(pane.HitTest(29, 39));
    // Each point outside breaks one limit only: x = 30 the right, y = 40 the bottom, x = 9 the
    // left.
    EXPECT_FALSE(pane.HitTest(30, 25));
    EXPECT_FALSE(pane.HitTest(15, 40));
    EXPECT_FALSE(pane.HitTest(9, 25));
}

TEST_F(FrameworkTest, RoutingBeforeTheFirstUpdateDoesNothing)
{
    EXPECT_EQ(view.m_current, nullptr);
    // With no current screen there is nothing to route to; the test passes if the commands and the
    // painting after them return.
    for (int id : { 1100, 1101, 1114, 1115, 1130, 32772 })
        view.OnCommand(id);
    view.grab();
    SUCCEED();
}

TEST(ExitTest, ClosingAfterAnInjectionAsksToSave)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir temp;
    const QByteArray saved = qgetenv("TEMP");
    qputenv("TEMP", temp.path().toLocal8Bit());
    ScopedDialogAnswers answers(MbResult::Cancel);
    answers.dialogs = [](CDialog&) { return IDOK; };
    {
        // The inner scope destroys the application before TEMP is put back.
        CVellamonApp app;
        ASSERT_TRUE(app.InitInstance({}));
        app.document()->m_sphere.measured = 1;
        app.document()->SetModifiedFlag();
        // A close event starts out accepted, so finding it not accepted shows that Cancel stopped
        // the closing.
        QCloseEvent cancelled;
        QApplication::sendEvent(app.frame(), &cancelled);
        EXPECT_FALSE(cancelled.isAccepted());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0], QStringLiteral("Save changes to Vellam?"));

        // The record is still modified after Cancel, so the second close is answered with No and
        // goes through.
        SetMessageBoxHandler([](const MessageBoxRequest&) { return MbResult::No; });
        QCloseEvent discarded;
        QApplication::sendEvent(app.frame(), &discarded);
        EXPECT_TRUE(discarded.isAccepted());
    }
    // A null value means TEMP was not set before, so it is removed rather than left empty.
    if (saved.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", saved);
}
