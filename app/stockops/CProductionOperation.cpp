/*
 * Keeps an operation's product lines in a list searched linearly by lineId; the dialog adds,
 * finds, updates and removes lines only through these ids. Updating a line replaces its figures
 * and materials, while its identity fields stay.
 */
#include "app/stockops/CProductionOperation.h"

#include "helperfunc/Numbers.h"

#include <algorithm>

// The id comes from the caller and duplicates are not checked; FindItem and RemoveItem then act on
// the first line that carries it.
int CProductionOperation::AddItem(const CProductionItem& line) {
    items.append(line);
    return line.lineId;
}

CProductionItem* CProductionOperation::FindItem(int lineId) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [lineId](const CProductionItem& l) { return l.lineId == lineId; });
    return found == items.end() ? nullptr : &*found;
}

const CProductionItem* CProductionOperation::FindItem(int lineId) const {
    // The const overload reuses the non-const search and hands the result back as const.
    return const_cast<CProductionOperation*>(this)->FindItem(lineId);
}

void CProductionOperation::UpdateItem(int lineId, const CProductionItem& source) {
    CProductionItem* line = FindItem(lineId);
    if (line == nullptr)
        return;
    line->quantity = RoundNumber(source.quantity, 5);
    line->ownPrice = RoundNumber(source.ownPrice, source.precision);
    line->materials.clear();
    // Each material is taken by value, so the source keeps its precision while the copy takes the
    // operation's precision rather than the line's.
    for (CProductionMaterial material : source.materials) {
        material.precision = precision;
        line->materials.append(material);
    }
}

void CProductionOperation::RemoveItem(int lineId) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [lineId](const CProductionItem& l) { return l.lineId == lineId; });
    if (found != items.end())
        items.erase(found);
}
