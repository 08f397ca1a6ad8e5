/*
 * Holds one product line's figures and derives its cost from them. The unit cost is the own price
 * plus each material's quantity times price, rounded step by step to the line's precision, and the
 * total multiplies that by the quantity. The copy constructor goes through the assignment, which
 * rounds the figures and re-stamps every material with the precision through AddMaterial.
 */
#include "app/stockops/CProductionItem.h"

#include "helperfunc/Numbers.h"

#include <utility>

CProductionItem::CProductionItem(int lineId, QString code, QString name, int group, QString units,
                                 double quantity, double ownPrice, double storedUnitCost, int precision)
    : lineId(lineId), code(std::move(code)), name(std::move(name)), group(group), units(std::move(units)),
      quantity(quantity), ownPrice(ownPrice), precision(precision), storedUnitCost(storedUnitCost) {}

CProductionItem& CProductionItem::operator=(const CProductionItem& other) {
    if (this == &other)
        return *this;
    lineId = other.lineId;
    code = other.code;
    name = other.name;
    group = other.group;
    units = other.units;
    storedUnitCost = other.storedUnitCost;
    itemRow = other.itemRow;
    quantity = RoundNumber(other.quantity, 5);
    ownPrice = RoundNumber(other.ownPrice, other.precision);
    // The precision is set before the materials are copied, because AddMaterial stamps each copy
    // with this line's precision.
    precision = other.precision;
    materials.clear();
    for (const CProductionMaterial& material : other.materials)
        AddMaterial(material);
    return *this;
}

void CProductionItem::AddMaterial(const CProductionMaterial& material) {
    CProductionMaterial copy = material;
    copy.precision = precision;
    materials.append(copy);
}

// Each term is rounded before it is summed. With precision 2, own price 1.50 and one material of
// 0.333 at 3.00, the material term 0.999 rounds to 1.00, so the unit cost is 2.50.
double CProductionItem::GetUnitCost() const {
    const double own = RoundNumber(ownPrice, precision);
    double sum = 0.0;
    for (const CProductionMaterial& material : materials)
        sum +=
            RoundNumber(RoundNumber(material.quantity * material.unitPrice, material.precision), precision);
    return RoundNumber(own + sum, precision);
}

// Continuing that example, a quantity of 4 gives 10.00.
double CProductionItem::GetTotalValue() const {
    return RoundNumber(GetUnitCost() * RoundNumber(quantity, 5), precision);
}
