#pragma once

#include <QByteArray>
#include <QList>

// Ids that are never given again. A record deleted as the last one would pass its id on to the
// next new one, and whatever was begun for the deleted record (a document, a card, a choice in a
// window) would be stored naming the newcomer instead of being refused. The largest id ever given
// is kept in the settings under a key of its own, and a new record takes an id above it.
namespace KeptLastId {

// The keys of the records whose ids are kept.
inline constexpr const char* kPartners = "partners_last_id";
inline constexpr const char* kGroups = "groups_last_id";
// Cash operations (`cash_register.rec_id`) and their payments (`cash_register_cmp.id`): no number
// on screen shows them, and a window holding one writes over the record under it.
inline constexpr const char* kCashOperations = "cash_register_last_id";
inline constexpr const char* kCashPayments = "cash_payments_last_id";
inline constexpr const char* kBankAccounts = "banks_last_id";
// The header rows of requests and offers (their rowid): every column of one may be changed by a save
// again, and the number is given again once the last one is deleted, so the rowid alone tells the
// row a window loaded from a newcomer under its number.
inline constexpr const char* kRequestRows = "requests_last_rowid";
inline constexpr const char* kOfferRows = "offers_last_rowid";
// The item rows (`stocks.rowid`): codes are given again (the automatic code is the largest + 1), so
// the item card tells the item it opened from a newcomer under its code by the row.
inline constexpr const char* kItemRows = "stocks_last_rowid";

// A column whose ids count as given: the record table's own id column, or a column of a document
// that still names records (left by ones removed before ids were kept).
struct IdColumn {
    const char* table;
    const char* column;
};

// The query whose one cell is the id a new record takes: one above the largest id of the columns
// and the largest id kept under `key`. Each part reads one index end where the column has one.
QByteArray NextIdQuery(const char* key, const QList<IdColumn>& columns);
// The same id as an expression that an INSERT can hold, so that the id is taken by the statement
// that stores the record.
QByteArray NextIdExpression(const char* key, const QList<IdColumn>& columns);
// Keeps `id` as the largest id given under `key`, unless a larger one is kept already.
QByteArray KeepStatement(const char* key, int id);
// Keeps the largest id of the column (the records just stored among them) under `key`, unless a
// larger one is kept already.
QByteArray KeepLargestStatement(const char* key, const IdColumn& column);

} // namespace KeptLastId
