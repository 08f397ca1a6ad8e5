#pragma once

#include "app/stockops/CProductionMaterial.h"

#include <QList>
#include <QString>

// One product line of a production operation with the materials one unit of it takes.
class CProductionItem {
public:
    CProductionItem() = default;
    CProductionItem(int lineId, QString code, QString name, int group, QString units, double quantity,
                    double ownPrice, double storedUnitCost, int precision);
    CProductionItem(const CProductionItem& other) { *this = other; }
    // Copies the line: quantity rounded to 5 decimals, own price to the source's precision, the
    // materials with the source's precision.
    CProductionItem& operator=(const CProductionItem& other);

    // Appends a copy of the material carrying this line's precision.
    void AddMaterial(const CProductionMaterial& material);
    // Own price plus each material's quantity times price, every term rounded to the precision.
    double GetUnitCost() const;
    // The unit cost times the quantity rounded to 5 decimals.
    double GetTotalValue() const;

    QList<CProductionMaterial> materials;
    int lineId = -1;
    QString code;
    QString name;
    int group = -1;
    QString units;
    double quantity = 0.0;
    double ownPrice = 0.0; // cost per unit that is not material (work costs)
    int precision = 0;
    double storedUnitCost = 0.0; // the unit cost recorded when the line was added or loaded
    // The row of the product's item as the line was taken from it (or loaded), 0 when unknown: the
    // operation is stored only while the code still names that item, renamed or not.
    qint64 itemRow = 0;
};
