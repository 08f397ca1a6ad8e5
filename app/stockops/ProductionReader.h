#pragma once

#include "app/stockops/CProductionOperation.h"

#include <QDateTime>
#include <QStringList>

class CBrinvastelDoc;

// A stored production operation as the view shows it again.
struct st_stored_production {
    CProductionOperation operation;
    QDateTime date;
    QString producer;
    int lastLineId = 0; // the id of the last product line read
};

// Reads stored production operations and what the view offers from them.
class ProductionReader {
public:
    // The operation's lines with their materials (per unit of the product again), each line's own
    // price set so that its unit cost is the stored one. Material rows without their product row
    // are left out. False after a reported failure (*out then holds no lines).
    static bool Load(CBrinvastelDoc& doc, qint64 number, int precision, st_stored_production* out);
    // Every producer named in a stored operation; empty after a reported failure.
    static QStringList Producers(CBrinvastelDoc& doc);
    // The recipe of the product as materials per unit, overage included, each at its cost price
    // rounded to the precision, by material name. False after a reported failure (nothing read).
    static bool RecipeMaterials(CBrinvastelDoc& doc, const QString& productCode, int precision,
                                QList<CProductionMaterial>* out);
};
