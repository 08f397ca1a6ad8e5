// The firm's bank accounts and its stores.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_bank_account.h"

namespace {

// Fills the account from a row of its columns in table order: id, name, branch, code, acc,
// hidden, defacc.
void ReadBankAccountRow(const SqlTable& table, int row, st_bank_account* out) {
    out->id = table.toInt(row, 0);
    out->name = table.text(row, 1);
    out->branch = table.text(row, 2);
    out->code = table.text(row, 3);
    out->acc = table.text(row, 4);
    out->hidden = table.toInt(row, 5);
    out->defacc = table.toInt(row, 6);
}

} // namespace

void CBrinvastelDoc::LoadBankAccount(int id, st_bank_account* out) {
    out->Reset();
    SqlTable table;
    if (SqlGateway::Query(GetDB(1), SqlGateway::Format("SELECT * FROM banks WHERE id = '%d';", id), &table) &&
        !table.isEmpty())
        ReadBankAccountRow(table, 1, out);
}

int CBrinvastelDoc::LoadDefaultBankAccount(st_bank_account* out) {
    out->Reset();
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            QByteArrayLiteral("SELECT id, name, branch, code, acc, hidden, defacc FROM banks WHERE "
                              "defacc = '1' AND hidden = '0';"),
            &table))
        return 0;
    if (table.isEmpty()) {
        // Without a default, the only visible account is the one to use; among several none is.
        if (!SqlGateway::Query(
                GetDB(1),
                QByteArrayLiteral("SELECT id, name, branch, code, acc, hidden, defacc FROM banks "
                                  "WHERE hidden = '0';"),
                &table) ||
            table.rows() != 1)
            return 0;
    }
    ReadBankAccountRow(table, 1, out);
    return out->id;
}

int CBrinvastelDoc::LoadStore(int id, st_store* out) {
    out->Reset();
    if (id == -1)
        return 1;
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format("SELECT id, description, city, mol, invoice_auto, invoice_from, "
                               "invoice_to, users, is_hidden FROM stores WHERE id = '%d';",
                               id),
            &table))
        return 0;
    // Ids are unique; should several rows come back, the last one is kept.
    for (int row = 1; row <= table.rows(); ++row) {
        out->id = table.toInt(row, 0);
        out->description = table.text(row, 1);
        out->city = table.text(row, 2);
        out->mol = table.text(row, 3);
        out->invoice_auto = table.toInt(row, 4);
        out->invoice_from = table.toInt64(row, 5);
        out->invoice_to = table.toInt64(row, 6);
        out->users = table.text(row, 7);
        out->is_hidden = table.toInt(row, 8);
    }
    return 1;
}

void CBrinvastelDoc::GetStoreIDs(QStringList* out) {
    if (const std::optional<QStringList> ids = DataQueries::StoreIds(GetDB(1)))
        out->append(*ids);
}
