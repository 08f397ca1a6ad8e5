#pragma once

#include "app/stockops/TransferSave.h"

#include <QList>
#include <QString>

class CBrinvastelDoc;

// Where the lines of a transfer come from: an item with its quantity, a stored delivery or a
// stored request. Values are the items' cost prices at the cost precision; quantities are rounded
// to 5 decimals. Nothing is written.
class TransferLineSource {
public:
    // The line of the item: valued at its cost price, except a product made by recipe with nothing
    // in stock in the whole firm, valued at its last computed price. False after a reported failure.
    static bool FromItem(CBrinvastelDoc& doc, const QString& code, double quantity, int precision,
                         TransferLine* line);
    // The delivery's lines of a quantity above 0, in its order, named and valued from the items
    // register. The lines end at a cell that is missing or at an item no longer in the register
    // (those before it stay). *ok (when given) is false after a reported failure of the statement.
    static QList<TransferLine> FromDelivery(CBrinvastelDoc& doc, qint64 deliveryId, int precision,
                                            bool* ok = nullptr);
    // The request's lines of a quantity above 0 whose item is still in the register, in its
    // order. The lines end at a missing code or quantity; *ok as for FromDelivery.
    static QList<TransferLine> FromRequest(CBrinvastelDoc& doc, qint64 requestId, int precision,
                                           bool* ok = nullptr);
};
