/*
 * The box is sized once, at construction, and painted from code afterwards. The constructor places
 * the picture and then asks SizeForText whether the texts fit beside it, enlarging the window if
 * they don't. Each paint event has Render draw the background, frame and texts into an off-screen
 * image, which is then copied to the window. SizeForText measures the same strings in the same
 * fonts and relies on the same positions as Render, so a change to a text, font or row offset in
 * one has to be matched in the other.
 */
#include "tutorials/WelcomeDialog.h"

#include "drawing/DrawingResources.h"
#include "platform/DeviceContext.h"
#include "platform/SelectedObject.h"
#include "tutorials/TutorialBitmaps.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kWidthDu = 465;
constexpr int kHeightDu = 200;

// Both fonts of the box, made for one device.
struct WelcomeFonts {
    explicit WelcomeFonts(const CDC& dc)
    {
        const int dpi = dc.GetDeviceCaps(CDC::LOGPIXELSY);
        text.CreatePointFont(QStringLiteral("Arial"), 10, dpi);
        title.CreatePointFont(QStringLiteral("Arial"), 18, dpi);
    }
    CFont text;
    CFont title;
};

// The shared centre line of all texts, truncated to a whole pixel: a width of 701 gives 546.
int TitleX(int cw)
{
    return static_cast<int>(0.78 * cw);
}

} // namespace

CWelcomeDialog::CWelcomeDialog(QWidget* owner)
    : CDialog(owner, QStringLiteral("About Vellamon"), kWidthDu, kHeightDu,
        { { DialogControl::Kind::DefaultButton, IDOK, QStringLiteral("Close"), 370, 180, 85, 14 } })
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* picture = new QLabel(this);
    const QPixmap pixmap = TutorialBitmap(148);
    picture->setPixmap(pixmap);
    // The label takes the pixmap's logical size, so a pixmap 400 pixels wide with a device pixel
    // ratio of 2 occupies 200 units.
    picture->setGeometry(DuToPixelsX(5), DuToPixelsY(15), pixmap.deviceIndependentSize().toSize().width(),
        pixmap.deviceIndependentSize().toSize().height());
    picture->setAccessibleName(TutorialBitmapDescription(148));
    picture->setProperty("dialogItemId", kPictureId);
    setAccessibleName(QStringLiteral("Welcome to Vellamon for Windows"));
    setAccessibleDescription(Credits().join(QLatin1Char('\n')));

    // The box grows when its texts need more room than the template gives them (larger fonts).
    const QSize needed = SizeForText(size());
    if (needed != size()) {
        QWidget* close = GetDlgItem(IDOK);
        // The button moves by the amount of growth, keeping its distance from the right and bottom
        // edges. This has to come before setFixedSize, while width() and height() still give the
        // old size.
        close->move(close->x() + needed.width() - width(), close->y() + needed.height() - height());
        setFixedSize(needed);
    }
}

CWelcomeDialog::~CWelcomeDialog() = default;

const QStringList& CWelcomeDialog::Credits()
{
    static const QStringList credits = {
        QStringLiteral("Earlier versions by the Vellamon authors"),
        QStringLiteral("This version by the Vellamon developers"),
        QStringLiteral("Department of Physiology"),
        QStringLiteral("A University of Teaching, Tenvale"),
        QStringLiteral("https://vellamon.example.org"),
    };
    return credits;
}

void CWelcomeDialog::Render(CDC& dc, QSize client) const
{
    const int cw = client.width();
    const int ch = client.height();
    dc.FillRect(CRect { 0, 0, cw, ch }, &brPaleYellow);
    // A thin frame, since the box has no caption bar or window border of its own.
    {
        const CSelectedObject pen(dc, &penGray);
        const CSelectedObject brush(dc, &brHollow);
        dc.Rectangle(0, 0, cw, ch);
    }

    dc.SetBkMode(CDC::TRANSPARENT);
    const WelcomeFonts fonts(dc);
    const CSelectedObject font(dc, &fonts.title);
    dc.SetTextAlign(CDC::TA_CENTER | CDC::TA_TOP);
    const int x = TitleX(cw);
    const int titleHeight = dc.GetTextMetrics().tmHeight;
    dc.SetTextColor(Qt::black);
    dc.TextOut(x, titleHeight, QStringLiteral("Welcome to"));
    dc.SetTextColor(QColor(255, 0, 0));
    dc.TextOut(x, 2 * titleHeight, QStringLiteral("Vellamon for Windows"));
    dc.SetTextColor(Qt::black);

    dc.SelectObject(&fonts.text);
    const int h = dc.GetTextMetrics().tmHeight;
    // The offset of 8 rows assumes five credits: with ch = 300 and h = 15 they start at 180 and
    // the last at 240, leaving three rows free below.
    for (int i = 0; i < Credits().size(); ++i)
        dc.TextOut(x, ch - (8 - i) * h, Credits()[i]);
}

QSize CWelcomeDialog::SizeForText(QSize minimum) const
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc(&scratch);
    const WelcomeFonts fonts(dc);
    // This takes a QLabel child as the picture, so the constructor must have created and placed it
    // first.
    const QWidget* picture = findChild<QLabel*>();
    const int pictureRight = picture ? picture->geometry().right() + 1 : 0;
    const int margin = DuToPixelsX(5);
    int halfWidth = 0;
    dc.SelectObject(&fonts.title);
    const int titleHeight = dc.GetTextMetrics().tmHeight;
    // Half widths are rounded up, so an extent of 101 counts as 51.
    for (const QString& t : { QStringLiteral("Welcome to"), QStringLiteral("Vellamon for Windows") })
        halfWidth = std::max(halfWidth, (dc.GetTextExtent(t).cx + 1) / 2);
    dc.SelectObject(&fonts.text);
    const int h = dc.GetTextMetrics().tmHeight;
    for (const QString& t : Credits())
        halfWidth = std::max(halfWidth, (dc.GetTextExtent(t).cx + 1) / 2);
    // The texts are centred at 0.78 of the width: right of the picture and inside the box.
    int cw = minimum.width();
    // Widening ends because both sides gain room, about 0.78 of each added pixel on the left and
    // 0.22 on the right. With halfWidth 100 and margin 5, the right side first fits at cw = 473,
    // where the centre is 368.
    while (TitleX(cw) - halfWidth < pictureRight + margin || TitleX(cw) + halfWidth > cw - margin)
        ++cw;
    // The credits (from 8 lines above the bottom) stay below the title and end above "Close".
    const QWidget* close = GetDlgItem(IDOK);
    const int closeGap = close ? height() - close->y() : 0;
    const int ch = std::max({ minimum.height(), 3 * titleHeight + 8 * h + margin, 4 * h + closeGap });
    return { cw, ch };
}

void CWelcomeDialog::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    // The image is in device pixels, so 300 units at ratio 1.5 become 450. At least one pixel each
    // way avoids a null image.
    QImage image((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    CDC::MarkAsScreenImage(image); // shown on the window: smoothed text
    {
        CDC dc(&image);
        Render(dc, size());
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), image);
}
