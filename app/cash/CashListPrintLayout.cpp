/*
 * Sets up the printed cash register list on a ListPrintTable. The operations list prints each of
 * its columns under the layout entry of the same number. The payments list has fewer columns in
 * another order, so its cells are reached through kPaymentEntries, which maps each payments column
 * to the entry it prints under. The constructor picks the column definitions and the cell lookup
 * by mode, and the table measures and draws. The static helpers give the title, the default layout
 * text, the chooser's column count and the first page line.
 */
#include "app/cash/CashListPrintLayout.h"

#include "helperfunc/Dates.h"
#include "platform/PrintDC.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

// Shared by the ground, description and partner columns of both tables.
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;

// The printed columns in their order on paper, numbered by the operations list's columns; the
// description takes what the page leaves.
constexpr Table::Definition kOperationColumns[] = {
    {0, u"оп. №", 1, 100, dt::Center, Table::ExtraWidth},
    {1, u"разписка №", 1, 180, dt::Center, Table::ExtraWidth},
    {2, u"дата", 1, 170, dt::Center, Table::ExtraWidth},
    {3, u"фактура №", 0, 180, dt::Center, Table::ExtraWidth},
    {4, u"плащане до", 1, 180, dt::Center, Table::ExtraWidth},
    {12, u"плащане", 1, 150, dt::Center, 0},
    {11, u"основание", 1, 400, dt::Left, WrappedText},
    {5, u"описание на операцията", 1, 0, dt::Left, Table::FillsPage | WrappedText},
    {6, u"контрагент", 1, 450, dt::Left, WrappedText},
    {7, u"приход", 1, 180, dt::Right, Table::ExtraWidth},
    {8, u"разход", 1, 180, dt::Right, Table::ExtraWidth},
    {9, u"платени", 1, 180, dt::Right, Table::ExtraWidth},
    {10, u"остатък", 1, 180, dt::Right, Table::ExtraWidth},
};

// The payments list under the same entries; the due date, the paid sum and the remainder are
// not its columns.
constexpr Table::Definition kPaymentColumns[] = {
    {0, u"оп. №", 1, 100, dt::Center, Table::ExtraWidth},
    {1, u"разписка №", 1, 180, dt::Center, Table::ExtraWidth},
    {2, u"платено на", 1, 170, dt::Center, Table::ExtraWidth},
    {3, u"фактура №", 0, 180, dt::Center, Table::ExtraWidth},
    {12, u"плащане", 1, 150, dt::Center, 0},
    {11, u"основание", 1, 400, dt::Left, WrappedText},
    {5, u"описание на операцията", 1, 0, dt::Left, Table::FillsPage | WrappedText},
    {6, u"контрагент", 1, 450, dt::Left, WrappedText},
    {7, u"приход", 1, 180, dt::Right, Table::ExtraWidth},
    {8, u"разход", 1, 180, dt::Right, Table::ExtraWidth},
};

// The payments list's columns 0 to 9 print under these entries.
constexpr int kPaymentEntries[] = {0, 1, 2, 3, 5, 6, 7, 8, 11, 12};

// The table asks for cells by layout entry. In operations mode the entry is the list column
// itself. For payments, a linear search finds the list column that prints under the entry: entry
// 11 (the ground) sits at index 8, so listCell(row, 8) is read. Entries no payments column prints
// under (4, 9, 10) get empty text.
Table::CellText CellsOfMode(int mode, Table::CellText listCell) {
    if (mode == 0)
        return listCell;
    // The caller's callback is moved into the closure, so the lookup owns it.
    return [listCell = std::move(listCell)](int row, int entry) {
        for (int column = 0; column < int(std::size(kPaymentEntries)); ++column)
            if (kPaymentEntries[column] == entry)
                return listCell(row, column);
        return QString();
    };
}

} // namespace

// Both definition tables are static arrays, so the spans stay valid for the whole life of the
// layout.
CashListPrintLayout::CashListPrintLayout(int mode, ListPrintTable::CellText cellText, int rowCount,
                                         Options options)
    : m_table(mode == 0 ? std::span<const Table::Definition>(kOperationColumns)
                        : std::span<const Table::Definition>(kPaymentColumns),
              CellsOfMode(mode, std::move(cellText)), rowCount, std::move(options), 0) {}

QString CashListPrintLayout::Title() {
    return u"ПРИХОДИ И РАЗХОДИ"_s;
}

QString CashListPrintLayout::DefaultColumnsText() {
    // Built from the operations columns alone, since both modes share one layout numbered by the
    // operations list's columns.
    return Table::DefaultColumnsText(LayoutVersion, kOperationColumns);
}

int CashListPrintLayout::EntryOfPaymentColumn(int column) {
    // A column past 9 gets -1, the same answer as a column that does not print, for example column
    // 10, the store of a payments row.
    if (column < 0 || column >= int(std::size(kPaymentEntries)))
        return -1;
    return kPaymentEntries[column];
}

int CashListPrintLayout::PrintableColumnCount(int mode) {
    // The operations list offers its columns 0 to 12, one for each definition; the store column 13
    // is not offered.
    return mode == 0 ? 13 : int(std::size(kPaymentEntries));
}

QString CashListPrintLayout::FirstPageLine(int mode, const QDateTime& from, const QDateTime& to,
                                           bool withDatabasePath, const QString& databasePath) {
    const QString line = (mode == 0 ? u"Операции за периода %1 - %2"_s : u"Плащания за периода %1 - %2"_s)
                             .arg(GetDateStringWithZeros(from, 0), GetDateStringWithZeros(to, 0));
    // The database path is appended in brackets only when asked.
    return withDatabasePath ? u"%1 (БД: %2)"_s.arg(line, databasePath) : line;
}

QList<CashListPrintLayout::Column> CashListPrintLayout::PrintedColumns(int pageWidth) const {
    return m_table.PrintedColumns(pageWidth);
}

int CashListPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    return m_table.PrintTitledPage(dc, Title(), page, firstRow);
}
