#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ItemsRegisterRowStore;
struct CsvFieldOptions;
namespace OffWindowJob {
class Progress;
}

// The exports of the items register: the listed rows, in display order, written as the list shows
// them into a UTF-8 text file with a byte-order mark (so that spreadsheets read Cyrillic) and a
// header row of the column captions. Lines end with CR LF. Numbers are written as the operator's
// desktop writes them, as in every CSV export of the program: the CSV files' fields separated by
// the CSV options' separator (CsvFieldSeparator), decimals after the locale's decimal separator
// unless that separator is ","; the text file's decimals after the locale's. A stale recipe cost
// (the list's "8.09*") is written as its number, with the mark "*" in a column of its own right
// after the cost's column, so that a number never holds the mark and the price update reads the
// file back as written. Every text field, captions included, passes the program's formula guard
// (DefuseCsvFormula) first, in every kind of export, so that no cell is run by a spreadsheet as a
// formula.
class ItemsRegisterExport {
public:
    enum Kind : int {
        // Every shown column, fields quoted where needed.
        ListedCsv = 0,
        // Every shown column, tab separated.
        ListedText = 1,
        // Code, name, unit, the two sale prices and the cost price (CSV).
        Prices = 2,
        // Code, name, barcode (CSV).
        Barcodes = 3,
        // Code, name, unit, quantity (CSV).
        Quantities = 4,
    };

    // One list column: its cell in the row, its caption and whether the list shows it.
    struct Column {
        int cell = 0;
        QString caption;
        bool shown = true;
    };

    // The export of a register command, -1 for any other command.
    static int KindOfCommand(int commandId);
    // The columns an export writes, taken from the list's columns: the shown ones for the two list
    // exports, the kind's fixed cells (shown or not) for the others.
    static QList<Column> ColumnsFor(int kind, const QList<Column>& listColumns);
    // The file's content: the header row, then rows 0 to rowCount - 1 of the store, with the CSV
    // options the export read at its start (CsvFieldOptions::Read); the rows made so far told to
    // `progress` when given.
    static QByteArray Format(int kind, const QList<Column>& columns, const ItemsRegisterRowStore& rows,
                             int rowCount, const CsvFieldOptions& options,
                             OffWindowJob::Progress* progress = nullptr);
    // One text field of a CSV file: quoted (quotes doubled) when it holds the separator, a quote, a
    // line break or edge blanks.
    static QString CsvField(const QString& text, const QString& separator);
    // One field of a tab separated file: quoted (quotes doubled) when it holds a tab or a line
    // break or begins with a quotation mark.
    static QString TextField(const QString& text);

    // The save dialog's filter and proposed file name of an export.
    static QString FileFilter(int kind);
    static QString DefaultFileName(int kind);
    // Format and WriteFile: the export's whole work once its file is chosen, which touches no widget
    // and may run on any thread.
    static bool Write(int kind, const QList<Column>& columns, const ItemsRegisterRowStore& rows, int rowCount,
                      const CsvFieldOptions& options, const QString& path, QString* error,
                      OffWindowJob::Progress* progress = nullptr);
    // Writes the whole content or nothing (WholeFile: an earlier file is replaced only when every
    // byte reached the disk); false with the operator's words for the failure in *error.
    static bool WriteFile(const QString& path, const QByteArray& content, QString* error);
};
