/*
 * Brings a database from schema 22 to 24 through the two steps the upgrade library does not hold.
 * Each step runs inside a TransactionGuard with a ProgressPumpGuard active. StartStep first writes
 * the new version into settings and drops every index whose name matches 'idx%', a pattern
 * SQLite's LIKE matches without regard to ASCII case. The step's statement list then runs in order
 * and stops at the first failure. Most tables are rebuilt the same way: copied whole into a
 * temporary table, dropped, created again from SchemaStatements' current definition, and filled
 * back with the added columns given explicit values.
 */
#include "app/data/CBrinvastelDoc.h"

#include "app/data/ProgressPumpGuard.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Rebuilding a table drops its indexes with it, and the step 23 to 24 makes them all anew; so
// every step starts without any of the program's indexes (all of them are named "IDX_...").
const QByteArray kOldIndexesQuery = QByteArrayLiteral(
    "SELECT name FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) "
    "WHERE TYPE='index' AND NAME LIKE 'idx%';");

// The identifier quoted, so that any name the file holds reaches the engine as one name.
QByteArray QuotedName(const char* name) {
    QByteArray quoted(name);
    // Each double quote inside the name is doubled, so a name like ab"c comes out as "ab""c" and
    // cannot end the identifier early.
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// The common start of a step inside its transaction: the new version recorded and the old
// indexes dropped. False after the failure was reported and the transaction rolled back.
bool StartStep(TransactionGuard& transaction, int targetVersion) {
    // With no open transaction there is nothing to write into, so the step stops before any
    // statement runs.
    if (!transaction.IsOpen())
        return false;
    // The version row is written inside the same transaction as the step's changes, so it can only
    // be committed together with them.
    if (!transaction.Exec(
            SqlGateway::Format("REPLACE INTO settings VALUES('dbversion', '%d');", targetVersion)))
        return false;
    SqlTable indexes;
    // Both the main and the temporary schema are listed, so indexes on temporary tables are
    // dropped as well.
    if (!transaction.Query(kOldIndexesQuery, &indexes))
        return false;
    // Rows of a SqlTable are numbered from 1 up to rows(); an empty result skips the loop and the
    // step goes on with no index to drop.
    for (int row = 1; row <= indexes.rows(); ++row) {
        // A row with a null name yields no DROP statement.
        if (indexes.isNull(row, 0))
            continue;
        // The loop walks the rows the query has already returned, so dropping an index does not
        // disturb the rows still to be visited.
        if (!transaction.Exec("DROP INDEX " + QuotedName(indexes.raw(row, 0)) + ';'))
            return false;
    }
    return true;
}

// Runs the statements in list order and stops at the first failure, leaving the later ones unrun;
// an empty list returns true.
bool ExecAll(TransactionGuard& transaction, const QList<QByteArray>& statements) {
    for (const QByteArray& statement : statements) {
        if (!transaction.Exec(statement))
            return false;
    }
    return true;
}

// The rebuilt table gets its newest definition. The explicit column lists in the INSERTs that
// follow decide which of its columns receive copied values and which receive filler values.
QByteArray CreateTable(const char* name) {
    return SchemaStatements::CreateTableStatement(QByteArrayView(name));
}

// The UNION merges the names from all three tables and also removes the duplicates between them.
// This matters because transporter is the primary key, and a name used in two tables would
// otherwise make the insert fail. The temporary partners copy has 29 columns, and "SELECT * FROM
// partners" can fill it only while partners has exactly that many columns, in that order.
QList<QByteArray> Statements22To23() {
    return {
        "CREATE TABLE transporters ([transporter] varchar (255) NOT NULL, PRIMARY KEY ([transporter]));",
        "INSERT INTO transporters SELECT * FROM ( SELECT DISTINCT(transported_by) FROM stokovi_main WHERE "
        "transported_by <> '' UNION SELECT DISTINCT(transported_by) FROM supplies_main WHERE transported_by "
        "<> '' UNION SELECT DISTINCT(transported_by) FROM transfers_main WHERE transported_by <> '');",
        "CREATE TEMPORARY TABLE [partners_tmp] ([partner_id] INTEGER PRIMARY KEY UNIQUE, "
        "[partner_is_customer] BOOLEAN NOT NULL  DEFAULT 1, [partner_is_supplier] BOOLEAN NOT NULL DEFAULT "
        "1, [partner_name] VARCHAR (255) NOT NULL , [partner_city] VARCHAR (100), [partner_address] VARCHAR "
        "(255), [partner_tax_id] VARCHAR (20), [partner_bulstat] VARCHAR (20), [partner_mol] VARCHAR (100), "
        "[partner_phone] VARCHAR (255), [partner_fax] VARCHAR (100), [partner_email] VARCHAR (100), "
        "[partner_url] VARCHAR (255), [partner_notes] MEMO, [partner_bank_name] VARCHAR (100), "
        "[partner_bank_branch] VARCHAR (100), [partner_bank_code] VARCHAR (20), [partner_bank_acc] VARCHAR "
        "(20), [partner_vat_registered] BOOLEAN DEFAULT 0, [partner_prefer_payment] INTEGER DEFAULT 0, "
        "[default_price] INTEGER NOT NULL DEFAULT 1, [partner_name_lat] VARCHAR (255) NOT NULL DEFAULT '', "
        "[partner_city_lat] VARCHAR (100) NOT NULL DEFAULT '', [partner_address_lat] VARCHAR (255) NOT NULL "
        "DEFAULT '', [partner_mol_lat] VARCHAR(100) NOT NULL DEFAULT '', [default_discount] NUMERIC(13,2) "
        "NOT NULL DEFAULT 0, [defer_payment] INTEGER NOT NULL DEFAULT 0, [responsible_person] VARCHAR(255) "
        "NOT NULL DEFAULT '', [is_hidden] BOOLEAN NOT NULL DEFAULT 0);",
        "INSERT INTO partners_tmp SELECT * FROM partners;",
        "DROP TABLE partners;",
        CreateTable("partners"),
        "INSERT INTO partners ([partner_id], [partner_is_customer], [partner_is_supplier], [partner_name], "
        "[partner_city], [partner_address], [partner_tax_id], [partner_bulstat], [partner_mol], "
        "[partner_phone], [partner_fax], [partner_email], [partner_url], [partner_notes], "
        "[partner_bank_name], [partner_bank_branch], [partner_bank_code], [partner_bank_acc], "
        "[partner_vat_registered], [partner_prefer_payment], [default_price], [partner_name_lat], "
        "[partner_city_lat], [partner_address_lat], [partner_mol_lat], [default_discount], [defer_payment], "
        "[responsible_person], [is_hidden]) SELECT * FROM partners_tmp;",
        "DROP TABLE partners_tmp;",
    };
}

// Every rebuilt table follows the same order: temporary copy, drop, create, copy back, drop the
// copy. A failure anywhere in this order stops the chain with the step uncommitted. The added
// columns are filled with '' or '0' in the copy back, for example created_by on gk_main and
// customer_id with customer_name on offers.
QList<QByteArray> Statements23To24() {
    // The unit text is converted with ToAnsi before it is put into the temporary stocks table as
    // the default of units. It only applies to a row inserted without units, and the SELECT * copy
    // gives every column a value.
    const QByteArray unit = ToAnsi(u"бр."_s);
    // vat_reasons and stocks_extended are created new, not rebuilt. The two UPDATEs run after
    // stocks has been refilled. In the second one, SQLite evaluates both assignments against the
    // row's old values. So a service with cost_price 12.5 ends with last_price 12.5 and cost_price
    // 0, not with both at 0.
    return {
        // Warranty cards: who made them.
        "CREATE TEMPORARY TABLE [gk_main_tmp] ([doc_id] INTEGER UNIQUE NOT NULL, [doc_dt] DATETIME NOT NULL, "
        "[customer_id] INTEGER NOT NULL, [customer_name] VARCHAR(255) NOT NULL, [received_by] VARCHAR(255) "
        "NOT NULL, [to_doc_mode] INTEGER NOT NULL DEFAULT 0, [to_doc_id] INTEGER NOT NULL DEFAULT 0, "
        "[gk_term] INTEGER NOT NULL DEFAULT 0, [cond_placement] INTEGER NOT NULL DEFAULT 0, [cond_text] "
        "VARCHAR(255));",
        "INSERT INTO gk_main_tmp SELECT * FROM gk_main;",
        "DROP TABLE gk_main;",
        CreateTable("gk_main"),
        "INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
        "to_doc_id, gk_term, cond_placement, cond_text, created_by) SELECT doc_id, doc_dt, customer_id, "
        "customer_name, received_by, to_doc_mode, to_doc_id, gk_term, cond_placement, cond_text, '' FROM "
        "gk_main_tmp;",
        "DROP TABLE gk_main_tmp;",
        // Offers: their customer.
        "CREATE TEMPORARY TABLE [offers_tmp] ([doc_id] INTEGER UNIQUE NOT NULL DEFAULT 0, [doc_dt] DATETIME, "
        "[to_person] VARCHAR (100), [subtitle] VARCHAR (255), [note] VARCHAR (255), [validity] VARCHAR "
        "(255), [signed_by] VARCHAR (100), [vat_used] BOOLEAN, [discount] NUMERIC (13,2));",
        "INSERT INTO offers_tmp SELECT * FROM offers;",
        "DROP TABLE offers;",
        CreateTable("offers"),
        "INSERT INTO offers (doc_id, doc_dt, to_person, subtitle, note, validity, signed_by, vat_used, "
        "discount, customer_id, customer_name) SELECT doc_id, doc_dt, to_person, subtitle, note, validity, "
        "signed_by, vat_used, discount, '0', '' FROM offers_tmp;",
        "DROP TABLE offers_tmp;",
        // Offer lines: discount and description.
        "CREATE TEMPORARY TABLE [offers_cmp_tmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [rec_id] INTEGER "
        "UNIQUE PRIMARY KEY, [item_code] VARCHAR(255), [item_name] VARCHAR (255), [item_units] VARCHAR (50), "
        "[quantity] NUMERIC (13,2), [price] NUMERIC (13,2));",
        "INSERT INTO offers_cmp_tmp SELECT * FROM offers_cmp;",
        "DROP TABLE offers_cmp;",
        CreateTable("offers_cmp"),
        "INSERT INTO offers_cmp (doc_id, doc_dt, rec_id, item_code, item_name, item_units, quantity, price, "
        "discount, item_description) SELECT doc_id, doc_dt, rec_id, item_code, item_name, item_units, "
        "quantity, price, '0', '' FROM offers_cmp_tmp;",
        "DROP TABLE offers_cmp_tmp;",
        // Document lines: a description each.
        "CREATE TEMPORARY TABLE [stokovi_items_tmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] "
        "NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] "
        "NUMERIC (13,2), [vis_code] VARCHAR (100) NOT NULL DEFAULT '', [invoiced] BOOLEAN NOT NULL DEFAULT "
        "0, [invoice_id] INTEGER NOT NULL DEFAULT 0, [cost_price] NUMERIC (13,5) NOT NULL DEFAULT 0, "
        "[store_id] INTEGER NOT NULL DEFAULT 0);",
        "INSERT INTO stokovi_items_tmp SELECT * FROM stokovi_items;",
        "DROP TABLE stokovi_items;",
        CreateTable("stokovi_items"),
        "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, item_group, "
        "item_units, quantity, price, discount, discount_sum, end_price, vis_code, invoiced, invoice_id, "
        "cost_price, store_id, item_description) SELECT doc_id, doc_dt, seq_id, sel_price, item_code, "
        "item_name, item_group, item_units, quantity, price, discount, discount_sum, end_price, vis_code, "
        "invoiced, invoice_id, cost_price, store_id, '' FROM stokovi_items_tmp;",
        "DROP TABLE stokovi_items_tmp;",
        "CREATE TEMPORARY TABLE [invoices_items_tmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] "
        "NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] "
        "NUMERIC (13,2), [vis_code] VARCHAR(100) NOT NULL DEFAULT '', [cost_price] NUMERIC (13,5) NOT NULL "
        "DEFAULT 0, [canceled] INTEGER NOT NULL DEFAULT 0, [store_id] INTEGER NOT NULL DEFAULT 0);",
        "INSERT INTO invoices_items_tmp SELECT * FROM invoices_items;",
        "DROP TABLE invoices_items;",
        CreateTable("invoices_items"),
        "INSERT INTO invoices_items (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, item_group, "
        "item_units, quantity, price, discount, discount_sum, end_price, vis_code, cost_price, canceled, "
        "store_id, item_description) SELECT doc_id, doc_dt, seq_id, sel_price, item_code, item_name, "
        "item_group, item_units, quantity, price, discount, discount_sum, end_price, vis_code, cost_price, "
        "canceled, store_id, '' FROM invoices_items_tmp;",
        "DROP TABLE invoices_items_tmp;",
        "CREATE TEMPORARY TABLE [proforms_items_tmp] ([doc_id] INTEGER, [doc_dt] DATETIME, [seq_id] INTEGER, "
        "[sel_price] INTEGER, [item_code] VARCHAR (100), [item_name] VARCHAR (255), [item_group] INTEGER, "
        "[item_units] VARCHAR (20), [quantity] NUMERIC (13,2), [price] NUMERIC (13,2), [discount] "
        "NUMERIC(13,2) NOT NULL DEFAULT 0, [discount_sum] NUMERIC(13, 2) NOT NULL DEFAULT 0, [end_price] "
        "NUMERIC (13,2));",
        "INSERT INTO proforms_items_tmp SELECT * FROM proforms_items;",
        "DROP TABLE proforms_items;",
        CreateTable("proforms_items"),
        "INSERT INTO proforms_items (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, item_group, "
        "item_units, quantity, price, discount, discount_sum, end_price, item_description) SELECT doc_id, "
        "doc_dt, seq_id, sel_price, item_code, item_name, item_group, item_units, quantity, price, discount, "
        "discount_sum, end_price, '' FROM proforms_items_tmp;",
        "DROP TABLE proforms_items_tmp;",
        // Items: a description.
        SqlGateway::Format(
            "CREATE TEMPORARY TABLE stocks_tmp ([code] VARCHAR (50) NOT NULL, [stock_name] VARCHAR (255), "
            "[stock_group] INTEGER NOT NULL  DEFAULT 0, [units] VARCHAR (50) NOT NULL  DEFAULT '%s', "
            "[quantity] NUMERIC (13, 3) NOT NULL  DEFAULT 0, [min_quantity] NUMERIC (13, 3) NOT NULL  "
            "DEFAULT 0, [cost_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [price_1] NUMERIC (13, 2) NOT NULL "
            " DEFAULT 0, [price_2] NUMERIC (13, 2) NOT NULL  DEFAULT 0, [work_costs] NUMERIC (13, 5) NOT "
            "NULL  DEFAULT 0, [last_price] NUMERIC (13, 5) NOT NULL  DEFAULT 0, [is_material] BOOLEAN NOT "
            "NULL  DEFAULT 0, [is_recipe] BOOLEAN NOT NULL  DEFAULT 0, [is_service] BOOLEAN NOT NULL  "
            "DEFAULT 0, [is_hidden] BOOLEAN NOT NULL  DEFAULT 0, [is_dirty] BOOLEAN NOT NULL DEFAULT 1, "
            "[location] VARCHAR(255) NOT NULL DEFAULT '', [barcode] VARCHAR(30) NOT NULL DEFAULT '', "
            "[use_secondary_unit] BOOLEAN NOT NULL DEFAULT 0, [secondary_unit] VARCHAR(20) NOT NULL DEFAULT "
            "'', [unit_conv_coef] NUMERIC(13,4) NOT NULL DEFAULT 1, price1_vat  BOOLEAN NOT NULL DEFAULT 0, "
            "price2_vat BOOLEAN NOT NULL DEFAULT 0);",
            unit.constData()),
        "INSERT INTO stocks_tmp SELECT * FROM stocks;",
        "DROP TABLE stocks;",
        CreateTable("stocks"),
        "INSERT INTO stocks (code, stock_name, stock_group, units, quantity, min_quantity, cost_price, "
        "price_1, price_2, work_costs, last_price, is_material, is_recipe, is_service, is_hidden, is_dirty, "
        "location, barcode, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, price2_vat, "
        "description) SELECT code, stock_name, stock_group, units, quantity, min_quantity, cost_price, "
        "price_1, price_2, work_costs, last_price, is_material, is_recipe, is_service, is_hidden, is_dirty, "
        "location, barcode, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, price2_vat, '' "
        "FROM stocks_tmp;",
        "DROP TABLE stocks_tmp;",
        // Users: deactivation and the last store.
        "CREATE TEMPORARY TABLE [users_tmp] ([username] VARCHAR (50) NOT NULL , [password] VARCHAR (50) NOT "
        "NULL , [realname] VARCHAR (100), [is_admin] BOOLEAN NOT NULL  DEFAULT 0, [permissions] "
        "VARCHAR(255) NOT NULL DEFAULT '', [signing_code] VARCHAR(100) NOT NULL DEFAULT '', PRIMARY KEY "
        "([username]));",
        "INSERT INTO users_tmp SELECT * FROM users;",
        "DROP TABLE users;",
        CreateTable("users"),
        "INSERT INTO users ([username], [password], [realname], [is_admin], [permissions], [signing_code], "
        "[is_deactivated], [last_store_id]) SELECT [username], [password], [realname], [is_admin], "
        "[permissions], [signing_code], '0', '0' FROM users_tmp;",
        "DROP TABLE users_tmp;",
        // The VAT grounds the invoices used so far become the list to choose from.
        CreateTable("vat_reasons"),
        "INSERT INTO vat_reasons (vat_reason) SELECT DISTINCT osnovanie_vat FROM invoices_main WHERE "
        "osnovanie_vat IS NOT NULL AND osnovanie_vat != '';",
        CreateTable("stocks_extended"),
        // Products and services no longer carry a computed cost price of their own: what they had
        // becomes their last price.
        "UPDATE stocks SET last_price = cost_price WHERE is_recipe = 1 AND is_service = 0;",
        "UPDATE stocks SET last_price = cost_price, cost_price = '0' WHERE is_service = 1;",
    };
}

} // namespace

// The pump is declared before the transaction, so it is destroyed after the transaction. The pump
// therefore stays in place while the transaction guard ends, on the failure path as well as after
// a commit.
int CBrinvastelDoc::UpgradeDB_22_TO_23(sqlite* db) {
    ProgressPumpGuard pump(db, 200);
    TransactionGuard transaction(db);
    // A failure in StartStep or in any statement returns 0 before Commit is reached, so the
    // dbversion row 23 is not committed.
    if (!StartStep(transaction, 23) || !ExecAll(transaction, Statements22To23()))
        return 0;
    // The indexes stay dropped: the next step makes them all anew.
    return transaction.Commit() ? 1 : 0;
}

// The first block's scope ends the transaction and its pump before the VACUUM below. SQLite
// refuses to VACUUM inside an open transaction.
int CBrinvastelDoc::UpgradeDB_23_TO_24(sqlite* db) {
    {
        ProgressPumpGuard pump(db, 200);
        TransactionGuard transaction(db);
        if (!StartStep(transaction, 24) || !ExecAll(transaction, Statements23To24()))
            return 0;
        // The indexes are created inside the same transaction, so they are committed together with
        // the rebuilt tables. No later index drop reaches them, because this is the last step of
        // the chain.
        CreateIndexes(db);
        if (!transaction.Commit())
            return 0;
    }
    {
        // The rebuilt tables leave the file full of free pages. Compacting is housekeeping: the
        // upgrade is committed whatever it answers.
        ProgressPumpGuard pump(db, 1);
        // The pump above was created with 1 instead of 200, so the windows are served differently
        // during the single long VACUUM.
        SqlGateway::TryExec(db, QByteArrayLiteral("VACUUM;"));
    }
    // UpgradeDatabase already waits for a backup job before the first step. This second wait lets
    // a job that is still running finish before the step reports success.
    WaitForBackupJobEnd();
    return 1;
}
