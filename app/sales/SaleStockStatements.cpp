/*
 * Builds the stock statements of a save's sale lines into the caller's list through the document's
 * SubtractStockQuantity, and keeps in m_pending what those statements will do to each item's
 * firm-wide quantity and cost price. Returns read that pending state, so a second return of an
 * item averages against the cost the first one sets, and a later sale sees the lowered stock.
 * Services are expanded into their recipe materials, each subtracted and recorded in a soldmat
 * row. Calls must come in the order their statements will run, since each one builds on the
 * changes of the calls before it.
 */
#include "app/sales/SaleStockStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <cmath>

namespace {

// The firm-wide quantity rather than one store's, when an item is read.
constexpr int FirmWideStock = -2;
// Passed to RequiredItem::Load when an item is read; quantities elsewhere in this file are rounded
// to QuantityPrecision decimals.
constexpr int SalePrecision = 2;
constexpr int QuantityPrecision = 5;
// The cost price argument that leaves an item's cost price as it is.
constexpr double UnchangedCost = -1.0;

// The per-unit quantity comes back already rounded to 5 decimals; the third column is used as a
// percent added on top of it.
QByteArray RecipeMaterialsSql(const QString& serviceCode) {
    return SqlGateway::Format(
        "SELECT code, ROUND(quantity, 5), randeman FROM stocks_cmp WHERE owner_code = '%q';",
        ToAnsi(serviceCode).constData());
}

// The row keeps the material's group as it stands when the row is stored.
QByteArray SoldMaterialSql(qint64 docId, const QDate& date, int customerId, const QString& serviceCode,
                           const QString& materialCode, double used, double cost, double total, int storeId) {
    return SqlGateway::Format(
        "INSERT INTO soldmat VALUES('%I64d', '%s', '%d', %s, '%q', '%q', '%.5f', '%.5f', '%.5f', '%d');",
        static_cast<long long>(docId), date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1().constData(),
        customerId, ItemCopy::Of(materialCode, ItemCopy::Field::Group).constData(),
        ToAnsi(serviceCode).constData(), ToAnsi(materialCode).constData(), used, cost, total, storeId);
}

} // namespace

SaleStockStatements::SaleStockStatements(CBrinvastelDoc& doc, int costPrecision)
    : m_doc(doc), m_costPrecision(costPrecision), m_storeId(doc.GetActiveStore().id) {}

// Example with cp 2: a stock of 10 at 5.00 and a return of -2 at -6.00 gives returned 12.00 and
// value 50.00 + 12.00 = 62.00, divided by 2 + 10 = 12, for 5.17.
double SaleStockStatements::ReturnedCostPrice(double stockQuantity, double storedCost, double quantity,
                                              double lineCost, int costPrecision) {
    const int cp = costPrecision;
    // A line without a cost leaves the stored cost as it is.
    if (lineCost == 0.0)
        return storedCost;
    // With no stored cost or no positive stock there is nothing to average against, so the
    // returned price itself becomes the cost, made positive.
    if (storedCost == 0.0 || stockQuantity <= 0.0)
        return std::fabs(RoundNumber(lineCost, cp));
    // The value of the returned goods. A credit note's quantity and cost are both negative; a
    // negative line of any other kind keeps its cost positive, and its goods add their value all
    // the same.
    const double returned = RoundNumber(std::fabs(quantity * lineCost), cp);
    const double value = RoundNumber(RoundNumber(stockQuantity * storedCost, cp) + returned, cp);
    return RoundNumber(value / RoundNumber(std::fabs(quantity) + stockQuantity, QuantityPrecision), cp);
}

bool SaleStockStatements::Subtract(const QString& code, double quantity, double costPrice,
                                   QStringList* statements) {
    // The quantity is passed by address, so the pending change below uses its value after the
    // call; any answer but 1 stops here with nothing recorded.
    if (m_doc.SubtractStockQuantity(code, &quantity, m_storeId, costPrice, 1, statements) != 1)
        return false;
    // This check must come before m_pending[code], which inserts the item and would hide that it
    // is met for the first time.
    if (!m_pending.contains(code))
        m_moved.append(code);
    PendingChange& pending = m_pending[code];
    pending.quantity -= quantity;
    // A sale passes UnchangedCost, so a cost set by an earlier return of the same item stays
    // pending.
    if (costPrice != UnchangedCost) {
        pending.costSet = true;
        pending.cost = costPrice;
    }
    return true;
}

bool SaleStockStatements::AddStockChange(const QString& code, double quantity, double lineCost,
                                         QStringList* statements) {
    if (quantity >= 0.0)
        return Subtract(code, quantity, UnchangedCost, statements);
    st_stock_item item;
    if (RequiredItem::Load(m_doc, code, &item, 0, m_costPrecision, SalePrecision, FirmWideStock) != 1)
        return false;
    // The stock as the document's earlier lines leave it.
    const PendingChange pending = m_pending.value(code);
    const double stock = item.quantity + pending.quantity;
    const double storedCost = pending.costSet ? pending.cost : item.cost_price;
    const double cost = ReturnedCostPrice(stock, storedCost, quantity, lineCost, m_costPrecision);
    return Subtract(code, quantity, cost, statements);
}

bool SaleStockStatements::AddRecipeStockChanges(qint64 docId, const QDate& date, int customerId,
                                                const QString& serviceCode, double lineQuantity,
                                                QStringList* statements) {
    SqlTable materials;
    if (!SqlGateway::Query(m_doc.GetDB(1), RecipeMaterialsSql(serviceCode), &materials))
        return false;
    // The loop stops at the first row with an empty code, and any rows after it are skipped.
    for (int row = 1; row <= materials.rows(); ++row) {
        const QString code = materials.text(row, 0);
        if (code.isEmpty())
            break;
        double perUnit = RoundNumber(materials.toDouble(row, 1), QuantityPrecision);
        const double overage = materials.toDouble(row, 2);
        // Example: 0.5 per unit with an overage of 10 becomes 0.55, and a line quantity of 3 then
        // uses 1.65.
        if (overage > 0.0)
            perUnit = RoundNumber(perUnit + perUnit * overage / 100.0, QuantityPrecision);
        const double used = RoundNumber(perUnit * lineQuantity, QuantityPrecision);
        // A failure returns false, but the statements already appended for earlier materials stay
        // in the list.
        if (!Subtract(code, used, UnchangedCost, statements))
            return false;
        if (!AddSoldMaterialRow(docId, date, customerId, serviceCode, code, used, statements))
            return false;
    }
    return true;
}

// The cost is the item's stored cost price, not a cost that a pending return in the same save
// would set.
bool SaleStockStatements::AddSoldMaterialRow(qint64 docId, const QDate& date, int customerId,
                                             const QString& serviceCode, const QString& materialCode,
                                             double used, QStringList* statements) {
    st_stock_item item;
    if (RequiredItem::Load(m_doc, materialCode, &item, 0, m_costPrecision, SalePrecision, FirmWideStock) != 1)
        return false;
    const double cost = RoundNumber(item.cost_price, m_costPrecision);
    // The total is taken from the unrounded cost times the quantity used, so it can differ from
    // the rounded cost times the quantity.
    const double total = RoundNumber(item.cost_price * used, m_costPrecision);
    statements->append(
        FromAnsi(SoldMaterialSql(docId, date, customerId, serviceCode, materialCode,
                                 RoundNumber(used, QuantityPrecision), cost, total, m_storeId)));
    return true;
}
