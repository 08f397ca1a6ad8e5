#pragma once

#include "app/data/records/st_group.h"

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Asks for a group's name and parent: a name box and the tree of every group with a check box
// before each, of which at most one (the parent) is ticked; no tick means the top level. It checks
// the input and writes nothing: the opener stores the group.
class CAddEditGroupDlg : public QDialog {
    Q_OBJECT
public:
    // For a new group: id 0, an empty name and the proposed parent; for an edit: the stored group.
    CAddEditGroupDlg(CBrinvastelDoc& doc, const st_group& group, QWidget* parent = nullptr);

    // mb::IdOk with a checked name and parent, mb::IdCancel otherwise.
    int DoModal();
    // After IdOk: the id as given, the name as typed and the chosen parent (0 = top level).
    int GetGroupId() const { return m_groupId; }
    QString GetName() const { return m_name; }
    int GetParentId() const { return m_parentId; }
    st_group GetGroup() const { return st_group{m_groupId, m_name, m_parentId}; }

    // The controls, for tests that drive the dialog.
    CNumericEdit* NameEdit() const { return m_nameEdit; }
    QTreeWidget* Tree() const { return m_tree; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    void accept() override;

private:
    void LoadTree();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    CBrinvastelDoc& m_doc;
    int m_groupId;
    QString m_name;
    int m_parentId;
    // The ticked parent's item, or null.
    QTreeWidgetItem* m_checked = nullptr;
    bool m_updating = false;
    CNumericEdit* m_nameEdit;
    QTreeWidget* m_tree;
    QPushButton* m_ok;
};
