/*
 * Checks an operation's summed material needs against the stock of one store, either listing every
 * short material or stopping at the first.
 */
#include "app/stockops/ProductionShortage.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/Numbers.h"

QList<st_material_unavailable>
ProductionShortage::Unavailable(CBrinvastelDoc& doc, const CProductionOperation& operation, int storeId) {
    QList<st_material_unavailable> rows;
    for (const st_material_summary& need : ProductionRequirements::Summary(operation)) {
        const double inStock = doc.GetItemQuantity(need.code, nullptr, storeId);
        // The shortage is the need less the stock, rounded to five places; only a positive one is
        // listed, so a need of 2.5 with 1 in stock gives 1.5.
        const double shortage = RoundNumber(need.quantity - inStock, 5);
        if (shortage > 0.0)
            rows.append({need.code, need.name, need.units, need.quantity, inStock, shortage});
    }
    return rows;
}

bool ProductionShortage::HasShortage(CBrinvastelDoc& doc, const CProductionOperation& operation,
                                     int storeId) {
    // Returns true at the first material StockShortage judges short.
    for (const st_material_summary& need : ProductionRequirements::Summary(operation))
        if (ProductionRequirements::IsShort(need.quantity, doc.GetItemQuantity(need.code, nullptr, storeId)))
            return true;
    return false;
}
