#pragma once

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class TransactionGuard;
struct sqlite;

// A record a save names by its number: a partner, an item group, a bank account, the document a
// cash operation is based on. One deleted after the save's window read it (by another window of
// this copy, or by another copy) stops the save with a message, so that nothing is stored naming a
// record that no longer exists. A number of 0 or below names no record and needs no check (a
// document's number is any but 0).
class RequiredRecord {
public:
    enum class Kind {
        Partner,
        Group,
        BankAccount,
        BasedOnStockNote, // the stock note an income of the cash register is based on
        BasedOnDelivery,  // the delivery an expense of the cash register is based on
    };

    // The check that the record still exists, made inside a save's transaction: a query that must
    // find the record's row, else the save is undone with MissingText.
    static CountedStatement StillExists(Kind kind, qint64 id);
    // StillExists for each id that names a record, once per id, appended in order.
    static void AppendStillExist(Kind kind, const QList<int>& ids, QList<CountedStatement>* statements);
    // The same check run at once inside a transaction the caller holds: false, with the
    // transaction rolled back and the operator told, when the record is gone or the query failed.
    static bool CheckInside(TransactionGuard& transaction, sqlite* db, Kind kind, qint64 id);
    // What the operator is told of a record of the kind that no longer exists.
    static QString MissingText(Kind kind);
};

// The partner a document or partner item data names: sales of every kind, deliveries, requests,
// offers, warranty cards and cash operations.
struct RequiredPartner {
    static CountedStatement StillExists(int partnerId) {
        return RequiredRecord::StillExists(RequiredRecord::Kind::Partner, partnerId);
    }
    static void AppendStillExist(int partnerId, QList<CountedStatement>* statements) {
        RequiredRecord::AppendStillExist(RequiredRecord::Kind::Partner, {partnerId}, statements);
    }
    static bool CheckInside(TransactionGuard& transaction, sqlite* db, int partnerId) {
        return RequiredRecord::CheckInside(transaction, db, RequiredRecord::Kind::Partner, partnerId);
    }
    static QString MissingText() { return RequiredRecord::MissingText(RequiredRecord::Kind::Partner); }
};

// The item group an item is stored in (the item card, a recipe, a new item from a document, the
// CSV import, a mass change of group) or a group is stored below.
struct RequiredGroup {
    static CountedStatement StillExists(int groupId) {
        return RequiredRecord::StillExists(RequiredRecord::Kind::Group, groupId);
    }
    static bool CheckInside(TransactionGuard& transaction, sqlite* db, int groupId) {
        return RequiredRecord::CheckInside(transaction, db, RequiredRecord::Kind::Group, groupId);
    }
    static QString MissingText() { return RequiredRecord::MissingText(RequiredRecord::Kind::Group); }
};

// The document a cash operation is based on (`based_on_doc_id`), of the kind its preview opens: a
// stock note (kind 0, an income's) or a delivery note (kind 2, an expense's). Number 0: none.
struct RequiredCashSource {
    static constexpr int StockNoteKind = 0;
    static constexpr int DeliveryKind = 2;
    static void AppendStillExists(int kind, qint64 docId, QList<CountedStatement>* statements) {
        if (docId != 0)
            statements->append(RequiredRecord::StillExists(kind == DeliveryKind
                                                               ? RequiredRecord::Kind::BasedOnDelivery
                                                               : RequiredRecord::Kind::BasedOnStockNote,
                                                           docId));
    }
    static QString MissingText(int kind) {
        return RequiredRecord::MissingText(kind == DeliveryKind ? RequiredRecord::Kind::BasedOnDelivery
                                                                : RequiredRecord::Kind::BasedOnStockNote);
    }
};

// The firm's bank account a sale document prints.
struct RequiredBankAccount {
    static void AppendStillExist(int accountId, QList<CountedStatement>* statements) {
        RequiredRecord::AppendStillExist(RequiredRecord::Kind::BankAccount, {accountId}, statements);
    }
    static QString MissingText() { return RequiredRecord::MissingText(RequiredRecord::Kind::BankAccount); }
};
