// The program's widget font: its own text face at the size of the platform's default, whatever face
// the font configuration would give the toolkit's default.
#include "platform/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Starts each test from the platform's own default widget font and gives the test program its
// font back afterwards.
class ProgramFontTest : public ::testing::Test {
protected:
    void SetUp() override { QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont)); }
    void TearDown() override { QApplication::setFont(m_saved); }

    const QFont m_saved = QApplication::font();
};

TEST_F(ProgramFontTest, WidgetsShowTheProgramsFaceAtThePlatformsSize)
{
    const QFont platform = QApplication::font();
    UseProgramWidgetFont();
    const QFont font = QApplication::font();
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(font.pointSizeF(), platform.pointSizeF());
    EXPECT_EQ(font.pixelSize(), platform.pixelSize());
    QMenuBar menus;
    QStatusBar status;
    QLabel label;
    for (const QWidget* widget : std::initializer_list<const QWidget*> { &menus, &status, &label })
        EXPECT_EQ(widget->fontInfo().family().toStdString(), "Liberation Sans")
            << widget->metaObject()->className();
}

// Windows gives the menu bar, the status bar and message boxes fonts of their own.
TEST_F(ProgramFontTest, WidgetsWithAFontOfThePlatformsOwnShowTheProgramsFaceToo)
{
    for (const char* kind : { "QMenuBar", "QStatusBar" })
        QApplication::setFont(QFont(QStringLiteral("Liberation Mono")), kind);
    UseProgramWidgetFont();
    QMenuBar menus;
    QStatusBar status;
    for (const QWidget* widget : std::initializer_list<const QWidget*> { &menus, &status })
        EXPECT_EQ(widget->fontInfo().family().toStdString(), "Liberation Sans")
            << widget->metaObject()->className();
}

TEST_F(ProgramFontTest, OnlyTheFaceChanges)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    const QFont changed = WithProgramFace(font);
    EXPECT_EQ(QFontInfo(changed).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(changed.pixelSize(), 13);
    EXPECT_EQ(changed.weight(), QFont::Bold);
    EXPECT_TRUE(changed.italic());
}

} // namespace
