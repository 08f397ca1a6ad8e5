#include "app/items/ItemsRegisterExport.h"

#include "app/items/ItemsRegisterRowStore.h"
#include "app/items/st_items_register_row.h"
#include "helperfunc/CsvField.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The register's export commands (the list menu's popup "Експорт").
enum : int {
    CommandListedCsv = 33543,
    CommandListedText = 33544,
    CommandPrices = 34223,
    CommandBarcodes = 34225,
    CommandQuantities = 34227,
};

using Cell = st_items_register_row::Cell;

QList<int> FixedCells(int kind) {
    switch (kind) {
    case ItemsRegisterExport::Prices:
        return {Cell::Code, Cell::Name, Cell::Units, Cell::Price1, Cell::Price2, Cell::CostPrice};
    case ItemsRegisterExport::Barcodes:
        return {Cell::Code, Cell::Name, Cell::Barcode};
    case ItemsRegisterExport::Quantities:
        return {Cell::Code, Cell::Name, Cell::Units, Cell::Quantity};
    default:
        return {};
    }
}

bool IsTextKind(int kind) {
    return kind == ItemsRegisterExport::ListedText;
}

QString Field(int kind, const QString& text) {
    const QString safe = DefuseCsvFormula(text);
    return IsTextKind(kind) ? ItemsRegisterExport::TextField(safe) : ItemsRegisterExport::CsvField(safe);
}

void AppendLine(int kind, const QStringList& fields, QString* out) {
    out->append(fields.join(IsTextKind(kind) ? u"\t"_s : u";"_s));
    out->append(u"\r\n"_s);
}

} // namespace

int ItemsRegisterExport::KindOfCommand(int commandId) {
    switch (commandId) {
    case CommandListedCsv:
        return ListedCsv;
    case CommandListedText:
        return ListedText;
    case CommandPrices:
        return Prices;
    case CommandBarcodes:
        return Barcodes;
    case CommandQuantities:
        return Quantities;
    default:
        return -1;
    }
}

QList<ItemsRegisterExport::Column> ItemsRegisterExport::ColumnsFor(int kind,
                                                                   const QList<Column>& listColumns) {
    QList<Column> out;
    if (kind == ListedCsv || kind == ListedText) {
        for (const Column& column : listColumns) {
            if (column.shown)
                out.append(column);
        }
        return out;
    }
    for (int cell : FixedCells(kind)) {
        for (const Column& column : listColumns) {
            if (column.cell == cell) {
                out.append(column);
                break;
            }
        }
    }
    return out;
}

QByteArray ItemsRegisterExport::Format(int kind, const QList<Column>& columns,
                                       const ItemsRegisterRowStore& rows, int rowCount) {
    QString text;
    QStringList fields;
    for (const Column& column : columns)
        fields.append(Field(kind, column.caption));
    AppendLine(kind, fields, &text);
    const int last = std::min(rowCount, rows.RowCount());
    for (int row = 0; row < last; ++row) {
        fields.clear();
        for (const Column& column : columns)
            fields.append(Field(kind, rows.Cell(row, column.cell)));
        AppendLine(kind, fields, &text);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString ItemsRegisterExport::CsvField(const QString& text) {
    const bool needsQuotes = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') ||
                             text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString ItemsRegisterExport::TextField(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    // A spreadsheet reads a field that begins with a quotation mark as quoted, and would run
    // "=1+2" as =1+2: such a field is quoted as a whole, so that it reads as it stands.
    if (out.startsWith(u'"'))
        out = u'"' + out.replace(u"\""_s, u"\"\""_s) + u'"';
    return out;
}

QString ItemsRegisterExport::FileFilter(int kind) {
    return IsTextKind(kind) ? u"Текстови документи (*.txt)|*.txt|Всички документи (*.*)|*.*||"_s
                            : u"CSV документи (*.csv)|*.csv|Всички документи (*.*)|*.*||"_s;
}

QString ItemsRegisterExport::DefaultFileName(int kind) {
    switch (kind) {
    case ListedText:
        return u"артикули.txt"_s;
    case Prices:
        return u"цени.csv"_s;
    case Barcodes:
        return u"баркодове.csv"_s;
    case Quantities:
        return u"наличности.csv"_s;
    default:
        return u"артикули.csv"_s;
    }
}

bool ItemsRegisterExport::WriteFile(const QString& path, const QByteArray& content, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
