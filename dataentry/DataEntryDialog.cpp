/*
 * Lets a user type, paste and edit a table of x and V values, and hands back only complete rows of
 * numbers. Key presses reach the table directly, or through its delegate while a cell is being
 * edited; a paste is passed by signal to the dialog, which owns the rules about the rows. A
 * changed cell comes back through OnCellChanged, which refreshes the row's source, the bad-cell
 * colour, the trailing empty row and the count. Code that fills cells in bulk blocks the table's
 * signals and does the needed updates itself. The points leave the dialog only through Validate,
 * which accept runs after committing any open editor.
 */
#include "dataentry/DataEntryDialog.h"

#include "dataentry/PointText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Shared by all dialogs in the process. An empty hook means the real window or message box is
// used, so setting an empty function switches a hook off again.
CDataEntryDialog::ModalHook s_modalHook;
CDataEntryDialog::MessageHook s_messageHook;
CDataEntryDialog::QuestionHook s_questionHook;

const QColor kBadCell(255, 200, 200);
const QColor kSourceText(80, 80, 80);

// Kept on a row's source cell: the source and the numbers the row opened with.
enum SourceRole {
    // Qt leaves the roles from Qt::UserRole up to the application, so these values do not disturb
    // the cell's text or colours.
    kOpenedMeasured = Qt::UserRole,
    kOpenedCurrent,
    kOpenedX,
    kOpenedV,
};

// A current of 12.34 reads "measured, 12.3 nA"; the rounding is for display only, the full value
// stays under kOpenedCurrent.
QString SourceText(const EnteredPoint& point)
{
    if (!point.measured)
        return QStringLiteral("typed");
    return QStringLiteral("measured, %1 nA").arg(QString::asprintf("%.1f", point.current));
}

// A cell that tells a screen reader which it is ("x, mm, point 3") as its description; its name
// stays the value typed in it.
class CPointCell : public QTableWidgetItem {
public:
    explicit CPointCell(const QString& text = {})
        : QTableWidgetItem(text)
    {
    }

    QVariant data(int role) const override
    {
        // An item that is not in a table yet has no row, column or header to describe, so it falls
        // through to the base class.
        if (role == Qt::AccessibleDescriptionRole && tableWidget()) {
            const QTableWidgetItem* header = tableWidget()->horizontalHeaderItem(column());
            return QStringLiteral("%1, point %2").arg(header ? header->text() : QString()).arg(row() + 1);
        }
        return QTableWidgetItem::data(role);
    }
};

// Enter in a cell being edited keeps the text and moves on, as it does outside editing; pasting
// several values while editing pastes them into the table.
class CCellDelegate : public QStyledItemDelegate {
public:
    // The table is the delegate's parent and so deletes it; m_table therefore stays valid for the
    // delegate's whole life.
    explicit CCellDelegate(CPointTable* table)
        : QStyledItemDelegate(table)
        , m_table(table)
    {
    }

    // A screen reader names the field being typed in by its column and row ("x, mm, point 3").
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class may make no editor for an index, hence the null check before naming it.
        // The row is counted from 1, to match the row numbers in the dialog's messages.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            const QString column = m_table->model()->headerData(index.column(), Qt::Horizontal).toString();
            editor->setAccessibleName(QStringLiteral("%1, point %2").arg(column).arg(index.row() + 1));
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // The text must be committed before the editor closes, and both must happen before
                // the current cell moves on. Returning true ends the key press here, so neither
                // the base delegate nor the dialog acts on Enter as well.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_table->MoveToNextCell();
                return true;
            }
            // Rows copied from a spreadsheet go into the table, not into the one cell being edited.
            if (editor && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                // Only text with a line break or a tab is treated as several values. A single
                // value such as "1.5" falls through and is pasted into the editor at the cursor.
                const QString clipboard = QApplication::clipboard()->text();
                if (clipboard.contains(QLatin1Char('\n')) || clipboard.contains(QLatin1Char('\t'))) {
                    // No commitData here: the half-typed text is dropped and the cell keeps its
                    // old value, which is what ConfirmReplacing then sees.
                    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                    emit m_table->pasteRequested();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CPointTable* m_table;
};

} // namespace

// The table.

CPointTable::CPointTable(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    // These labels are also spoken: CPointCell and CCellDelegate read them back from the header to
    // build their descriptions.
    setHorizontalHeaderLabels({ QStringLiteral("x, mm"), QStringLiteral("V, mV") });
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setItemDelegate(new CCellDelegate(this));
}

void CPointTable::ShowSourceColumn()
{
    // Setting the labels again is needed because the new third column has none. The source column
    // then fits its contents, while x and V go on sharing the remaining width.
    setColumnCount(3);
    setHorizontalHeaderLabels({ QStringLiteral("x, mm"), QStringLiteral("V, mV"), QStringLiteral("source") });
    horizontalHeader()->setSectionResizeMode(CDataEntryDialog::kSourceColumn, QHeaderView::ResizeToContents);
}

// From x in row 4 it goes to V in row 4, and from V in row 4 to x in row 5. With V current in the
// last row, a row is added first; if that is row 100, the cursor stays where it is.
void CPointTable::MoveToNextCell()
{
    // With no current cell Qt gives row and column -1; row 0 is used then.
    const int row = std::max(currentRow(), 0);
    if (currentColumn() <= 0 && rowCount() > 0) {
        setCurrentCell(row, 1);
        return;
    }
    if (row + 1 >= rowCount()) {
        if (rowCount() >= CDataEntryDialog::kMaxPoints)
            return;
        insertRow(rowCount());
        // After insertRow the count already includes the new row, so rowCount() - 1 is its index.
        for (int c = 0; c < 2; ++c)
            setItem(rowCount() - 1, c, new CPointCell);
    }
    setCurrentCell(row + 1, 0);
}

// Writes the open editor's text into its item without closing the editor. With no editor open
// there is nothing to write. Call it before reading the cells, because text still in an editor is
// not in the item yet.
void CPointTable::CommitEditing()
{
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

// Keys handled here return without calling the base class. Enter, Delete and Backspace are taken
// only outside editing: during editing Delete and Backspace belong to the text in the editor, and
// Enter is handled by the delegate.
void CPointTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelectedRows();
        return;
    }
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            MoveToNextCell();
            return;
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            ClearSelectedCells();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void CPointTable::ClearSelectedCells()
{
    // Each setText sends itemChanged, so the dialog updates the row's source and the count as if
    // the user had emptied the cell by hand. The rows themselves stay.
    for (QTableWidgetItem* item : selectedItems())
        item->setText(QString());
}

void CPointTable::CopySelectedRows()
{
    // The set removes duplicates and sorts: with both cells of a row selected the row is still
    // copied once, and rows come out in table order whatever the order of selection.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    QString text;
    // Both x and V are written even when only one of them is selected, so a row with x 0.5 and V
    // 12 gives "0.5", a tab, "12" and a line break.
    for (int row : rows) {
        const QTableWidgetItem* x = item(row, 0);
        const QTableWidgetItem* v = item(row, 1);
        text += (x ? x->text() : QString()) + QLatin1Char('\t') + (v ? v->text() : QString())
            + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

// The dialog.

CDataEntryDialog::CDataEntryDialog(QWidget* parent, const std::vector<EnteredPoint>& points, bool showSources)
    : QDialog(parent)
    , m_table(new CPointTable(this))
    , m_countLabel(new QLabel(this))
    , m_addButton(new QPushButton(QStringLiteral("&Add Row"), this))
    , m_insertButton(new QPushButton(QStringLiteral("&Insert Row"), this))
    , m_deleteButton(new QPushButton(QStringLiteral("&Delete Rows"), this))
    , m_showSources(showSources)
{
    // Must come before the rows are filled, since SetOpenedSource puts items into this column.
    if (m_showSources)
        m_table->ShowSourceColumn();
    setWindowTitle(QStringLiteral("Enter/Edit Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    m_table->setAccessibleName(QStringLiteral("Points: x, mm and V, mV"));
    setModal(true);

    auto* hint = new QLabel(QStringLiteral(
        "Enter the distance x from the current electrode (mm) and the steady-state potential V (mV) of "
        "each point. Tab or Enter moves to the next cell.\n"
        "To paste two columns copied from a spreadsheet or a text file, click the first cell and press "
        "Ctrl+V. At most 100 points."));
    if (m_showSources)
        hint->setText(hint->text()
            + QStringLiteral(
                "\nA point added from an experiment screen is marked measured, with its current; "
                "a point whose x or V you change is typed."));
    hint->setWordWrap(true);

    auto* pasteButton = new QPushButton(QStringLiteral("&Paste"), this);
    connect(m_addButton, &QPushButton::clicked, this, &CDataEntryDialog::AddRow);
    connect(m_insertButton, &QPushButton::clicked, this, &CDataEntryDialog::InsertRow);
    connect(m_deleteButton, &QPushButton::clicked, this, &CDataEntryDialog::DeleteSelectedRows);
    connect(pasteButton, &QPushButton::clicked, this, &CDataEntryDialog::PasteClipboard);
    connect(m_table, &CPointTable::pasteRequested, this, &CDataEntryDialog::PasteClipboard);
    connect(m_table, &QTableWidget::itemChanged, this, &CDataEntryDialog::OnCellChanged);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CDataEntryDialog::UpdateState);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter belongs to the table (it moves to the next cell); on a button it presses that button.
    // Ctrl+Enter is OK from anywhere.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDataEntryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDataEntryDialog::reject);
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so each
    // needs its own shortcut.
    for (const QKeySequence& keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) })
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &CDataEntryDialog::accept);

    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : { m_addButton, m_insertButton, m_deleteButton, pasteButton })
        rowButtons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_table, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(m_countLabel);
    layout->addWidget(buttons);

    // Keeps OnCellChanged from running for each cell while the table is half filled. The block
    // lasts to the end of the constructor, which is why UpdateState is called by hand. The
    // blockers inside the called methods restore the state they found, so they do not lift this
    // one early.
    const QSignalBlocker blocker(m_table);
    // Points beyond the limit are not shown: of 120 given, the first 100 are loaded.
    const int n = std::min(static_cast<int>(points.size()), kMaxPoints);
    m_table->setRowCount(n);
    for (int row = 0; row < n; ++row)
        SetRowTexts(row, PointNumberText(points[row].x), PointNumberText(points[row].v));
    // Runs after the texts are set because both steps read them back from the cells. Storing the
    // texts as shown, not the numbers, lets IsChanged compare like with like.
    for (int row = 0; row < n; ++row) {
        m_openedRows.append({ CellText(row, 0), CellText(row, 1) });
        SetOpenedSource(row, points[row]);
    }
    KeepEmptyLastRow();
    // Puts the cursor on the empty row after the points: with 3 points that is index 3. With 100
    // points there is no empty row, so the last point, index 99, is chosen.
    m_table->setCurrentCell(std::min(n, m_table->rowCount() - 1), 0);
    resize(m_showSources ? 540 : 420, 520);
    UpdateState();
}

void CDataEntryDialog::SetModalHook(ModalHook hook)
{
    s_modalHook = std::move(hook);
}

void CDataEntryDialog::SetMessageHook(MessageHook hook)
{
    s_messageHook = std::move(hook);
}

void CDataEntryDialog::SetQuestionHook(QuestionHook hook)
{
    s_questionHook = std::move(hook);
}

int CDataEntryDialog::Run()
{
    // The hook's return value stands in for the result of exec(), so it should be
    // QDialog::Accepted or Rejected.
    if (s_modalHook)
        return s_modalHook(*this);
    return exec();
}

void CDataEntryDialog::ShowMessage(const QString& text)
{
    if (s_messageHook)
        s_messageHook(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

bool CDataEntryDialog::AskYesNo(const QString& text)
{
    if (s_questionHook)
        return s_questionHook(text);
    // Closing the box without choosing Yes counts as No, so the callers keep the table as it is.
    return QMessageBox::question(
               this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Blanks around the text are cut off, so a cell holding only spaces counts as empty.
QString CDataEntryDialog::CellText(int row, int column) const
{
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Existing items are reused, which keeps whatever else is set on them; a missing one is created,
// so afterwards both cells of the row have an item.
void CDataEntryDialog::SetRowTexts(int row, const QString& x, const QString& v)
{
    for (int column = 0; column < 2; ++column) {
        const QString& text = column == 0 ? x : v;
        if (QTableWidgetItem* item = m_table->item(row, column))
            item->setText(text);
        else
            m_table->setItem(row, column, new CPointCell(text));
    }
}

QTableWidgetItem* CDataEntryDialog::SourceItem(int row)
{
    if (QTableWidgetItem* item = m_table->item(row, kSourceColumn))
        return item;
    auto* item = new QTableWidgetItem;
    // Neither editable nor a place for the cursor: Tab and Enter pass it by.
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(kSourceText);
    const QSignalBlocker blocker(m_table);
    m_table->setItem(row, kSourceColumn, item);
    return item;
}

// The data sits on the item and not in a list by row number, so it moves with the row when others
// are inserted or deleted. Rows added later have no such data and read as typed.
void CDataEntryDialog::SetOpenedSource(int row, const EnteredPoint& point)
{
    if (!m_showSources)
        return;
    QTableWidgetItem* item = SourceItem(row);
    const QSignalBlocker blocker(m_table);
    item->setData(kOpenedMeasured, point.measured);
    item->setData(kOpenedCurrent, point.current);
    item->setData(kOpenedX, point.x);
    item->setData(kOpenedV, point.v);
    UpdateRowSource(row);
}

// Only measured and current of the result mean anything; x and v are 0 in every case, and callers
// take the numbers from the cells. A row opened as measured with x 0.6 becomes typed when x is
// changed to 0.7, and measured again when 0.6 is put back, because the opened numbers are never
// overwritten by edits.
EnteredPoint CDataEntryDialog::RowSource(int row) const
{
    const QTableWidgetItem* item = m_showSources ? m_table->item(row, kSourceColumn) : nullptr;
    if (!item || !item->data(kOpenedMeasured).toBool())
        return { 0, 0 };
    // The same numbers, however they are written now ("0.60" for 0.6), are still the reading.
    double x = 0;
    double v = 0;
    const bool same = ParsePointNumber(CellText(row, 0), true, x)
        && ParsePointNumber(CellText(row, 1), true, v) && x == item->data(kOpenedX).toDouble()
        && v == item->data(kOpenedV).toDouble();
    return same ? EnteredPoint { 0, 0, true, item->data(kOpenedCurrent).toDouble() } : EnteredPoint { 0, 0 };
}

void CDataEntryDialog::UpdateRowSource(int row)
{
    if (!m_showSources)
        return;
    QTableWidgetItem* item = SourceItem(row);
    const QSignalBlocker blocker(m_table);
    item->setText(RowIsEmpty(row) ? QString() : SourceText(RowSource(row)));
}

// Gives both cells an item at once. PasteText relies on this, as it calls setText on the items
// without a null check.
void CDataEntryDialog::InsertEmptyRow(int row)
{
    m_table->insertRow(row);
    SetRowTexts(row, QString(), QString());
}

bool CDataEntryDialog::RowIsEmpty(int row) const
{
    return CellText(row, 0).isEmpty() && CellText(row, 1).isEmpty();
}

// Adds at most one row and never removes any. With 3 rows, the last one filled, a fourth is added;
// with 100 rows, or an empty last row, nothing happens.
void CDataEntryDialog::KeepEmptyLastRow()
{
    const int n = m_table->rowCount();
    if (n < kMaxPoints && (n == 0 || !RowIsEmpty(n - 1)))
        InsertEmptyRow(n);
}

// The focus goes back to the table so that typing can go on after a button was pressed or a
// message shown.
void CDataEntryDialog::SelectCell(int row, int column)
{
    m_table->setCurrentCell(row, column);
    m_table->scrollToItem(m_table->item(row, column));
    m_table->setFocus();
}

void CDataEntryDialog::AddRow()
{
    // UpdateState disables the button when the table is full, but the method is public and can be
    // called without it.
    if (m_table->rowCount() >= kMaxPoints)
        return;
    // The empty last row is the new one when there is one.
    const int last = m_table->rowCount() - 1;
    if (last < 0 || !RowIsEmpty(last))
        InsertEmptyRow(last + 1);
    SelectCell(m_table->rowCount() - 1, 0);
}

void CDataEntryDialog::InsertRow()
{
    if (m_table->rowCount() >= kMaxPoints)
        return;
    // The new row goes above the current one, which moves down; with no current cell it goes to
    // the top.
    const int row = std::max(m_table->currentRow(), 0);
    InsertEmptyRow(row);
    SelectCell(row, 0);
}

void CDataEntryDialog::DeleteSelectedRows()
{
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // The cursor can be on a cell that is not selected; its row is then the one to delete.
    if (rows.empty() && m_table->currentRow() >= 0)
        rows.insert(m_table->currentRow());
    // Deletes from the bottom up, since removing a row shifts those below it. For rows 2 and 5,
    // removing 2 first would turn 5 into 4, and the wrong row would go next.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_table->removeRow(*it);
    KeepEmptyLastRow();
    // The cursor lands on the row that moved up into the first deleted place, or on the last row
    // when the end was deleted. KeepEmptyLastRow has run by now, so there is at least one row to
    // select.
    const int row = rows.empty() ? 0 : std::min(*rows.begin(), m_table->rowCount() - 1);
    SelectCell(row, 0);
}

PasteTarget CDataEntryDialog::PasteTargetAt(int column) const
{
    if (column == 1)
        return PasteTarget::OneColumn;
    // Several cells picked out in the column of the current cell.
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    // One selected cell is just the cursor and says nothing about the shape wanted, so more than
    // one is required.
    const bool oneColumnPicked = selected.size() > 1
        && std::all_of(selected.begin(), selected.end(),
            [column](const QModelIndex& index) { return index.column() == column; });
    return oneColumnPicked ? PasteTarget::OneColumn : PasteTarget::TwoColumns;
}

// Counts the filled cells in the range. If rows 2 and 4 hold an x and three x values are pasted
// from row 2, the question speaks of 2 values, "x of rows 2 to 4"; the empty row between them lies
// in the span but not in the count.
bool CDataEntryDialog::ConfirmReplacing(const QTableWidgetSelectionRange& range)
{
    int filled = 0;
    int firstRow = -1;
    int lastRow = -1;
    // A paste may reach below the last row; the rows not made yet hold nothing to lose.
    for (int row = range.topRow(); row <= range.bottomRow() && row < m_table->rowCount(); ++row)
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
            if (!CellText(row, column).isEmpty()) {
                ++filled;
                firstRow = firstRow < 0 ? row : firstRow;
                lastRow = row;
            }
    if (filled == 0)
        return true;
    const QString columns = range.columnCount() == 2 ? QStringLiteral("x and V")
        : range.leftColumn() == 0                    ? QStringLiteral("x")
                                                     : QStringLiteral("V");
    const QString rows = firstRow == lastRow
        ? QStringLiteral("row %1").arg(firstRow + 1)
        : QStringLiteral("rows %1 to %2").arg(firstRow + 1).arg(lastRow + 1);
    return AskYesNo(
        QStringLiteral("Pasting here replaces %1 already in the table (%2 of %3).\n"
                       "Paste anyway?")
            .arg(filled == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(filled), columns,
                rows));
}

// All the checks and the question come before the first change to the table, so a refused paste
// leaves it as it was.
bool CDataEntryDialog::PasteText(const QString& text)
{
    // No current cell gives -1, which becomes x; the source column, 2, becomes V.
    const int column = std::clamp(m_table->currentColumn(), 0, 1);
    // Reading stops at the first row that cannot fit, however long the text is.
    const PastedPoints pasted = ParsePastedPoints(text, PasteTargetAt(column), kMaxPoints);
    if (pasted.tooManyRows) {
        ShowMessage(QStringLiteral("The pasted text has more than %1 points, but at most %1 points can be "
                                   "entered.\nNothing was pasted.")
                        .arg(kMaxPoints));
        return false;
    }
    if (!pasted.ok()) {
        ShowMessage(pasted.error + QStringLiteral("\nNothing was pasted."));
        return false;
    }
    const int start = std::max(m_table->currentRow(), 0);
    const int first = pasted.columns == 2 ? 0 : column;
    const int rows = pasted.rows();
    // The text alone may fit and still run over the end: 10 points pasted from row 96 (start 95)
    // would need 105 rows. The message adds the starting row only when it is not the first, as
    // otherwise the number of points explains the refusal.
    if (start + rows > kMaxPoints) {
        const QString where = start == 0 ? QString()
                                         : QStringLiteral(" Pasted from row %1 on, they would fill %2 rows.")
                                               .arg(start + 1)
                                               .arg(start + rows);
        ShowMessage(QStringLiteral("The pasted text has %1 points, but at most %2 points can be entered.%3\n"
                                   "Nothing was pasted.")
                        .arg(rows)
                        .arg(kMaxPoints)
                        .arg(where));
        return false;
    }
    // The range includes both ends, hence the - 1: three rows of two columns from index 4 cover
    // rows 4 to 6 and columns 0 to 1.
    const QTableWidgetSelectionRange range(start, first, start + rows - 1, first + pasted.columns - 1);
    if (!ConfirmReplacing(range))
        return false;
    {
        // With the table's signals blocked OnCellChanged does not run for each pasted cell. Each
        // row's source is refreshed once both its values are in, and the trailing row is added
        // once at the end.
        const QSignalBlocker blocker(m_table);
        while (m_table->rowCount() < start + rows)
            InsertEmptyRow(m_table->rowCount());
        for (int r = 0; r < rows; ++r) {
            // The values lie row by row: with two columns, V of the third pasted row (r 2, c 1) is
            // values[5].
            for (int c = 0; c < pasted.columns; ++c)
                m_table->item(start + r, first + c)
                    ->setText(PointNumberText(pasted.values[r * pasted.columns + c]));
            UpdateRowSource(start + r);
        }
        KeepEmptyLastRow();
    }
    // Outside the block above, so the selection signals go out again. Selecting the pasted range
    // shows the user what was filled.
    m_table->clearSelection();
    m_table->setRangeSelected(range, true);
    UpdateState();
    return true;
}

void CDataEntryDialog::PasteClipboard()
{
    PasteText(QApplication::clipboard()->text());
}

// Stops at the first problem, going down the rows and checking x before V. The points are gathered
// in a local list and moved to m_points at the end, so a failed check leaves the earlier result in
// place.
bool CDataEntryDialog::Validate()
{
    static const QString kNames[] = { QStringLiteral("x"), QStringLiteral("V") };
    std::vector<EnteredPoint> points;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QString texts[] = { CellText(row, 0), CellText(row, 1) };
        if (texts[0].isEmpty() && texts[1].isEmpty())
            continue;
        for (int c = 0; c < 2; ++c) {
            // Rows with both cells empty were skipped above, so the other cell, 1 - c, is filled.
            // With c 0 the message says the row has V but no x.
            if (texts[c].isEmpty()) {
                ShowMessage(QStringLiteral(
                    "Row %1 has %2 but no %3. Enter both x (mm) and V (mV), or delete the row.")
                                .arg(row + 1)
                                .arg(kNames[1 - c], kNames[c]));
                SelectCell(row, c);
                return false;
            }
        }
        double values[2] = {};
        for (int c = 0; c < 2; ++c) {
            if (!ParsePointNumber(texts[c], true, values[c])) {
                // The typed text is cut to 40 characters to keep the message short. It is passed
                // in one arg call with the name, so a "%1" typed in the cell is shown as it is and
                // not taken for a placeholder.
                ShowMessage(
                    QStringLiteral("In row %1, %2 = \"%3\" is not a number. Enter numbers such as 1.5.")
                        .arg(row + 1)
                        .arg(kNames[c], texts[c].left(40)));
                SelectCell(row, c);
                return false;
            }
        }
        // Taken now because the source depends on the row's current numbers.
        const EnteredPoint source = RowSource(row);
        points.push_back({ values[0], values[1], source.measured, source.current });
    }
    // The table never has more rows than points allowed; kept as a guard for the caller's array.
    if (static_cast<int>(points.size()) > kMaxPoints) {
        ShowMessage(QStringLiteral("At most %1 points can be entered.").arg(kMaxPoints));
        return false;
    }
    m_points = std::move(points);
    return true;
}

void CDataEntryDialog::accept()
{
    // A cell still being edited keeps what was typed.
    m_table->CommitEditing();
    // When Validate fails the dialog stays open, with its message shown and the cell to mend
    // selected.
    if (Validate())
        QDialog::accept();
}

// Compares texts, so writing 0.60 for 0.6 counts as a change here even though RowSource still sees
// the same reading. Empty rows are left out, so adding or deleting one changes nothing, while a
// different order of points does.
bool CDataEntryDialog::IsChanged() const
{
    QList<QStringList> rows;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (!RowIsEmpty(row))
            rows.append({ CellText(row, 0), CellText(row, 1) });
    return rows != m_openedRows;
}

void CDataEntryDialog::reject()
{
    // Brings in the text of a cell still being edited, so that IsChanged notices it and the
    // question is asked.
    m_table->CommitEditing();
    if (IsChanged()
        && !AskYesNo(QStringLiteral("Discard the points you entered or changed?\n"
                                    "Choose No, then OK, to keep them.")))
        return;
    QDialog::reject();
}

void CDataEntryDialog::OnCellChanged(QTableWidgetItem* item)
{
    // The source text is derived from x and V; a change to it calls for no further update.
    if (item->column() == kSourceColumn)
        return;
    UpdateRowSource(item->row());
    const QString text = item->text().trimmed();
    double value = 0;
    // An empty cell is not marked bad, since it may just not be filled yet; Validate deals with
    // half-filled rows.
    const bool bad = !text.isEmpty() && !ParsePointNumber(text, true, value);
    // Setting the background is itself an item change and would call this method again without the
    // blocker.
    const QSignalBlocker blocker(m_table);
    item->setBackground(bad ? QBrush(kBadCell) : QBrush());
    KeepEmptyLastRow();
    UpdateState();
}

void CDataEntryDialog::UpdateState()
{
    int filled = 0;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (!RowIsEmpty(row))
            ++filled;
    m_countLabel->setText(QStringLiteral("%1 of at most %2 points").arg(filled).arg(kMaxPoints));
    // Room is counted in rows, not points: 99 points and the empty last row make 100 rows, so both
    // buttons are off while the label reads 99 of at most 100.
    const bool room = m_table->rowCount() < kMaxPoints;
    m_addButton->setEnabled(room);
    m_insertButton->setEnabled(room);
    m_deleteButton->setEnabled(m_table->rowCount() > 0);
}
