#pragma once

#include <QString>
#include <QtGlobal>

// One counted item of a stock count (a `revisions_cmp` row). The cost price changes only through
// SetCostPrice, which remembers that it changed, because the save writes the item's cost price
// only for changed lines.
class CDBRevisionComponent {
public:
    // Texts empty, numbers and flags 0.
    CDBRevisionComponent() = default;
    // A stored or new line, begun with the item of that name; not changed, nothing applied yet.
    CDBRevisionComponent(QString itemCode, QString itemName, int groupId, QString groupName,
                         QString itemUnits, double projectedQuantity, double actualQuantity, double costPrice,
                         double price1, double price2);
    CDBRevisionComponent(const CDBRevisionComponent&) = default;
    CDBRevisionComponent& operator=(const CDBRevisionComponent&) = default;
    virtual ~CDBRevisionComponent() = default;

    // Counted minus expected quantity.
    double GetDifference() const { return actual_quantity - projected_quantity; }
    // The difference valued at the cost price.
    double GetDifferenceValue() const { return GetDifference() * m_costPrice; }

    double GetCostPrice() const { return m_costPrice; }
    // Stores the cost price; a value other than the stored one marks the line changed for good.
    void SetCostPrice(double costPrice);
    // 1 once SetCostPrice has changed the cost price.
    int IsChanged() const { return m_changed; }

    // The counted quantity an earlier save of this count already posted to stock.
    double GetAppliedQuantity() const { return m_appliedQuantity; }
    void SetAppliedQuantity(double quantity) { m_appliedQuantity = quantity; }

    double price_2 = 0.0; // the item's sale prices as the count shows them
    double price_1 = 0.0;
    QString item_code;
    QString item_name;
    int group_id = 0;
    QString item_units;
    double projected_quantity = 0.0; // by the books
    double actual_quantity = 0.0;    // counted
    QString group_name;
    // The item under the code when the line was read (a stored line keeps the name it was stored
    // with): its name then and its row (0 when unknown). The count is stored only while the code still
    // names that item, renamed or not.
    QString begun_name;
    qint64 begun_row = 0;

private:
    double m_costPrice = 0.0; // values the difference
    int m_changed = 0;
    double m_appliedQuantity = 0.0;
};
