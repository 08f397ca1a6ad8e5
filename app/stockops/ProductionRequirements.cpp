/*
 * Derives the material needs of an operation from its lines: a line's need of a material is the
 * line's quantity, rounded to five places, times the material's per-unit quantity. Detailed lists
 * each need as it stands, while Summary merges the needs of the same material.
 */
#include "app/stockops/ProductionRequirements.h"

#include "app/data/StockShortage.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/stockops/CProductionOperation.h"
#include "helperfunc/Numbers.h"

#include <algorithm>

namespace {

// The need of one material in one line.
double Need(const CProductionItem& line, const CProductionMaterial& material) {
    return RoundNumber(line.quantity, 5) * material.quantity;
}

} // namespace

QList<st_material_detailed> ProductionRequirements::Detailed(const CProductionOperation& operation) {
    QList<st_material_detailed> rows;
    for (const CProductionItem& line : operation.items)
        for (const CProductionMaterial& material : line.materials)
            rows.append({material.code, material.name, material.units, RoundNumber(Need(line, material), 5),
                         material.unitPrice, line.code});
    return rows;
}

QList<st_material_summary> ProductionRequirements::Summary(const CProductionOperation& operation) {
    QList<st_material_summary> rows;
    for (const CProductionItem& line : operation.items) {
        for (const CProductionMaterial& material : line.materials) {
            // A material already in the list, as LineHoldsItem matches code and item row, adds to
            // that row, which keeps the first use's name, units, price and item row.
            const auto found =
                std::find_if(rows.begin(), rows.end(), [&material](const st_material_summary& row) {
                    return LineHoldsItem(row.code, row.itemRow, material.code, material.itemRow);
                });
            if (found == rows.end())
                rows.append({material.code, material.name, material.units,
                             RoundNumber(Need(line, material), 5), material.unitPrice, material.itemRow});
            else
                found->quantity +=
                    RoundNumber(RoundNumber(line.quantity, 5), 5) * RoundNumber(material.quantity, 5);
        }
    }
    return rows;
}

double ProductionRequirements::RowValue(double unitPrice, double quantity, int precision) {
    // Price and quantity are rounded before they are multiplied: 1.234 at precision 2 times 2
    // gives 1.23 × 2 = 2.46.
    return RoundNumber(RoundNumber(unitPrice, precision) * RoundNumber(quantity, 5), precision);
}

bool ProductionRequirements::IsShort(double needed, double inStock) {
    return StockShortage::IsShort(needed, inStock);
}
