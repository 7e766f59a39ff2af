// The command table against the menus, the toolbar and the ones who carry commands out.
#include "app/CommandTable.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"
#include "app/DataCommands.h"
#include "app/MainFrame.h"
#include "app/VellamonView.h"
#include "framework/CommandIds.h"
#include "record/VellamonDoc.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Holds the command table against a started main window. Most tests walk CommandTable() row by row
// and compare each row with what Menu and Item find in the menu bar, with the toolbar's buttons or
// with the row's own handler fields. A second walk goes from the menu items back to the rows, so
// an extra item shows up as well as a missing one. The last test sends the ids to the view and to
// a CDataCommands to see who accepts them.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override { StartView(doc, *view, { 1000, 600 }, &frame); }

    // The menu of the menu bar with that title, null when there is none.
    QMenu* Menu(CommandMenu menu) const
    {
        for (QAction* title : frame.menuBar()->actions())
            if (title->text() == QString::fromLatin1(CommandMenuTitle(menu)))
                return title->menu();
        return nullptr;
    }

    // The item of menu showing a row's text (the View menu's items carry no id).
    static QAction* Item(QMenu* menu, const CommandRow& row)
    {
        // The id is tried first over the whole menu. The text serves as a fallback for View rows
        // alone, so an item of another menu that lost its id is reported as missing.
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->data().toInt() == row.id)
                return item;
        for (QAction* item : menu->actions())
            if (row.menu == CommandMenu::View && item->text() == QString::fromLatin1(row.text))
                return item;
        return nullptr;
    }

    ScopedDialogAnswers answers;
    // The view's initialiser takes the addresses of doc and frame, so both must stay declared
    // before it.
    CVellamonDoc doc;
    CMainFrame frame;
    CVellamonView* view = new CVellamonView(&doc, &frame);
};

QList<QKeySequence> KeysOf(const CommandRow& row)
{
    // The order matters, since the list is compared with shortcuts() element by element: main key
    // first, then the alternate. A row without keys gives an empty list.
    QList<QKeySequence> keys;
    for (const char* key : { row.keys, row.alternateKeys })
        if (key)
            keys.append(QKeySequence(QString::fromLatin1(key)));
    return keys;
}

TEST_F(CommandTableTest, EveryRowOfAMenuIsItsItemWithTextKeysPromptAndFirstState)
{
    for (const CommandRow& row : CommandTable()) {
        if (row.menu == CommandMenu::None)
            continue;
        SCOPED_TRACE(row.id);
        QMenu* menu = Menu(row.menu);
        ASSERT_NE(menu, nullptr);
        QAction* item = Item(menu, row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(row.text));
        EXPECT_EQ(item->shortcuts(), KeysOf(row));
        // The part before the line break is the status tip and the part after it the tool tip. A
        // prompt with one part leaves the tool tip unchecked, as QAction then makes one from its
        // text.
        const QStringList prompt = QString::fromLatin1(row.prompt).split(QLatin1Char('\n'));
        EXPECT_EQ(item->statusTip(), prompt.value(0));
        if (prompt.size() > 1) {
            EXPECT_EQ(item->toolTip(), prompt.value(1));
        }
        if (row.enabled == CommandEnabled::Never) {
            EXPECT_FALSE(item->isEnabled());
        }
        // The top item counts as having no separator before it, so its row must say false.
        const int at = menu->actions().indexOf(item);
        EXPECT_EQ(at > 0 && menu->actions()[at - 1]->isSeparator(), row.separatorBefore);
    }
}

TEST_F(CommandTableTest, EveryMenuItemIsARowOfItsMenu)
{
    for (const CommandMenu kind :
        { CommandMenu::File, CommandMenu::Edit, CommandMenu::View, CommandMenu::Mode, CommandMenu::Help }) {
        QMenu* menu = Menu(kind);
        ASSERT_NE(menu, nullptr) << CommandMenuTitle(kind);
        int rows = 0;
        for (const CommandRow& row : CommandTable())
            rows += row.menu == kind;
        int items = 0;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            ++items;
            // An item counts as listed when a row leads back to this very item. A second item with
            // the same id fails, because Item returns the first.
            const bool listed = std::ranges::any_of(CommandTable(),
                [&](const CommandRow& row) { return row.menu == kind && Item(menu, row) == item; });
            EXPECT_TRUE(listed) << item->text().toStdString();
        }
        EXPECT_EQ(items, rows) << CommandMenuTitle(kind);
    }
}

TEST_F(CommandTableTest, TheToolbarShowsTheRowsWithAPicture)
{
    QSet<int> pictured;
    for (const CommandRow& row : CommandTable())
        if (row.icon)
            pictured.insert(row.id);
    QSet<int> shown;
    for (QAction* button : frame.toolBar()->actions())
        if (!button->isSeparator()) {
            // A button without an id enters the set as 0 and so spoils the comparison below.
            shown.insert(button->data().toInt());
            EXPECT_FALSE(button->icon().isNull()) << button->data().toInt();
        }
    EXPECT_EQ(shown, pictured);
}

TEST_F(CommandTableTest, IdsAreUniqueAndEachCommandHasOneHandler)
{
    QSet<int> ids;
    for (const CommandRow& row : CommandTable()) {
        EXPECT_FALSE(ids.contains(row.id)) << row.id;
        ids.insert(row.id);
        // Rows for the frame carry no function to run, just like rows nobody handles.
        const bool carried = row.handler != CommandHandler::None && row.handler != CommandHandler::Frame;
        EXPECT_EQ(row.run != nullptr, carried) << row.id;
        EXPECT_EQ(row.handler == CommandHandler::None, row.enabled == CommandEnabled::Never) << row.id;
    }
}

TEST_F(CommandTableTest, EachCarriesOutOnlyTheRowsTheTableGivesIt)
{
    CDataCommands commands(&doc, &frame, view, true);
    for (const CommandRow& row : CommandTable()) {
        SCOPED_TRACE(row.id);
        EXPECT_FALSE(CarryOutCommand(row.id, {})) << "nobody to carry it out";
        if (row.handler != CommandHandler::View && row.handler != CommandHandler::Screen) {
            EXPECT_FALSE(view->OnCommand(row.id));
        }
        if (row.handler != CommandHandler::DataCommands) {
            EXPECT_FALSE(commands.OnCommand(row.id));
        }
    }
    EXPECT_FALSE(view->OnCommand(0));
    // One accepted command shows that the refusals above don't come from a view that refuses
    // everything. It comes last because it changes the screen.
    EXPECT_TRUE(view->OnCommand(ID_MODE_GRAPH_NERVE));
    EXPECT_EQ(view->m_currentId, kNerveGraphScreen);
}

} // namespace
