/*
 * Applies one change directly in the database, either to a selection of items (group, minimum
 * quantity, client discount, material flag) or to the kind of a single item (goods, product or
 * service). Each selection is turned into one quoted code list that the statements use in their IN
 * clauses. Most changes run inside a TransactionGuard and report success as a bool. ReadItemKind
 * supplies the facts a caller needs before calling ChangeKind, which checks them again in its own
 * statement.
 */
#include "app/items/ItemMassChanges.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/RequiredRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/StoreRows.h"
#include "app/data/TransactionGuard.h"
#include "app/items/PartnerItemData.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

namespace {

// The group change may touch every document line of a large database: the windows are kept
// painted every 200 engine steps.
constexpr int PumpPeriod = 200;

} // namespace

// Each code is converted with ToAnsi and quoted by %q, which doubles inner quotes: A1 and B'2 give
// 'A1','B''2'. An empty selection gives an empty list; the callers refuse that case before using
// the list.
QByteArray ItemMassChanges::CodeList(const QStringList& codes) {
    QByteArray list;
    for (const QString& code : codes) {
        if (!list.isEmpty())
            list += ',';
        list += SqlGateway::Format("'%q'", ToAnsi(code).constData());
    }
    return list;
}

// The code list is built once and put in through %s rather than %q, because it is already quoted.
// The nine statements move the item rows and every line that keeps a group copy.
QList<QByteArray> ItemMassChanges::GroupStatements(int groupId, const QStringList& codes) {
    static const char* const templates[] = {
        "UPDATE stocks SET stock_group = '%d' WHERE code IN (%s);",
        "UPDATE production_cmp_entries SET stock_group = '%d' WHERE code IN (%s);",
        "UPDATE production_cmp SET group_id = '%d' WHERE code IN (%s);",
        "UPDATE stokovi_items SET item_group = '%d' WHERE item_code IN (%s);",
        "UPDATE invoices_items SET item_group = '%d' WHERE item_code IN (%s);",
        "UPDATE proforms_items SET item_group = '%d' WHERE item_code IN (%s);",
        "UPDATE supplies_items SET item_group = '%d' WHERE item_code IN (%s);",
        "UPDATE soldmat SET group_id = '%d' WHERE code IN (%s);",
        "UPDATE revisions_cmp SET group_id = '%d' WHERE item_code IN (%s);",
    };
    const QByteArray codeList = CodeList(codes);
    QList<QByteArray> statements;
    for (const char* sqlTemplate : templates)
        statements.append(SqlGateway::Format(sqlTemplate, groupId, codeList.constData()));
    return statements;
}

bool ItemMassChanges::ChangeGroup(CBrinvastelDoc& doc, const QStringList& codes, int groupId) {
    if (codes.isEmpty())
        return false;
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return false;
    const QList<QByteArray> statements = GroupStatements(groupId, codes);
    // The pump lives until the function returns, so it keeps the windows painted through the whole
    // transaction below.
    const ProgressPumpGuard pump(db, PumpPeriod);
    TransactionGuard transaction(db);
    // The chosen group must still be there: one deleted meanwhile is refused, nothing changed.
    if (!RequiredGroup::CheckInside(transaction, db, groupId))
        return false;
    // Any failing statement returns without Commit, so a partly applied group change is never
    // committed.
    for (const QByteArray& statement : statements) {
        if (!transaction.Exec(statement))
            return false;
    }
    return transaction.Commit();
}

// The value is rounded to five decimals and written with five, so 2.123456 is stored as '2.12346'.
// This is a single statement without a transaction.
bool ItemMassChanges::ChangeMinQuantity(CBrinvastelDoc& doc, const QStringList& codes, double value) {
    if (codes.isEmpty() || !StorableValues().Column(3, {value}).Check())
        return false;
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return false;
    // Services hold no stock, so they keep their minimum. The flag is compared through the column's
    // own affinity: a stored 0 equals '0' only that way.
    return SqlGateway::Exec(db,
                            SqlGateway::Format("UPDATE stocks SET min_quantity = '%.5f' WHERE code IN (%s) "
                                               "AND is_service = '0';",
                                               RoundNumber(value, 5), CodeList(codes).constData()));
}

bool ItemMassChanges::SetClientDiscount(CBrinvastelDoc& doc, const QList<std::pair<QString, QString>>& items,
                                        int partnerId, double discount) {
    // A partner id of 0 or below names no partner, so nothing is written.
    if (items.isEmpty() || partnerId <= 0)
        return false;
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return false;
    // Each item's change is the item data list's own, inside one transaction for the selection.
    TransactionGuard transaction(db);
    // The same value, holding the discount as its number, is used for every item. The first
    // refused item returns without Commit.
    PartnerItemData::Value value;
    value.number = discount;
    for (const auto& [code, name] : items)
        if (!PartnerItemData::Add(doc, PartnerItemData::Discounts, code, name, partnerId, value))
            return false;
    return transaction.Commit();
}

bool ItemMassChanges::SetMaterialKind(CBrinvastelDoc& doc, const QStringList& codes, int kind) {
    if (codes.isEmpty())
        return false;
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return false;
    // One statement for the whole selection; recipes are never materials.
    TransactionGuard transaction(db);
    // Recipe rows in the selection are skipped by the WHERE clause; kind is written as given.
    return transaction.Exec(SqlGateway::Format("UPDATE stocks SET is_material = '%d' WHERE code IN (%s) AND "
                                               "is_recipe = '0';",
                                               kind, CodeList(codes).constData())) &&
           transaction.Commit();
}

// Returns -1 when there is no database or the query fails, 0 when no item has the code (out
// untouched), and 1 with out filled. hasStock is 1 when the item's own quantity or any store
// quantity is nonzero at five decimals, so 0.000001 counts as none. usedInRecipes counts the
// distinct recipes listing the item; componentCount counts the lines of its own recipe.
int ItemMassChanges::ReadItemKind(CBrinvastelDoc& doc, const QString& code, ItemKind* out) {
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return -1;
    const QByteArray ansi = ToAnsi(code);
    const char* c = ansi.constData();
    const QByteArray sql = SqlGateway::Format(
        "SELECT is_recipe, is_service, is_material, ROUND(min_quantity, 5), "
        "(ROUND(quantity, 5) <> 0 OR EXISTS (SELECT 1 FROM stores_qtty WHERE code = '%q' AND "
        "ROUND(quantity, 5) <> 0)), (SELECT COUNT(DISTINCT owner_code) FROM stocks_cmp WHERE code = '%q'), "
        "(SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = '%q') FROM stocks WHERE code = '%q' LIMIT 1;",
        c, c, c, c);
    SqlTable table;
    if (!SqlGateway::Query(db, sql, &table))
        return -1;
    if (table.isEmpty())
        return 0;
    out->isRecipe = table.toInt(1, 0);
    out->isService = table.toInt(1, 1);
    out->isMaterial = table.toInt(1, 2);
    out->minQuantity = table.toDouble(1, 3);
    out->hasStock = table.toInt(1, 4);
    out->usedInRecipes = table.toInt(1, 5);
    out->componentCount = table.toInt(1, 6);
    return 1;
}

// Returns Changed only after a commit; Unchanged when the conditions no longer held; Failed on any
// database failure.
ItemMassChanges::KindResult ItemMassChanges::ChangeKind(CBrinvastelDoc& doc, const QString& code,
                                                        KindChange change) {
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return KindResult::Failed;
    const QByteArray ansi = ToAnsi(code);
    const char* c = ansi.constData();
    // The conditions of each change are repeated in its statement, so that an item changed since it
    // was read is left alone rather than changed half-way.
    QByteArray statement;
    switch (change) {
    case KindChange::ToProduct:
        statement =
            SqlGateway::Format("UPDATE stocks SET is_recipe = '1', is_service = '0', is_material = '0' "
                               "WHERE code = '%q' AND is_recipe = '0';",
                               c);
        break;
    // A service must have no stock at five decimals, none in any store, and no recipe using it.
    // Otherwise no row matches and the result is Unchanged.
    case KindChange::ToService:
        statement = SqlGateway::Format(
            "UPDATE stocks SET is_recipe = '1', is_service = '1', is_material = '0' WHERE code = '%q' AND "
            "is_recipe = '0' AND ROUND(quantity, 5) = 0 AND NOT EXISTS (SELECT 1 FROM stores_qtty WHERE "
            "code = '%q' AND ROUND(quantity, 5) <> 0) AND NOT EXISTS (SELECT 1 FROM stocks_cmp WHERE "
            "code = '%q');",
            c, c, c);
        break;
    case KindChange::ToGoods:
        statement = SqlGateway::Format(
            "UPDATE stocks SET is_recipe = '0', is_service = '0' WHERE code = '%q' AND is_recipe = '1';", c);
        break;
    }
    TransactionGuard transaction(db);
    if (!transaction.Exec(statement))
        return KindResult::Failed;
    // sqlite_changes counts the rows of the last statement, so zero means the item is missing or
    // no longer meets the change's conditions.
    if (sqlite_changes(db) == 0) {
        transaction.Rollback();
        return KindResult::Unchanged;
    }
    if (change == KindChange::ToGoods) {
        // A simple item has no recipe, and needs its row in every store (a service may lack them).
        if (!transaction.Exec(SqlGateway::Format("DELETE FROM stocks_cmp WHERE owner_code = '%q';", c)) ||
            !transaction.Exec(StoreRows::OfItem(ansi)))
            return KindResult::Failed;
    }
    // The recipes that use the item valued it by its old kind.
    if (!transaction.Exec(StockStatements::MarkDependentRecipes(ansi)))
        return KindResult::Failed;
    return transaction.Commit() ? KindResult::Changed : KindResult::Failed;
}
