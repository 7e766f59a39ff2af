#pragma once
// The editor's dialog: a table of points with "x, mm" and "V, mV" columns, rows added, inserted and
// deleted, Tab and Enter moving between cells, one or two columns pasted from a spreadsheet or a text
// file, at most 100 points. OK refuses anything but complete rows of finite numbers. When it is given
// the points' sources, a read-only "source" column shows each one; a point keeps its source while its
// x and V read as the numbers it opened with, and is typed otherwise.
#include "dataentry/PointText.h"

#include <QDialog>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

struct EnteredPoint {
    double x; // mm
    double v; // mV
    bool measured = false; // a reading taken from an experiment, not typed or pasted
    double current = 0; // nA of a measured point's injection
};

// The table: Enter moves to the next cell (a new row after the last one), Delete clears the selected
// cells, Ctrl+C copies and Ctrl+V pastes them as tab-separated lines.
class CPointTable : public QTableWidget {
    Q_OBJECT
public:
    explicit CPointTable(QWidget* parent);
    // The cell after the current one: V after x, else x of the next row, which is added when the
    // current row is the last one and the table is not full.
    void MoveToNextCell();
    // Keeps the text of a cell being edited.
    void CommitEditing();
    // Adds the read-only source column.
    void ShowSourceColumn();

signals:
    void pasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClearSelectedCells();
    void CopySelectedRows();
};

class CDataEntryDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxPoints = 100;
    static constexpr int kSourceColumn = 2;

    // With showSources the table has the source column and the points keep their sources.
    CDataEntryDialog(QWidget* parent, const std::vector<EnteredPoint>& points, bool showSources = false);

    // Pastes the points in text from the current row on (into the current column for one column).
    // Refuses the whole text, with a message, when it is not one or two columns of numbers or when
    // the table would then hold more than 100 rows; asks first when it would replace values in the
    // table. Returns false when nothing was pasted.
    bool PasteText(const QString& text);
    // Pastes the clipboard's text.
    void PasteClipboard();
    // Checks the table; on success the points are those of the non-empty rows in table order, each
    // with its source.
    // Otherwise a message says what is wrong, the offending cell is selected and false is returned.
    bool Validate();
    // The points read by the last successful Validate.
    const std::vector<EnteredPoint>& points() const { return m_points; }

    // Row editing, as the buttons do.
    void AddRow();
    void InsertRow();
    void DeleteSelectedRows();

    // Runs the dialog modally (or through the test hook); returns QDialog::Accepted or Rejected.
    int Run();

    CPointTable* table() const { return m_table; }

    // Tests: the hook replaces exec() and gets the open dialog; the message hook gets every message
    // instead of a message box.
    using ModalHook = std::function<int(CDataEntryDialog&)>;
    static void SetModalHook(ModalHook hook);
    using MessageHook = std::function<void(const QString& text)>;
    static void SetMessageHook(MessageHook hook);
    // Gets every Yes/No question instead of a message box; returns true for Yes.
    using QuestionHook = std::function<bool(const QString& text)>;
    static void SetQuestionHook(QuestionHook hook);

    // True when the table holds other points than it opened with.
    bool IsChanged() const;

public slots:
    void accept() override;
    // Cancel, Escape and the close button: points typed or pasted are dropped only after asking.
    void reject() override;

private:
    void ShowMessage(const QString& text);
    // Yes/No with No as the default; true for Yes.
    bool AskYesNo(const QString& text);
    // Text of a cell (empty for a missing item).
    QString CellText(int row, int column) const;
    void SetRowTexts(int row, const QString& x, const QString& v);
    // The row's source cell, made when it has none.
    QTableWidgetItem* SourceItem(int row);
    // The source a row opened with, kept on its source cell with the numbers it opened with.
    void SetOpenedSource(int row, const EnteredPoint& point);
    // The row's source: the one it opened with while x and V are unchanged, else typed.
    EnteredPoint RowSource(int row) const;
    // Shows the row's source in its source cell (nothing for an empty row).
    void UpdateRowSource(int row);
    void InsertEmptyRow(int row);
    // A trailing empty row to type into, unless the table is full.
    void KeepEmptyLastRow();
    bool RowIsEmpty(int row) const;
    void SelectCell(int row, int column);
    // One column when pasting into the V column or into several cells picked out in one column.
    PasteTarget PasteTargetAt(int column) const;
    // Asks (default No) before a paste into range replaces values; true when it may go ahead.
    bool ConfirmReplacing(const QTableWidgetSelectionRange& range);
    // Marks cells that do not hold a number and updates the point count and the buttons.
    void OnCellChanged(QTableWidgetItem* item);
    void UpdateState();

    CPointTable* m_table;
    QLabel* m_countLabel;
    QPushButton* m_addButton;
    QPushButton* m_insertButton;
    QPushButton* m_deleteButton;
    bool m_showSources;
    std::vector<EnteredPoint> m_points;
    QList<QStringList> m_openedRows; // x and V texts of the points the table opened with
};
