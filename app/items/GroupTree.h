#pragma once

#include "app/data/records/st_group.h"

#include <QByteArray>
#include <QString>
#include <set>
#include <vector>

class CBrinvastelDoc;
class QTreeWidget;
class QTreeWidgetItem;

// The rules and statements of the item-group tree, shared by the groups editor, the add-or-edit
// dialog, the group picker and the group filter. Every statement runs under the busy rule and a
// failure is reported; the dialogs only show what these answer.
class GroupTree {
public:
    // One group with its subgroups; siblings in ascending order of name.
    struct Node {
        int id = 0;
        QString name;
        int parentId = 0;
        std::vector<Node> children;
    };

    // The columns a load reads: each dialog keeps its own statement.
    enum class Columns { All, IdName, IdNameParent };

    // Why the add-or-edit dialog refuses its input.
    enum class EditCheck { Ok, EmptyName, NameTaken, OwnParent, BelowOwnSubgroup };

    // What a load does after a failed read: stop there, or leave that branch without children and
    // go on with the next.
    enum class OnFailure { Stop, GoOn };

    // Reads the groups below parentId (0 = the whole tree) depth first into *out. A group that is
    // met again (a stored cycle, or a group numbered 0) is not entered a second time, so every load
    // ends. False after a reported failure; the nodes read until then stay.
    static bool Load(CBrinvastelDoc& doc, Columns columns, int parentId, std::vector<Node>* out,
                     OnFailure onFailure = OnFailure::Stop);
    // The whole tree inside one read transaction, so it is one consistent picture; a failed read
    // leaves its branch empty and the load goes on (the group filter).
    static bool LoadInTransaction(CBrinvastelDoc& doc, Columns columns, std::vector<Node>* out);

    // Checks a group as the add-or-edit dialog is about to return it (id 0 = a new group).
    static EditCheck CheckEdit(CBrinvastelDoc& doc, const st_group& group);

    // Stores a new group and answers its id (the largest id afterwards, read in the same
    // transaction); 0 after a failure.
    static int Create(CBrinvastelDoc& doc, const QString& name, int parentId);
    // Stores the name and parent the operator changed from `loaded` (the group as the dialog
    // loaded it); false after a reported failure, for a group deleted meanwhile or a changed field
    // changed meanwhile, or for a parent that lies below the group in the tree as it stands at the
    // save (each refused with a message).
    static bool Update(CBrinvastelDoc& doc, const st_group& loaded, const st_group& group);
    // The refusal of a parent that lies below the group.
    static QString BelowOwnSubgroupText();
    // What a deletion came to: the group is gone; a subgroup or an item keeps it, so nothing was
    // deleted; or a failure (reported) left everything as it was.
    enum class Deletion { Deleted, Used, Failed };
    // True when no group has this one as parent and no item belongs to it; a failed check
    // answers false (the delete is refused). An earlier word only: Delete decides.
    static bool CanDelete(CBrinvastelDoc& doc, int id);
    // Deletes the group's row when no subgroup and no item names it, checked inside the
    // transaction that deletes.
    static Deletion Delete(CBrinvastelDoc& doc, int id);

    // The ids in increasing order, "3, 7, 12", for an IN(...) list; empty for none.
    static QByteArray IdList(const std::set<int>& ids);
    // The ids of the node and of every group below it.
    static void CollectIds(const Node& node, std::set<int>* ids);

    // The dialogs' trees: appends the nodes below parentItem (null = the root level), each item
    // with the name and the id as its data (Qt::UserRole); answers the number of items added.
    static int AddToTree(QTreeWidget* tree, QTreeWidgetItem* parentItem, const std::vector<Node>& nodes);
    // The first item, depth first, whose id is the given one; null for none.
    static QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, int id);
    // The group id an item carries; 0 for none.
    static int ItemId(const QTreeWidgetItem* item);
};
