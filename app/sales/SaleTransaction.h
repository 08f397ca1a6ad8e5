#pragma once

#include "app/data/StatementTransaction.h"

// The sale documents' names for the data layer's save transaction.
using SaleStatement = CountedStatement;

inline bool RunSaleTransaction(sqlite* db, const QList<SaleStatement>& statements) {
    return RunStatementTransaction(db, statements);
}
inline bool RunSaleTransaction(sqlite* db, const QStringList& statements) {
    return RunStatementTransaction(db, statements);
}
