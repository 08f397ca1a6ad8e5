#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

int CBrinvastelDoc::SetItemCostPrice(const QString& code, int lastPrice, double price) {
    if (!StorableValues().Texts({code}).Column(5, {price}).Check())
        return 0;
    const QByteArray ansiCode = ToAnsi(code);
    // The last delivery price is kept for services too; a service has no stock to value.
    const QByteArray sql =
        lastPrice != 0 ? SqlGateway::Format("UPDATE stocks SET last_price = '%.5f' WHERE code = '%q';", price,
                                            ansiCode.constData())
                       : StockStatements::SetCostPrice(ansiCode, price);
    // The new cost and the recipes it makes stale are stored together: a cost whose recipes could
    // not be marked would leave them current with their old costs.
    TransactionGuard transaction(GetDB(1));
    if (!transaction.IsOpen() || !transaction.Exec(sql) || MarkDependentRecipesDirty(code, nullptr) == 0)
        return 0;
    return transaction.Commit() ? 1 : 0;
}
