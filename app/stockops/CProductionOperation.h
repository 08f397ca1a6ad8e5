#pragma once

#include "app/stockops/CProductionItem.h"

#include <QList>

// The product lines of one production operation, in the order they were added or loaded. The
// number, date, producer and store belong to the view.
class CProductionOperation {
public:
    explicit CProductionOperation(int precision = 2) : precision(precision) {}

    // Appends a copy of the line (quantity to 5 decimals, own price to its precision); answers its id.
    int AddItem(const CProductionItem& line);
    // The first line with the id, or null.
    CProductionItem* FindItem(int lineId);
    const CProductionItem* FindItem(int lineId) const;
    // Gives the line with the id the source's quantity, own price and materials (with the
    // operation's precision); its id, code, name, group, units and recorded cost stay.
    void UpdateItem(int lineId, const CProductionItem& source);
    // Removes the first line with the id; nothing without one.
    void RemoveItem(int lineId);

    QList<CProductionItem> items;
    int precision = 2;
};
