#pragma once

#include "app/stockops/ProductionRequirements.h"

#include <QStringList>

class CProductionItem;

// The texts the production view's lists show (and its printout prints). Quantities show up to 5
// decimals without trailing zeros, money the precision with at least 2 decimals; without the
// right to see costs every price and value reads "скрито".
class ProductionCells {
public:
    static QString Hidden() { return QStringLiteral("скрито"); }
    static QString Quantity(double quantity);
    static QString Money(double amount, int precision);

    // Code, name, units, quantity, unit cost, value.
    static QStringList ProductLine(const CProductionItem& line, int precision, bool showCost);
    // Code, name, units, quantity, unit price, value.
    static QStringList Summary(const st_material_summary& row, int precision, bool showCost);
    // As Summary, then the product's code.
    static QStringList Detailed(const st_material_detailed& row, int precision, bool showCost);
    // Code, name, units, needed, in stock, shortage.
    static QStringList Unavailable(const st_material_unavailable& row);
};
