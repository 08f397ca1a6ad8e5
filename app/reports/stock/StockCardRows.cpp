/*
 * Bounds-checked reads of the card and balance lists. A row outside the list, or through
 * QStringList::value a column outside the row, gives an empty string.
 */
#include "app/reports/stock/StockCardRows.h"

QString StockCardRows::Cell(int row, int column) const {
    if (row < 0 || size_t(row) >= card.size())
        return {};
    return card[size_t(row)].value(column);
}

QString StockCardRows::BalanceCell(int row, int column) const {
    if (row < 0 || size_t(row) >= balance.size())
        return {};
    return balance[size_t(row)].value(column);
}
