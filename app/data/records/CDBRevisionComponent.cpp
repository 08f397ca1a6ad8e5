/*
 * Builds a stock-count line and records whether its cost price later changed.
 */
#include "app/data/records/CDBRevisionComponent.h"

#include <utility>

// begun_name is initialised from item_name, which is declared earlier and so already holds the
// moved-in name.
CDBRevisionComponent::CDBRevisionComponent(QString itemCode, QString itemName, int groupId, QString groupName,
                                           QString itemUnits, double projectedQuantity, double actualQuantity,
                                           double costPrice, double price1, double price2)
    : price_2(price2), price_1(price1), item_code(std::move(itemCode)), item_name(std::move(itemName)),
      group_id(groupId), item_units(std::move(itemUnits)), projected_quantity(projectedQuantity),
      actual_quantity(actualQuantity), group_name(std::move(groupName)), begun_name(item_name),
      m_costPrice(costPrice) {}

void CDBRevisionComponent::SetCostPrice(double costPrice) {
    // Exact comparison: setting the same value leaves the flag as it was, and nothing here resets
    // it to 0.
    if (costPrice != m_costPrice)
        m_changed = 1;
    m_costPrice = costPrice;
}
