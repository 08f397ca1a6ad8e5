/*
 * Builds the stock statements for one delivered or returned line. It loads the item with its
 * firm-wide quantity, works out the unit cost through DeliveryCost from the shared cost terms, and
 * appends either a moving-average cost statement or a plain last-price update. Next it appends the
 * document's stock-quantity statements. A recipe mark is appended last when the average cost is
 * expected to move. Statements are appended in the order they must run.
 */
#include "app/purchasing/DeliveryStockStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/MovingAverageCost.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/StockStatements.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// The firm-wide quantity rather than one store's, when an item is read.
constexpr int DeliveryFirmWideStock = -2;
constexpr int DeliverySalePrecision = 2;
constexpr int DeliveryQuantityDecimals = 5;

} // namespace

DeliveryStockStatements::DeliveryStockStatements(CBrinvastelDoc& doc, const DeliveryCostTerms& terms,
                                                 int storeId)
    : m_doc(doc), m_terms(terms), m_storeId(storeId) {}

QByteArray DeliveryStockStatements::LastPriceUpdate(const QByteArray& code, double lastPrice) {
    return SqlGateway::Format("UPDATE stocks SET last_price = %.5f WHERE code = '%q';", lastPrice,
                              code.constData());
}

bool DeliveryStockStatements::AddStockStatements(const QString& code, double price, double discountPercent,
                                                 double transport, double quantity, QStringList* statements) {
    const int p = m_terms.precision;
    st_stock_item item;
    // Any result other than 1 ends the line with false.
    if (RequiredItem::Load(m_doc, code, &item, 0, p, DeliverySalePrecision, DeliveryFirmWideStock) != 1)
        return false;
    const QByteArray ansiCode = ToAnsi(code);
    const double q = RoundNumber(quantity, DeliveryQuantityDecimals);
    const double cost = DeliveryCost::UnitCost(price, discountPercent, transport, q, m_terms);
    // A recipe's last price is its own; the delivery price of a bought one does not replace it.
    const double lastPrice = item.is_recipe != 0 ? -1.0 : RoundNumber(price, p);

    // The cost is averaged over the stock before the goods arrive: its statement runs first.
    if (q > 0.0)
        statements->append(
            FromAnsi(MovingAverageCost::Statement(ansiCode, lastPrice, q, RoundNumber(cost, p), p)));
    else if (lastPrice >= 0.0)
        statements->append(FromAnsi(LastPriceUpdate(ansiCode, lastPrice)));
    if (m_doc.AddStockQuantity(code, &q, m_storeId, 0, 1, statements) != 1)
        return false;

    if (q > 0.0) {
        // A stored cost of 0 counts as the delivery cost itself, so the first delivery of an item
        // averages to its own cost.
        const double storedCost = item.cost_price == 0.0 ? cost : item.cost_price;
        const double expected = MovingAverageCost::Average(item.quantity, storedCost, q, cost, p);
        // The stored cost is rounded to p before it is compared, so recipes are marked only when
        // the rounded cost would change.
        if (RoundNumber(item.cost_price, p) != expected)
            statements->append(FromAnsi(StockStatements::MarkDependentRecipes(ansiCode)));
    }
    return true;
}
