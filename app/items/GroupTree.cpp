#include "app/items/GroupTree.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RecordUse.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The statements of one load: the top level has its own text, the children take the parent id.
struct LoadStatements {
    const char* topLevel;
    const char* children;
};

LoadStatements StatementsFor(GroupTree::Columns columns) {
    switch (columns) {
    case GroupTree::Columns::All:
        return {"SELECT * FROM groups WHERE parent_id = 0 ORDER BY name ASC;",
                "SELECT * FROM groups WHERE parent_id = '%d' ORDER BY name ASC;"};
    case GroupTree::Columns::IdName:
        return {"SELECT id, name FROM groups WHERE parent_id = 0 ORDER BY name ASC;",
                "SELECT id, name FROM groups WHERE parent_id = '%d' ORDER BY name ASC;"};
    case GroupTree::Columns::IdNameParent:
        break;
    }
    return {"SELECT id, name, parent_id FROM groups WHERE parent_id = 0 ORDER BY name ASC;",
            "SELECT id, name, parent_id FROM groups WHERE parent_id = '%d' ORDER BY name ASC;"};
}

class TreeLoader {
public:
    TreeLoader(CBrinvastelDoc& doc, GroupTree::Columns columns, GroupTree::OnFailure onFailure)
        : m_doc(doc), m_statements(StatementsFor(columns)), m_onFailure(onFailure) {}

    // Depth first; false once a read failed.
    bool LoadBelow(int parentId, std::vector<GroupTree::Node>* out) {
        m_entered.insert(parentId);
        SqlTable table;
        const QByteArray sql = parentId == 0 ? QByteArray(m_statements.topLevel)
                                             : SqlGateway::Format(m_statements.children, parentId);
        if (!SqlGateway::Query(m_doc.GetDB(1), sql, &table)) {
            m_failed = true;
            return false;
        }
        for (int row = 1; row <= table.rows(); ++row) {
            const int id = table.toInt(row, 0);
            // A group already in the tree (or the parent itself) means the stored parents go round
            // in a circle: entering it again would never end.
            if (m_entered.count(id) != 0)
                continue;
            out->push_back(GroupTree::Node{id, table.text(row, 1), parentId, {}});
            if (!LoadBelow(id, &out->back().children) && m_onFailure == GroupTree::OnFailure::Stop)
                return false;
        }
        return true;
    }

    bool Failed() const { return m_failed; }

private:
    CBrinvastelDoc& m_doc;
    LoadStatements m_statements;
    GroupTree::OnFailure m_onFailure;
    std::set<int> m_entered;
    bool m_failed = false;
};

} // namespace

bool GroupTree::Load(CBrinvastelDoc& doc, Columns columns, int parentId, std::vector<Node>* out,
                     OnFailure onFailure) {
    TreeLoader loader(doc, columns, onFailure);
    loader.LoadBelow(parentId, out);
    return !loader.Failed();
}

bool GroupTree::LoadInTransaction(CBrinvastelDoc& doc, Columns columns, std::vector<Node>* out) {
    // A read transaction only: the load itself goes on past a failed branch, so its reads run
    // through the gateway rather than through the guard (which would close at the first failure).
    TransactionGuard transaction(doc.GetDB(1));
    const bool loaded = Load(doc, columns, 0, out, OnFailure::GoOn);
    if (transaction.IsOpen())
        transaction.Commit();
    return loaded;
}

GroupTree::EditCheck GroupTree::CheckEdit(CBrinvastelDoc& doc, const st_group& group) {
    if (group.name.isEmpty())
        return EditCheck::EmptyName;
    if (!doc.IsGroupNameFree(group.name, group.parent_id, group.id))
        return EditCheck::NameTaken;
    if (group.id > 0) {
        if (group.parent_id == group.id)
            return EditCheck::OwnParent;
        if (group.parent_id > 0 && doc.IsSubgroupOf(group.parent_id, group.id))
            return EditCheck::BelowOwnSubgroup;
    }
    return EditCheck::Ok;
}

int GroupTree::Create(CBrinvastelDoc& doc, const QString& name, int parentId) {
    if (!StorableValues().Texts({name}).Check())
        return 0;
    const QByteArray ansiName = ToAnsi(name);
    // The id is read in the transaction that inserts: no other group can come in between. It lies
    // above every id ever given: a group deleted as the last one passes its id to nobody.
    TransactionGuard transaction(doc.GetDB(1));
    SqlTable next;
    // The parent must still be there: a group is never stored below one deleted meanwhile.
    if (!RequiredGroup::CheckInside(transaction, doc.GetDB(1), parentId) ||
        !transaction.Query(KeptLastId::NextIdQuery(KeptLastId::kGroups, {{"groups", "id"}}), &next) ||
        next.isEmpty())
        return 0;
    const int id = next.toInt(1, 0);
    if (!transaction.Exec(SqlGateway::Format("INSERT INTO groups VALUES ('%d', '%q', '%d');", id,
                                             ansiName.constData(), parentId)) ||
        !transaction.Commit())
        return 0;
    return id;
}

QString GroupTree::BelowOwnSubgroupText() {
    return u"Избраната група-родител е невалидна, тъй като е от по-ниско ниво."_s;
}

bool GroupTree::Update(CBrinvastelDoc& doc, const st_group& loaded, const st_group& group) {
    if (!StorableValues().Texts({group.name}).Check())
        return false;
    RecordChange edited(RewrittenRecord::Kind::Group, "groups", SqlGateway::Format("id = '%d'", group.id));
    edited.Text("name", u"Наименование"_s, loaded.name, group.name)
        .Integer("parent_id", u"Група-родител"_s, loaded.parent_id, group.parent_id);
    QList<CountedStatement> statements;
    if (edited.Changed("parent_id") && group.parent_id > 0) {
        // The new parent must still be there, and must not be the group itself or lie below it in
        // the tree as it stands now: two crossed moves of two windows or copies would otherwise
        // store a cycle.
        statements.append(RequiredGroup::StillExists(group.parent_id));
        CountedStatement cycle = CountedStatement::Finds(
            0,
            FromAnsi(SqlGateway::Format(
                "WITH RECURSIVE above(id) AS (SELECT %d UNION SELECT CAST(g.parent_id AS INTEGER) FROM "
                "groups AS g JOIN above ON g.id = above.id WHERE g.parent_id > 0) SELECT 1 FROM above WHERE "
                "id = %d;",
                group.parent_id, group.id)),
            BelowOwnSubgroupText());
        cycle.mismatchCaption = u"Невалиден избор"_s;
        statements.append(cycle);
    }
    return RunStatementTransaction(doc.GetDB(1), statements + edited.Statements());
}

namespace {

// What keeps a group: a subgroup or an item of its own.
QList<QByteArray> GroupUses(int id) {
    return {SqlGateway::Format("SELECT 1 FROM groups WHERE parent_id = '%d' LIMIT 1;", id),
            SqlGateway::Format("SELECT 1 FROM stocks WHERE stock_group = '%d' LIMIT 1;", id)};
}

} // namespace

bool GroupTree::CanDelete(CBrinvastelDoc& doc, int id) {
    return CheckRecordUse(doc.GetDB(1), GroupUses(id)) == RecordUse::NotUsed;
}

GroupTree::Deletion GroupTree::Delete(CBrinvastelDoc& doc, int id) {
    TransactionGuard transaction(doc.GetDB(1));
    // The use decides inside the transaction: an item or a subgroup stored meanwhile keeps the group.
    switch (RemoveUnlessUsed(transaction, GroupUses(id),
                             {SqlGateway::Format("DELETE FROM groups WHERE  id = '%d';", id),
                              KeptLastId::KeepStatement(KeptLastId::kGroups, id)})) {
    case RecordRemoval::Deleted:
        return Deletion::Deleted;
    case RecordRemoval::Kept:
        return Deletion::Used;
    default:
        return Deletion::Failed;
    }
}

QByteArray GroupTree::IdList(const std::set<int>& ids) {
    QByteArray list;
    for (const int id : ids) {
        if (!list.isEmpty())
            list += ", ";
        list += QByteArray::number(id);
    }
    return list;
}

void GroupTree::CollectIds(const Node& node, std::set<int>* ids) {
    ids->insert(node.id);
    for (const Node& child : node.children)
        CollectIds(child, ids);
}

int GroupTree::AddToTree(QTreeWidget* tree, QTreeWidgetItem* parentItem, const std::vector<Node>& nodes) {
    int added = 0;
    for (const Node& node : nodes) {
        auto* item = parentItem != nullptr ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree);
        item->setText(0, node.name);
        item->setData(0, Qt::UserRole, node.id);
        added += 1 + AddToTree(tree, item, node.children);
    }
    return added;
}

QTreeWidgetItem* GroupTree::FindTreeItem(QTreeWidget* tree, int id) {
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if (ItemId(*it) == id)
            return *it;
    }
    return nullptr;
}

int GroupTree::ItemId(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}
