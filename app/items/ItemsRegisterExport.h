#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class ItemsRegisterRowStore;

// The exports of the items register: the listed rows, in display order, written as the list shows
// them into a UTF-8 text file with a byte-order mark (so that spreadsheets read Cyrillic) and a
// header row of the column captions. Lines end with CR LF. Every field, captions included, passes
// the program's formula guard (DefuseCsvFormula) first, in every kind of export, so that no cell
// is run by a spreadsheet as a formula.
class ItemsRegisterExport {
public:
    enum Kind : int {
        // Every shown column, ";" separated, fields quoted where needed.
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
    // The file's content: the header row, then rows 0 to rowCount - 1 of the store.
    static QByteArray Format(int kind, const QList<Column>& columns, const ItemsRegisterRowStore& rows,
                             int rowCount);
    // One field of a ";" separated file: quoted (quotes doubled) when it holds the separator, a
    // quote, a line break or edge blanks.
    static QString CsvField(const QString& text);
    // One field of a tab separated file: tabs and line breaks become blanks; a field that begins
    // with a quotation mark is quoted (quotes doubled).
    static QString TextField(const QString& text);

    // The save dialog's filter and proposed file name of an export.
    static QString FileFilter(int kind);
    static QString DefaultFileName(int kind);
    // Writes the whole content or nothing (an existing file is replaced only when the write
    // succeeded); false with the reason in *error.
    static bool WriteFile(const QString& path, const QByteArray& content, QString* error);
};
