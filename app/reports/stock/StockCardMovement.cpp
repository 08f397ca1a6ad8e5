#include "app/reports/stock/StockCardMovement.h"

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
        return found - quantity;
    case Transfer: {
        if (storeId < 0)
            return 0;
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
