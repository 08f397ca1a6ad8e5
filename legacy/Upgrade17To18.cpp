// Schema 17 to 18: similar items, per-partner item discounts, the invoice number on cash
// operations, stores on requests, partner defaults; the document numbers of six header tables
// become plain unique columns.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

namespace {

// Describes one table rebuild as data, so the eight rebuilds after the cash register can run from
// one array in one loop.
struct Rebuild {
    // Name of the table rebuilt; RunRebuild also derives the temporary table name from it by
    // appending "_tmp".
    const char* table;
    // Full column definition the table has after the rebuild.
    const char* columns;
    // Columns taken over from the old table; columns new in this schema are left out, so they take
    // the defaults written in the definition.
    const char* carried;
};

// Kept apart from the array because it must be rebuilt before WriteInvoiceNumbersOfPayments, which
// fills the [invoice_id] column this definition adds. [invoice_id] is missing from the carried
// list, so every row holds 0 until that pass runs.
constexpr Rebuild kCashOperations = {
    "cash_register",
    "[rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, [osnovanie] VARCHAR (255) NOT NULL "
    ", "
    "[doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , [description] VARCHAR (255) NOT NULL , "
    "[partner_id] INTEGER NOT NULL  DEFAULT 0, [amount] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
    "[based_on_doc_id] "
    "INTEGER DEFAULT 0, [invoice_id] INTEGER NOT NULL DEFAULT 0, [bank_payment] BOOLEAN NOT NULL DEFAULT 0, "
    "[store_id] INTEGER NOT NULL DEFAULT 0",
    "[rec_id], [op_type], [osnovanie], [doc_dt], [pay_to_dt], [description], [partner_id], [amount], "
    "[based_on_doc_id], [bank_payment], [store_id]"};

// The eight rebuilds run in this order. For supplies_main, supplies_partners, production,
// requests_main, gk_main and offers, [doc_id] is declared UNIQUE with no PRIMARY KEY.
// supplies_main now also carries [transport_costs], which the previous upgrade added.
// requests_main and requests_items gain [store_id], and partners gains [default_discount],
// [defer_payment] and [responsible_person]. None of these new columns is in a carried list, so old
// rows take 0 or ''.
constexpr Rebuild kLaterRebuilds[] = {
    {"supplies_main",
     "[doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] VARCHAR (100), "
     "[partner_id] INTEGER, [pay_dt] DATETIME, [discount] NUMERIC (13,2), [all_sum] NUMERIC (13,2), "
     "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] "
     "NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL DEFAULT '', [transported_by] varchar(30) NOT NULL "
     "DEFAULT '', [transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [given_by], [received_by], [partner_id], [pay_dt], [discount], [all_sum], "
     "[discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [invoice_no], [transported_by], "
     "[transport_costs], [store_id]"},
    {"supplies_partners",
     "[doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, [partner_name] VARCHAR (255) NOT NULL , [partner_city] "
     "VARCHAR "
     "(100), [partner_address] VARCHAR (255), [partner_mol] VARCHAR (100), [partner_tax_id] VARCHAR (20), "
     "[partner_bulstat] VARCHAR (20), [partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR "
     "(100), "
     "[partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] BOOLEAN "
     "DEFAULT 0",
     "[doc_id], [doc_dt], [partner_name], [partner_city], [partner_address], [partner_mol], "
     "[partner_tax_id], "
     "[partner_bulstat], [partner_bank_name], [partner_bank_branch], [partner_bank_code], "
     "[partner_bank_acc], "
     "[partner_vat_registered]"},
    {"production",
     "[doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, [produced_by] VARCHAR (100), [store_id] INTEGER NOT NULL "
     "DEFAULT 0",
     "[doc_id], [doc_dt], [produced_by], [store_id]"},
    {"requests_main",
     "[doc_id] INTEGER UNIQUE, [doc_dt] DATETIME, [partner_id] INTEGER, [partner_name] VARCHAR(255), "
     "[prepared_by] VARCHAR (100), [transported_by] VARCHAR (100), [notes] VARCHAR (255), [completed] "
     "BOOLEAN, "
     "[has_prices] BOOLEAN DEFAULT 0, [total] NUMERIC(13,5) DEFAULT 0, [curr] VARCHAR(10), [store_id] "
     "INTEGER "
     "NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [partner_id], [partner_name], [prepared_by], [transported_by], [notes], "
     "[completed], "
     "[has_prices], [total], [curr]"},
    {"requests_items",
     "[doc_id] INTEGER NOT NULL, [doc_dt] DATETIME, [partner_id] INTEGER, [seq_id] INTEGER, [name] VARCHAR "
     "(100), [code] VARCHAR (100), [supplier_code] VARCHAR(100), [units] VARCHAR(50), [qtty] NUMERIC(13,2), "
     "[price] NUMERIC(13,5) DEFAULT 0, [sumprice] NUMERIC(13,5) DEFAULT 0, [notes] VARCHAR(255), [store_id] "
     "INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [partner_id], [seq_id], [name], [code], [supplier_code], [units], [qtty], [price], "
     "[sumprice], [notes]"},
    {"gk_main",
     "[doc_id] INTEGER UNIQUE NOT NULL, [doc_dt] DATETIME NOT NULL, [customer_id] INTEGER NOT NULL, "
     "[customer_name] VARCHAR(255) NOT NULL, [received_by] VARCHAR(255) NOT NULL, [to_doc_mode] INTEGER NOT "
     "NULL DEFAULT 0, [to_doc_id] INTEGER NOT NULL DEFAULT 0, [gk_term] INTEGER NOT NULL DEFAULT 0, "
     "[cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] VARCHAR(255) ",
     "[doc_id], [doc_dt], [customer_id], [customer_name], [received_by], [to_doc_mode], [to_doc_id], "
     "[gk_term], "
     "[cond_placement], [cond_text]"},
    {"offers",
     "[doc_id] INTEGER UNIQUE NOT NULL DEFAULT 0, [doc_dt] DATETIME, [to_person] VARCHAR (100), [subtitle] "
     "VARCHAR (255), [note] VARCHAR (255), [validity] VARCHAR (255), [signed_by] VARCHAR (100), [vat_used] "
     "BOOLEAN, [discount] NUMERIC (13,2)",
     "[doc_id], [doc_dt], [to_person], [subtitle], [note], [validity], [signed_by], [vat_used], [discount]"},
    {"partners",
     "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
     "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , "
     "[partner_city] "
     "VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), [partner_bulstat] "
     "VARCHAR "
     "(20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), "
     "[partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
     "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), "
     "[partner_bank_acc] "
     "VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, "
     "[default_price] INTEGER NOT NULL DEFAULT 1, [partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', "
     "[partner_city_lat] VARCHAR (100) NOT NULL DEFAULT '', [partner_address_lat] VARCHAR (255) NOT NULL "
     "DEFAULT "
     "'', [partner_mol_lat] VARCHAR(100) NOT NULL DEFAULT '', [default_discount] NUMERIC(13,2) NOT NULL "
     "DEFAULT "
     "0, [defer_payment] INTEGER NOT NULL DEFAULT 0, [responsible_person] VARCHAR(255) NOT NULL DEFAULT ''",
     "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], [partner_city], "
     "[partner_address], [partner_tax_id], [partner_bulstat], [partner_mol], [partner_phone], [partner_fax], "
     "[partner_email], [partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
     "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], [partner_prefer_payment], "
     "[default_price], [partner_name_lat], [partner_city_lat], [partner_address_lat], [partner_mol_lat]"},
};

// Builds the temporary name from the table name, so "offers" is rebuilt through "offers_tmp", and
// passes back what RebuildTable returns.
bool RunRebuild(UpgradeStep& step, const Rebuild& rebuild) {
    // Copying the name into a QByteArray lets operator+ append the suffix.
    const QByteArray table(rebuild.table);
    return RebuildTable(step, ColumnsRebuild(table, table + "_tmp", rebuild.columns, rebuild.carried));
}

// A payment (type 0) based on a stock note that was turned into an invoice carries that invoice's
// number; the stock notes are gathered once in a keyed table (the later of two notes with one
// number counts), so the payments are written in one pass.
void WriteInvoiceNumbersOfPayments(UpgradeStep& step) {
    // If the temporary table cannot be created, the function returns before any cash_register row
    // changes. The declared key makes a second insert with the same [doc_id] replace the first row
    // instead of failing.
    if (!step.Require(
            "CREATE TEMPORARY TABLE [invoiced_notes] ([doc_id] INTEGER PRIMARY KEY, [invoice_id]);"))
        return;
    // ORDER BY rowid fixes which note wins: notes at rowids 5 and 9, both with doc_id 12 and
    // invoice_ids 40 and 41, leave 41 in the keyed table. NULL doc_ids are filtered because SQLite
    // gives a NULL put into an INTEGER PRIMARY KEY a fresh rowid, which would invent a key. The
    // update runs only when this insert reports success. Its IN clause limits it to matched
    // payments, so unmatched ones keep 0 rather than the NULL the subquery yields, which the NOT
    // NULL column would refuse.
    if (step.Exec(
            "INSERT OR REPLACE INTO [invoiced_notes] ([doc_id], [invoice_id]) SELECT doc_id, invoice_id "
            "FROM stokovi_main WHERE invoiced = '1' AND invoice_id != 0 AND doc_id IS NOT NULL ORDER BY "
            "rowid;"))
        step.Exec(
            "UPDATE cash_register SET invoice_id = (SELECT [invoice_id] FROM [invoiced_notes] WHERE "
            "[doc_id] = cash_register.based_on_doc_id) WHERE op_type = '0' AND based_on_doc_id IN (SELECT "
            "[doc_id] FROM [invoiced_notes]);");
    // The drop runs whether the insert and update succeeded or not, as long as the table was
    // created.
    step.Require("DROP TABLE [invoiced_notes];");
}

} // namespace

// Returns 0 at once when Begin or recording version 18 fails. Otherwise it returns the result of
// Finish after two table creations, nine rebuilds and one index sweep.
LEGACY_EXPORT int UpgradeDB_17_TO_18(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(18))
        return 0;
    // New tables that exist already are kept as they are.
    RunUpgradeStatement(db, "CREATE TABLE [similar_items]([item_code] varchar (255) NOT NULL, [similar_code] "
                            "varchar (255) NOT NULL);");
    // Both creations go through db directly rather than through the step object. Only [rec_id] is
    // a key here; [stock_code] and [partner_id] carry no UNIQUE constraint, so one item and
    // partner pair can hold several discount rows.
    RunUpgradeStatement(
        db, "CREATE TABLE [stock_discounts]([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] "
            "varchar (255) NOT NULL, [partner_id] integer NOT NULL, [discount] numeric (13,2) NOT "
            "NULL  DEFAULT 0);");
    // Must come before the next call, whose UPDATE writes the [invoice_id] column that only this
    // rebuild creates.
    RunRebuild(step, kCashOperations);
    // Reads [invoiced] and [invoice_id] from stokovi_main, a table that no rebuild in this upgrade
    // changes.
    WriteInvoiceNumbersOfPayments(step);
    // Rebuilds run in array order, with partners last.
    for (const Rebuild& rebuild : kLaterRebuilds)
        RunRebuild(step, rebuild);
    // One sweep after all nine rebuilds, on the same step.
    SweepIndexes(step);
    return step.Finish();
}

namespace {
// Keyed by 17, the schema this upgrade starts from, while the function records 18.
const UpgradeStepRegistration kStep17To18Registration(17, &UpgradeDB_17_TO_18);
}
