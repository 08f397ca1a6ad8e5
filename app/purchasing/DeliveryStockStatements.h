#pragma once

#include "app/purchasing/DeliveryCost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;

// The stock statements of delivered (or returned) goods, appended to the save's statement list
// (nothing runs here; the list runs in the save's transaction): the item's cost price becomes the
// moving average of its stock and the delivered goods, its last price the delivery price, its
// quantities in the firm and in the store rise by the delivered quantity (through the document's
// stock routine, which also gives a missing store row the quantity), and the recipes using it are
// marked for a new cost when its cost changes.
class DeliveryStockStatements {
public:
    DeliveryStockStatements(CBrinvastelDoc& doc, const DeliveryCostTerms& terms, int storeId);

    // Appends the statements of one line; false after a reported failure of a reading it needs or
    // when the item is gone (the operator is told its code; the caller then stops the save before
    // its transaction).
    bool AddStockStatements(const QString& code, double price, double discountPercent, double transport,
                            double quantity, QStringList* statements);

    // The last price statement of a line that changes no cost price.
    static QByteArray LastPriceUpdate(const QByteArray& code, double lastPrice);

private:
    CBrinvastelDoc& m_doc;
    DeliveryCostTerms m_terms;
    int m_storeId;
};
