#include "app/items/ItemsRegisterExport.h"

#include "app/data/OffWindowJob.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "app/items/st_items_register_row.h"
#include "helperfunc/CsvField.h"
#include "platform/WholeFile.h"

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

// How many rows are made between two reports of the progress.
constexpr int ProgressRows = 1000;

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

// A number as the register's cells write it: digits, an optional sign and a decimal point
// (-?[0-9]+(\.[0-9]+)?).
bool IsPlainNumber(QStringView text) {
    if (text.startsWith(u'-'))
        text = text.sliced(1);
    const auto digits = [](QStringView part) {
        return !part.isEmpty() &&
               std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? digits(text) : digits(text.first(point)) && digits(text.sliced(point + 1));
}

// The mark of a stale recipe cost: the list shows it after the cost, the files in a column of its
// own after the cost's column, so that the cost stays a number.
const QString kStaleCostMark = u"*"_s;

// One export's lines, made with the CSV options its command read at its start (a tab between the
// text file's fields).
class Lines {
public:
    Lines(int kind, const CsvFieldOptions& options) : m_textKind(IsTextKind(kind)), m_options(options) {
        if (m_textKind)
            m_options.separator = u"\t"_s;
    }

    // A text field.
    void Text(const QString& text) {
        Separate();
        const QString safe = DefuseCsvFormula(text);
        m_text += m_textKind ? ItemsRegisterExport::TextField(safe)
                             : ItemsRegisterExport::CsvField(safe, m_options.separator);
    }
    // A cell's value: a number in the form of the operator's desktop (the CSV options' separator and
    // the locale's decimal separator, as every CSV export writes numbers), any other text as a text.
    void Value(int cell, const QString& text) {
        if (!IsNumberCell(cell) || !IsPlainNumber(text)) {
            Text(text);
            return;
        }
        Separate();
        if (m_textKind)
            m_text += CsvDecimalNumber(text, m_options);
        else
            AppendCsvField(&m_text, text, true, true, m_options);
    }
    // An empty field.
    void Empty() { Separate(); }
    void EndLine() {
        m_text += u"\r\n"_s;
        m_lineStarted = false;
    }
    // The file's bytes: UTF-8 after a byte-order mark.
    QByteArray Bytes() const { return QByteArray("\xEF\xBB\xBF") + m_text.toUtf8(); }

private:
    void Separate() {
        if (m_lineStarted)
            m_text += m_options.separator;
        m_lineStarted = true;
    }

    bool m_textKind;
    CsvFieldOptions m_options;
    QString m_text;
    bool m_lineStarted = false;
};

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
                                       const ItemsRegisterRowStore& rows, int rowCount,
                                       const CsvFieldOptions& options, OffWindowJob::Progress* progress) {
    Lines lines(kind, options);
    for (const Column& column : columns) {
        lines.Text(column.caption);
        if (column.cell == Cell::CostPrice)
            lines.Text(kStaleCostMark);
    }
    lines.EndLine();
    const int last = std::min(rowCount, rows.RowCount());
    for (int row = 0; row < last; ++row) {
        if (progress != nullptr && row % ProgressRows == 0)
            progress->Set(row, last);
        for (const Column& column : columns) {
            QString cell = rows.Cell(row, column.cell);
            if (column.cell != Cell::CostPrice) {
                lines.Value(column.cell, cell);
                continue;
            }
            const bool stale = cell.endsWith(kStaleCostMark) && IsPlainNumber(QStringView(cell).chopped(1));
            if (stale)
                cell.chop(1);
            lines.Value(column.cell, cell);
            if (stale)
                lines.Text(kStaleCostMark);
            else
                lines.Empty();
        }
        lines.EndLine();
    }
    return lines.Bytes();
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

bool ItemsRegisterExport::Write(int kind, const QList<Column>& columns, const ItemsRegisterRowStore& rows,
                                int rowCount, const CsvFieldOptions& options, const QString& path,
                                QString* error, OffWindowJob::Progress* progress) {
    return WriteFile(path, Format(kind, columns, rows, rowCount, options, progress), error);
}

bool ItemsRegisterExport::WriteFile(const QString& path, const QByteArray& content, QString* error) {
    WholeFile file(path);
    if (file.WriteWhole(content))
        return true;
    if (error != nullptr)
        *error = file.FailureMessage();
    return false;
}
