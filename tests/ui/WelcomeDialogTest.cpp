// The welcome box and the tutorial pictures.
#include "tutorials/WelcomeDialog.h"
#include "UiTestSupport.h"
#include "platform/DeviceContext.h"
#include "support/PixelTools.h"
#include "tutorials/TutorialBitmaps.h"
#include "tutorials/Wizards.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(WelcomeDialogTest, TemplateLayoutWithoutCaptionBar)
{
    CWelcomeDialog dialog(nullptr);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GE(dialog.width(), dialog.DuToPixelsX(465));
    EXPECT_GE(dialog.height(), dialog.DuToPixelsY(200));
    auto* close = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(close->isDefault());
    const QLabel* picture = dialog.findChild<QLabel*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pos(), QPoint(dialog.DuToPixelsX(5), dialog.DuToPixelsY(15)));
    EXPECT_EQ(picture->size(), QSize(390, 261));
    // The device independent size divides out the pixel ratio, so the check also holds on a dense
    // screen: 780 x 522 pixels at ratio 2 still give 390 x 261.
    EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), QSize(390, 261));
    // The texts stay clear of the picture and of the dialog's right edge.
    EXPECT_EQ(dialog.SizeForText(dialog.size()), dialog.size());
}

TEST(WelcomeDialogTest, TextsAreSmoothedOnTheWindow)
{
    CWelcomeDialog dialog(nullptr);
    const QImage shown = dialog.grab().toImage();
    const QLabel* picture = dialog.findChild<QLabel*>();
    ASSERT_NE(picture, nullptr);
    // The texts right of the picture, above the Close button.
    const int left = picture->geometry().right() + 1;
    // QRect::right() is the last column inside the picture, so left is the first one past it. The
    // copy also stops above the button, whose own colours would raise the count.
    const QImage texts = shown.copy(left, 0, shown.width() - left, dialog.GetDlgItem(IDOK)->y());
    // Smoothing blends ink and ground into many shades, while hard-edged text would show little
    // more than its few plain colours.
    EXPECT_GT(CountDistinctColours(texts), 12);
}

TEST(WelcomeDialogTest, CloseAndEscapeCloseIt)
{
    {
        CWelcomeDialog dialog(nullptr);
        dialog.show();
        qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        // A fresh dialog, as the first one is already hidden and would pass the check without any
        // key.
        CWelcomeDialog dialog(nullptr);
        dialog.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers at once, so the key has been handled when the next line looks.
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Through the program's entry point, answered by the dialog hook.
    int shown = 0;
    CDialog::SetModalHook([&](CDialog& dialog) {
        // The comparison adds 1 for a welcome box and 0 for any other dialog, so a wrong dialog
        // leaves the count short.
        shown += dynamic_cast<CWelcomeDialog*>(&dialog) != nullptr;
        return IDOK;
    });
    ShowWelcomeBox(nullptr);
    // The hook is static and holds a reference to the local shown, so it must be gone before this
    // test returns.
    CDialog::SetModalHook(nullptr);
    EXPECT_EQ(shown, 1);
}

TEST(WelcomeDialogTest, PaintsGreetingAndFiveCreditLines)
{
    CWelcomeDialog dialog(nullptr);
    const QSize size = dialog.size();
    QImage image(size, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dots per inch (3780 x 0.0254 = 96.01), which keeps the layout
    // independent of the screen the test runs on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    {
        CDC dc(&image);
        dialog.Render(dc, size);
    }
    const QColor paleYellow(255, 255, 192);
    EXPECT_EQ(image.pixelColor(size.width() / 2, size.height() / 2), paleYellow);
    // "Vellamon for Windows" in red, centred at 0.78 of the width, on the second title line.
    const CRect red = BoxOf(image, QColor(255, 0, 0));
    ASSERT_GT(red.right, red.left);
    // On a width of 1000 the middle of the red box may lie from 777 to 783.
    EXPECT_NEAR((red.left + red.right) / 2.0, 0.78 * size.width(), 3);
    // Five lines of credits between the title and the bottom, none of them blank.
    ASSERT_EQ(CWelcomeDialog::Credits().size(), 5);
    for (const QString& line : CWelcomeDialog::Credits())
        EXPECT_FALSE(line.trimmed().isEmpty());
    // The right half only, from 20 rows below the red title, leaving out the last two columns and
    // rows of the image.
    const QImage credits = image.copy(
        size.width() / 2, red.bottom + 20, size.width() / 2 - 2, size.height() - red.bottom - 22);
    // Counts text lines as runs of pixel rows with ink: blank, ink, ink, blank, ink gives 2. It
    // needs a row without pure black between two lines, and paler smoothed pixels do not count as
    // ink.
    int rows = 0;
    bool inRow = false;
    for (int y = 0; y < credits.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < credits.width() && !ink; ++x)
            ink = credits.pixelColor(x, y) == QColor(Qt::black);
        rows += ink && !inRow;
        inRow = ink;
    }
    EXPECT_EQ(rows, 5);
}

namespace {

// The size is in device independent pixels; the ground is the colour expected at the corner and
// along all four edges.
struct PictureCase {
    int id;
    QSize size;
    QColor ground;
};

class TutorialPictureTest : public ::testing::TestWithParam<PictureCase> { };

} // namespace

TEST_P(TutorialPictureTest, LoadsAtItsSizeOnItsGroundWithADrawing)
{
    const PictureCase& c = GetParam();
    EXPECT_EQ(TutorialBitmapSize(c.id), c.size);
    for (const qreal ratio : { 1.0, 2.0 }) {
        const QPixmap pixmap = TutorialBitmap(c.id, ratio);
        ASSERT_FALSE(pixmap.isNull()) << ratio;
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.size) << ratio;
        // One opaque format for every picture, so that pixels compare directly with the plain
        // ground colour.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0), c.ground) << ratio;
        // A drawing, not a blank: a fair share of the picture is ink.
        const int ink = image.width() * image.height() - CountColour(image, c.ground);
        // For the 276 x 115 picture at ratio 1 that is 31740 / 50 = 634, so at least 635 pixels
        // must differ from the ground.
        EXPECT_GT(ink, image.width() * image.height() / 50) << ratio;
    }
    EXPECT_FALSE(TutorialBitmapDescription(c.id).isEmpty());
}

// Every label and line lies inside the picture: its outermost rows and columns are bare ground
// (a label drawn too near an edge loses its top, as a superscript did).
TEST_P(TutorialPictureTest, NothingIsCutOffAtItsEdges)
{
    const PictureCase& c = GetParam();
    for (const qreal ratio : { 1.0, 2.0 }) {
        const QImage image = TutorialBitmap(c.id, ratio).toImage().convertToFormat(QImage::Format_RGB32);
        const int w = image.width();
        const int h = image.height();
        // Each strip is one pixel thick, so the count equals its length only if every pixel in it
        // is ground.
        EXPECT_EQ(CountColour(image.copy(0, 0, w, 1), c.ground), w) << "top, " << ratio;
        EXPECT_EQ(CountColour(image.copy(0, h - 1, w, 1), c.ground), w) << "bottom, " << ratio;
        EXPECT_EQ(CountColour(image.copy(0, 0, 1, h), c.ground), h) << "left, " << ratio;
        EXPECT_EQ(CountColour(image.copy(w - 1, 0, 1, h), c.ground), h) << "right, " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TutorialPictureTest,
    ::testing::Values(PictureCase { 137, { 276, 115 }, Qt::white },
        PictureCase { 142, { 440, 141 }, Qt::white }, PictureCase { 148, { 390, 261 }, Qt::black },
        PictureCase { 151, { 418, 99 }, Qt::white }),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        // Test names may hold only letters, digits and underscores, and must differ; the id gives
        // picture_137 and so on.
        return "picture_" + std::to_string(info.param.id);
    });

TEST(TutorialPictureTest, UnknownIdGivesNoPicture)
{
    EXPECT_TRUE(TutorialBitmap(999).isNull());
    // A size of 0 x 0 counts as valid in Qt, so an unknown id has to give a negative one, as a
    // default QSize does.
    EXPECT_FALSE(TutorialBitmapSize(999).isValid());
}
