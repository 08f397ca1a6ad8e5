// Item groups and units of measure, and the number of items.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

#include <QSet>

bool CBrinvastelDoc::GetUnits(QStringList* units) {
    units->clear();
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), QByteArrayLiteral("SELECT * FROM units ORDER BY unit ASC;"), &table))
        return false;
    units->reserve(table.rows());
    for (int row = 1; row <= table.rows(); ++row)
        units->append(table.text(row, 0));
    return true;
}

void CBrinvastelDoc::AddUnit(const QString& unit) {
    if (unit.isEmpty())
        return;
    StorableValues values;
    const QByteArray sql =
        SqlGateway::Format("REPLACE INTO units VALUES ('%q');", values.Ansi(unit).constData());
    if (!values.Check())
        return;
    // A unit that cannot be remembered only leaves the list of units to choose from shorter.
    SqlGateway::TryExec(GetDB(1), sql);
}

int CBrinvastelDoc::CountItems() {
    const int storeId = GetActiveStore().id;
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
    if (group == nullptr || group->id < 1 || group->name.isEmpty() || group->parent_id < 0)
        return 0;
    StorableValues values;
    const QByteArray sql = SqlGateway::Format("INSERT INTO groups VALUES ('%d', '%q', '%d');", group->id,
                                              values.Ansi(group->name).constData(), group->parent_id);
    if (!values.Check())
        return 0;
    // The parent must still be there: a group is never stored below one deleted meanwhile.
    TransactionGuard transaction(GetDB(1));
    return RequiredGroup::CheckInside(transaction, GetDB(1), group->parent_id) && transaction.Exec(sql) &&
                   transaction.Commit()
               ? 1
               : 0;
}

int CBrinvastelDoc::LoadGroup(int id, st_group* out) {
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format("SELECT id, name, parent_id FROM groups WHERE id = '%d' LIMIT 0,1;", id),
            &table))
        return 0;
    out->id = id;
    if (table.isEmpty()) {
        out->name = QStringLiteral("-");
        out->parent_id = 0;
        return 0;
    }
    out->name = table.text(1, 1);
    out->parent_id = table.toInt(1, 2);
    return 1;
}

QString CBrinvastelDoc::GetGroupName(int id) {
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), SqlGateway::Format("SELECT name FROM groups WHERE id = '%d';", id),
                           &table) ||
        table.isEmpty())
        return QStringLiteral("-");
    return table.text(1, 0);
}

int CBrinvastelDoc::IsSubgroupOf(int groupId, int ancestorId) {
    // The walk goes up one parent at a time; a tree damaged into a cycle would bring it back to a
    // group it already passed, and the ancestor is then not among the finitely many above.
    QSet<int> passed{groupId};
    int current = groupId;
    for (;;) {
        SqlTable table;
        if (!SqlGateway::Query(
                GetDB(1),
                SqlGateway::Format("SELECT id, name, parent_id FROM groups WHERE id = '%d';", current),
                &table) ||
            table.isEmpty())
            return 0;
        const int parentId = table.toInt(1, 2);
        if (parentId == 0)
            return 0;
        if (parentId == ancestorId)
            return 1;
        if (passed.contains(parentId))
            return 0;
        passed.insert(parentId);
        current = parentId;
    }
}

int CBrinvastelDoc::IsGroupNameFree(const QString& name, int parentId, int excludeId) {
    const QByteArray ansiName = ToAnsi(name);
    // A group being renamed must not collide with itself.
    const QByteArray sql =
        excludeId == 0 ? SqlGateway::Format("SELECT id FROM groups WHERE parent_id = '%d' AND name = '%q';",
                                            parentId, ansiName.constData())
                       : SqlGateway::Format(
                             "SELECT id FROM groups WHERE parent_id = '%d' AND name = '%q' AND id != '%d';",
                             parentId, ansiName.constData(), excludeId);
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    return table.bytes(1, 0).isEmpty() ? 1 : 0;
}
