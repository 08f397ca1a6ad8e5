// Schema 15 to 16: several stores. The main store (id 0) with every user and the firm's city and
// responsible person, per-store quantities, a store on every document and movement, transfers
// between stores, the personnel list, and items' location, barcode, secondary unit and VAT flags.
#include "helperfunc/TextConversion.h"
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// One rebuilt table: its new column definitions and the columns it keeps. "%s" in the definitions
// stands for the default unit.
struct StoreRebuild {
    // The table's name; the copy's name is this with _tmp added.
    const char* table;
    // The new column definitions. They are always passed through FormatUpgradeSql with the unit as
    // the only argument, so a literal '%' here would be read as a format directive.
    const char* columns;
    // The columns copied over as they stand. Columns missing from this list take their defaults.
    const char* carried;
};

// The tables are rebuilt in this order. Thirteen of the sixteen gain [store_id] INTEGER NOT NULL
// DEFAULT 0, so their existing rows fall to the main store. banks gains only [hidden]. stocks
// gains location, barcode, secondary-unit and VAT-flag columns, all with defaults. offers_cmp
// gains only [item_code]. Only stocks and production_cmp_entries contain '%s', in each case as the
// DEFAULT of [units].
constexpr StoreRebuild kRebuilds[] = {
    {"banks",
     "[id] INTEGER, [name] VARCHAR (255), [branch] VARCHAR (255), [code] VARCHAR (20), [acc] VARCHAR (20), "
     "[hidden] BOOLEAN DEFAULT 0, PRIMARY KEY ([id])",
     "[id], [name], [branch], [code], [acc]"},
    {"stocks",
     "[code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER NOT NULL  DEFAULT 0, "
     "[units] VARCHAR (50) NOT NULL  DEFAULT '%s', [quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, "
     "[min_quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, "
     "[price_1] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
     "[work_costs] "
     "NUMERIC (13, 5) NOT NULL  DEFAULT 0, [last_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [is_material] "
     "BOOLEAN NOT NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  DEFAULT 0, [is_service] BOOLEAN NOT NULL  "
     "DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0, [is_dirty] BOOLEAN NOT NULL DEFAULT 1, [location] "
     "VARCHAR(255) NOT NULL DEFAULT '', [barcode] VARCHAR(30) NOT NULL DEFAULT '', [use_secondary_unit] "
     "BOOLEAN "
     "NOT NULL DEFAULT 0, [secondary_unit] VARCHAR(20) NOT NULL DEFAULT '', [unit_conv_coef] NUMERIC(13,4) "
     "NOT "
     "NULL DEFAULT 1, price1_vat  BOOLEAN NOT NULL DEFAULT 0, price2_vat  BOOLEAN NOT NULL DEFAULT 0",
     "[code], [stock_name], [stock_group], [units], [quantity], [min_quantity], [cost_price], [price_1], "
     "[price_2], [work_costs], [last_price], [is_material], [is_recipe], [is_service], [is_hidden], "
     "[is_dirty]"},
    {"supplies_main",
     "[doc_id] INTEGER PRIMARY KEY UNIQUE, [doc_dt] DATETIME, [given_by] VARCHAR (100), [received_by] "
     "VARCHAR "
     "(100), [partner_id] INTEGER, [pay_dt] DATETIME, [discount] NUMERIC (13,2), [all_sum] NUMERIC (13,2), "
     "[discount_sum] NUMERIC (13,2), [oblagaema_sum] NUMERIC (13,2), [vat_sum] NUMERIC (13,2), [total_sum] "
     "NUMERIC (13,2), [invoice_no] varchar(30) NOT NULL DEFAULT '', [transported_by] varchar(30) NOT NULL "
     "DEFAULT "
     "'', [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [given_by], [received_by], [partner_id], [pay_dt], [discount], [all_sum], "
     "[discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [invoice_no]"},
    {"supplies_items",
     "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [seq_id] INTEGER DEFAULT 0, [item_code] VARCHAR (100), "
     "[item_name] VARCHAR (255), [item_group] INTEGER DEFAULT 0, [item_units] VARCHAR (20), [quantity] "
     "NUMERIC "
     "(13,3), [price] NUMERIC (13,5), [end_price] NUMERIC (13,5), [invoice_no] varchar(30) NOT NULL DEFAULT "
     "'', "
     "[secondary_units] VARCHAR(30) NOT NULL DEFAULT '', [secondary_units_qtty] NUMERIC(13, 3) NOT NULL "
     "DEFAULT "
     "0, [secondary_units_price] NUMERIC(13, 5) NOT NULL DEFAULT 0, [secondary_units_conv_coef] "
     "NUMERIC(13,5) "
     "NOT NULL DEFAULT 1, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [seq_id], [item_code], [item_name], [item_group], [item_units], [quantity], "
     "[price], "
     "[end_price], [invoice_no]"},
    {"cash_register",
     "[rec_id] INTEGER PRIMARY KEY, [op_type] INTEGER NOT NULL  DEFAULT 0, [osnovanie] VARCHAR (255) NOT "
     "NULL , "
     "[doc_dt] DATETIME NOT NULL , [pay_to_dt] DATETIME NOT NULL , [description] VARCHAR (255) NOT NULL , "
     "[partner_id] INTEGER NOT NULL  DEFAULT 0, [amount] NUMERIC (13, 2) NOT NULL  DEFAULT 0, "
     "[based_on_doc_id] "
     "INTEGER DEFAULT 0, [bank_payment] BOOLEAN NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[rec_id], [op_type], [osnovanie], [doc_dt], [pay_to_dt], [description], [partner_id], [amount], "
     "[based_on_doc_id], [bank_payment]"},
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
     "NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], [partner_id], "
     "[osnovanie], [place], [object], [recv_dt], [pay_dt], [pay_by], [discount], [slovom], [all_sum], "
     "[discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [tax_event_dt], [osnovanie_vat], "
     "[new_vehicle], "
     "[doc_type], [to_invoice], [to_invoice_dt]"},
    {"invoices_items",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, [item_code] VARCHAR (100), "
     "[item_name] VARCHAR (255), [item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC (13,2), "
     "[price] NUMERIC (13,2), [end_price] NUMERIC (13,2), [vis_code] VARCHAR(100) NOT NULL DEFAULT '', "
     "[cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, [canceled] INTEGER NOT NULL DEFAULT 0, [store_id] "
     "INTEGER "
     "NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], [item_group], [item_units], "
     "[quantity], [price], [end_price], [vis_code], [cost_price]"},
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
     "NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [given_by], [received_by], [compiled_by], [transported_by], [partner_id], "
     "[osnovanie], [place], [object], [recv_dt], [pay_dt], [pay_by], [discount], [slovom], [invoiced], "
     "[invoice_id], [all_sum], [discount_sum], [oblagaema_sum], [vat_sum], [total_sum], [tax_event_dt], "
     "[osnovanie_vat], [new_vehicle], [doc_type]"},
    {"stokovi_items",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, [sel_price] INTEGER, [item_code] VARCHAR (100), "
     "[item_name] VARCHAR (255), [item_group] INTEGER, [item_units] VARCHAR (20), [quantity] NUMERIC (13,2), "
     "[price] NUMERIC (13,2), [end_price] NUMERIC (13,2), [vis_code] VARCHAR (100) NOT NULL DEFAULT '', "
     "[invoiced] BOOLEAN NOT NULL DEFAULT 0, [invoice_id] INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC "
     "(13,5) NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [seq_id], [sel_price], [item_code], [item_name], [item_group], [item_units], "
     "[quantity], [price], [end_price], [vis_code], [invoiced], [invoice_id], [cost_price]"},
    {"revisions",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [notes] VARCHAR(255) NOT NULL DEFAULT '', [store_id] INTEGER NOT "
     "NULL "
     "DEFAULT 0",
     "[doc_id], [doc_dt], [notes]"},
    {"revisions_cmp",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [item_code] VARCHAR (50), [item_name] VARCHAR (255), [group_id] "
     "INTEGER DEFAULT 0, [group_name] VARCHAR (255), [item_units] VARCHAR (50), [projected_quantity] NUMERIC "
     "(13,3), [actual_quantity] NUMERIC (13,3), [cost_price] NUMERIC (13,5), [store_id] INTEGER NOT NULL "
     "DEFAULT 0",
     "[doc_id], [doc_dt], [item_code], [item_name], [group_id], [group_name], [item_units], "
     "[projected_quantity], [actual_quantity], [cost_price]"},
    {"production",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [produced_by] VARCHAR (100), [store_id] INTEGER NOT NULL DEFAULT "
     "0, "
     "PRIMARY KEY ([doc_id])",
     "[doc_id], [doc_dt], [produced_by]"},
    {"production_cmp_entries",
     "[doc_id] INTEGER NOT NULL,[doc_dt] DATETIME NOT NULL,[owner_id] INTEGER NOT NULL,[code] VARCHAR (50) "
     "NOT "
     "NULL, [stock_name] VARCHAR (255), [stock_group] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT "
     "NULL "
     " DEFAULT '%s', [quantity] NUMERIC (13, 3) NOT NULL DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  "
     "DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [owner_id], [code], [stock_name], [stock_group], [units], [quantity], "
     "[cost_price]"},
    {"production_cmp",
     "[doc_id] INTEGER NOT NULL , [doc_dt] DATETIME NOT NULL , [seq_id] INTEGER, [code] VARCHAR (50), "
     "[stock_name] VARCHAR (255), [group_id] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50), [quantity] "
     "NUMERIC (13, 3) NOT NULL  DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0,[produced_by] "
     "VARCHAR (100), [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [seq_id], [code], [stock_name], [group_id], [units], [quantity], [cost_price], "
     "[produced_by]"},
    {"soldmat",
     "[doc_id] INTEGER DEFAULT 0, [doc_dt] DATETIME, [customer_id] INTEGER, [group_id] INTEGER, "
     "[part_of_code] "
     "VARCHAR (50), [code] VARCHAR (50), [quantity] NUMERIC (13, 3)  DEFAULT 0, [price] NUMERIC (13, 5)  "
     "DEFAULT "
     "0, [total] NUMERIC (13, 5)  DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0",
     "[doc_id], [doc_dt], [customer_id], [group_id], [part_of_code], [code], [quantity], [price], [total]"},
    // The item code of offer lines is new and stays NULL on the existing ones.
    {"offers_cmp",
     "[doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER UNIQUE PRIMARY KEY, [item_code] VARCHAR(255), "
     "[item_name] VARCHAR (255), [item_units] VARCHAR (50), [quantity] NUMERIC (13,2), [price] NUMERIC "
     "(13,2)",
     "[doc_id], [doc_dt], [rec_id], [item_name], [item_units], [quantity], [price]"},
};

// The main store's users: every user name as stored, ascending, each closed by ";". A failed
// read leaves the list empty.
QByteArray MainStoreUsers(sqlite* db) {
    // The rows come from RunUpgradeQuery on the raw connection rather than through the step's own
    // Query.
    UpgradeRows rows;
    // If the query fails, an empty list is returned rather than a partial one.
    if (!RunUpgradeQuery(db, "SELECT username FROM users ORDER BY username ASC;", &rows).ok())
        return {};
    QByteArray users;
    for (const QList<QByteArray>& row : rows) {
        // A row with no fields adds nothing. For example, users u1 and u2 give "u1;u2;", with a
        // ";" after the last name as well.
        if (!row.isEmpty())
            users += row.first() + ';';
    }
    return users;
}

void CreateMainStore(UpgradeStep& step) {
    // [id] is the PRIMARY KEY, and the main store is id 0. [users] holds the ";"-closed names
    // built by MainStoreUsers.
    step.Exec(
        "CREATE TABLE [stores] ([id] integer NOT NULL  DEFAULT 0, [description] varchar (255) NOT NULL, "
        "[city] varchar (255) NOT NULL, [mol] varchar (255) NOT NULL, [invoice_auto] boolean NOT NULL  "
        "DEFAULT 1, [invoice_from] integer NOT NULL  DEFAULT 0, [invoice_to] integer NOT NULL  DEFAULT 0, "
        "[users] varchar(255) NOT NULL DEFAULT '', PRIMARY KEY ([id]));");
    // The values follow the column order of the CREATE TABLE: id 0, the description converted by
    // ToAnsi, an empty city and mol, invoice_auto 1, invoice_from 0, invoice_to 0 and users ''.
    // WriteMainStoreFirmData fills city and mol later, and the next statement fills users.
    step.Exec(FormatUpgradeSql("INSERT INTO [stores] VALUES('0', '%q', '%q', '%q', '1', '0', '0', '');",
                               ToAnsi(u"основен склад"_s).constData(), "", ""));
    // The user list goes in with a separate UPDATE. If the read failed, the list is empty and
    // [users] stays ''.
    step.Exec(FormatUpgradeSql("UPDATE [stores] SET users = '%q' WHERE id = '0';",
                               MainStoreUsers(step.db()).constData()));
}

// The main store takes the city and the responsible person of the firm's first data row (empty
// without one). Read and written inside the step's transaction, so that the step stores all of
// its work or nothing.
void WriteMainStoreFirmData(UpgradeStep& step) {
    // The rows are read through the step, unlike MainStoreUsers, which reads from the raw
    // connection.
    UpgradeRows firm;
    // If the query fails, nothing is written, and the main store keeps the empty city and mol it
    // was created with.
    if (!step.Query("SELECT city, mol FROM firmdata LIMIT 1;", &firm))
        return;
    // QList::value returns a default-constructed QByteArray when a field is missing, so a short
    // row also gives empty texts.
    const QByteArray city = firm.isEmpty() ? QByteArray() : firm.first().value(0);
    const QByteArray mol = firm.isEmpty() ? QByteArray() : firm.first().value(1);
    // Only the row with id 0 is updated. Any other store row is left alone.
    step.Exec(FormatUpgradeSql("UPDATE stores SET city = '%q', mol = '%q' WHERE id = '0';", city.constData(),
                               mol.constData()));
}

} // namespace

// Returns 0 when the transaction cannot begin or version 16 cannot be recorded. Otherwise it
// returns Finish's result.
LEGACY_EXPORT int UpgradeDB_15_TO_16(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::Reported);
    if (!step.Begin() || !step.RecordVersion(16))
        return 0;
    // Rights texts of 150 positions gain the 20 new ones, granted; an empty text gets every right.
    // These and the transfer tables are skipped without a word when they fail.
    RunUpgradeStatement(db, "UPDATE users SET permissions = permissions || '11111111111111111111' WHERE "
                            "LENGTH(permissions) = 150;");
    // An empty rights text becomes 170 '1's. A 150-long text was already brought to 170 by the
    // statement above, so no row is changed by both statements.
    RunUpgradeStatement(db,
                        FormatUpgradeSql("UPDATE users SET permissions = '%q' WHERE LENGTH(permissions) = 0;",
                                         QByteArray(170, '1').constData()));
    // Transfer heads record the two ends of a transfer; total_value defaults to 0.
    RunUpgradeStatement(
        db, "CREATE TABLE [transfers_main] (doc_id INTEGER NOT NULL, doc_dt DATETIME, object_from "
            "INTEGER NOT NULL, object_to INTEGER NOT NULL, given_by VARCHAR(255) NOT NULL, "
            "received_by VARCHAR(255) NOT NULL, transported_by VARCHAR(255) NOT NULL, reason "
            "VARCHAR(255) NOT NULL, total_value NUMERIC(13,5) NOT NULL DEFAULT 0);");
    // Transfer lines carry their own store_from and store_to. Quantity and both cost columns
    // default to 0.
    RunUpgradeStatement(db,
                        "CREATE TABLE [transfers_items] (doc_id INTEGER NOT NULL, doc_dt DATETIME, id "
                        "INTEGER NOT NULL, item_code VARCHAR(255) NOT NULL, item_name VARCHAR(255) NOT NULL, "
                        "item_group INTEGER NOT NULL DEFAULT 0, item_units VARCHAR(50) NOT NULL, item_qtty "
                        "NUMERIC(13,3) NOT NULL DEFAULT 0, item_costprice NUMERIC(13,5) NOT NULL DEFAULT 0, "
                        "item_costprice_total NUMERIC(13,5) NOT NULL DEFAULT 0, store_from INTEGER NOT NULL, "
                        "store_to INTEGER NOT NULL);");
    // [full_name] is the PRIMARY KEY, so the UNION below, which also removes duplicates, must
    // leave each name only once.
    step.Exec(
        "CREATE TABLE [personnel] ([full_name] VARCHAR(255) NOT NULL DEFAULT '', PRIMARY KEY([full_name]));");
    // A note without a name in one of the columns adds no empty-handed person (a NULL would make
    // the whole list fail on its NOT NULL column).
    step.Exec(
        "INSERT INTO personnel (full_name) SELECT given_by FROM stokovi_main WHERE given_by IS NOT NULL "
        "UNION SELECT compiled_by FROM stokovi_main WHERE compiled_by IS NOT NULL UNION SELECT "
        "transported_by FROM stokovi_main WHERE transported_by IS NOT NULL;");
    // The main store is created before any store columns exist on other tables. Its [id] 0 is the
    // value the [store_id] defaults below point to.
    CreateMainStore(step);
    // Per-store quantities, one row per store and code.
    step.Exec(
        "CREATE TABLE [stores_qtty] ([store_id] INTEGER NOT NULL DEFAULT 0, [code] VARCHAR (50) NOT NULL, "
        "[quantity] NUMERIC(13,3) NOT NULL DEFAULT 0);");
    // [store_id] is left out, so each stocks row lands under store 0 with its current quantity.
    // For example, a code with 5 on hand gives the row (0, code, 5).
    step.Exec("INSERT INTO stores_qtty ([code], [quantity]) SELECT code, quantity FROM stocks;");
    // The unit is converted once and reused for every definition.
    const QByteArray unit = ToAnsi(u"бр."_s);
    // A table's failed rebuild is not checked here; by RebuildTable's contract, a failure rolls
    // the step back.
    for (const StoreRebuild& rebuild : kRebuilds) {
        const QByteArray table(rebuild.table);
        // Definitions without '%s' pass through unchanged. In the two that have it, DEFAULT '%s'
        // becomes DEFAULT followed by the unit in quotes.
        RebuildTable(step,
                     ColumnsRebuild(table, table + "_tmp",
                                    FormatUpgradeSql(rebuild.columns, unit.constData()), rebuild.carried));
    }
    // Indexes are swept after every rebuild.
    SweepIndexes(step);
    // This runs after the rebuilds and the sweep. It writes only to [stores], which none of them
    // touched.
    WriteMainStoreFirmData(step);
    return step.Finish();
}

namespace {
// Registered under 15, the version the step starts from.
const UpgradeStepRegistration kStep15To16Registration(15, &UpgradeDB_15_TO_16);
}
