#pragma once

#include "app/data/LoadedRecord.h"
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
    // The statements that store a new card under card.number. The customer and the items of the
    // lines of an item must still exist when they run.
    static QList<CountedStatement> BuildStatements(const WarrantyCard& card);
    // The stored row of the card `number` as a window keeps it from its load (LoadedRecord; to be Read).
    static LoadedRecord StoredRow(qint64 number);
    // The statements that save a loaded card again: `loaded` is the card as its window loaded it
    // (or last saved it) and `row` its stored row as read then. Only the fields and lines the
    // operator changed are written; a newcomer under the number, or a changed field or line list
    // changed meanwhile, undoes the save. `storedLines`, read inside the save's transaction: lines
    // another window or copy already stored as the operator left them are not written again.
    static QList<CountedStatement> SaveAgainStatements(const WarrantyCard& card, const WarrantyCard& loaded,
                                                       const LoadedRecord& row,
                                                       const QList<WarrantyCardLine>* storedLines = nullptr);
    // The columns of `row` a save again of `card` over `loaded` writes: the fields and the lines the
    // operator changed (LoadedRecord::ReadSaved reads them again after the save).
    static QList<QByteArray> ChangedColumns(const WarrantyCard& card, const WarrantyCard& loaded,
                                            const LoadedRecord& row);
    // Stores the card in one transaction. A new card keeps its number when that is free and takes the
    // largest stored number + 1 otherwise (written back into *card); a loaded card replaces its stored
    // rows as SaveAgainStatements writes them over `loaded` and `row`. False after a reported failure,
    // with nothing stored and *card unchanged.
    static bool Store(CBrinvastelDoc& doc, WarrantyCard* card, bool isNew, const WarrantyCard& loaded = {},
                      const LoadedRecord& row = {});
    // Loads the stored card `number` into *card; false when it is not stored or after a reported
    // failure, with *card unchanged.
    static bool Load(CBrinvastelDoc& doc, qint64 number, WarrantyCard* card);
    // SQL column: 1 when the line's code (the column named) names a stored item, else 0; it gives a
    // line's ofItem as the line is read.
    static QByteArray NamesItemSql(const char* codeColumn);
    // SQL column: the name of the item the code (the column named) names, empty when none; it gives a
    // line's itemName as the line is read.
    static QByteArray ItemNameSql(const char* codeColumn);
};
