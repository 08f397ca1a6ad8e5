#pragma once

#include "app/cash/CashListFilter.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

class SqlTable;

// The cash register's summary table: for the documents (the operations' amounts), the payments
// and the debts left (documents less payments), the balance before the period, the period's
// income, expense and balance, and the closing balance.
struct CashSummary {
    enum Row { Documents, Paid, Debts, RowCount };
    enum Column { Opening, Income, Expense, Balance, Closing, ColumnCount };

    std::array<std::array<double, ColumnCount>, RowCount> values{};

    // The row's caption: "Сума - документи", "Сума - платени", "Сума - задължения".
    static QString Caption(int row);
    // The column's caption, from "нач. салдо" to "краен баланс".
    static QString ColumnCaption(int column);
    // A value as shown: two decimals.
    QString Text(int row, int column) const;

    // A statement's rows into *table; false when it failed.
    using Query = std::function<bool(const QByteArray& sql, SqlTable* table)>;
    // Reads the sums for the conditions (the search text aside) through `query`; false when a
    // statement failed (*out then unchanged).
    static bool Read(const Query& query, const CashListFilter& filter, CashSummary* out);
};
