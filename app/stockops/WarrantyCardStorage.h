#pragma once

#include "app/data/StatementTransaction.h"
#include "app/stockops/WarrantyCard.h"

#include <QList>

class CBrinvastelDoc;

// Numbering, saving and loading of warranty cards (`gk_main` and its lines in `gk_items`). Failed
// statements are reported to the operator (shown and logged) and the routines answer false.
class WarrantyCardStorage {
public:
    // The number proposed for a new card: the largest stored number + 1; false after a failure.
    static bool NextNumber(CBrinvastelDoc& doc, qint64* number);
    // The statements that store the card under card.number, replacing a stored card of that number
    // when `replace` is set: its header's removal must then find it (a card deleted meanwhile undoes
    // the save). The customer and the items of the lines of an item must still exist when they run.
    static QList<CountedStatement> BuildStatements(const WarrantyCard& card, bool replace);
    // Stores the card in one transaction. A new card keeps its number when that is free and takes the
    // largest stored number + 1 otherwise (written back into *card); a loaded card replaces its stored
    // rows. False after a reported failure, with nothing stored and *card unchanged.
    static bool Store(CBrinvastelDoc& doc, WarrantyCard* card, bool isNew);
    // Loads the stored card `number` into *card; false when it is not stored or after a reported
    // failure, with *card unchanged.
    static bool Load(CBrinvastelDoc& doc, qint64 number, WarrantyCard* card);
    // SQL column: 1 when the line's code (the column named) names a stored item, else 0; it gives a
    // line's ofItem as the line is read.
    static QByteArray NamesItemSql(const char* codeColumn);
};
