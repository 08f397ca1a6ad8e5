/*
 * Names each movement kind for the card's "тип операция" column and works out by how much one
 * movement changes the stock of a store, or of the firm when the store id is -1.
 */
#include "app/reports/stock/StockCardMovement.h"

using namespace Qt::StringLiterals;

QString StockCardMovement::KindName(Kind kind) {
    switch (kind) {
    case Delivery:
        return u"доставка"_s;
    case Production:
        return u"производство"_s;
    case Transfer:
        return u"трансфер"_s;
    case UsedInProduction:
        return u"вложено в производство"_s;
    case UsedInSale:
        return u"вложено в продажба"_s;
    case Sale:
        return u"продажба"_s;
    case Revision:
        return u"ревизия"_s;
    }
    return {};
}

double StockCardMovement::StockChange(int storeId) const {
    switch (kind) {
    case Delivery:
    case Production:
        return quantity;
    case UsedInProduction:
    case UsedInSale:
    case Sale:
        return -quantity;
    case Revision:
        // A count sets the stock to what was found: expected 10 and found 7 gives -3.
        return found - quantity;
    case Transfer: {
        // A transfer only moves stock between stores, so the firm's stock (-1) does not change.
        if (storeId < 0)
            return 0;
        // Both tests run, so a transfer whose source and destination are the same store nets to 0.
        double change = 0;
        if (otherStore == storeId)
            change += quantity;
        if (store == storeId)
            change -= quantity;
        return change;
    }
    }
    return 0;
}
