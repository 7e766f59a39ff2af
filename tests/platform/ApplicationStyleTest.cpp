/*
 * Checks that the application's style gives the same toolbar overflow arrows as the toolkit's
 * fusion style, but asks for them later. One test compares both styles pixel by pixel over
 * directions, sizes, scales and modes; the other puts a counting style underneath and watches when
 * requests reach it.
 */
#include "platform/ApplicationStyle.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The toolkit's style, counting the icons it is asked for.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
    {
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++made;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // mutable because standardIcon, which counts here, is const.
    mutable int made = 0;
};

QStyleOption OptionFor(Qt::LayoutDirection direction)
{
    QStyleOption option;
    option.direction = direction;
    return option;
}

// The icon drawn into a rectangle, as a tool button draws it.
QImage Painted(const QIcon& icon)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle is off the corner and not square, so placement and centring count as well as
    // the arrow.
    icon.paint(&painter, QRect(3, 5, 20, 14));
    return image;
}

TEST(ApplicationStyleTest, OverflowArrowsLookLikeTheToolkitsOwn)
{
    CApplicationStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    std::unique_ptr<QStyle> toolkit(QStyleFactory::create(QStringLiteral("fusion")));
    for (const auto which :
        { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton }) {
        for (const auto direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            const QStyleOption option = OptionFor(direction);
            const QIcon ours = style.standardIcon(which, &option);
            const QIcon theirs = toolkit->standardIcon(which, &option);
            // Two icons that are both empty would pass the comparisons below, hence this check
            // first.
            ASSERT_FALSE(ours.isNull());
            EXPECT_EQ(Painted(ours), Painted(theirs)) << which << " " << direction;
            EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
            for (const int side : { 8, 12, 16, 24, 32 }) {
                for (const qreal scale : { 1.0, 1.25, 1.5, 2.0, 3.0 }) {
                    for (const auto mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active }) {
                        const QSize size(side, side);
                        EXPECT_EQ(ours.actualSize(size, mode), theirs.actualSize(size, mode));
                        // Pixmaps have no equality operator, so the images are compared; the loops
                        // make 300 such pairs.
                        EXPECT_EQ(ours.pixmap(size, scale, mode).toImage(),
                            theirs.pixmap(size, scale, mode).toImage())
                            << which << " " << direction << " " << side << " " << scale << " " << mode;
                    }
                }
            }
        }
    }
}

TEST(ApplicationStyleTest, OverflowArrowsAreMadeOnlyWhenFirstNeeded)
{
    // Kept as a plain pointer so the counter can be read after the style has been put on top of
    // it.
    auto* base = new CountingStyle;
    CApplicationStyle style(base);
    const QStyleOption option = OptionFor(Qt::LeftToRight);
    const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    const QIcon copy = icon; // a button keeps its own copy
    EXPECT_FALSE(copy.isNull());
    // Neither asking for the icon, copying it nor testing it for null may reach the toolkit.
    EXPECT_EQ(base->made, 0);
    const QPixmap first = copy.pixmap(16, 16);
    EXPECT_EQ(base->made, 1);
    EXPECT_EQ(copy.pixmap(16, 16).toImage(), first.toImage());
    copy.pixmap(32, 32);
    // The first pixmap fetched the toolkit's icon, and a second size reuses it.
    EXPECT_EQ(base->made, 1);
    // Every other icon is the toolkit's, made at once.
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton, &option).isNull());
    EXPECT_EQ(base->made, 2);
}

} // namespace
