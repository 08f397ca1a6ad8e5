// Schema 8 to 9: the version moves into the settings, quantities and prices get more decimals,
// items a mark for the recalculation of recipe costs, partners the EIK mark and cash operations
// the bank payment mark.
#include "helperfunc/TextConversion.h"
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// The unit of an item or material that has none, in code page 1251.
QByteArray DefaultUnitAt8To9() {
    // A new byte array is built on each call. Both stocks and production_cmp_entries format it
    // through %q inside single quotes, as the DEFAULT of their units column.
    return ToAnsi(u"бр."_s);
}

// Rebuilds partners with a new use_eik column. use_eik is absent from the copied list, so every
// existing partner starts with 0, while all older columns are carried over by name.
void RebuildPartnersAt8To9(UpgradeStep& step) {
    RebuildTable(
        step,
        ColumnsRebuild(
            "partners", "partners_tmp",
            "[partner_id] INTEGER PRIMARY KEY UNIQUE, [partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, "
            "[partner_is_supplier] BOOLEAN NOT NULL  DEFAULT 1, [partner_name] VARCHAR (255) NOT NULL , "
            "[partner_city] VARCHAR (100), [partner_address] VARCHAR (255), [partner_tax_id] VARCHAR (20), "
            "[partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), [partner_phone] VARCHAR (255), "
            "[partner_fax] "
            "VARCHAR (100), [partner_email] VARCHAR (100), [partner_url] VARCHAR (255), [partner_notes] "
            "MEMO, "
            "[partner_bank_name] VARCHAR (100), [partner_bank_branch] VARCHAR (100), [partner_bank_code] "
            "VARCHAR (20), "
            "[partner_bank_acc] VARCHAR (20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_vat_code] "
            "VARCHAR "
            "(20), [partner_vat_acc] VARCHAR (20), [partner_prefer_payment] INTEGER DEFAULT 0, "
            "[default_price] "
            "INTEGER NOT NULL DEFAULT 1, [use_eik] BOOL NOT NULL DEFAULT 0",
            "[partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], [partner_city], "
            "[partner_address], [partner_tax_id], [partner_bulstat], [partner_mol], [partner_phone], "
            "[partner_fax], "
            "[partner_email], [partner_url], [partner_notes], [partner_bank_name], [partner_bank_branch], "
            "[partner_bank_code], [partner_bank_acc], [partner_vat_registered], [partner_vat_code], "
            "[partner_vat_acc], [partner_prefer_payment], [default_price]"));
    // The indexes are created after the rebuild. Only partner_id carries the fourth-field flag.
    CreateIndexes(step, {{"IDX_partners_id", "partners", "partner_id", true},
                         {"IDX_partners_name", "partners", "partner_name"},
                         {"IDX_partners_eik", "partners", "use_eik"}});
}

void RebuildStocksAt8To9(UpgradeStep& step) {
    // The copy has the new definition too, so every row is marked dirty on the way.
    RebuildTable(
        step, ColumnsRebuild(
                  "stocks", "stocks_tmp",
                  FormatUpgradeSql(
                      "[code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER NOT "
                      "NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%q', [quantity] NUMERIC "
                      "(13, 3) NOT NULL  DEFAULT 0, [min_quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
                      "[cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [price_1] NUMERIC (13, 2) NOT NULL "
                      " DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [work_costs] NUMERIC (13, "
                      "5) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, "
                      "[is_material] BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  DEFAULT 0, "
                      "[is_service] BOOLEAN NOT NULL  DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0, "
                      "[is_dirty] BOOLEAN NOT NULL DEFAULT 1",
                      DefaultUnitAt8To9().constData()),
                  "[code], [stock_name], [stock_group], [units], [quantity], [min_quantity], [cost_price], "
                  "[price_1], [price_2], [work_costs], [last_price], [is_material], [is_recipe], "
                  "[is_service], [is_hidden]"));
    // The is_dirty index exists before UpgradeDB_8_TO_9 clears the mark on non-recipes. Of these
    // seven indexes, only the one on code carries the fourth-field flag.
    CreateIndexes(step, {{"IDX_stocks_is_dirty", "stocks", "is_dirty"},
                         {"idx_stocks_code", "stocks", "code", true},
                         {"idx_stocks_recipe", "stocks", "is_recipe"},
                         {"idx_stocks_service", "stocks", "is_service"},
                         {"idx_stocks_hidden", "stocks", "is_hidden"},
                         {"idx_stocks_name", "stocks", "stock_name"},
                         {"idx_stocks_group", "stocks", "stock_group"}});
}

// The tables whose columns stay and only widen their decimals, each followed by its indexes.
void RebuildDocumentTablesAt8To9(UpgradeStep& step) {
    // In supplies_items, quantity is declared with three decimals and price and end_price with
    // five. Every column is in the copied list, so the rows keep the same columns.
    RebuildTable(step, ColumnsRebuild(
                           "supplies_items", "supplies_items_tmp",
                           "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER DEFAULT 0, "
                           "[item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER "
                           "DEFAULT 0, [item_units] VARCHAR (20), [quantity] NUMERIC (13,3), [price] NUMERIC "
                           "(13,5), [end_price] NUMERIC (13,5)",
                           "[doc_id], [doc_dt], [seq_id], [item_code], [item_name], [item_group], "
                           "[item_units], [quantity], [price], [end_price]"));
    // supplies_items is indexed by document, date and item code, with none of the three flagged.
    CreateIndexes(step, {{"IDX_supplies_items_doc_id", "supplies_items", "doc_id"},
                         {"IDX_supplies_items_doc_dt", "supplies_items", "doc_dt"},
                         {"IDX_supplies_items_code", "supplies_items", "item_code"}});
    // In production_cmp, quantity is declared with three decimals and cost_price with five. All
    // ten columns are copied by name.
    RebuildTable(step, ColumnsRebuild(
                           "production_cmp", "production_cmp_tmp",
                           "[doc_id] INTEGER NOT NULL , [doc_dt] DATETIME NOT NULL , [seq_id] INTEGER, "
                           "[code] VARCHAR (50), [stock_name] VARCHAR (255), [group_id] INTEGER NOT NULL  "
                           "DEFAULT 0, [units] VARCHAR (50), [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
                           "[cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0,[produced_by] VARCHAR (100)",
                           "[doc_id], [doc_dt], [seq_id], [code], [stock_name], [group_id], [units], "
                           "[quantity], [cost_price], [produced_by]"));
    // production_cmp is indexed by date and code.
    CreateIndexes(step, {{"IDX_production_cmp_dt", "production_cmp", "doc_dt"},
                         {"IDX_production_cmp_code", "production_cmp", "code"}});
    // production_cmp_entries takes the same default unit as stocks. A line inserted without units
    // therefore gets the same unit text as an item inserted without one.
    RebuildTable(step, ColumnsRebuild(
                           "production_cmp_entries", "production_cmp_entries_tmp",
                           FormatUpgradeSql("[doc_id] INTEGER NOT NULL,[doc_dt] DATETIME NOT NULL,[owner_id] "
                                            "INTEGER NOT NULL,[code] VARCHAR (50) NOT NULL , [stock_name] "
                                            "VARCHAR (255), [stock_group] INTEGER NOT NULL  DEFAULT 0, "
                                            "[units] VARCHAR (50) NOT NULL  DEFAULT '%q', [quantity] NUMERIC "
                                            "(13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT "
                                            "NULL  DEFAULT 0",
                                            DefaultUnitAt8To9().constData()),
                           "[doc_id], [doc_dt], [owner_id], [code], [stock_name], [stock_group], [units], "
                           "[quantity], [cost_price]"));
    // These indexes are on date, name and code. None is on owner_id.
    CreateIndexes(step, {{"IDX_production_cmp_entries_doc_dt", "production_cmp_entries", "doc_dt"},
                         {"IDX_production_cmp_entries_name", "production_cmp_entries", "stock_name"},
                         {"IDX_production_cmp_entries_code", "production_cmp_entries", "code"}});
    // In soldmat, quantity is declared with three decimals and price and total with five. All nine
    // columns are carried over by name.
    RebuildTable(step,
                 ColumnsRebuild("soldmat", "soldmat_tmp",
                                "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [customer_id] INTEGER, "
                                "[group_id] INTEGER, [part_of_code] VARCHAR (50), [code] VARCHAR (50), "
                                "[quantity] NUMERIC (13, 3)  DEFAULT 0, [price] NUMERIC (13, 5)  DEFAULT 0, "
                                "[total] NUMERIC (13, 5)  DEFAULT 0",
                                "[doc_id], [doc_dt], [customer_id], [group_id], [part_of_code], [code], "
                                "[quantity], [price], [total]"));
    // soldmat is indexed by date and by part_of_code, not by code.
    CreateIndexes(step, {{"IDX_soldmat_dt", "soldmat", "doc_dt"},
                         {"IDX_soldmat_part_of_code", "soldmat", "part_of_code"}});
    // In revisions_cmp, projected_quantity and actual_quantity are declared with three decimals
    // and cost_price with five. Every column is in the copied list.
    RebuildTable(step,
                 ColumnsRebuild("revisions_cmp", "revisions_cmp_tmp",
                                "[doc_id] INTEGER, [doc_dt] DATETIME, [item_code] VARCHAR (50), [item_name] "
                                "VARCHAR (255), [group_id] INTEGER DEFAULT 0, [group_name] VARCHAR (255), "
                                "[item_units] VARCHAR (50), [projected_quantity] NUMERIC (13,3), "
                                "[actual_quantity] NUMERIC (13,3), [cost_price] NUMERIC (13,5)",
                                "[doc_id], [doc_dt], [item_code], [item_name], [group_id], [group_name], "
                                "[item_units], [projected_quantity], [actual_quantity], [cost_price]"));
    // revisions_cmp gets only a doc_id index, which is not flagged.
    CreateIndexes(step, {{"IDX_revisions_cmp_doc_id", "revisions_cmp", "doc_id"}});
}

// Offers and their lines are rebuilt with every column copied by name. Their discount, quantity
// and price columns are declared with two decimals, unlike the stock and production tables above.
void RebuildOffersAt8To9(UpgradeStep& step) {
    RebuildTable(
        step, ColumnsRebuild("offers", "offers_tmp",
                             "[doc_id] INTEGER UNIQUE PRIMARY KEY NOT NULL DEFAULT 0, [doc_dt] DATETIME, "
                             "[to_person] VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), "
                             "[validity] VARCHAR (255), [signed_by] VARCHAR (100), [vat_used] BOOLEAN, "
                             "[discount] NUMERIC (13,2)",
                             "[doc_id], [doc_dt], [to_person], [subtitle], [note], [validity], [signed_by], "
                             "[vat_used], [discount]"));
    // offers_cmp rows are keyed by rec_id, so several rows may share one doc_id.
    RebuildTable(
        step, ColumnsRebuild("offers_cmp", "offers_cmp_tmp",
                             "[doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER UNIQUE PRIMARY KEY, "
                             "[item_name] VARCHAR (255), [item_units] VARCHAR (50), [quantity] NUMERIC "
                             "(13,2), [price] NUMERIC (13,2)",
                             "[doc_id], [doc_dt], [rec_id], [item_name], [item_units], [quantity], [price]"));
    // Both key indexes carry the fourth-field flag and are created only after both tables exist
    // again.
    CreateIndexes(step, {{"IDX_offers_doc_id", "offers", "doc_id", true},
                         {"IDX_offers_cmp_rec_id", "offers_cmp", "rec_id", true}});
}

// Rebuilds cash_register with a new bank_payment column. Since it is not in the copied list, every
// existing cash operation starts with 0.
void RebuildCashRegisterAt8To9(UpgradeStep& step) {
    RebuildTable(step, ColumnsRebuild(
                           "cash_register", "cash_register_tmp",
                           "[rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, "
                           "[osnovanie] VARCHAR (255) NOT NULL , [doc_dt] DATETIME NOT NULL , [pay_to_dt] "
                           "DATETIME NOT NULL , [description] VARCHAR (255) NOT NULL , [partner_id] INTEGER "
                           "NOT NULL  DEFAULT 0, [amount] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
                           "[based_on_doc_id] INTEGER DEFAULT 0, [bank_payment] BOOLEAN NOT NULL DEFAULT 0",
                           "[rec_id], [op_type], [osnovanie], [doc_dt], [pay_to_dt], [description], "
                           "[partner_id], [amount], [based_on_doc_id]"));
    // Only the new bank_payment column gets an index here.
    CreateIndexes(step, {{"IDX_cash_register_bank_payment", "cash_register", "bank_payment"}});
}

} // namespace

LEGACY_EXPORT int UpgradeDB_8_TO_9(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Silent);
    if (!step.Begin())
        return 0;
    // The target version is recorded right after Begin succeeds, before any table is touched.
    step.RecordVersion(9);
    step.Exec("DROP TABLE version;");
    // REPLACE overwrites an existing cost_price_precision row instead of failing on the unique
    // key_name. The values fill key_name and then key_value, the column order set by the
    // five-to-six step, so the row is cost_price_precision = 2.
    step.Exec(FormatUpgradeSql("REPLACE INTO settings VALUES('cost_price_precision', '%d');", 2));
    RebuildPartnersAt8To9(step);
    // This must run before the is_dirty UPDATE below, which needs the column it adds. The rebuild
    // leaves every row with is_dirty 1.
    RebuildStocksAt8To9(step);
    RebuildDocumentTablesAt8To9(step);
    // Only recipes stay marked for the recalculation of their cost price.
    step.Exec("UPDATE stocks SET is_dirty = 0 WHERE is_recipe = 0;");
    // Offers and cash operations are rebuilt after the is_dirty update. Neither depends on stocks.
    RebuildOffersAt8To9(step);
    RebuildCashRegisterAt8To9(step);
    // The early return above gives 0 when Begin fails. Otherwise the result is whatever Finish
    // returns.
    return step.Finish();
}

namespace {
// Registered under 8, the version this step starts from.
const UpgradeStepRegistration kStep8To9Registration(8, &UpgradeDB_8_TO_9);
}
