#include "app/data/BankAccountsData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RecordUse.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_bank_account.h"
#include "helperfunc/TextConversion.h"

namespace {

// Changes of `banks` wait for a busy database at most 50 times, 100 ms apart.
BusyPolicy ChangeBusy() {
    return {50, 100};
}

} // namespace

bool BankAccountsData::LoadVisible(CBrinvastelDoc& doc, QList<st_bank_account>* accounts) {
    accounts->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1),
                           QByteArrayLiteral("SELECT id, name, branch, code, acc, hidden, defacc FROM banks "
                                             "WHERE hidden = '0' ORDER BY name ASC;"),
                           &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        st_bank_account account;
        account.id = table.toInt(row, 0);
        account.name = table.text(row, 1);
        account.branch = table.text(row, 2);
        account.code = table.text(row, 3);
        account.acc = table.text(row, 4);
        account.hidden = table.toInt(row, 5);
        account.defacc = table.toInt(row, 6);
        accounts->append(account);
    }
    return true;
}

QByteArray BankAccountsData::NextIdQuery() {
    return KeptLastId::NextIdQuery(KeptLastId::kBankAccounts, {{"banks", "id"},
                                                               {"stokovi_firmdata", "firm_bank_id"},
                                                               {"invoices_firmdata", "firm_bank_id"},
                                                               {"proforms_firmdata", "firm_bank_id"}});
}

namespace {

// The account's fields as the dialog loaded them and as the operator left them, over the row of
// its id (ids are never given again: a row gone is the account deleted meanwhile).
RecordChange EditedAccount(const st_bank_account& account, const st_bank_account& loaded) {
    using namespace Qt::StringLiterals;
    RecordChange edited(RewrittenRecord::Kind::BankAccount, "banks",
                        SqlGateway::Format("id = '%d'", account.id));
    edited.Text("name", u"Банка"_s, loaded.name, account.name)
        .Text("acc", u"IBAN"_s, loaded.acc, account.acc)
        .Text("code", u"BIC"_s, loaded.code, account.code)
        .Text("branch", u"Клон или адрес на банката"_s, loaded.branch, account.branch)
        .Integer("defacc", u"използвай тази сметка по подразбиране"_s, loaded.defacc, account.defacc);
    return edited;
}

} // namespace

int BankAccountsData::Store(CBrinvastelDoc& doc, const st_bank_account& account,
                            const st_bank_account& loaded) {
    StorableValues values;
    const QByteArray name = values.Ansi(account.name);
    const QByteArray branch = values.Ansi(account.branch);
    const QByteArray code = values.Ansi(account.code);
    const QByteArray acc = values.Ansi(account.acc);
    if (!values.Check())
        return 0;
    TransactionGuard transaction(doc.GetDB(1), ChangeBusy());
    int id = account.id;
    if (id != 0) {
        // Only the fields the operator changed are written, each while it still holds what the
        // dialog loaded; the row must still be there. The other accounts lose their default mark
        // only when the operator gave it to this one.
        const RecordChange edited = EditedAccount(account, loaded);
        if (edited.Changed("defacc") && account.defacc == 1 &&
            !transaction.Exec(SqlGateway::Format("UPDATE banks SET defacc = '0' WHERE id <> '%d';", id)))
            return 0;
        if (!edited.StoreInside(transaction, doc.GetDB(1)))
            return 0;
    } else {
        if (account.defacc == 1 && !transaction.Exec(QByteArrayLiteral("UPDATE banks SET defacc = '0';")))
            return 0;
        // An account's id is never given again: a document begun with a deleted account must be
        // refused, not stored naming a newcomer.
        SqlTable next;
        if (!transaction.Query(NextIdQuery(), &next))
            return 0;
        id = next.toInt(1, 0);
        if (!transaction.Exec(SqlGateway::Format(
                "INSERT INTO banks VALUES ('%d', '%q', '%q', '%q', '%q', '0', '%d');", id, name.constData(),
                branch.constData(), code.constData(), acc.constData(), account.defacc)) ||
            !transaction.Exec(KeptLastId::KeepStatement(KeptLastId::kBankAccounts, id)))
            return 0;
    }
    return transaction.Commit() ? id : 0;
}

BankAccountsData::Removal BankAccountsData::Remove(CBrinvastelDoc& doc, int id) {
    QList<QByteArray> uses;
    for (const char* copy : {"stokovi_firmdata", "invoices_firmdata", "proforms_firmdata"})
        uses.append(SqlGateway::Format("SELECT 1 FROM %s WHERE firm_bank_id = '%d' LIMIT 1;", copy, id));
    TransactionGuard transaction(doc.GetDB(1), ChangeBusy());
    // The use decides inside the transaction: a document stored meanwhile keeps the account (hidden).
    switch (RemoveUnlessUsed(transaction, uses,
                             {SqlGateway::Format("DELETE FROM banks WHERE id = '%d';", id),
                              KeptLastId::KeepStatement(KeptLastId::kBankAccounts, id)},
                             {SqlGateway::Format("UPDATE banks SET hidden = '1' WHERE id = '%d';", id)})) {
    case RecordRemoval::Deleted:
        return Removal::Deleted;
    case RecordRemoval::Hidden:
        return Removal::Hidden;
    default:
        return Removal::Failed;
    }
}
