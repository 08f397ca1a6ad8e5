#include "app/items/ItemsRegisterExport.h"

#include "app/items/ItemsRegisterRowStore.h"
#include "app/items/st_items_register_row.h"
#include "helperfunc/CsvField.h"
#include "platform/WholeFile.h"

#include <QRegularExpression>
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

// The cells that hold numbers.
bool IsNumberCell(int cell) {
    switch (cell) {
    case Cell::Quantity:
    case Cell::MinQuantity:
    case Cell::Price1:
    case Cell::Price2:
    case Cell::CostPrice:
    case Cell::LastPrice:
        return true;
    default:
        return false;
    }
}

// A number as the register's cells write it: digits, an optional sign and a decimal point.
bool IsPlainNumber(const QString& text) {
    static const QRegularExpression number(u"^-?[0-9]+(\\.[0-9]+)?$"_s);
    return number.match(text).hasMatch();
}

// The mark of a stale recipe cost: the list shows it after the cost, the files in a column of its
// own after the cost's column, so that the cost stays a number.
const QString kStaleCostMark = u"*"_s;

QString Field(int kind, const QString& separator, const QString& text) {
    const QString safe = DefuseCsvFormula(text);
    return IsTextKind(kind) ? ItemsRegisterExport::TextField(safe)
                            : ItemsRegisterExport::CsvField(safe, separator);
}

// A cell's value: a number in the form of the operator's desktop (the CSV options' separator and the
// locale's decimal separator, as every CSV export writes numbers), any other text as a text.
QString ValueField(int kind, const QString& separator, int cell, const QString& text) {
    if (!IsNumberCell(cell) || !IsPlainNumber(text))
        return Field(kind, separator, text);
    return IsTextKind(kind) ? CsvDecimalNumber(text, separator) : PrepareCsvField(text, true, true);
}

void AppendLine(const QString& separator, const QStringList& fields, QString* out) {
    out->append(fields.join(separator));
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
    const QString separator = IsTextKind(kind) ? u"\t"_s : CsvFieldSeparator();
    QString text;
    QStringList fields;
    for (const Column& column : columns) {
        fields.append(Field(kind, separator, column.caption));
        if (column.cell == Cell::CostPrice)
            fields.append(Field(kind, separator, kStaleCostMark));
    }
    AppendLine(separator, fields, &text);
    const int last = std::min(rowCount, rows.RowCount());
    for (int row = 0; row < last; ++row) {
        fields.clear();
        for (const Column& column : columns) {
            QString cell = rows.Cell(row, column.cell);
            if (column.cell != Cell::CostPrice) {
                fields.append(ValueField(kind, separator, column.cell, cell));
                continue;
            }
            const bool stale = cell.endsWith(kStaleCostMark) && IsPlainNumber(cell.chopped(1));
            if (stale)
                cell.chop(1);
            fields.append(ValueField(kind, separator, column.cell, cell));
            fields.append(stale ? Field(kind, separator, kStaleCostMark) : QString());
        }
        AppendLine(separator, fields, &text);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString ItemsRegisterExport::CsvField(const QString& text, const QString& separator) {
    const bool needsQuotes = text.contains(separator) || text.contains(u'"') || text.contains(u'\n') ||
                             text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString ItemsRegisterExport::TextField(const QString& text) {
    // A spreadsheet reads a field that begins with a quotation mark as quoted, and would run
    // "=1+2" as =1+2; a tab or a line break would end the field: such a field is quoted as a
    // whole, so that it reads as it stands.
    const bool needsQuotes =
        text.startsWith(u'"') || text.contains(u'\t') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    return u'"' + quoted.replace(u"\""_s, u"\"\""_s) + u'"';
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
    WholeFile file(path);
    if (file.WriteWhole(content))
        return true;
    if (error != nullptr)
        *error = file.FailureMessage();
    return false;
}
