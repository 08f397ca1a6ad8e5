// Schema 19 to 20: payments tied to invoices change sign, notes on invoice, proforma and stock-note
// headers, hidden stores and the users' signing codes. The whole step is stored or none of it.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

namespace {

// One table to rebuild: its name, the full column definition of the new table, and the
// comma-separated list of columns copied over from the old one.
struct Rebuild {
    const char* table;
    const char* columns;
    const char* carried;
};

// The fifteen header columns shared by the three document tables, placed in front of each entry's
// own carried list. It ends in ", " so the join stays a valid list: "... [slovom], " + "[all_sum],
// ..." gives "... [slovom], [all_sum], ...".
constexpr const char* kSaleHeaderCarried =
    "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], [partner_id], "
    "[osnovanie], "
    "[place], [object], [recv_dt], [pay_dt], [pay_by], [discount], [slovom], ";

// In all three headers the new definition ends with [notes] VARCHAR(255) NOT NULL DEFAULT '', and
// [notes] is the only defined column that the carried lists leave out.
constexpr Rebuild kRebuilds[] = {
    {"invoices_main",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
     "[compiled_by] "
     "VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR (255), "
     "[place] "
     "VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT "
     "0, "
     "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC "
     "(13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] NUMERIC (13,2), "
     "[tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', [new_vehicle] VARCHAR(255) "
     "NOT "
     "NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0, [to_invoice] INTEGER NOT NULL DEFAULT 0, "
     "[to_invoice_dt] DATETIME NOT NULL DEFAULT '', [canceled] INTEGER NOT NULL DEFAULT 0, [store_id] "
     "INTEGER "
     "NOT NULL DEFAULT 0, [notes] VARCHAR(255) NOT NULL DEFAULT ''",
     "[all_sum], [discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [tax_event_dt], [osnovanie_vat], "
     "[new_vehicle], [doc_type], [to_invoice], [to_invoice_dt], [canceled], [store_id]"},
    {"proforms_main",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
     "[compiled_by] "
     "VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR (255), "
     "[place] "
     "VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT "
     "0, "
     "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] "
     "NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC "
     "(13,2), "
     "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
     "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [notes] VARCHAR(255) NOT NULL DEFAULT ''",
     "[invoiced], [invoice_id], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], [total_sum], "
     "[tax_event_dt], [osnovanie_vat], [new_vehicle]"},
    {"stokovi_main",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
     "[compiled_by] "
     "VARCHAR (100), [transported_by] VARCHAR (100), [partner_id] INTEGER, [osnovanie] VARCHAR (255), "
     "[place] "
     "VARCHAR (100), [object] VARCHAR (100), [recv_dt] DATETIME, [pay_dt] DATETIME, [pay_by] INTEGER DEFAULT "
     "0, "
     "[discount] NUMERIC (13,2), [slovom] VARCHAR (255), [invoiced] BOOLEAN, [invoice_id] INTEGER, [all_sum] "
     "NUMERIC (13,2), [discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC "
     "(13,2), "
     "[total_sum] NUMERIC (13,2), [tax_event_dt] DATETIME, [osnovanie_vat] VARCHAR(255) NOT NULL DEFAULT '', "
     "[new_vehicle] VARCHAR(255) NOT NULL DEFAULT '', [doc_type] INTEGER NOT NULL DEFAULT 0, [store_id] "
     "INTEGER "
     "NOT NULL DEFAULT 0, [notes] VARCHAR(255) NOT NULL DEFAULT ''",
     "[invoiced], [invoice_id], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], [total_sum], "
     "[tax_event_dt], [osnovanie_vat], [new_vehicle], [doc_type], [store_id]"},
};

// [is_hidden] BOOLEAN NOT NULL DEFAULT 0 is the one defined column missing from the carried list.
// Stores shares no prefix with the documents, so it runs with the empty default prefix.
constexpr Rebuild kStores = {
    "stores",
    "[id] integer NOT NULL  DEFAULT 0, [description] varchar (255) NOT NULL, [city] varchar (255) NOT NULL, "
    "[mol] "
    "varchar (255) NOT NULL, [invoice_auto] boolean NOT NULL  DEFAULT 1, [invoice_from] integer NOT NULL  "
    "DEFAULT "
    "0, [invoice_to] integer NOT NULL  DEFAULT 0, [users] varchar(255) NOT NULL DEFAULT '', [is_hidden] "
    "BOOLEAN "
    "NOT NULL DEFAULT 0, PRIMARY KEY ([id])",
    "[id], [description], [city], [mol], [invoice_auto], [invoice_from], [invoice_to], [users]"};

// Likewise [signing_code], declared NOT NULL DEFAULT '', is the one column not carried. The
// primary key stays on [username].
constexpr Rebuild kUsers = {"users",
                            "[username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT NULL , "
                            "[realname] VARCHAR (100), [is_admin] "
                            "BOOLEAN NOT NULL  DEFAULT 0, [permissions] VARCHAR(255) NOT NULL DEFAULT '', "
                            "[signing_code] VARCHAR(100) NOT "
                            "NULL DEFAULT '', PRIMARY KEY ([username])",
                            "[username], [password], [realname], [is_admin], [permissions]"};

// The new table takes the entry's name, the copy takes that name + "_tmp", and the carried list is
// prefix + the entry's own list. The result is whatever RebuildTable reports. With the empty
// default prefix, only the entry's list is used.
bool RunRebuild(UpgradeStep& step, const Rebuild& rebuild, const QByteArray& carriedPrefix = {}) {
    const QByteArray table(rebuild.table);
    return RebuildTable(
        step, ColumnsRebuild(table, table + "_tmp", rebuild.columns, carriedPrefix + rebuild.carried));
}

} // namespace

LEGACY_EXPORT int UpgradeDB_19_TO_20(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::RolledBack);
    // The version is recorded before any data changes. If Begin or RecordVersion fails, 0 is
    // returned and no table is touched.
    if (!step.Begin() || !step.RecordVersion(20))
        return 0;
    // A receipt (type 1) that carries an invoice number becomes a payment (type 0) of the opposite
    // amount, and so do its payment rows; the rows first, while the receipts still show as such.
    step.Exec(
        "UPDATE cash_register_cmp SET amount = ROUND(amount * -1, 2) WHERE rec_id IN (SELECT rec_id FROM "
        "cash_register WHERE op_type = '1' AND invoice_id != '0' AND rec_id IS NOT NULL);");
    // For example, a receipt of 120.00 with invoice 15 becomes op_type '0' with -120.00. Receipts
    // whose invoice_id is '0', and rows already of type 0, are left as they are.
    step.Exec(
        "UPDATE cash_register SET op_type = '0', amount = ROUND(amount * -1, 2) WHERE op_type = '1' AND "
        "invoice_id != '0';");
    // This runs after the sign change. So a receipt whose invoice number lay outside 0 to
    // 9999999999 (say -3) was still treated as invoiced above, and only now has its number set to
    // '0'.
    step.Exec("UPDATE cash_register SET invoice_id = '0' WHERE (invoice_id < 0 OR invoice_id > 9999999999);");
    // Indexes are swept once, before any of the five tables is rebuilt.
    SweepIndexes(step);
    // The three document headers all get the shared prefix, and the loop goes through all of them
    // whatever each call returns.
    for (const Rebuild& rebuild : kRebuilds)
        RunRebuild(step, rebuild, kSaleHeaderCarried);
    RunRebuild(step, kStores);
    RunRebuild(step, kUsers);
    // The caller gets what Finish reports, once every statement and rebuild has been issued.
    return step.Finish();
}

namespace {
// Registers this function under 19, the schema version it starts from.
const UpgradeStepRegistration kStep19To20Registration(19, &UpgradeDB_19_TO_20);
}
