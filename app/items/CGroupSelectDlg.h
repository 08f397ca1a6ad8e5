#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The group picker: a tree of every group from which the item cards and the items register choose
// one group, with a button that creates a new group and chooses it at once. A window without a
// caption bar, placed where the opener's group field is.
class CGroupSelectDlg : public QDialog {
    Q_OBJECT
public:
    // groupId is the group to preselect (0 = none); a rectangle of four zeros (screen pixels)
    // keeps the default place.
    CGroupSelectDlg(CBrinvastelDoc& doc, int groupId, int left = 0, int top = 0, int right = 0,
                    int bottom = 0, QWidget* parent = nullptr);

    // mb::IdOk with a group chosen (above 0), mb::IdCancel otherwise.
    int DoModal();
    // The chosen group after IdOk (0 = none) and its name.
    int GetGroupId() const { return m_groupId; }
    QString GetGroupName() const { return m_groupName; }

    // The controls, for tests that drive the dialog.
    QTreeWidget* Tree() const { return m_tree; }
    QPushButton* NewGroupButton() const { return m_newGroup; }
    QPushButton* ChooseButton() const { return m_choose; }

private:
    void LoadTree();
    void OnSelectionChanged();
    void OnDoubleClick(QTreeWidgetItem* item);
    void OnNewGroup();
    void UpdateChooseButton();

    CBrinvastelDoc& m_doc;
    int m_groupId;
    QString m_groupName;
    QTreeWidget* m_tree;
    QPushButton* m_newGroup;
    QPushButton* m_choose;
};
