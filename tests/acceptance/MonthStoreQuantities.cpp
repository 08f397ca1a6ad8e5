/*
 * Reads a store's stock from stores_qtty into a code-to-quantity map and subtracts two such maps,
 * giving what a step moved per code.
 */
#include "tests/acceptance/MonthStoreQuantities.h"

#include "helperfunc/Numbers.h"
#include "tests/acceptance/MonthFixture.h"

StockQuantities StoreQuantities(MonthFixture& month, int store) {
    StockQuantities quantities;
    const QString rows = QString::fromStdString(month.table(
        "SELECT code, ROUND(quantity, 5) FROM stores_qtty WHERE store_id = " + QByteArray::number(store) +
        ";"));
    for (const QString& row : rows.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(u'|');
        quantities[cells.value(0).toStdString()] = cells.value(1).toDouble();
    }
    return quantities;
}

QuantityChange operator-(const StockQuantities& after, const StockQuantities& before) {
    QuantityChange change;
    StockQuantities codes = after;
    // Codes from both sides, so an item that appears or vanishes still counts; only the keys are
    // used.
    codes.insert(before.begin(), before.end());
    for (const auto& [code, unused] : codes) {
        const auto quantityIn = [&code](const StockQuantities& quantities) {
            const auto found = quantities.find(code);
            return found == quantities.end() ? 0.0 : found->second;
        };
        const double moved = RoundNumber(quantityIn(after) - quantityIn(before), 5);
        // Unchanged codes leave no entry, so a step that moved nothing gives an empty change.
        if (moved != 0.0)
            change[code] = moved;
    }
    return change;
}
