#pragma once

#include "app/stockops/ProductionRequirements.h"

#include <QList>

class CBrinvastelDoc;
class CProductionOperation;

// The operation's needs against the stock of a store (store -1: the whole firm), each material
// compared once with its summed need.
class ProductionShortage {
public:
    // The materials the store holds less of than needed, with need, stock and shortage.
    static QList<st_material_unavailable> Unavailable(CBrinvastelDoc& doc,
                                                      const CProductionOperation& operation, int storeId);
    // Whether any material is short, as the save checks before anything is written.
    static bool HasShortage(CBrinvastelDoc& doc, const CProductionOperation& operation, int storeId);
};
