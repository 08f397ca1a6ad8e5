/*
 * Turns production lines and material rows into lists of cell texts. The products, the summary and
 * the detailed lists share one column order. When showCost is false, the cost columns carry
 * Hidden().
 */
#include "app/stockops/ProductionCells.h"

#include "app/stockops/CProductionItem.h"
#include "helperfunc/Numbers.h"

QString ProductionCells::Quantity(double quantity) {
    // Rounds the quantity to 5 decimals before formatting it at 5 decimals with a minimum of 0.
    return RoundNumberAsStr(RoundNumber(quantity, 5), 5, 0);
}

QString ProductionCells::Money(double amount, int precision) {
    return RoundNumberAsStr(amount, precision, 2);
}

QStringList ProductionCells::ProductLine(const CProductionItem& line, int precision, bool showCost) {
    return {line.code,
            line.name,
            line.units,
            Quantity(line.quantity),
            showCost ? Money(line.GetUnitCost(), precision) : Hidden(),
            showCost ? Money(line.GetTotalValue(), precision) : Hidden()};
}

QStringList ProductionCells::Summary(const st_material_summary& row, int precision, bool showCost) {
    return {row.code,
            row.name,
            row.units,
            Quantity(row.quantity),
            showCost ? Money(row.unitPrice, precision) : Hidden(),
            showCost
                ? Money(ProductionRequirements::RowValue(row.unitPrice, row.quantity, precision), precision)
                : Hidden()};
}

QStringList ProductionCells::Detailed(const st_material_detailed& row, int precision, bool showCost) {
    // Builds a summary row from the first five fields, so Detailed shares Summary's formatting and
    // value. It then appends the product code as a seventh cell.
    QStringList cells =
        Summary({row.code, row.name, row.units, row.quantity, row.unitPrice}, precision, showCost);
    cells.append(row.productCode);
    return cells;
}

QStringList ProductionCells::Unavailable(const st_material_unavailable& row) {
    // Has no cost columns; all three figures are quantities.
    return {
        row.code, row.name, row.units, Quantity(row.needed), Quantity(row.inStock), Quantity(row.shortage)};
}
