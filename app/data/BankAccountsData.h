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
    // The query whose one cell is the id a new account takes: never one given before (KeptLastId),
    // nor one a document's firm copy still names. The new account's insert keeps it.
    static QByteArray NextIdQuery();
    // Stores the account as one change. An account with id 0 is inserted (as the default, every
    // other account first loses its mark). A stored one is changed from `loaded` (the account as
    // the dialog loaded it): only the fields the operator changed are written, each while it still
    // holds what was loaded (else refused naming the field), and the other accounts lose their
    // default mark only when the operator gave it to this one. Answers the stored account's id, 0
    // after a failure or a refusal (an account deleted meanwhile, a field changed meanwhile); either
    // leaves `banks` as it was.
    static int Store(CBrinvastelDoc& doc, const st_bank_account& account, const st_bank_account& loaded);
    // Deletes an account that no document's firm-data copy names, else hides it; the use is checked
    // inside the transaction that deletes or hides.
    static Removal Remove(CBrinvastelDoc& doc, int id);
};
