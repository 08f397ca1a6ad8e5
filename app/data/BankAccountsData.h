#pragma once

#include <QByteArray>
#include <QList>

class CBrinvastelDoc;
struct st_bank_account;

// The statements of the bank accounts dialog on the table `banks`. Every statement runs under the
// busy rule (the changes wait for a busy database at most 50 times 100 ms apart); a failure is
// reported (shown and logged) and answered as false.
class BankAccountsData {
public:
    // What a removal came to: deleted, hidden (a document's firm-data copy names it), or nothing
    // changed after a failure (reported).
    enum class Removal { Deleted, Hidden, Failed };

    // The visible accounts in name order into *accounts (emptied first).
    static bool LoadVisible(CBrinvastelDoc& doc, QList<st_bank_account>* accounts);
    // Stores the account as one change: when it is the default, every other account first loses
    // its default mark; an account with id 0 is inserted. Answers the stored account's id, 0 after
    // a failure or for an account deleted meanwhile (refused with a message); either leaves `banks`
    // as it was.
    // The query whose one cell is the id a new account takes: never one given before (KeptLastId),
    // nor one a document's firm copy still names. The new account's insert keeps it.
    static QByteArray NextIdQuery();
    static int Store(CBrinvastelDoc& doc, const st_bank_account& account);
    // Deletes an account that no document's firm-data copy names, else hides it; the use is checked
    // inside the transaction that deletes or hides.
    static Removal Remove(CBrinvastelDoc& doc, int id);
};
