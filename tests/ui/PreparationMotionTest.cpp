// The recording electrode's animation: speeds and limits, breaking and the restart, contact and
// the Inject button, the strip refresh from the off-screen images, and storing the position.
#include "ExperimentTestSupport.h"
#include "UiTestSupport.h"

#include "app/MainFrame.h"
#include "experiments/NerveFibreScreen.h"
#include "experiments/SphericalNeuronScreen.h"
#include "platform/core/Archive.h"
#include "preparation/BrokenElectrodeDialog.h"
#include "preparation/SphericalNeuronPane.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

// A spherical neuron screen that counts its restarts.
class CountingSphereScreen : public CSphericalNeuronScreen {
public:
    using CSphericalNeuronScreen::CSphericalNeuronScreen;
    // The counter replaces the base screen's restart handling without calling it, so after a break
    // the state these tests see does not come from CSphericalNeuronScreen's own restart.
    void OnExperimentRestart() override { ++restarts; }
    int restarts = 0;
};

// Shared fixture: a sphere screen whose pane has already been painted at 600 x 400, so the tests
// can drive it through its commands and OnTimer and check pixel positions. m_pane is borrowed from
// m_screen and must not be used after the screen is gone.
class MotionTest : public ExperimentTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the screen is built on its m_view.
        ExperimentTest::SetUp();
        m_screen = std::make_unique<CountingSphereScreen>(m_view.get());
        m_pane = m_screen->m_preparationPane;
        // This first paint gives the pane its size, its off-screen images and its drawn tip. The
        // row and column numbers in the tests hold for this size, for example 0.572 * 600 = 343.2,
        // drawn at column 343.
        m_rect = PaintPane(*m_view, *m_pane, 600, 400);
    }

    // Puts the electrode at (x, y) as fractions and paints, so the drawn tip follows.
    void PlaceAt(double x, double y)
    {
        // The fractions are written straight into the pane, past the limits that the movement
        // commands keep. Only the paint brings m_tipX and m_tipY up to date, and breaking is
        // judged by that drawn tip.
        m_pane->m_posX = x;
        m_pane->m_posY = y;
        PaintPane(*m_view, *m_pane, 600, 400);
    }

    ScopedDialogAnswers m_answers;
    CMainFrame m_frame;
    std::unique_ptr<CountingSphereScreen> m_screen;
    CPreparationPane* m_pane = nullptr;
    CRect m_rect;
};

TEST_F(MotionTest, ResetPutsAnIntactElectrodeAtTheStartAndNothingMovesWithoutACommand)
{
    // Everything Reset has to restore is first given a different value, including the document's
    // temperature and the Inject button, which lie outside the pane.
    m_doc.m_temperature = 310;
    m_pane->m_posX = 0.7;
    m_pane->m_broken = 1;
    m_pane->m_motion = CPreparationPane::kMovingLeft;
    m_screen->m_injectButton->setEnabled(true);
    m_pane->Reset();
    // The start position is a float constant widened to double. A plain 0.572 is a different
    // double and would fail this exact comparison.
    EXPECT_EQ(m_pane->m_posX, static_cast<double>(0.572f));
    EXPECT_EQ(m_pane->m_posY, static_cast<double>(0.436f));
    EXPECT_EQ(m_pane->m_broken, 0);
    EXPECT_EQ(m_pane->m_motion, CPreparationPane::kStopped);
    EXPECT_EQ(m_pane->m_inContact, 0);
    EXPECT_FALSE(m_screen->m_injectButton->isEnabled());
    EXPECT_EQ(m_doc.m_temperature, 293.16);
    for (int i = 0; i < 20; ++i)
        m_pane->OnTimer(1);
    EXPECT_EQ(m_pane->m_posX, static_cast<double>(0.572f));
    EXPECT_EQ(m_pane->m_posY, static_cast<double>(0.436f));
}

struct SpeedCase {
    int speed;
    int ticksUp; // from the start to the upper limit, 0 when not tabled
    int ticksRight; // from the start to the right limit
};

class SpeedTest : public MotionTest, public ::testing::WithParamInterface<SpeedCase> { };

// Counts timer ticks until the pane stops by itself at a limit, which checks step size and
// clamping together: the position must equal the limit exactly, not overshoot by part of a step.
TEST_P(SpeedTest, TicksFromTheStartToTheLimits)
{
    m_frame.SetCurrentSpeed(GetParam().speed);
    if (GetParam().ticksUp) {
        m_pane->OnUp();
        EXPECT_EQ(TicksUntilStopped(*m_pane), GetParam().ticksUp);
        EXPECT_EQ(m_pane->m_posY, static_cast<double>(0.4f));
        EXPECT_EQ(m_pane->m_tipY, 160);
        // Puts the electrode back at the start, since the count to the right is tabled from there.
        m_pane->Reset();
    }
    m_pane->OnRight();
    EXPECT_EQ(TicksUntilStopped(*m_pane), GetParam().ticksRight);
    EXPECT_EQ(m_pane->m_posX, static_cast<double>(0.843f));
    // Pixel positions are cut off, not rounded: 0.843 * 600 = 505.8 gives column 505.
    EXPECT_EQ(m_pane->m_tipX, 505);
    // This run crosses the whole range from the right limit to the left one. Only the end position
    // is checked, not the number of ticks.
    m_pane->OnLeft();
    TicksUntilStopped(*m_pane);
    EXPECT_EQ(m_pane->m_posX, static_cast<double>(0.302f));
    EXPECT_EQ(m_pane->m_tipX, 181);
}

// The way right is 0.843 - 0.572 = 0.271 of the width, so 678 ticks at speed 1 mean about 0.0004 a
// tick. Speeds 5 and 9 take five and nine times that step: 0.271 / 0.002 = 135.5, hence 136 ticks,
// and 0.271 / 0.0036 = 75.3, hence 76.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest,
    ::testing::Values(SpeedCase { 1, 60, 678 }, SpeedCase { 5, 0, 136 }, SpeedCase { 9, 7, 76 }),
    [](const auto& info) { return "Speed" + std::to_string(info.param.speed); });

TEST_F(MotionTest, LoweredIntoTheCellItMakesContactThenBreaksAndRestarts)
{
    std::vector<int> rows;
    int dialogs = 0;
    int drawnWhenBroken = 0;
    // The handler runs inside OnTimer while the dialog is open. That is the only moment at which
    // the broken state can be seen, because an intact electrode is back in place by the time
    // OnTimer returns.
    m_answers.dialogs = [&](CDialog& dialog) {
        ++dialogs;
        EXPECT_NE(dynamic_cast<CBrokenElectrodeDialog*>(&dialog), nullptr);
        EXPECT_EQ(m_pane->m_broken, 1);
        EXPECT_EQ(m_pane->m_motion, CPreparationPane::kStopped);
        drawnWhenBroken = m_pane->m_tipY;
        return IDOK;
    };
    m_doc.m_temperature = 300;
    m_frame.SetCurrentSpeed(3);
    m_pane->OnDown();
    // The cap of 1000 ticks ends the loop if the electrode never breaks; the check on dialogs
    // after the loop then fails the test.
    while (dialogs == 0 && rows.size() < 1000) {
        m_pane->OnTimer(1);
        if (dialogs)
            break;
        // Rows are recorded only for ticks that did not break the electrode. After the breaking
        // tick the pane already describes the new one.
        rows.push_back(m_pane->m_tipY);
        // Contact covers rows 205 to 243 with both ends included. Breaking starts at row 236, so
        // the electrode is still in contact when it breaks.
        const bool inside = m_pane->m_tipY >= 205 && m_pane->m_tipY <= 243;
        EXPECT_EQ(m_pane->m_inContact, inside ? 1 : 0) << m_pane->m_tipY;
        EXPECT_EQ(m_screen->m_injectButton->isEnabled(), inside) << m_pane->m_tipY;
    }
    ASSERT_EQ(dialogs, 1);
    // The tick after the tip was drawn at row 236 or below breaks it, not the one before.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_GE(rows.back(), 236);
    EXPECT_LT(rows[rows.size() - 2], 236);
    // The breaking tick still moves the tip one step deeper before the dialog opens, so the row
    // seen there lies below the last recorded one.
    EXPECT_GT(drawnWhenBroken, rows.back());
    // A new intact electrode at the start, out of contact.
    EXPECT_EQ(m_screen->restarts, 1);
    EXPECT_EQ(m_pane->m_broken, 0);
    EXPECT_EQ(m_pane->m_posY, static_cast<double>(0.436f));
    EXPECT_EQ(m_pane->m_motion, CPreparationPane::kStopped);
    EXPECT_EQ(m_pane->m_inContact, 0);
    EXPECT_FALSE(m_screen->m_injectButton->isEnabled());
    EXPECT_EQ(m_doc.m_temperature, 293.16);
}

TEST_F(MotionTest, BrokenElectrodeDialogOpensBelowThePaneCentredOnIt)
{
    m_view->move(40, 30);
    // Right and bottom are the last column and row of the pane, so it is 691 x 403 pixels. Its
    // corner is away from the view's, which shows whether the dialog's place is worked out in
    // screen coordinates.
    const CRect rect { 10, 48, 700, 450 };
    {
        m_view->resize(1000, 600);
        CClientDC dc(m_view.get());
        m_pane->DrawIn(dc, rect);
    }
    const QPoint topLeft = m_view->ClientToScreen(QPoint(10, 48));
    const QPoint bottomRight = m_view->ClientToScreen(QPoint(700, 450));
    bool checked = false;
    m_answers.dialogs = [&](CDialog& dialog) {
        auto* broken = dynamic_cast<CBrokenElectrodeDialog*>(&dialog);
        EXPECT_NE(broken, nullptr);
        if (!broken)
            return IDOK;
        checked = true;
        // The bottom row still belongs to the pane, so the first free row is the one after it.
        EXPECT_EQ(broken->m_top, bottomRight.y() + 1);
        EXPECT_EQ(broken->m_centreX, (topLeft.x() + bottomRight.x()) / 2);
        EXPECT_EQ(broken->pos(), QPoint(broken->m_centreX - broken->width() / 2, broken->m_top));
        EXPECT_EQ(broken->windowTitle(), QStringLiteral("Oops..."));
        EXPECT_FALSE(broken->windowFlags() & Qt::WindowCloseButtonHint);
        QStringList texts;
        for (const QLabel* label : broken->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Oops... the Electrode has broken!")));
        EXPECT_TRUE(texts.contains(QStringLiteral("The Solutions have become contaminated!")));
        EXPECT_TRUE(texts.contains(
            QStringLiteral("Click OK to select a new Electrode and Solution, then start a new "
                           "Experimental cycle by clicking the 'Select a New Solution' button.")));
        EXPECT_EQ(broken->grab().toImage().pixel(3, 3), qRgb(255, 255, 192));
        return IDOK;
    };
    // 0.65 of 403 rows puts the tip about 261 rows below the pane's top, deep enough for the first
    // downward tick to break it. The paint that follows is needed because the break depends on the
    // drawn tip.
    m_pane->m_posY = 0.65;
    {
        CClientDC dc(m_view.get());
        m_pane->DrawIn(dc, rect);
    }
    m_pane->OnDown();
    m_pane->OnTimer(1);
    // Without this the test would pass even if no dialog had opened, as the other checks sit in
    // the handler.
    EXPECT_TRUE(checked);
}

TEST_F(MotionTest, BelowTheBreakingRowAnyStepButUpBreaksIt)
{
    struct Case {
        void (CPreparationPane::*command)();
        bool breaks;
    };
    const Case cases[] = { { &CPreparationPane::OnUp, false }, { &CPreparationPane::OnDown, true },
        { &CPreparationPane::OnLeft, true }, { &CPreparationPane::OnRight, true } };
    int dialogs = 0;
    m_answers.dialogs = [&](CDialog&) {
        ++dialogs;
        return IDOK;
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, so the four cases start at 0.3, 0.4,
        // 0.5 and 0.6 of the width. The row is 0.62 * 400 = 248, below the breaking row 236.
        PlaceAt(0.3 + 0.1 * (&c - cases), 0.62);
        ASSERT_GE(m_pane->m_tipY, 236);
        dialogs = 0;
        // Standing still below the breaking row breaks nothing.
        m_pane->OnTimer(1);
        EXPECT_EQ(dialogs, 0);
        (m_pane->*c.command)();
        m_pane->OnTimer(1);
        EXPECT_EQ(dialogs, c.breaks ? 1 : 0) << (&c - cases);
        // Holds in all four cases: moving up never broke the electrode, and the other steps have
        // had it replaced once the dialog was answered.
        EXPECT_EQ(m_pane->m_broken, 0);
        // The upward case leaves the electrode moving. Without the stop, the next case's
        // standing-still tick would be a step.
        m_pane->OnStop();
    }
}

TEST_F(MotionTest, ExpandedGraphsIgnoreDirectionsButNotStop)
{
    m_screen->OnExpandGraphs();
    for (auto command : { &CPreparationPane::OnUp, &CPreparationPane::OnDown, &CPreparationPane::OnLeft,
             &CPreparationPane::OnRight }) {
        (m_pane->*command)();
        EXPECT_EQ(m_pane->m_motion, CPreparationPane::kStopped);
    }
    // The second call folds the graphs back, after which directions are accepted again.
    m_screen->OnExpandGraphs();
    m_pane->OnRight();
    EXPECT_EQ(m_pane->m_motion, CPreparationPane::kMovingRight);
    // The flag is set directly while the electrode is moving, so that OnStop meets a running
    // motion with expanded graphs.
    m_screen->m_graphsExpanded = 1;
    m_pane->OnStop();
    EXPECT_EQ(m_pane->m_motion, CPreparationPane::kStopped);
}

TEST_F(MotionTest, ASecondDirectionReplacesTheFirstFromTheNextTick)
{
    m_pane->OnLeft();
    m_pane->OnTimer(1);
    const double x = m_pane->m_posX;
    m_pane->OnUp();
    m_pane->OnTimer(1);
    // Motion is a single direction, not a sum: after OnUp the column stays exactly where the left
    // step put it, with no diagonal movement.
    EXPECT_EQ(m_pane->m_posX, x);
    EXPECT_LT(m_pane->m_posY, static_cast<double>(0.436f));
}

TEST_F(MotionTest, ContactIsTestedOnlyInTicksWithMotion)
{
    // Drawn inside the cell without a tick: contact and button keep their old state.
    PlaceAt(0.572, 0.56);
    // IsInContact works from the drawn tip, here row 0.56 * 400 = 224, whereas m_inContact keeps
    // the result of the last moving tick. The two may differ until the electrode moves.
    EXPECT_EQ(m_pane->IsInContact(), 1);
    m_pane->OnTimer(1);
    EXPECT_EQ(m_pane->m_inContact, 0);
    EXPECT_FALSE(m_screen->m_injectButton->isEnabled());
    m_pane->OnLeft();
    m_pane->OnTimer(1);
    EXPECT_EQ(m_pane->m_inContact, 1);
    EXPECT_TRUE(m_screen->m_injectButton->isEnabled());
    // Sideways out of the cell ends the contact at the first tick outside.
    m_frame.SetCurrentSpeed(9);
    // The loop also ends if the left limit stops the motion first; the contact check after it
    // would then fail instead of the loop running forever.
    while (m_pane->IsInContact() && m_pane->m_motion) {
        EXPECT_TRUE(m_screen->m_injectButton->isEnabled());
        m_pane->OnTimer(1);
    }
    EXPECT_EQ(m_pane->m_inContact, 0);
    EXPECT_FALSE(m_screen->m_injectButton->isEnabled());
}

TEST_F(MotionTest, ImagesAreRecreatedOnlyWhenTheSizeChanges)
{
    // The images are 5 pixels larger than the pane in each direction: 605 x 405 for 600 x 400.
    EXPECT_EQ(m_pane->m_bitmapWidth, 605);
    EXPECT_EQ(m_pane->m_bitmapHeight, 405);
    const uchar* scene = m_pane->sceneImage().constBits();
    PaintPane(*m_view, *m_pane, 600, 400);
    // The same data address means that the image was kept, not replaced by a new one of equal
    // size.
    EXPECT_EQ(m_pane->sceneImage().constBits(), scene);
    PaintPane(*m_view, *m_pane, 500, 300);
    EXPECT_EQ(m_pane->m_bitmapWidth, 505);
    EXPECT_EQ(m_pane->m_bitmapHeight, 305);
    EXPECT_EQ(m_pane->sceneImage().width(), 505);
    EXPECT_EQ(m_pane->sceneImage().height(), 305);
    EXPECT_TRUE(m_answers.messages.isEmpty());
}

TEST_F(MotionTest, MissingImagesAreReportedOnEveryPaintAndStopTheAnimation)
{
    // A pane wider than 16-bit sizes allow cannot have its images.
    QImage small = FilledImage(300, 200, Qt::white);
    for (int paint = 1; paint <= 2; ++paint) {
        CDC dc(&small);
        m_pane->DrawIn(dc, CRect { 0, 0, 32799, 199 });
        // Must be fatal, since last() may not be called on an empty list.
        ASSERT_EQ(m_answers.messages.size(), paint);
        EXPECT_EQ(m_answers.messages.last(), QStringLiteral("Failed to get Memory for Off-Screen Bitmap!"));
        EXPECT_EQ(m_answers.captions.last(), QStringLiteral("Cell Pane Error"));
    }
    EXPECT_TRUE(m_pane->sceneImage().isNull());
    m_pane->OnLeft();
    m_pane->OnTimer(1);
    // Without images a tick still moves the stored position and adds no message: the count is
    // still 2 at the end.
    EXPECT_LT(m_pane->m_posX, static_cast<double>(0.572f));
    // A paint at a possible size brings them back.
    PaintPane(*m_view, *m_pane, 600, 400);
    EXPECT_FALSE(m_pane->sceneImage().isNull());
    EXPECT_EQ(m_answers.messages.size(), 2);
}

// The strip refresh leaves exactly what a full paint of the same state shows, for every direction;
// a tall pane at speed 9 moves the tip up by more than 6 pixels a tick.
struct StripCase {
    const char* name;
    int width, height, speed;
    void (CPreparationPane::*command)();
};

class StripTest : public MotionTest, public ::testing::WithParamInterface<StripCase> { };

TEST_P(StripTest, StripRefreshMatchesAFullPaint)
{
    const StripCase& c = GetParam();
    const CRect rect = PaintPane(*m_view, *m_pane, c.width, c.height);
    m_frame.SetCurrentSpeed(c.speed);
    // Starts at 0.55 of the height, away from the upper limit at 0.4. The paint after it makes the
    // surface match this position, as a strip refresh renews only part of the picture.
    m_pane->m_posY = 0.55;
    PaintPane(*m_view, *m_pane, c.width, c.height);
    (m_pane->*c.command)();
    for (int tick = 0; tick < 12; ++tick) {
        m_pane->OnTimer(1);
        // The comparison picture is painted with the same rect, because FullPaint also sets the
        // place where the pane draws its next step.
        const QImage full = FullPaint(*m_pane, rect, m_view->surface().size());
        ASSERT_EQ(DifferingPixels(full, m_view->surface(), QRect(0, 0, c.width, c.height)), 0)
            << "tick " << tick;
    }
}

// At speed 9 the 0.036 of the height up to the limit takes 7 ticks, at least 0.0051 a tick. That
// is about 2 rows of 400 but more than 7 of 1400, so only the tall panes test large vertical
// steps.
INSTANTIATE_TEST_SUITE_P(Steps, StripTest,
    ::testing::Values(StripCase { "Up", 600, 400, 9, &CPreparationPane::OnUp },
        StripCase { "Left", 600, 400, 9, &CPreparationPane::OnLeft },
        StripCase { "Right", 600, 400, 9, &CPreparationPane::OnRight },
        StripCase { "TallUp", 600, 1400, 9, &CPreparationPane::OnUp },
        StripCase { "TallDown", 600, 1400, 9, &CPreparationPane::OnDown }),
    [](const auto& info) { return std::string(info.param.name); });

// Away from the surface's corner, as on a screen, the pane shows exactly what it shows in the
// corner, through a full paint and each step: the electrolyte's pattern in the moving electrode
// lines up with the scene's.
TEST_F(MotionTest, OffsetPaneShowsWhatAPaneInTheCornerShows)
{
    const QSize size(601, 403);
    const CRect corner { 0, 0, size.width() - 1, size.height() - 1 };
    // Both offsets are odd, so a pattern repeating every two pixels and tied to the surface
    // instead of the pane would come out shifted. The far corner (733, 471) still fits the 760 x
    // 500 view.
    const CRect offset { 133, 69, 133 + size.width() - 1, 69 + size.height() - 1 };
    m_view->resize(760, 500);
    // Pixels of the pane on the view that differ from the same pane painted in a corner.
    const auto differingFromCorner = [&] {
        const QImage shown = m_view->surface().copy(offset.left, offset.top, size.width(), size.height());
        const QImage inCorner = FullPaint(*m_pane, corner, size);
        FullPaint(*m_pane, offset, m_view->surface().size()); // back to the offset place
        return DifferingPixels(shown, inCorner, QRect(QPoint(0, 0), size));
    };
    {
        CClientDC dc(m_view.get());
        m_pane->DrawIn(dc, offset);
    }
    EXPECT_EQ(differingFromCorner(), 0) << "full paint";
    m_frame.SetCurrentSpeed(9);
    m_pane->OnLeft();
    for (int tick = 0; tick < 4; ++tick) {
        m_pane->OnTimer(1);
        ASSERT_EQ(differingFromCorner(), 0) << "step left, tick " << tick;
    }
    m_pane->OnDown();
    for (int tick = 0; tick < 4; ++tick) {
        m_pane->OnTimer(1);
        ASSERT_EQ(differingFromCorner(), 0) << "step down, tick " << tick;
    }
}

TEST_F(MotionTest, FibreStripRefreshMatchesAFullPaintOutsideTheLabel)
{
    CNerveFibreScreen nerve(m_view.get());
    CPreparationPane& pane = *nerve.m_preparationPane;
    const CRect rect = PaintPane(*m_view, pane, 600, 400);
    m_frame.SetCurrentSpeed(9);
    pane.OnRight();
    for (int tick = 0; tick < 10; ++tick) {
        pane.OnTimer(1);
        const QImage full = FullPaint(pane, rect, m_view->surface().size());
        // The label after a step uses the main window's caption font, the full paint the pane's.
        EXPECT_EQ(DifferingPixels(full, m_view->surface(), QRect(0, 0, 600, 310)), 0) << tick;
        // Together the two areas leave out rows 310 to 339, where the label lies.
        EXPECT_EQ(DifferingPixels(full, m_view->surface(), QRect(0, 340, 600, 60)), 0) << tick;
    }
}

// Storing and loading.

QByteArray Stored(CPreparationPane& pane)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::Mode::Store);
    pane.Serialize(ar);
    // Pushes what the archive still buffers into bytes before they are returned; the archive
    // itself is destroyed only after the return value has been made.
    ar.Flush();
    return bytes;
}

// Takes the bytes by value because QBuffer needs an array it may modify. An exception from
// Serialize passes through to the caller.
void Load(CPreparationPane& pane, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::Mode::Load);
    pane.Serialize(ar);
}

// The expected stored form: x, then y, as 16 raw bytes in the host's byte order with nothing
// before or after them.
QByteArray TwoDoubles(double x, double y)
{
    QByteArray bytes(reinterpret_cast<const char*>(&x), 8);
    bytes.append(reinterpret_cast<const char*>(&y), 8);
    return bytes;
}

TEST_F(MotionTest, StoringAndLoadingRestoresThePositionOnly)
{
    m_pane->m_posX = 0.61;
    m_pane->m_posY = 0.52;
    const QByteArray bytes = Stored(*m_pane);
    EXPECT_EQ(bytes, TwoDoubles(0.61, 0.52));
    m_pane->Reset();
    m_pane->OnLeft();
    Load(*m_pane, bytes);
    EXPECT_EQ(m_pane->m_posX, 0.61);
    EXPECT_EQ(m_pane->m_posY, 0.52);
    // Loading leaves a running motion alone, so the electrode carries on from the loaded position.
    EXPECT_EQ(m_pane->m_motion, CPreparationPane::kMovingLeft);
}

TEST_F(MotionTest, DamagedPositionsAreKeptInsideTheLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, expectX, expectY;
    };
    // Finite values outside the range go to the nearest limit, so 5.0 becomes 0.843 and -3.0
    // becomes 0.4, while infinities and NaN fall back to the start position. A depth of 0.7 is
    // kept, although on a 400-row pane its row 280 lies below the breaking row.
    const Case cases[] = {
        { 5.0, -3.0, 0.843f, 0.4f },
        { -inf, inf, 0.572f, 0.436f },
        { nan, nan, 0.572f, 0.436f },
        { 0.5, 0.7, 0.5, 0.7 },
    };
    for (const Case& c : cases) {
        Load(*m_pane, TwoDoubles(c.x, c.y));
        EXPECT_EQ(m_pane->m_posX, c.expectX) << c.x;
        EXPECT_EQ(m_pane->m_posY, c.expectY) << c.y;
    }
    // A stream that ends early changes nothing.
    m_pane->m_posX = 0.6;
    // Twelve bytes hold all of x but only half of y. That m_posX stays 0.6 shows that x is not
    // taken over before y has been read as well.
    EXPECT_THROW(Load(*m_pane, TwoDoubles(0.7, 0.5).left(12)), CArchiveException);
    EXPECT_EQ(m_pane->m_posX, 0.6);
}

} // namespace
