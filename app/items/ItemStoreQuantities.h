#pragma once

#include <QList>
#include <QString>

class CBrinvastelDoc;

// One item's quantity in each store, as the per-store quantity popup lists it.
class ItemStoreQuantities {
public:
    struct Row {
        QString store;    // the store's description
        QString quantity; // 5 decimals at most, no kept zeros
    };
    struct Result {
        bool ok = false;      // false after a reported database failure (no rows)
        bool damaged = false; // a row without description or quantity stopped the loading
        QList<Row> rows;      // in the order shown: stores ascending by description
        QString total;        // the sum of the shown quantities (at least 2 decimals); empty when
                              // the loading failed or stopped
    };

    // Reads the item's store rows; a damaged row is reported to the operator.
    static Result Load(CBrinvastelDoc& doc, const QString& code);
};
