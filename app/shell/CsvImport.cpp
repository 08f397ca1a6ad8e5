#include "app/shell/CsvImport.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/FileDialog.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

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
    return dialog ? dialog(doc, path, fields, targetList, rows, parent) : 0;
}

QString ChooseCsvImportFile() {
    return FileDialog::GetOpenFileName(u"Импорт..."_s, QString(),
                                       u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s);
}

QList<QStringList> CsvChosenLines(const CSortedListCtrl& list, const CsvRowRange& range) {
    QList<QStringList> lines;
    const int columns = list.GetColumnCount();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const int number = list.GetItemText(row, 0).toInt();
        if (number < range.first || (range.last >= 0 && number > range.last))
            continue;
        QStringList line;
        line.reserve(columns);
        for (int column = 0; column < columns; ++column)
            line << list.GetItemText(row, column);
        lines << line;
    }
    return lines;
}

const CCsvField* FindCsvField(const QList<CCsvField>& fields, int id) {
    for (const CCsvField& field : fields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}
