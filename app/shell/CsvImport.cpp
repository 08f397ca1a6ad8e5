/*
 * Keeps one process-wide CSV import dialog as a replaceable function and runs it on the list that
 * previews the file. It later empties that list. CsvChosenLines reads the line number in column 0
 * of each row, keeps the rows inside the chosen range, and holds a run of consecutive rows as a
 * first row and a count. It switches to an explicit row list at the first gap.
 */
#include "app/shell/CsvImport.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/FileDialog.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A function-local static, built on first use, stays empty until SetCsvImportDialog installs
// something.
CsvImportDialog& InstalledDialog() {
    static CsvImportDialog dialog;
    return dialog;
}

} // namespace

CsvImportDialog SetCsvImportDialog(CsvImportDialog dialog) {
    return std::exchange(InstalledDialog(), std::move(dialog));
}

bool HasCsvImportDialog() {
    return static_cast<bool>(InstalledDialog());
}

int RunCsvImportDialog(CBrinvastelDoc& doc, const QString& path, QList<CCsvField>& fields,
                       CSortedListCtrl* targetList, QWidget* parent, CsvRowRange* rows) {
    // A copy, so that a dialog that replaces the hook while it runs cannot destroy itself.
    const CsvImportDialog dialog = InstalledDialog();
    // The dialog's own signature takes rows before parent, the reverse of this function's
    // parameters.
    return dialog ? dialog(doc, path, fields, targetList, rows, parent) : 0;
}

void ReleaseCsvRows(CSortedListCtrl* list) {
    if (list == nullptr)
        return;
    // Owner data is cleared first, then the rows, then columns are removed from index 0 until none
    // remain.
    list->SetOwnerData({});
    list->DeleteAllItems();
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
}

QString ChooseCsvImportFile() {
    return FileDialog::GetOpenFileName(u"Импорт..."_s, QString(),
                                       u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
}

CsvChosenLines::CsvChosenLines(const CSortedListCtrl& list, const CsvRowRange& range)
    : m_cell([&list](int row, int column) { return list.GetItemText(row, column); }), m_fits(range.fits),
      m_columnCount(list.GetColumnCount()) {
    ChooseRows(list.GetItemCount(), range);
}

CsvChosenLines::CsvChosenLines(CellText cell, int rowCount, int columnCount, const CsvRowRange& range)
    : m_cell(std::move(cell)), m_fits(range.fits), m_columnCount(columnCount) {
    ChooseRows(rowCount, range);
}

// The widest line sets the column count; a shorter line answers an empty cell past its end through
// value().
CsvChosenLines::CsvChosenLines(QList<QStringList> lines) : m_count(int(lines.size())) {
    for (const QStringList& line : lines)
        m_columnCount = std::max(m_columnCount, int(line.size()));
    m_cell = [given = std::move(lines)](int row, int column) { return given[row].value(column); };
}

void CsvChosenLines::ChooseRows(int rowCount, const CsvRowRange& range) {
    for (int row = 0; row < rowCount; ++row) {
        const int number = m_cell(row, 0).toInt();
        if (number < range.first || (range.last >= 0 && number > range.last))
            continue;
        // Example: chosen rows 2, 3, 4 give m_first 2 and m_count 3; a chosen row 6 then moves 2,
        // 3, 4 into m_rows, adds 6 and leaves m_count 0, so every later row is appended.
        if (m_rows.isEmpty() && (m_count == 0 || m_first + m_count == row)) {
            if (m_count++ == 0)
                m_first = row;
            continue;
        }
        // A gap: the rows are listed one by one from here on.
        for (; m_count > 0; --m_count)
            m_rows << m_first++;
        m_rows << row;
    }
}

QString CsvChosenLines::Cell(qsizetype index, int column) const {
    if (index < 0 || index >= size() || column < 0 || column >= m_columnCount)
        return {};
    return m_cell(RowOf(index), column);
}

QStringList CsvChosenLines::Line(qsizetype index) const {
    QStringList line;
    if (index < 0 || index >= size())
        return line;
    line.reserve(m_columnCount);
    for (int column = 0; column < m_columnCount; ++column)
        line << m_cell(RowOf(index), column);
    return line;
}

bool CsvChosenLines::Fits(qsizetype index) const {
    // With no fits test given, every line in range fits.
    return index >= 0 && index < size() && (!m_fits || m_fits(RowOf(index)));
}

// With duplicate ids, the first match wins; the pointer is into the list, so the list must not
// change while it is used.
const CCsvField* FindCsvField(const QList<CCsvField>& fields, int id) {
    for (const CCsvField& field : fields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}
