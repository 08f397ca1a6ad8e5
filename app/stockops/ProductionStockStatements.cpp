/*
 * Builds, without running them, the stock statements a production save appends to its list.
 * Materials leave the store line by line through the document's subtraction routine. Products then
 * enter through AppendProductIn, which queues a moving-average cost statement before the quantity
 * change and, when the cost moves, a mark on the recipes that use the product. Every statement
 * lands in the caller's list in the order it must run, and each one that changes quantities
 * carries its failure text.
 */
#include "app/stockops/ProductionStockStatements.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/MovingAverageCost.h"
#include "app/data/RequiredItem.h"
#include "app/data/StockStatements.h"
#include "app/data/records/st_stock_item.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionRequirements.h"
#include "app/stockops/StockMoveStatements.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

namespace {

// The firm-wide quantity rather than one store's, when an item is read.
constexpr int FirmWideStock = -2;
// Decimals of the sale prices read with a product; the cost uses the precision passed to the
// constructor.
constexpr int SalePrecision = 2;

} // namespace

ProductionStockStatements::ProductionStockStatements(CBrinvastelDoc& doc, int storeId, int precision)
    : m_doc(doc), m_storeId(storeId), m_precision(precision) {}

QString ProductionStockStatements::MaterialFailureText() {
    return QStringLiteral("Количеството на поне един от материалите в склада не беше променено успешно!");
}

QString ProductionStockStatements::ProductFailureText() {
    return QStringLiteral("Наличността на поне едно от изделията не беше променена успешно!");
}

bool ProductionStockStatements::AppendMaterialsOut(const CProductionOperation& operation,
                                                   QList<CountedStatement>* statements) {
    // Each detailed row is written off on its own, its quantity first rounded to 5 decimals. Any
    // result but 1 ends the loop, and the statements of earlier rows stay in the list.
    for (const st_material_detailed& row : ProductionRequirements::Detailed(operation)) {
        const double quantity = RoundNumber(row.quantity, 5);
        QStringList move;
        if (m_doc.SubtractStockQuantity(row.code, &quantity, m_storeId, -1.0, 1, &move) != 1) {
            ShowMessageBox(MaterialFailureText(), mb::Ok | mb::IconError);
            return false;
        }
        AppendStockMove(move, MaterialFailureText(), statements);
    }
    return true;
}

bool ProductionStockStatements::AppendProductsIn(const CProductionOperation& operation,
                                                 QList<CountedStatement>* statements) {
    for (const CProductionItem& line : operation.items)
        if (!AppendProductIn(line.code, RoundNumber(line.quantity, 5), line.GetUnitCost(), statements))
            return false;
    return true;
}

bool ProductionStockStatements::AppendProductIn(const QString& code, double quantity, double unitCost,
                                                QList<CountedStatement>* statements) {
    st_stock_item product;
    // The product is read with its firm-wide quantity, so the moving average runs over the firm's
    // whole stock, not this store's. Any answer but 1 ends here before a statement is added.
    if (RequiredItem::Load(m_doc, code, &product, 0, m_precision, SalePrecision, FirmWideStock) != 1)
        return false;
    const QByteArray ansiCode = ToAnsi(code);
    const double q = RoundNumber(quantity, 5);
    const double cost = RoundNumber(unitCost, m_precision);

    // The cost is averaged over the stock before the products arrive: its statement runs first.
    if (q > 0.0)
        statements->append(
            CountedStatement{FromAnsi(MovingAverageCost::Statement(ansiCode, -1.0, q, cost, m_precision)), 1,
                             ProductFailureText()});
    QStringList move;
    if (m_doc.AddStockQuantity(code, &q, m_storeId, 0, 1, &move) != 1)
        return false;
    AppendStockMove(move, ProductFailureText(), statements);

    // A quantity of zero or less adds the stock move but no cost change. A stored cost of 0 enters
    // the average as the new unit cost. Recipes are marked only when the averaged cost differs
    // from the rounded old one. Unlike the cost statement, whose count is 1 and which carries its
    // failure text, the mark carries -1 and no message.
    if (q > 0.0) {
        const double oldCost = RoundNumber(product.cost_price, m_precision);
        const double storedCost = oldCost == 0.0 ? cost : oldCost;
        if (MovingAverageCost::Average(product.quantity, storedCost, q, cost, m_precision) != oldCost)
            statements->append(
                CountedStatement{FromAnsi(StockStatements::MarkDependentRecipes(ansiCode)), -1, {}});
    }
    return true;
}
