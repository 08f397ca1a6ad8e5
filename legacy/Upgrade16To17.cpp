// Schema 16 to 17: the default bank account mark, partner prices that include VAT, line discounts
// on stock-note, invoice and proforma lines, and transport costs on deliveries.
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

// Returns 0 at once when Begin or recording version 17 fails. Otherwise it runs seven table
// rebuilds and one index sweep in a fixed order and returns whatever Finish reports.
LEGACY_EXPORT int UpgradeDB_16_TO_17(sqlite* db) {
    // Every rebuild and the sweep below take this one step object, so they share its state up to
    // Finish.
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    // The || short-circuits, so RecordVersion runs only after Begin succeeded, and no table is
    // touched when either returns false.
    if (!step.Begin() || !step.RecordVersion(17))
        return 0;
    // The new definition adds [defacc], but the second list, the columns taken over from the old
    // table, leaves it out. Its NOT NULL DEFAULT 0 is what gives each carried bank row a value, so
    // every existing bank starts with 0 there.
    RebuildTable(step,
                 ColumnsRebuild("banks", "banks_tmp",
                                "[id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), [code] VARCHAR "
                                "(20), [acc] VARCHAR (20), [hidden] BOOLEAN DEFAULT 0, [defacc] BOOLEAN NOT "
                                "NULL DEFAULT 0, PRIMARY KEY ([id])",
                                "[id], [name], [branch], [code], [acc], [hidden]"));
    // [incl_vat] is added the same way: it is absent from the carried list and declared NOT NULL
    // DEFAULT 0, so every existing partner price holds 0 in it after the rebuild.
    RebuildTable(step,
                 ColumnsRebuild("stock_prices", "stock_prices_tmp",
                                "[rec_id] INTEGER UNIQUE PRIMARY KEY, [stock_code] VARCHAR(50), [partner_id] "
                                "INTEGER, [partner_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, [incl_vat] "
                                "BOOLEAN NOT NULL DEFAULT 0",
                                "[rec_id], [stock_code], [partner_id], [partner_price]"));
    // [discount] and [discount_sum] are new here, placed between [price] and [end_price]. Both are
    // NOT NULL DEFAULT 0 and missing from the carried list, so each old stock-note line holds 0 in
    // each of them.
    RebuildTable(step,
                 ColumnsRebuild("stokovi_items", "stokovi_items_tmp",
                                "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
                                "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC "
                                "(13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] "
                                "NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), [vis_code] "
                                "VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT 0, "
                                "[invoice_id] INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT "
                                "NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
                                "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                                "[item_group], [item_units], [quantity], [price], [end_price], [vis_code], "
                                "[invoiced], [invoice_id], [cost_price], [store_id]"));
    // Invoice lines get the same two discount columns with the same defaults; [canceled],
    // [cost_price] and [store_id] are carried over unchanged.
    RebuildTable(step,
                 ColumnsRebuild("invoices_items", "invoices_items_tmp",
                                "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
                                "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC "
                                "(13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] "
                                "NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2), [vis_code] "
                                "VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL "
                                "DEFAULT 0, [canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT "
                                "NULL DEFAULT 0",
                                "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                                "[item_group], [item_units], [quantity], [price], [end_price], [vis_code], "
                                "[cost_price], [canceled], [store_id]"));
    // Proforma lines get the same two discount columns. This table has no [vis_code], [cost_price]
    // or [store_id], so its carried list stops at [end_price].
    RebuildTable(step,
                 ColumnsRebuild("proforms_items", "proforms_items_tmp",
                                "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
                                "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC "
                                "(13,2), [discount] NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] "
                                "NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] NUMERIC (13,2)",
                                "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], "
                                "[item_group], [item_units], [quantity], [price], [end_price]"));
    // [transport_costs] is added with NOT NULL DEFAULT 0 and left out of the carried list, so old
    // deliveries hold 0 there. [doc_id] stays INTEGER PRIMARY KEY UNIQUE in this schema.
    RebuildTable(
        step, ColumnsRebuild("supplies_main", "supplies_main_tmp",
                             "[doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] VARCHAR "
                             "(100), [received_by] VARCHAR (100), [partner_id] INTEGER, [pay_dt] DATETIME, "
                             "[discount] NUMERIC (13,2), [all_sum] NUMERIC (13,2), [discount_sum] NUMERIC "
                             "(13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), "
                             "[total_sum] NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL DEFAULT '', "
                             "[transported_by] varchar(30) NOT NULL DEFAULT '', [transport_costs] NUMERIC "
                             "(13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
                             "[doc_id], [doc_dt], [given_by], [received_by], [partner_id], [pay_dt], "
                             "[discount], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], "
                             "[total_sum], [invoice_no], [transported_by], [store_id]"));
    // Delivery lines gain [transport_costs] as well, between [secondary_units_conv_coef] and
    // [store_id], and it is 0 on every carried line.
    RebuildTable(step,
                 ColumnsRebuild("supplies_items", "supplies_items_tmp",
                                "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER DEFAULT 0, "
                                "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER "
                                "DEFAULT 0, [item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] "
                                "NUMERIC (13,5), [end_price] NUMERIC (13,5), [invoice_no] varchar(30) NOT "
                                "NULL DEFAULT '', [secondary_units] VARCHAR(30) NOT NULL DEFAULT '', "
                                "[secondary_units_qtty] NUMERIC(13, 3) NOT NULL DEFAULT 0, "
                                "[secondary_units_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, "
                                "[secondary_units_conv_coef] NUMERIC(13,5) NOT NULL DEFAULT 1, "
                                "[transport_costs] NUMERIC (13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT "
                                "NULL DEFAULT 0",
                                "[doc_id], [doc_dt], [seq_id], [item_code], [item_name], [item_group], "
                                "[item_units], [quantity], [price], [end_price], [invoice_no], "
                                "[secondary_units], [secondary_units_qtty], [secondary_units_price], "
                                "[secondary_units_conv_coef], [store_id]"));
    // Runs once, after all seven rebuilds, on the same step.
    SweepIndexes(step);
    // The function returns the value of Finish; the only other return is the 0 above.
    return step.Finish();
}

namespace {
// Registered by constructing this constant at namespace scope. The key is 16, the schema the
// upgrade starts from, while the function itself records 17.
const UpgradeStepRegistration kStep16To17Registration(16, &UpgradeDB_16_TO_17);
}
