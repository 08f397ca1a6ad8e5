// Schema 13 to 14: the currency of requests, partners' data in Latin script, the supplier's invoice
// number on deliveries, the cost price on every sold line and the partners' own item prices.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

namespace {

// Three rebuilds that only add columns, each filled with its default on existing rows. Partners
// get four _lat columns of ''. Deliveries and their lines get [invoice_no] ''. Partners'
// [partner_name] is NOT NULL, so a NULL there becomes '' before the copy.
void RebuildTables(UpgradeStep& step) {
    RebuildTable(
        step, ColumnsRebuild("partners", "partners_tmp",
                             "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT "
                             "NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, "
                             "[partner_name] VARCHAR (255) NOT NULL , [partner_city] VARCHAR (100), "
                             "[partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), "
                             "[partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] "
                             "VARCHAR (255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), "
                             "[partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] "
                             "VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] "
                             "VARCHAR (20), [partner_bank_acc] VARCHAR (20), [partner_vat_registered] "
                             "BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, "
                             "[default_price] INTEGER NOT NULL DEFAULT 1, [partner_name_lat] VARCHAR (255) "
                             "NOT NULL DEFAULT '', [partner_city_lat] VARCHAR (100) NOT NULL DEFAULT '', "
                             "[partner_address_lat] VARCHAR (255) NOT NULL DEFAULT '', [partner_mol_lat] "
                             "VARCHAR(100) NOT NULL DEFAULT ''",
                             "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], "
                             "[partner_city], [partner_address], [partner_tax_id], [partner_bulstat], "
                             "[partner_mol], [partner_phone], [partner_fax], [partner_email], "
                             "[partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
                             "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], "
                             "[partner_prefer_payment], [default_price]"));
    // Delivery heads keep their twelve columns and gain only [invoice_no].
    RebuildTable(
        step, ColumnsRebuild("supplies_main", "supplies_main_tmp",
                             "[doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] VARCHAR "
                             "(100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, "
                             "[discount] NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC "
                             "(13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
                             "[total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL DEFAULT ''",
                             "[doc_id], [doc_dt], [given_by], [received_by], [partner_id], [pay_dt], "
                             "[discount], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], "
                             "[total_sum]"));
    // Delivery lines get the same [invoice_no] column as their heads, defaulting to '' on existing
    // rows.
    RebuildTable(step,
                 ColumnsRebuild("supplies_items", "supplies_items_tmp",
                                "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER DEFAULT 0, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER "
                                "DEFAULT 0, [item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] "
                                "NUMERIC (13,5), [end_price] NUMERIC (13,5), [invoice_no] varchar(30) NOT "
                                "NULL DEFAULT ''",
                                "[doc_id], [doc_dt], [seq_id], [item_code], [item_name], [item_group], "
                                "[item_units], [quantity], [price], [end_price]"));
}

// Sold lines take their item's current cost price, written with five decimals: stock-note lines of
// every item that still exists, invoice lines only of items that also stand on a stock-note line.
// Of two items rows with one code, the later row's price stays. The prices are gathered once in a
// keyed table before the lines are rebuilt, and the lines take them as they are copied back, so no
// line is written twice.
bool GatherSoldCostPrices(UpgradeStep& step) {
    // Because [code] is the PRIMARY KEY and the insert uses INSERT OR REPLACE, the table keeps one
    // price per code. ORDER BY rowid makes the later stocks row win: rows (A, 2) then (A, 3) leave
    // A at '3.00000'. Because of &&, the INSERT runs only if the CREATE succeeded.
    return step.Require("CREATE TEMPORARY TABLE [sold_cost_prices] ([code] VARCHAR (100) PRIMARY KEY, "
                        "[cost_price]);") &&
           step.Require("INSERT OR REPLACE INTO [sold_cost_prices] ([code], [cost_price]) SELECT [code], "
                        "printf('%.5f', [cost_price]) FROM [stocks] WHERE [code] IN (SELECT [item_code] FROM "
                        "[stokovi_items]) ORDER BY rowid;");
}

// The rebuild of a table of sold lines whose new last column, the cost price, comes from the
// gathered prices (0 for an item without one).
TableRebuild SoldLinesRebuild(const QByteArray& table, const QByteArray& columns, const QByteArray& carried) {
    // The copy's name is the table's name with _tmp added, for example stokovi_items_tmp.
    const QByteArray copy = table + "_tmp";
    // ColumnsRebuild supplies the copy's definition, the copy-in and the new definition. Only the
    // way back is replaced below.
    TableRebuild rebuild = ColumnsRebuild(table, copy, columns, carried);
    // The carried columns come back with [cost_price] appended. The correlated subquery looks up
    // each copied line's [item_code], and COALESCE gives 0 when no price was gathered. For
    // example, an invoice line for a code that stands on no stock-note line gets 0.
    rebuild.copyBack = "INSERT INTO [" + table + "] (" + carried + ", [cost_price]) SELECT " + carried +
                       ", COALESCE((SELECT [cost_price] FROM [sold_cost_prices] WHERE [code] = [" + copy +
                       "].[item_code]), 0) FROM [" + copy + "];";
    // Every field except copyBack is still the one from ColumnsRebuild.
    return rebuild;
}

void RebuildSoldLines(UpgradeStep& step) {
    // If the prices cannot be gathered, neither table of sold lines is rebuilt, and [cost_price]
    // is not added in this step.
    if (!GatherSoldCostPrices(step))
        return;
    // The stock-note lines are rebuilt only after the prices were read from them, so each
    // cost-price filter saw the lines as they stood before this rebuild.
    RebuildTable(
        step, SoldLinesRebuild("stokovi_items",
                               "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
                               "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
                               "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC "
                               "(13,2), [end_price] NUMERIC (13,2), [vis_code] VARCHAR (100) NOT NULL "
                               "DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] INTEGER NOT "
                               "NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0",
                               "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                               "[item_group], [item_units], [quantity], [price], [end_price], [vis_code], "
                               "[invoiced], [invoice_id]"));
    // The invoice lines gain only [cost_price], not [invoiced] or [invoice_id].
    RebuildTable(
        step, SoldLinesRebuild("invoices_items",
                               "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
                               "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
                               "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC "
                               "(13,2), [end_price] NUMERIC (13,2), [vis_code] VARCHAR(100) NOT NULL DEFAULT "
                               "'', [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0",
                               "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                               "[item_group], [item_units], [quantity], [price], [end_price], [vis_code]"));
    // The price table is dropped only after both copy-backs have read it.
    step.Require("DROP TABLE [sold_cost_prices];");
}

} // namespace

// Returns 0 when the transaction cannot begin or version 14 cannot be recorded. Otherwise it
// returns Finish's result.
LEGACY_EXPORT int UpgradeDB_13_TO_14(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(14))
        return 0;
    // Requests gain [curr]. The carried list now includes [has_prices] and [total], the columns
    // added by the 12-to-13 step.
    RebuildTable(
        step, ColumnsRebuild("requests_main", "requests_main_tmp",
                             "[doc_id] INTEGER UNIQUE PRIMARY KEY, [doc_dt] DATETIME, [partner_id] INTEGER, "
                             "[partner_name] VARCHAR(255), [prepared_by] VARCHAR (100), [transported_by] "
                             "VARCHAR (100), [notes] VARCHAR (255), [completed] BOOLEAN, [has_prices] "
                             "BOOLEAN DEFAULT 0, [total] NUMERIC(13,5) DEFAULT 0, [curr] VARCHAR(10)",
                             "[doc_id], [doc_dt], [partner_id], [partner_name], [prepared_by], "
                             "[transported_by], [notes], [completed], [has_prices], [total]"));
    // [curr] has no DEFAULT, so existing requests would keep NULL. This statement must come after
    // the rebuild, because before it the column does not exist.
    step.Exec("UPDATE [requests_main] SET [curr] = 'BGN';");
    // None of these three rebuilds touches [stocks] or [stokovi_items], which are the tables
    // GatherSoldCostPrices reads next.
    RebuildTables(step);
    // Sold lines are rebuilt after the other tables.
    RebuildSoldLines(step);
    // A new, empty table of per-partner prices for a stock code, with [partner_price] defaulting
    // to 0.
    step.Exec("CREATE TABLE [stock_prices] ([rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), "
              "[partner_id] INTEGER, [partner_price] NUMERIC(13, 5) NOT NULL DEFAULT 0);");
    // Indexes are swept after every rebuild in this step.
    SweepIndexes(step);
    return step.Finish();
}

namespace {
// Registered under 13, the version the step starts from.
const UpgradeStepRegistration kStep13To14Registration(13, &UpgradeDB_13_TO_14);
}
