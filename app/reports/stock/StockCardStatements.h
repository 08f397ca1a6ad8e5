#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The statements of the stock card's load (code page 1251 texts).
namespace StockCardStatements {

// The result columns of Movements().
enum Column {
    KindColumn,
    Day,
    DocId,
    Quantity,
    Found,
    Price,
    DiscountSum,
    LineValue,
    DocDiscount,
    VatRate,
    VatInCost,
    Transport,
    Cost,
    Partner,
    Invoice,
    Store,
    OtherStore,
    ColumnCount
};

// Every document line of the item dated on `from` or later (none earlier: the opening balance is
// worked back from the quantity now), in one store (a transfer from or to it) or in all (storeId
// -1), ordered by day, kind (StockCardMovement::Kind) and document number.
QByteArray Movements(const QString& code, int storeId, const QDate& from);
// The item's quantity now, in the store or the firm (-1); no row reads as no quantity.
QByteArray QuantityNow(const QString& code, int storeId);
// Every store's id and name.
QByteArray StoreNames();

} // namespace StockCardStatements
