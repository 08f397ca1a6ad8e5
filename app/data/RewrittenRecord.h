#pragma once

#include "app/data/StatementTransaction.h"

#include <QString>

// What a save rewrites when it stores a record that is already stored: the refusal when the record
// was deleted meanwhile (from the document browser or by another workstation) and the statement
// that finds it gone inside the save's transaction.
class RewrittenRecord {
public:
    enum class Kind {
        Sale, // a sale document of any kind
        Delivery,
        Production,
        Request,
        Offer,
        StockCount,
        WarrantyCard,
        CashOperation,
        Payment, // a payment of a cash operation
        Item,
        Group, // an item group
        Partner,
        Unit,            // a unit of measure
        PartnerCode,     // an item's code for a partner
        PartnerDiscount, // an item's trade discount for a partner
        PartnerPrice,    // an item's special price for a partner
        Store,
        BankAccount,
        Transfer, // a transfer between stores
        FirmData, // the firm's own data
        User,     // a user of the program with its rights
    };

    // The refusal of a save whose record is gone: nothing of the save was written.
    static QString GoneText(Kind kind);
    // The refusal of a save whose record was deleted and whose number another record took since the
    // window loaded it: the newcomer is left as it is.
    static QString ReplacedText(Kind kind);
    // The refusal of a save again one of whose fields the operator changed was changed meanwhile
    // (by another window or another copy) to something else: `caption` names the field as the
    // window shows it.
    static QString ChangedText(Kind kind, const QString& caption);
    // The statement that rewrites (or deletes, to write anew) the record's own row, the header of
    // a document: it must change exactly one row, else the save is undone with GoneText. Any
    // other statement of the save (its lines, its copies) may change any number.
    static CountedStatement Header(Kind kind, const QString& sql);
};
