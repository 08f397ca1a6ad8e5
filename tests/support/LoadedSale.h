#pragma once

#include "app/sales/SaleUpdateStatements.h"

#include <QtGlobal>

// The stored sale document of the kind and number as a view loaded it whose values were all blank:
// a save again of it writes every field its input gives a value, over the rows stored now.
inline SaleLoadedDocument LoadedSale(CBrinvastelDoc& doc, int kind, qint64 number) {
    SaleLoadedDocument loaded;
    loaded.values.docType = kind;
    loaded.values.docId = number;
    loaded.values.isNew = false;
    loaded.values.payBy = -1;
    loaded.values.bankAccountId = -1;
    loaded.values.partner.partner_id = -1;
    loaded.Read(doc);
    return loaded;
}
