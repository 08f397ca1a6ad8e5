#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringView>

// Pieces the stock reports' statements are built of, so that every report writes its days, id lists
// and store conditions the same way: numbers only ever reach the SQL as numbers written here.
namespace ReportStatementParts {

// The day as the documents store it: "yyyy-MM-dd".
QByteArray Day(const QDate& date);
// "3, 7, 12", written from the numbers; empty for none.
QByteArray IdList(const QList<int>& ids);
// The ids of a panel's list text ("3, 7"), in its order; what is no whole number is left out.
QList<int> IdsOf(QStringView text);
// The condition `format` (one %s) filled with the list; empty when the list is.
QByteArray InCondition(const char* format, const QByteArray& list);
// "AND +column = id" for a store id of 0 or more, else empty. The store is compared as a number (a
// quoted number never equals the integer column once the unary plus has taken its affinity away);
// the plus keeps the engine on the date index.
QByteArray StoreCondition(const char* column, int storeId);

} // namespace ReportStatementParts
