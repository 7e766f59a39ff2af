// libFuzzer target: arbitrary text pasted into the data-entry editor. Three bytes choose where it
// goes: the current row (first byte), the points the table opens with (second byte, 0 .. 100), and
// from the third the column (bit 0), whether cells of that column are picked out downwards (bits 1
// to 3: how many) and the answer to a question (bit 4); the rest is the text, as UTF-8.
//
// Text read as points gives one or two columns of finite numbers that read back bit for bit when
// written as text; read with a row limit it gives the same points or says it has too many; the
// dialog pastes exactly when those rows fit into the table's 100, replaces values only after a Yes
// and otherwise leaves every cell as it was.
#include "dataentry/DataEntryDialog.h"
#include "dataentry/PointText.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size()
        && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

void CheckReadPoints(const PastedPoints& pasted)
{
    if (!pasted.ok()) {
        Check(pasted.values.empty() && pasted.rows() == 0);
        return;
    }
    Check(pasted.columns == 1 || pasted.columns == 2);
    Check(pasted.rows() >= 1 && pasted.values.size() == static_cast<size_t>(pasted.rows() * pasted.columns));
    Check(!pasted.tooManyRows);
    for (const double value : pasted.values) {
        Check(std::isfinite(value));
        double back = 0;
        Check(ParsePointNumber(PointNumberText(value), false, back));
        Check(std::memcmp(&back, &value, sizeof value) == 0);
    }
}

QStringList CellTexts(const CDataEntryDialog& dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.table()->rowCount(); ++row)
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = dialog.table()->item(row, column);
            texts << (item ? item->text() : QStringLiteral("<none>"));
        }
    return texts;
}

// The pasting and its checks, on a dialog of its own.
void PasteAndCheck(const uint8_t* data, size_t size)
{
    const int opened = data[1] % (CDataEntryDialog::kMaxPoints + 1);
    const int column = data[2] & 1;
    const int picked = (data[2] >> 1) & 7;
    const bool answerYes = (data[2] & 16) != 0;
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));

    std::vector<EnteredPoint> points;
    for (int i = 0; i < opened; ++i)
        points.push_back({ 0.01 * i, 50 - 0.25 * i });
    CDataEntryDialog dialog(nullptr, points);
    const int tableRows = dialog.table()->rowCount();
    const int start = data[0] % tableRows;
    dialog.table()->setCurrentCell(start, column, QItemSelectionModel::ClearAndSelect);
    const int pickedEnd = std::min(start + picked, tableRows) - 1;
    if (picked > 0)
        dialog.table()->setRangeSelected(QTableWidgetSelectionRange(start, column, pickedEnd, column), true);
    const bool oneColumn = column == 1 || pickedEnd > start;
    const PasteTarget target = oneColumn ? PasteTarget::OneColumn : PasteTarget::TwoColumns;

    const PastedPoints all = ParsePastedPoints(text, target);
    CheckReadPoints(all);
    const PastedPoints limited = ParsePastedPoints(text, target, CDataEntryDialog::kMaxPoints);
    CheckReadPoints(limited);
    if (all.ok() && all.rows() <= CDataEntryDialog::kMaxPoints)
        Check(limited.ok() && limited.columns == all.columns && SameBits(limited.values, all.values));
    else if (all.ok())
        Check(limited.tooManyRows);
    else
        Check(limited.tooManyRows || limited.error == all.error);

    int messages = 0;
    int questions = 0;
    CDataEntryDialog::SetMessageHook([&messages](const QString&) { ++messages; });
    CDataEntryDialog::SetQuestionHook([&questions, answerYes](const QString&) {
        ++questions;
        return answerYes;
    });
    const QStringList before = CellTexts(dialog);
    const bool pasted = dialog.PasteText(text);
    CDataEntryDialog::SetMessageHook(nullptr);
    CDataEntryDialog::SetQuestionHook(nullptr);

    const bool fits = all.ok() && start + all.rows() <= CDataEntryDialog::kMaxPoints;
    const int first = all.columns == 2 ? 0 : column;
    bool replaces = false;
    for (int r = 0; fits && r < all.rows() && start + r < tableRows; ++r)
        for (int c = 0; c < all.columns; ++c)
            replaces = replaces || !before[(start + r) * 2 + first + c].trimmed().isEmpty();
    Check(pasted == (fits && (!replaces || answerYes)));
    Check(messages == (fits ? 0 : 1));
    Check(questions == (fits && replaces ? 1 : 0));

    const QStringList after = CellTexts(dialog);
    if (!pasted) {
        Check(after == before);
        return;
    }
    for (int r = 0; r < all.rows(); ++r)
        for (int c = 0; c < all.columns; ++c)
            Check(after[(start + r) * 2 + first + c] == PointNumberText(all.values[r * all.columns + c]));
    for (int i = 0; i < before.size() && i < after.size(); ++i) {
        const int r = i / 2 - start;
        const int c = i % 2 - first;
        if (r < 0 || r >= all.rows() || c < 0 || c >= all.columns)
            Check(after[i] == before[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    PasteAndCheck(data, size);
    // Objects the closed dialog left for deletion go now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
