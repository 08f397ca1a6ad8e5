#pragma once

#include <QDialog>

class CBrinvastelDoc;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The editor of the item groups: the tree of all groups with commands to create a group, create a
// subgroup, rename or move one and delete one. Each change is written at once.
class CGroupsDlg : public QDialog {
    Q_OBJECT
public:
    // Button ids of the editor, also its commands.
    enum Command {
        CmdNewGroup = 1037,
        CmdNewSubgroup = 1041,
        CmdEdit = 1038,
        CmdDelete = 1039,
        CmdReload = 1040,
        CmdHelp = 1117
    };

    explicit CGroupsDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // Runs the editor; it has no result.
    int DoModal();
    // Runs one command of the editor.
    void OnCommand(int command);

    // The controls, for tests that drive the editor.
    QTreeWidget* Tree() const { return m_tree; }
    QPushButton* Button(int command) const;

protected:
    // The editor's keys, for a focus anywhere in the dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // The editor's keys come before the tree's own ("+" would otherwise open a branch).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(const QKeyEvent* event);
    void LoadTree();
    void UpdateButtons();
    int SelectedId() const;
    QTreeWidgetItem* AppendItem(int parentId, int id, const QString& name);
    void ShowItem(QTreeWidgetItem* item);
    void OnNewGroup();
    void OnNewSubgroup();
    void OnEdit();
    void OnDelete();
    void OnHelp();

    CBrinvastelDoc& m_doc;
    QTreeWidget* m_tree;
    QPushButton* m_newGroup;
    QPushButton* m_newSubgroup;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_help;
};
