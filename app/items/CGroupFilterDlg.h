#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <memory>
#include <set>

class CBrinvastelDoc;
class QCheckBox;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tree of item groups with a check box before each, by which lists, pickers and reports limit
// their rows to chosen groups. Embedded: its owner shows it as a panel, and "Приложи филтъра"
// tells the owner (filterApplied) to reload and ask which groups are chosen. Stand-alone: a modal
// question that loads its own tree and tells nobody.
class CGroupFilterDlg : public QDialog {
    Q_OBJECT
public:
    // Commands of the tree's popup menu and buttons.
    enum Command {
        CmdChooseWithSubgroups = 33241,
        CmdChoose = 33245,
        CmdUnchooseWithSubgroups = 33243,
        CmdUnchoose = 33247,
        CmdClearAll = 3,
        CmdChooseAll = 6,
        CmdToggleSubgroups = 33238,
    };

    // The embedded form: the owner calls Init or InitForDialog, then shows and hides it.
    explicit CGroupFilterDlg(QWidget* parent);
    // The stand-alone form, run with DoModal; it loads its tree itself.
    CGroupFilterDlg(CBrinvastelDoc& doc, QWidget* ignored);
    ~CGroupFilterDlg() override;

    // Keeps the document and the owner view and loads the tree.
    void Init(CBrinvastelDoc& doc, QWidget* ownerView);
    // The same for an owner that is a dialog.
    void InitForDialog(CBrinvastelDoc& doc, QWidget* ownerDialog);
    // Stand-alone form: mb::IdOk after "Приложи филтъра", mb::IdCancel otherwise.
    int DoModal();

    // True when at least one group is chosen.
    bool IsFilterActive() const { return !m_chosen.empty(); }
    // 1 when the group is chosen; 0 when not or when the tree is empty.
    int IsGroupChecked(const int& groupId) const;
    // The chosen ids in increasing order, "3, 7, 12", for IN(...); empty when none is chosen.
    void GetSelectedGroupIds(QByteArray* out) const;
    // Un-chooses every group (the "no filter" command).
    void ClearAll();
    // The number of chosen groups.
    int GetChosenCount() const { return static_cast<int>(m_chosen.size()); }

    // The popup menu of the tree for the item (null = none), its entries enabled by the rules.
    std::unique_ptr<QMenu> CreateTreeMenu(QTreeWidgetItem* target);
    // Runs one command of the popup menu or the buttons on the target item.
    void OnCommand(int command, QTreeWidgetItem* target);

    // The controls, for tests that drive the form.
    QTreeWidget* Tree() const { return m_tree; }
    QCheckBox* SubgroupsOption() const { return m_subgroups; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* ChooseAllButton() const { return m_chooseAll; }
    QPushButton* ClearButton() const { return m_clear; }

signals:
    // "Приложи филтъра" in the embedded form: the owner reloads with the chosen groups.
    void filterApplied();

protected:
    void accept() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // F2, F5 and F6 without modifiers: the form's own keys.
    static bool IsOwnKey(const QKeyEvent* key);
    void Build();
    void LoadTree();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnContextMenu(const QPoint& point);
    void SetChosen(QTreeWidgetItem* item, bool chosen, bool withSubgroups);
    void SetAllChosen(bool chosen);
    void ShowChosenState(QTreeWidgetItem* item);

    CBrinvastelDoc* m_doc = nullptr;
    QPointer<QWidget> m_owner;
    bool m_ownerIsDialog = false;
    bool m_standAlone = false;
    // The chosen groups; a group counts once however it was chosen.
    std::set<int> m_chosen;
    // Set while the form itself changes check boxes, so that those changes are not read back.
    bool m_updating = false;
    QTreeWidget* m_tree = nullptr;
    QCheckBox* m_subgroups = nullptr;
    QPushButton* m_chooseAll = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_apply = nullptr;
};
