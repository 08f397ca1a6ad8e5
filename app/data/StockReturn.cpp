/*
 * Adds back to one store each quantity a query answers, inside the caller's transaction, stopping
 * at the first failed addition.
 */
#include "app/data/StockReturn.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"

bool ReturnLinesToStore(CBrinvastelDoc& doc, TransactionGuard& transaction, const QByteArray& query,
                        int storeId) {
    SqlTable lines;
    if (!transaction.Query(query, &lines))
        return false;
    // Rows count from 1; column 0 is the item code, column 1 the quantity.
    for (int row = 1; row <= lines.rows(); ++row) {
        const double quantity = lines.toDouble(row, 1);
        if (doc.AddStockQuantity(lines.text(row, 0), &quantity, storeId, 0, 0, nullptr) == 0)
            return false;
    }
    return true;
}
