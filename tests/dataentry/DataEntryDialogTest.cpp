// The data-entry editor driven as a student would: typing with Enter and Tab, pasting, row editing,
// the refusals on OK, and the C entry point's contract with the caller's array.
#include "dataentry/DataEntryDialog.h"
#include "dataentry/DataEntryEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// Replaces the dialog's message and question boxes with hooks that record the text, so the tests
// run without anyone to click. A refusal shows up in messages, a request for confirmation in
// questions, and answerYes is the reply that the question hook gives.
class DataEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are static and hold this fixture's address, so TearDown must remove them
        // before the fixture is destroyed.
        CDataEntryDialog::SetMessageHook([this](const QString& text) { messages.append(text); });
        CDataEntryDialog::SetQuestionHook([this](const QString& text) {
            questions.append(text);
            // Read when the question comes, so a test can change the reply between two steps.
            return answerYes;
        });
    }
    void TearDown() override
    {
        CDataEntryDialog::SetMessageHook(nullptr);
        CDataEntryDialog::SetQuestionHook(nullptr);
        // Set by single tests, some with references to their local variables; cleared here for all
        // of them.
        CDataEntryDialog::SetModalHook(nullptr);
    }

    static QString Cell(const CDataEntryDialog& dialog, int row, int column)
    {
        const QTableWidgetItem* item = dialog.table()->item(row, column);
        // Tells a cell without an item from a cell whose item has an empty text.
        return item ? item->text() : QStringLiteral("<none>");
    }

    // Key presses on the table (or the cell editor when one is open).
    static void Press(CDataEntryDialog& dialog, int key, const QString& text = QString(),
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is looked up again for each key: the first character typed on the table opens
        // a cell editor, which takes the focus, and the following characters must go there.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.table();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    // The x and V texts of the first rows, as "0 25 / 0.2 - / ..." with "-" for an empty cell.
    static std::string Rows(const CDataEntryDialog& dialog, int rows)
    {
        // A row with x 0.2 and no V gives "0.2 -", so a whole table state can be compared as one
        // string.
        QStringList texts;
        for (int row = 0; row < rows; ++row) {
            const QString x = Cell(dialog, row, 0);
            const QString v = Cell(dialog, row, 1);
            texts << (x.isEmpty() ? QStringLiteral("-") : x) + QLatin1Char(' ')
                    + (v.isEmpty() ? QStringLiteral("-") : v);
        }
        return texts.join(QStringLiteral(" / ")).toStdString();
    }

    static void Type(CDataEntryDialog& dialog, const QString& text)
    {
        // Qt's key codes for letters are those of the capitals, so the code is taken from the
        // upper-case character while the text keeps the character as typed.
        for (const QChar c : text)
            Press(dialog, c.toUpper().unicode(), QString(c));
    }

    QStringList messages;
    QStringList questions;
    bool answerYes = true;
};

TEST_F(DataEntryTest, ShowsThePointsAndGivesThemBackExactly)
{
    // 1/3 has no finite decimal form and 1e-7 is very small, so they show whether the text in the
    // cells loses digits. The comparison below is exact, without a tolerance.
    const std::vector<EnteredPoint> points { { 0, 52 }, { 0.1, 1.0 / 3.0 }, { 2.5, 1e-7 } };
    CDataEntryDialog dialog(nullptr, points);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter/Edit Data"));
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(0)->text(), QStringLiteral("x, mm"));
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(1)->text(), QStringLiteral("V, mV"));
    // The points, then an empty row to type into, which is current.
    ASSERT_EQ(dialog.table()->rowCount(), 4);
    EXPECT_EQ(Cell(dialog, 1, 0), QStringLiteral("0.1"));
    EXPECT_EQ(dialog.table()->currentRow(), 3);
    // The points are read only after Validate has succeeded, here and in the other tests.
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 3u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(dialog.points()[i].x, points[i].x);
        EXPECT_EQ(dialog.points()[i].v, points[i].v);
    }
}

TEST_F(DataEntryTest, TypingWithEnterAndTabFillsRowAfterRow)
{
    CDataEntryDialog dialog(nullptr, {});
    dialog.show();
    // Key presses go to the focus widget, which needs an active window.
    QApplication::setActiveWindow(&dialog);
    dialog.table()->setFocus();
    // Enter after 1 moves to V of the same row, and Tab after 28 moves to x of the next row. After
    // four values the current cell is therefore x of the third row, index 2. The comma in "52,5"
    // is expected to be read as a decimal point.
    Type(dialog, QStringLiteral("1"));
    Press(dialog, Qt::Key_Return);
    Type(dialog, QStringLiteral("28"));
    Press(dialog, Qt::Key_Tab);
    Type(dialog, QStringLiteral("0"));
    Press(dialog, Qt::Key_Tab);
    Type(dialog, QStringLiteral("52,5"));
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.table()->currentRow(), 2);
    EXPECT_EQ(dialog.table()->currentColumn(), 0);
    EXPECT_TRUE(dialog.isVisible()); // Enter moved on; it did not press OK
    // Rejected is also the value a QDialog starts with, so this shows that it was not accepted,
    // not that it was cancelled.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 2u);
    EXPECT_EQ(dialog.points()[0].x, 1);
    EXPECT_EQ(dialog.points()[0].v, 28);
    EXPECT_EQ(dialog.points()[1].x, 0);
    EXPECT_EQ(dialog.points()[1].v, 52.5);
    dialog.reject();
}

// Rows are counted from 0 in the table but from 1 in the names: index 1 is "point 2", and the
// empty row at index 2 is "point 3".
TEST_F(DataEntryTest, CellsAndTheFieldTypedInSayWhichPointTheyAre)
{
    CDataEntryDialog dialog(nullptr, std::vector<EnteredPoint> { { 0, 40 }, { 0.5, 24 } });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.table()->setFocus();
    EXPECT_EQ(dialog.table()->accessibleName(), QStringLiteral("Points: x, mm and V, mV"));
    // A screen reader hears the value as the cell's name and which it is as its description.
    EXPECT_EQ(dialog.table()->item(1, 1)->data(Qt::AccessibleDescriptionRole).toString(),
        QStringLiteral("V, mV, point 2"));
    EXPECT_EQ(dialog.table()->item(1, 1)->text(), QStringLiteral("24"));
    dialog.table()->setCurrentCell(2, 0);
    Type(dialog, QStringLiteral("1"));
    QWidget* field = QApplication::focusWidget();
    // Makes sure that typing opened an editor; otherwise the name checked next would be the
    // table's.
    ASSERT_NE(field, dialog.table());
    EXPECT_EQ(field->accessibleName(), QStringLiteral("x, mm, point 3"));
    dialog.reject();
}

TEST_F(DataEntryTest, PasteFillsFromTheCurrentRowAndKeepsAnEmptyRow)
{
    CDataEntryDialog dialog(nullptr, { { 0, 50 }, { 1, 30 } });
    dialog.table()->setCurrentCell(1, 0);
    // Three rows from index 1 on: the first replaces 1 and 30, the other two extend the table.
    // That gives four points, and with the empty row five rows. The question about replacing is
    // answered with yes by the hook and does not count as a message.
    ASSERT_TRUE(dialog.PasteText(QStringLiteral("1\t25\n2\t12.5\n3\t6.25\n")));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 4u);
    EXPECT_EQ(dialog.points()[1].v, 25);
    EXPECT_EQ(dialog.points()[3].x, 3);
    EXPECT_EQ(dialog.table()->rowCount(), 5);

    // One column goes into the column of the current cell.
    dialog.table()->setCurrentCell(0, 1);
    // With V of the first row current, the two numbers replace 50 and 25 and leave both x values
    // as they were.
    ASSERT_TRUE(dialog.PasteText(QStringLiteral("51\n26\n")));
    ASSERT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.points()[0].x, 0);
    EXPECT_EQ(dialog.points()[0].v, 51);
    EXPECT_EQ(dialog.points()[1].v, 26);
}

// A line edit would normally take Ctrl+V as text for its one cell. The test expects the rows to be
// spread over the table from there too.
TEST_F(DataEntryTest, CtrlVPastesRowsAlsoWhileACellIsEdited)
{
    CDataEntryDialog dialog(nullptr, {});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::clipboard()->setText(QStringLiteral("0\t50\n1\t25\n"));
    dialog.table()->setFocus();
    dialog.table()->editItem(dialog.table()->item(0, 0));
    // Without an open editor the key would go to the table, and the first half would test the same
    // path as the second.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    Press(dialog, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 2u);
    EXPECT_EQ(dialog.points()[1].v, 25);

    // Ctrl+V on the table itself, from the first empty row.
    QApplication::clipboard()->setText(QStringLiteral("2;12,5\n"));
    dialog.table()->setCurrentCell(2, 0);
    dialog.table()->setFocus();
    Press(dialog, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 3u);
    EXPECT_EQ(dialog.points()[2].v, 12.5);
    dialog.reject();
}

// One paste that must be turned down: text is pasted repeat times over, and message is a part of
// the reply that is expected.
struct RefusedPaste {
    const char* name;
    // GoogleTest finds this function by its name and prints the case with it, instead of the bytes
    // of the struct.
    friend void PrintTo(const RefusedPaste& c, std::ostream* out) { *out << c.name; }
    const char* text;
    int repeat; // times the text is pasted one after the other
    const char* message;
};

class RefusedPasteTest : public DataEntryTest, public ::testing::WithParamInterface<RefusedPaste> { };

TEST_P(RefusedPasteTest, KeepsNothingOfThePaste)
{
    const RefusedPaste& c = GetParam();
    CDataEntryDialog dialog(nullptr, { { 0, 50 } });
    // The first empty row, so a paste that was let through would add points after the existing
    // one.
    dialog.table()->setCurrentCell(1, 0);
    EXPECT_FALSE(dialog.PasteText(QString::fromUtf8(c.text).repeated(c.repeat)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("Nothing was pasted.")));
    // The one point and the empty row: a paste refused halfway, as in "0\t1" followed by a bad
    // line, must not leave its good rows behind.
    EXPECT_EQ(dialog.table()->rowCount(), 2);
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 1u);
    EXPECT_EQ(dialog.points()[0].v, 50);
}

// The limit applies to the rows filled, not only to the text: 100 points fit by themselves, but
// from row 2 on they would need 1 + 100 = 101 rows. The million rows check the limit on a very
// long text with one column.
INSTANTIATE_TEST_SUITE_P(Pastes, RefusedPasteTest,
    ::testing::Values(
        RefusedPaste { "HundredFifty", "0.5\t40\n", 150,
            "The pasted text has more than 100 points, but at most 100 points can be entered." },
        RefusedPaste { "AMillionOneColumnRows", "1.5\n", 1000000,
            "The pasted text has more than 100 points, but at most 100 points can be entered." },
        RefusedPaste { "OneTooManyFromRowTwo", "0.5\t40\n", 100,
            "The pasted text has 100 points, but at most 100 points can be entered. Pasted from row 2 on, "
            "they would fill 101 rows." },
        RefusedPaste { "Text", "0\t1\nsome words\t2", 1, "holds \"some words\"" },
        RefusedPaste { "NotANumber", "0\t1\n1\tNaN", 1, "holds \"NaN\"" },
        RefusedPaste { "HalfRow", "0\t1\n1\n", 1, "has only one number" }),
    [](const auto& info) { return std::string(info.param.name); });

// Where a paste goes and what it asks, on a table of x 0, 0.2 and 0.4 with V 25 in the first row
// only.
struct PlaceCase {
    const char* name;
    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
    // Row and column count from 0, while the question text counts rows from 1.
    int row;
    int column;
    int selectedRows; // cells picked out downwards from the current one (0: the current cell only)
    const char* text;
    bool answerYes;
    const char* question; // null when nothing is asked
    const char* rows; // the three rows afterwards
};

class PastePlaceTest : public DataEntryTest, public ::testing::WithParamInterface<PlaceCase> { };

TEST_P(PastePlaceTest, FillsTheChosenColumnsAndAsksBeforeReplacing)
{
    const PlaceCase& c = GetParam();
    CDataEntryDialog dialog(nullptr, { { 0, 25 }, { 0.2, 1 }, { 0.4, 1 } });
    // The points given to the dialog hold both numbers, so the two V cells are filled with 1 first
    // and emptied here.
    dialog.table()->item(1, 1)->setText(QString());
    dialog.table()->item(2, 1)->setText(QString());
    dialog.table()->setCurrentCell(c.row, c.column, QItemSelectionModel::ClearAndSelect);
    if (c.selectedRows > 0)
        dialog.table()->setRangeSelected(
            QTableWidgetSelectionRange(c.row, c.column, c.row + c.selectedRows - 1, c.column), true);
    answerYes = c.answerYes;
    // The paste must succeed when nothing is asked or when the answer is yes, and fail only after
    // a no.
    EXPECT_EQ(dialog.PasteText(QString::fromUtf8(c.text)), !c.question || c.answerYes);
    // Joining all questions makes a second, unexpected one fail the comparison as well.
    EXPECT_EQ(questions.join(QLatin1Char('|')).toStdString(), c.question ? c.question : "");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Rows(dialog, 3), c.rows);
}

// The same kind of text is read in two ways, depending on the place. In the V column, or in x
// cells picked out, "4,4" is one number, 4.4; at a single cell in the x column "7,3" is the pair 7
// and 3. The number of replaced values counts filled cells only: three x and one V make 4, and row
// 2 with its empty V makes 1.
INSTANTIATE_TEST_SUITE_P(Pastes, PastePlaceTest,
    ::testing::Values(PlaceCase { "DecimalCommasIntoTheVColumn", 1, 1, 0, "4,4\n2,7", false, nullptr,
                          "0 25 / 0.2 4.4 / 0.4 2.7" },
        PlaceCase { "DecimalCommasIntoXCellsPickedOut", 0, 0, 3, "0,1\n0,3\n0,5", true,
            "Pasting here replaces 3 values already in the table (x of rows 1 to 3).\nPaste anyway?",
            "0.1 25 / 0.3 - / 0.5 -" },
        PlaceCase { "CommasIntoTheFirstCell", 0, 0, 0, "7,3\n4,4\n2,7", true,
            "Pasting here replaces 4 values already in the table (x and V of rows 1 to 3).\nPaste anyway?",
            "7 3 / 4 4 / 2 7" },
        PlaceCase { "TabsFromTheVColumn", 1, 1, 0, "0.2\t22,5", true,
            "Pasting here replaces 1 value already in the table (x and V of row 2).\nPaste anyway?",
            "0 25 / 0.2 22.5 / 0.4 -" },
        PlaceCase { "NoKeepsTheValues", 0, 1, 0, "51\n26", false,
            "Pasting here replaces 1 value already in the table (V of row 1).\nPaste anyway?",
            "0 25 / 0.2 - / 0.4 -" }),
    [](const auto& info) { return std::string(info.param.name); });

// -0.0 compares equal to 0.0, so the sign is checked through the cell text and signbit. One value
// comes from the caller's points and the other from a paste.
TEST_F(DataEntryTest, NegativeZeroKeepsItsSign)
{
    CDataEntryDialog dialog(nullptr, { { -0.0, 50 } });
    EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("-0"));
    dialog.table()->setCurrentCell(1, 0);
    ASSERT_TRUE(dialog.PasteText(QStringLiteral("1\t-0\n")));
    EXPECT_EQ(Cell(dialog, 1, 1), QStringLiteral("-0"));
    ASSERT_TRUE(dialog.Validate());
    ASSERT_EQ(dialog.points().size(), 2u);
    EXPECT_TRUE(std::signbit(dialog.points()[0].x));
    EXPECT_TRUE(std::signbit(dialog.points()[1].v));
}

TEST_F(DataEntryTest, AHundredRowsFitAndNoMore)
{
    QString text;
    // Row 0 is "0 1" and row 99 is "99 100": columns separated by a space, exactly at the limit.
    for (int row = 0; row < 100; ++row)
        text += QStringLiteral("%1 %2\n").arg(row).arg(row + 1);
    CDataEntryDialog dialog(nullptr, {});
    ASSERT_TRUE(dialog.PasteText(text));
    EXPECT_EQ(dialog.table()->rowCount(), 100); // full: no empty row after the last
    // Adding, inserting and moving on from the last cell would each make a new row in a table that
    // is not full; here the count has to stay at 100.
    dialog.AddRow();
    dialog.InsertRow();
    dialog.table()->setCurrentCell(99, 1);
    dialog.table()->MoveToNextCell();
    EXPECT_EQ(dialog.table()->rowCount(), 100);
    ASSERT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.points().size(), 100u);
}

// A table that OK must refuse because of its second row: x and v are the texts put into that row.
struct RefusedTable {
    const char* name;
    friend void PrintTo(const RefusedTable& c, std::ostream* out) { *out << c.name; }
    const char* x;
    const char* v;
    int column; // the cell selected by the refusal
    const char* message;
};

class RefusedTableTest : public DataEntryTest, public ::testing::WithParamInterface<RefusedTable> { };

TEST_P(RefusedTableTest, OkSelectsTheCellAndStaysOpen)
{
    const RefusedTable& c = GetParam();
    CDataEntryDialog dialog(nullptr, { { 0, 50 }, { 1, 25 }, { 2, 12 } });
    // Both cells of the middle row are replaced, so the refusal has to find a bad row between two
    // good ones.
    dialog.table()->item(1, 0)->setText(QString::fromUtf8(c.x));
    dialog.table()->item(1, 1)->setText(QString::fromUtf8(c.v));
    dialog.show();
    // accept is the slot behind OK. The dialog is shown first, so that staying visible proves it
    // did not close.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Validate());
    ASSERT_FALSE(messages.isEmpty());
    // Only the first message is compared, because accept and the Validate call after it can each
    // add one.
    EXPECT_EQ(messages[0], QString::fromUtf8(c.message));
    EXPECT_EQ(dialog.table()->currentRow(), 1);
    EXPECT_EQ(dialog.table()->currentColumn(), c.column);
    dialog.reject();
}

// An x of one space counts as missing, not as text that is no number. "inf" is refused although
// many parsers accept it, since a point needs finite values.
INSTANTIATE_TEST_SUITE_P(Cells, RefusedTableTest,
    ::testing::Values(RefusedTable { "NoV", "1", "", 1,
                          "Row 2 has x but no V. Enter both x (mm) and V (mV), or delete the row." },
        RefusedTable {
            "NoX", " ", "25", 0, "Row 2 has V but no x. Enter both x (mm) and V (mV), or delete the row." },
        RefusedTable {
            "Text", "one", "25", 0, "In row 2, x = \"one\" is not a number. Enter numbers such as 1.5." },
        RefusedTable {
            "Infinity", "1", "inf", 1, "In row 2, V = \"inf\" is not a number. Enter numbers such as 1.5." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataEntryTest, RowsAreAddedInsertedAndDeleted)
{
    CDataEntryDialog dialog(nullptr, { { 0, 50 }, { 1, 25 }, { 2, 12 } });
    dialog.table()->setCurrentCell(1, 0);
    // The new row goes in above the current one: 0/50, empty, 1/25, 2/12 and the empty row at the
    // end make five.
    dialog.InsertRow();
    EXPECT_EQ(dialog.table()->rowCount(), 5);
    EXPECT_TRUE(dialog.table()->item(1, 0)->text().isEmpty());
    dialog.table()->clearSelection();
    // Selects rows 2 and 3, which now hold 1/25 and 2/12, so only 0/50 is left as a point. The old
    // selection is cleared first, or its row could be deleted as well.
    dialog.table()->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    dialog.DeleteSelectedRows();
    ASSERT_TRUE(dialog.Validate()); // the empty inserted row is left out
    ASSERT_EQ(dialog.points().size(), 1u);
    EXPECT_EQ(dialog.points()[0].v, 50);
    dialog.AddRow();
    EXPECT_EQ(dialog.table()->currentRow(), dialog.table()->rowCount() - 1);
}

TEST_F(DataEntryTest, CancelDropsTypedPointsOnlyAfterAsking)
{
    CDataEntryDialog dialog(nullptr, { { 0, 50 }, { 1, 25 } });
    // Counts how often the dialog really closes by rejection, which tells a refused Cancel from
    // one that went through.
    int rejected = 0;
    QObject::connect(&dialog, &QDialog::rejected, [&rejected] { ++rejected; });
    dialog.reject(); // nothing changed: closes without a question
    EXPECT_EQ(rejected, 1);
    EXPECT_TRUE(questions.isEmpty());

    dialog.table()->setCurrentCell(2, 0);
    // Goes into the empty row, so no value is replaced and the only question recorded later is the
    // one about discarding.
    ASSERT_TRUE(dialog.PasteText(QStringLiteral("2\t12.5\n")));
    EXPECT_TRUE(dialog.IsChanged());
    answerYes = false;
    dialog.reject();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Discard the points")));
    EXPECT_EQ(rejected, 1); // still open, the points kept
    EXPECT_EQ(Cell(dialog, 2, 1), QStringLiteral("12.5"));
    answerYes = true;
    dialog.reject();
    EXPECT_EQ(rejected, 2);

    // A value typed back as it was is no change.
    CDataEntryDialog again(nullptr, { { 0, 50 } });
    again.table()->item(0, 1)->setText(QStringLiteral("51"));
    EXPECT_TRUE(again.IsChanged());
    // The spaces around 50 must not count as a change: the comparison is by value, not by the text
    // in the cell.
    again.table()->item(0, 1)->setText(QStringLiteral(" 50 "));
    EXPECT_FALSE(again.IsChanged());
}

// The source column: each point's source, kept with its point as rows come and go.
class SourceColumnTest : public DataEntryTest {
protected:
    // One typed point and two readings, measured at currents of 20 and 50. The first entry gives
    // only x and V, and the tests expect it to count as typed.
    static std::vector<EnteredPoint> Readings()
    {
        return { { 0, 50 }, { 0.6, 41.27, true, 20 }, { -1.25, 20.11, true, 50 } };
    }
    static QStringList Sources(const CDataEntryDialog& dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.table()->rowCount(); ++row)
            texts.append(Cell(dialog, row, CDataEntryDialog::kSourceColumn));
        return texts;
    }
    static QStringList ValidatedSources(CDataEntryDialog& dialog)
    {
        // A failed check is recorded but does not stop the test, so the list is still returned and
        // compared.
        EXPECT_TRUE(dialog.Validate());
        QStringList texts;
        for (const EnteredPoint& p : dialog.points())
            texts.append(p.measured ? QString::number(p.current) : QStringLiteral("typed"));
        return texts;
    }
};

TEST_F(SourceColumnTest, ShowsEachPointsSourceReadOnly)
{
    // The third argument turns the source column on.
    CDataEntryDialog dialog(nullptr, Readings(), true);
    ASSERT_EQ(dialog.table()->columnCount(), 3);
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(2)->text(), QStringLiteral("source"));
    // The empty row to type into has no source yet.
    EXPECT_EQ(Sources(dialog), (QStringList { "typed", "measured, 20.0 nA", "measured, 50.0 nA", "<none>" }));
    EXPECT_FALSE(dialog.table()->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(ValidatedSources(dialog), (QStringList { "typed", "20", "50" }));

    // Tab after V goes to the next row's x, past the source.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.table()->setFocus();
    // From V of the first row, Tab would reach the source cell next in plain table order; the test
    // expects x of the second row.
    dialog.table()->setCurrentCell(0, 1);
    Press(dialog, Qt::Key_Tab);
    EXPECT_EQ(dialog.table()->currentRow(), 1);
    EXPECT_EQ(dialog.table()->currentColumn(), 0);
    dialog.hide();

    // Without sources, the table has the two columns of the plain editor.
    CDataEntryDialog plain(nullptr, Readings());
    EXPECT_EQ(plain.table()->columnCount(), 2);
    ASSERT_TRUE(plain.Validate());
    // Without the column the readings come back as typed points, even though they went in as
    // measured.
    EXPECT_FALSE(plain.points()[1].measured);
}

TEST_F(SourceColumnTest, SourcesMoveWithTheirRows)
{
    CDataEntryDialog dialog(nullptr, Readings(), true);
    dialog.table()->setCurrentCell(1, 0);
    // Pushes the two readings down by one row. Their sources must follow them, and the new row
    // counts as typed once it has values.
    dialog.InsertRow();
    dialog.table()->item(1, 0)->setText(QStringLiteral("0.3"));
    dialog.table()->item(1, 1)->setText(QStringLiteral("45"));
    EXPECT_EQ(Sources(dialog).mid(0, 4),
        (QStringList { "typed", "typed", "measured, 20.0 nA", "measured, 50.0 nA" }));
    dialog.table()->clearSelection();
    dialog.table()->setCurrentCell(0, 0);
    // Removes the first point, so the "typed" at the head of the list is now the inserted row.
    dialog.DeleteSelectedRows();
    EXPECT_EQ(ValidatedSources(dialog), (QStringList { "typed", "20", "50" }));
}

// A point whose x or V is typed over or pasted is typed; the same number again, however written, is
// the reading.
TEST_F(SourceColumnTest, ChangedPointsBecomeTyped)
{
    CDataEntryDialog dialog(nullptr, Readings(), true);
    // 41.27 becomes 41.3, then 41,270, which is the original number with a decimal comma and a
    // trailing zero. The row must therefore still know its reading after it has shown "typed".
    dialog.table()->item(1, 1)->setText(QStringLiteral("41.3"));
    EXPECT_EQ(Cell(dialog, 1, 2), QStringLiteral("typed"));
    dialog.table()->item(1, 1)->setText(QStringLiteral("41,270"));
    EXPECT_EQ(Cell(dialog, 1, 2), QStringLiteral("measured, 20.0 nA"));

    dialog.table()->setCurrentCell(2, 0);
    // One column pasted at x of the third row changes -1.25 to -1.5; its V stays, but the point no
    // longer counts as measured.
    ASSERT_TRUE(dialog.PasteText(QStringLiteral("-1.5\n")));
    EXPECT_EQ(Cell(dialog, 2, 2), QStringLiteral("typed"));
    EXPECT_EQ(ValidatedSources(dialog), (QStringList { "typed", "20", "typed" }));

    // Cleared, the row is no point and shows no source.
    dialog.table()->item(1, 0)->setText(QString());
    dialog.table()->item(1, 1)->setText(QString());
    EXPECT_EQ(Cell(dialog, 1, 2), QString());
}

// The C entry point on an array laid out as the caller's points.
class EditorEntryTest : public DataEntryTest {
protected:
    void SetUp() override
    {
        // The base version installs the message and question hooks, which the dialog opened by the
        // entry point needs too.
        DataEntryTest::SetUp();
        // Each element gets its own x and V, such as 12 and 98 at index 2, so a write to the wrong
        // place shows. The -7 in vFit is a mark that must survive each call.
        for (int i = 0; i < kDataEntryMaxPoints; ++i)
            points[i] = { 10.0 + i, 100.0 - i, -7.0 };
    }
    DataEntryPoint points[kDataEntryMaxPoints];
};

TEST_F(EditorEntryTest, OkWritesXAndVAndTheCountButNeverVFit)
{
    int32_t count = 3;
    // The hook takes the place of the modal loop: it acts as the user and returns the dialog's
    // result, from which the entry point makes its return value.
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        EXPECT_EQ(dialog.table()->rowCount(), 4);
        dialog.table()->setCurrentCell(0, 0);
        // Replaces the first two of three points. The third keeps x = 10 + 2 = 12, and the count
        // stays 3.
        dialog.PasteText(QStringLiteral("2\t12.5\n0\t50\n"));
        dialog.accept();
        return dialog.result();
    });
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 0), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points[0].x, 2);
    EXPECT_EQ(points[1].v, 50);
    EXPECT_EQ(points[2].x, 12); // kept from the table
    // Checks the whole array, also the elements beyond the count.
    for (const DataEntryPoint& p : points)
        EXPECT_EQ(p.vFit, -7.0);
}

TEST_F(EditorEntryTest, CancelWritesNothing)
{
    int32_t count = 2;
    CDataEntryDialog::SetModalHook([](CDataEntryDialog& dialog) {
        // Pastes into the empty row at index 2, so points[2] would hold 5 if anything were written
        // back. The question asked on cancelling is answered with yes.
        dialog.PasteText(QStringLiteral("5\t5\n"));
        dialog.reject();
        return dialog.result();
    });
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 0), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[2].x, 12);
}

// The second entry point reads and writes the sources beside the points; the first never sees them.
TEST_F(EditorEntryTest, SourcesComeAndGoBesideThePoints)
{
    DataEntryPointSource sources[kDataEntryMaxPoints];
    // The fill values differ from anything the dialog should write, so an entry it did not touch
    // can be recognised.
    for (DataEntryPointSource& source : sources)
        source = { 7, 7, -1 };
    sources[0] = { 1, 0, 20 };
    sources[1] = { 0, 0, 0 };
    sources[2] = { 1, 0, 50 };
    int32_t count = 3;
    QStringList shown;
    // Captures shown by reference: the texts are read while the dialog exists and compared after
    // the call.
    CDataEntryDialog::SetModalHook([&shown](CDataEntryDialog& dialog) {
        for (int row = 0; row < 3; ++row)
            shown.append(dialog.table()->item(row, CDataEntryDialog::kSourceColumn)->text());
        dialog.table()->item(2, 1)->setText(QStringLiteral("1")); // the reading at row 3 typed over
        dialog.table()->setCurrentCell(3, 0);
        dialog.PasteText(QStringLiteral("4\t4\n"));
        dialog.accept();
        return dialog.result();
    });
    EXPECT_EQ(DataEntryEditPointsWithSources(nullptr, points, sources, &count, 0), 1);
    EXPECT_EQ(shown, (QStringList { "measured, 20.0 nA", "typed", "measured, 50.0 nA" }));
    ASSERT_EQ(count, 4);
    // Only the first point is still a reading. The second was typed from the start, the third was
    // typed over and the fourth was pasted, so their flag and current must be 0.
    const int measured[] = { 1, 0, 0, 0 };
    const double currents[] = { 20, 0, 0, 0 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sources[i].measured, measured[i]) << i;
        EXPECT_EQ(sources[i].reserved, 0) << i;
        EXPECT_EQ(sources[i].current, currents[i]) << i;
    }
    EXPECT_EQ(sources[4].measured, 7); // beyond the count: left alone

    // Null sources: the plain editor.
    int columns = 0;
    CDataEntryDialog::SetModalHook([&columns](CDataEntryDialog& dialog) {
        columns = dialog.table()->columnCount();
        dialog.accept();
        return dialog.result();
    });
    EXPECT_EQ(DataEntryEditPointsWithSources(nullptr, points, nullptr, &count, 0), 1);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 0), 1);
    EXPECT_EQ(columns, 2);
}

TEST_F(EditorEntryTest, ACountOutOfRangeReadsAtMostTheArray)
{
    // A count of 100000 is cut to the 100 elements of the array, which fill the table without an
    // empty row. A count of -5 is taken as 0 and leaves just the empty row; both corrected counts
    // are written back.
    int32_t count = 100000;
    int rows = -1;
    CDataEntryDialog::SetModalHook([&rows](CDataEntryDialog& dialog) {
        rows = dialog.table()->rowCount();
        dialog.accept();
        return dialog.result();
    });
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 0), 1);
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(count, 100);
    count = -5;
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 0), 1);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(count, 0);
    // The hook would accept the dialog, so a result of 0 means the call itself was turned down,
    // here for a last argument of 1 and below for a null array.
    EXPECT_EQ(DataEntryEditPoints(nullptr, points, &count, 1), 0);
    EXPECT_EQ(DataEntryEditPoints(nullptr, nullptr, &count, 0), 0);
}

} // namespace
