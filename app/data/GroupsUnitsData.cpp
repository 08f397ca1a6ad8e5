/*
 * Small document helpers on the groups, units and items tables of database 1. The counts answer 0
 * after a failed query; InsertGroup answers 1 or 0.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

void CBrinvastelDoc::AddUnit(QString unit) {
    // An empty unit is not stored.
    if (unit.isEmpty())
        return;
    // A unit that cannot be remembered only leaves the list of units to choose from shorter.
    SqlGateway::TryExec(GetDB(1),
                        SqlGateway::Format("REPLACE INTO units VALUES ('%q');", ToAnsi(unit).constData()));
}

int CBrinvastelDoc::CountItems() {
    const int storeId = GetActiveStore().id;
    // Store id -1 counts every item code in `stocks`. Any other id counts that store's rows in
    // `stores_qtty`.
    const QByteArray sql =
        storeId == -1
            ? QByteArrayLiteral("SELECT COUNT(code) FROM stocks;")
            : SqlGateway::Format("SELECT COUNT(store_id) FROM stores_qtty WHERE store_id = '%d';", storeId);
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    return table.toInt(1, 0);
}

int CBrinvastelDoc::GetMaxGroupID() {
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), QByteArrayLiteral("SELECT MAX(id) FROM groups;"), &table))
        return 0;
    return table.toInt(1, 0); // MAX of no rows is NULL: 0
}

int CBrinvastelDoc::InsertGroup(st_group* group) {
    // The group is refused before any SQL when it is null, has an id below 1, has an empty name,
    // or has a negative parent.
    if (group == nullptr || group->id < 1 || group->name.isEmpty() || group->parent_id < 0)
        return 0;
    const QByteArray sql = SqlGateway::Format("INSERT INTO groups VALUES ('%d', '%q', '%d');", group->id,
                                              ToAnsi(group->name).constData(), group->parent_id);
    // The result is 1 after a successful insert and 0 otherwise.
    return SqlGateway::Exec(GetDB(1), sql) ? 1 : 0;
}
