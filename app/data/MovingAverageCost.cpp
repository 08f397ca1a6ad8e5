/*
 * Computes the moving-average cost price twice: Average in C++, and Statement as an UPDATE doing
 * the same arithmetic on the stocks row as stored. Both round the stock to five decimals and count
 * a negative stock as none.
 */
#include "app/data/MovingAverageCost.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"

#include <algorithm>

double MovingAverageCost::Average(double stockQuantity, double storedCost, double quantity, double unitCost,
                                  int precision) {
    const double stock = std::max(RoundNumber(stockQuantity, 5), 0.0);
    const double value = std::max(stock * storedCost, 0.0);
    const double total = stock + quantity;
    if (total == 0.0)
        return storedCost;
    // Example: stock 10 at 2.00 plus 5 arriving at 3.50 gives (20 + 17.5) / 15 = 2.50.
    return RoundNumber((value + quantity * unitCost) / total, precision);
}

QByteArray MovingAverageCost::Statement(const QByteArray& code, double lastPrice, double quantity,
                                        double unitCost, int precision) {
    // A negative lastPrice gives an empty prefix, so the SET begins at cost_price.
    const QByteArray lastPart =
        lastPrice < 0.0 ? QByteArray() : SqlGateway::Format("last_price = %.5f, ", lastPrice);
    return SqlGateway::Format(
        "UPDATE stocks SET %scost_price = ROUND((MAX(ROUND(quantity, 5) * cost_price, 0) + "
        "(%.5f * %.5f)) / (MAX(ROUND(quantity, 5), 0) + %.5f), %d) WHERE code = '%q';",
        lastPart.constData(), quantity, unitCost, quantity, precision, code.constData());
}
