/*
 * Keeps a set of chosen group ids behind a checkable tree of item groups and answers the owner's
 * questions about that set. Build makes the controls once; LoadTree, called from the stand-alone
 * constructor, Init or InitForDialog, fills the tree and paints each box from m_chosen, which is
 * the only record of the choice. Ticks, popup-menu commands, buttons and the F2, F5 and F6 keys
 * all end in SetChosen or SetAllChosen. These change the set first and then repaint the boxes with
 * m_updating set, so itemChanged does not feed the repaint back. Accepting hides the form and,
 * only when embedded, emits filterApplied for the owner to reload.
 */
#include "app/items/CGroupFilterDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/GroupTree.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CGroupFilterDlg::CGroupFilterDlg(QWidget* parent) : QDialog(parent) {
    Build();
}

// The parent argument is not used. The stand-alone form is made without a parent and marked
// m_standAlone, so accept emits nothing. It loads its tree at once because no Init call follows.
CGroupFilterDlg::CGroupFilterDlg(CBrinvastelDoc& doc, QWidget*)
    : QDialog(nullptr), m_doc(&doc), m_standAlone(true) {
    Build();
    LoadTree();
}

CGroupFilterDlg::~CGroupFilterDlg() = default;

void CGroupFilterDlg::Build() {
    setWindowTitle(u"Филтриране по групи"_s);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_subgroups = new QCheckBox(u"При избор на група избирай и нейните подгрупи | F2"_s, this);
    m_chooseAll = new QPushButton(u"Избери всички"_s, this);
    m_clear = new QPushButton(u"Изчисти селекцията"_s, this);
    m_apply = new QPushButton(u"Приложи филтъра"_s, this);
    m_apply->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chooseAll);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_subgroups);
    layout->addLayout(buttons);
    resize(360, 480);

    connect(m_tree, &QTreeWidget::itemChanged, this, &CGroupFilterDlg::OnItemChanged);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &CGroupFilterDlg::OnContextMenu);
    // Clicking the option would leave the focus on the check box; handing it back to the tree
    // keeps Space and the arrows working on the groups.
    connect(m_subgroups, &QCheckBox::clicked, m_tree, [this] { m_tree->setFocus(); });
    connect(m_chooseAll, &QPushButton::clicked, this, [this] { OnCommand(CmdChooseAll, nullptr); });
    connect(m_clear, &QPushButton::clicked, this, [this] { OnCommand(CmdClearAll, nullptr); });
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);

    // Opening the form (or giving it the focus) puts the focus in the tree, so Space ticks at once.
    setFocusProxy(m_tree);
}

bool CGroupFilterDlg::IsOwnKey(const QKeyEvent* key) {
    // Any modifier makes the key an ordinary one, so Ctrl+F2 or Shift+F5 is passed on as usual and
    // is not claimed by the form.
    if (key->modifiers() != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_F2 || key->key() == Qt::Key_F5 || key->key() == Qt::Key_F6;
}

bool CGroupFilterDlg::event(QEvent* event) {
    // While the focus is inside the form its keys are its own: embedded in a view whose keys F2, F5
    // and F6 mean other commands, claiming them here keeps the view's shortcuts from taking them.
    if (event->type() == QEvent::ShortcutOverride && IsOwnKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void CGroupFilterDlg::keyPressEvent(QKeyEvent* event) {
    if (IsOwnKey(event)) {
        switch (event->key()) {
        case Qt::Key_F2:
            OnCommand(CmdToggleSubgroups, nullptr);
            break;
        case Qt::Key_F5:
            OnCommand(CmdClearAll, nullptr);
            break;
        // F6, the only key left after IsOwnKey, applies the filter as the "Приложи филтъра" button
        // does.
        default:
            accept();
            break;
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CGroupFilterDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus and a current item are set on each showing, since an embedded panel is hidden and
    // shown again. The first group becomes current only when none is, so the operator's last place
    // is kept.
    m_tree->setFocus();
    if (m_tree->currentItem() == nullptr && m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void CGroupFilterDlg::Init(CBrinvastelDoc& doc, QWidget* ownerView) {
    m_doc = &doc;
    m_owner = ownerView;
    m_ownerIsDialog = false;
    LoadTree();
}

void CGroupFilterDlg::InitForDialog(CBrinvastelDoc& doc, QWidget* ownerDialog) {
    m_doc = &doc;
    m_owner = ownerDialog;
    m_ownerIsDialog = true;
    LoadTree();
}

int CGroupFilterDlg::DoModal() {
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

void CGroupFilterDlg::LoadTree() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tree->setUpdatesEnabled(false);
    // m_updating stays set while the boxes are made checkable and painted, so the itemChanged
    // signals this raises are not taken for the operator's ticks.
    m_updating = true;
    // Clearing drops the items but not m_chosen, so groups chosen before a reload show ticked
    // again when their ids come back.
    m_tree->clear();
    std::vector<GroupTree::Node> nodes;
    GroupTree::LoadInTransaction(*m_doc, GroupTree::Columns::IdName, &nodes);
    GroupTree::AddToTree(m_tree, nullptr, nodes);
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it) {
        (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
        ShowChosenState(*it);
    }
    m_updating = false;
    m_tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();

    m_tree->setFocus();
    if (m_tree->topLevelItemCount() > 0) {
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_tree->scrollToItem(m_tree->topLevelItem(0));
    }
}

int CGroupFilterDlg::IsGroupChecked(const int& groupId) const {
    // An empty tree answers 0 for every id, whatever m_chosen still holds.
    if (m_tree->topLevelItemCount() == 0)
        return 0;
    return m_chosen.count(groupId) != 0 ? 1 : 0;
}

void CGroupFilterDlg::GetSelectedGroupIds(QByteArray* out) const {
    *out = GroupTree::IdList(m_chosen);
}

void CGroupFilterDlg::ClearAll() {
    SetAllChosen(false);
}

std::unique_ptr<QMenu> CGroupFilterDlg::CreateTreeMenu(QTreeWidgetItem* target) {
    // Example: for a leaf group that is not chosen, both subgroup entries are disabled (no
    // children), "Избери тази група" is enabled and "Откажи избора на тази група" is disabled.
    // With no item under the pointer, only the clear-all entry is enabled.
    const bool hasSubgroups = target != nullptr && target->childCount() > 0;
    const bool chosen = target != nullptr && m_chosen.count(GroupTree::ItemId(target)) != 0;
    struct Entry {
        int command;
        QString text;
        bool enabled;
    };
    const Entry entries[] = {
        {CmdChooseWithSubgroups, u"Избери тази група и всички нейни подгрупи"_s, hasSubgroups},
        {CmdChoose, u"Избери тази група"_s, target != nullptr && !chosen},
        {0, QString(), false},
        {CmdUnchooseWithSubgroups, u"Откажи избора на тази група и подгрупите й"_s, hasSubgroups},
        {CmdUnchoose, u"Откажи избора на тази група"_s, chosen},
        {0, QString(), false},
        {CmdClearAll, u"Без филтър - всички групи участват в справката"_s, true},
    };
    auto menu = std::make_unique<QMenu>(this);
    for (const Entry& entry : entries) {
        // Command 0 marks a separator. The other entries carry their command id in the action
        // data, which OnContextMenu hands back to OnCommand.
        if (entry.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.text);
        action->setData(entry.command);
        action->setEnabled(entry.enabled);
    }
    return menu;
}

void CGroupFilterDlg::OnCommand(int command, QTreeWidgetItem* target) {
    switch (command) {
    case CmdChooseWithSubgroups:
    case CmdChoose:
    case CmdUnchooseWithSubgroups:
    case CmdUnchoose:
        // Without a target item the four item commands do nothing, and the current item is left
        // alone.
        if (target == nullptr)
            return;
        // The first flag is true for the two choose commands and the second for the two subgroup
        // commands. For example, CmdUnchooseWithSubgroups gives chosen false and withSubgroups
        // true.
        SetChosen(target, command == CmdChooseWithSubgroups || command == CmdChoose,
                  command == CmdChooseWithSubgroups || command == CmdUnchooseWithSubgroups);
        m_tree->setCurrentItem(target);
        break;
    case CmdClearAll:
        SetAllChosen(false);
        break;
    case CmdChooseAll:
        SetAllChosen(true);
        break;
    case CmdToggleSubgroups:
        m_subgroups->setChecked(!m_subgroups->isChecked());
        break;
    default:
        break;
    }
}

void CGroupFilterDlg::accept() {
    // The panel hides first; the owner then reloads with the groups now chosen.
    QDialog::accept();
    // Only the embedded form signals; the stand-alone one is read back through DoModal and the
    // getters.
    if (!m_standAlone)
        emit filterApplied();
}

void CGroupFilterDlg::OnItemChanged(QTreeWidgetItem* item, int column) {
    // The operator's tick (mouse or Space) has already toggled the box; the flags follow it.
    if (m_updating || column != 0)
        return;
    // The subgroups option is read at tick time. A box ticked with it off changes only its own
    // group, even when the group has children.
    SetChosen(item, item->checkState(0) == Qt::Checked, m_subgroups->isChecked());
    m_tree->setCurrentItem(item);
}

void CGroupFilterDlg::OnContextMenu(const QPoint& point) {
    QTreeWidgetItem* target = m_tree->itemAt(point);
    std::unique_ptr<QMenu> menu = CreateTreeMenu(target);
    if (QAction* chosen = menu->exec(m_tree->viewport()->mapToGlobal(point)))
        OnCommand(chosen->data().toInt(), target);
}

// Recursion walks the whole subtree depth first, so a parent with two children and one grandchild
// changes four ids. Without withSubgroups only the item's own id changes, so a child can stay
// chosen under an unchosen parent.
void CGroupFilterDlg::SetChosen(QTreeWidgetItem* item, bool chosen, bool withSubgroups) {
    const int id = GroupTree::ItemId(item);
    if (chosen)
        m_chosen.insert(id);
    else
        m_chosen.erase(id);
    // m_updating is set around each single repaint rather than the whole walk; each recursive call
    // sets and clears it for its own item.
    m_updating = true;
    ShowChosenState(item);
    m_updating = false;
    if (withSubgroups) {
        for (int i = 0; i < item->childCount(); ++i)
            SetChosen(item->child(i), chosen, true);
    }
}

void CGroupFilterDlg::SetAllChosen(bool chosen) {
    // The set is rebuilt from the tree's items, so choosing all holds exactly the ids now shown.
    // Un-choosing empties it, which also drops ids that are not in the tree.
    m_chosen.clear();
    m_updating = true;
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it) {
        if (chosen)
            m_chosen.insert(GroupTree::ItemId(*it));
        ShowChosenState(*it);
    }
    m_updating = false;
}

void CGroupFilterDlg::ShowChosenState(QTreeWidgetItem* item) {
    // The box is painted from m_chosen alone. Callers set m_updating around this call; otherwise
    // setCheckState would raise itemChanged and come back to SetChosen.
    item->setCheckState(0, m_chosen.count(GroupTree::ItemId(item)) != 0 ? Qt::Checked : Qt::Unchecked);
}
