/*
 * Lets the operator keep the item groups: a tree of every group beside buttons for a new group, a
 * new subgroup of the selected one, editing, deleting and a help page. Buttons and keys both go
 * through OnCommand, which runs one action and then re-enables the buttons from the selection.
 * Keys reach HandleKey from the dialog itself and, through an event filter, from the tree before
 * the tree uses them. Each action stores its change through GroupTree or the document first. Only
 * after the store reports success does it patch the tree in place (AppendItem, ShowItem or
 * deleting an item) or reload it.
 */
#include "app/items/CGroupsDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CAddEditGroupDlg.h"
#include "app/items/GroupTree.h"
#include "app/shell/VersionFetch.h"
#include "app/shell/widgets/ButtonIcons.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CGroupsDlg::CGroupsDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_tree(new QTreeWidget(this)),
      m_newGroup(new QPushButton(u"  НОВА ГРУПА"_s, this)),
      m_newSubgroup(new QPushButton(u"  НОВА ПОДГРУПА"_s, this)),
      m_edit(new QPushButton(u"  ПРОМЯНА"_s, this)), m_delete(new QPushButton(this)),
      m_help(new QPushButton(this)) {
    setWindowTitle(u"Номенклатура на артикулните групи"_s);
    auto* title = new QLabel(u"АРТИКУЛНИ ГРУПИ"_s, this);
    title->setFont(QFont(u"Arial"_s, 13, QFont::Bold));
    m_tree->setHeaderHidden(true);
    m_edit->setDefault(true);
    m_delete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_help->setIcon(ButtonIcons::Help());

    m_tree->setToolTip(u"Изберете група от списъка за да я промените или за да създадете нейна подгрупа"_s);
    m_newGroup->setToolTip(u"Създаване на нова артикулка група"_s);
    m_edit->setToolTip(u"Промяна на името или на групата-родител на избраната група"_s);
    m_delete->setToolTip(u"Изтриване на избраната група"_s);
    m_help->setToolTip(u"Зарежда ръководството за работа с модула"_s);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_newGroup, m_newSubgroup, m_edit, m_delete, m_help})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(body, 1);
    resize(520, 480);

    // Each button sends its command through OnCommand, so a click gets the same refresh of button
    // states as the matching key.
    const std::pair<QPushButton*, int> commands[] = {{m_newGroup, CmdNewGroup},
                                                     {m_newSubgroup, CmdNewSubgroup},
                                                     {m_edit, CmdEdit},
                                                     {m_delete, CmdDelete},
                                                     {m_help, CmdHelp}};
    for (const auto& [button, command] : commands)
        connect(button, &QPushButton::clicked, this, [this, command = command] { OnCommand(command); });

    // The filter lets HandleKey see the tree's key presses before the tree does, so the shortcuts
    // also work while the tree has the focus.
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CGroupsDlg::UpdateButtons);

    LoadTree();
    UpdateButtons();
}

int CGroupsDlg::DoModal() {
    // The result of exec is dropped: every change is stored while the dialog is open, so callers
    // always get mb::IdCancel.
    exec();
    return mb::IdCancel;
}

bool CGroupsDlg::HandleKey(const QKeyEvent* event) {
    // "+" is a shifted key on many layouts.
    const Qt::KeyboardModifiers ignored =
        event->key() == Qt::Key_Plus ? (Qt::KeypadModifier | Qt::ShiftModifier) : Qt::KeypadModifier;
    // Example: with Shift and "+", Shift and Keypad are masked off and the key counts. Shift+F2
    // keeps Shift, so HandleKey returns false and the key goes to the default handling.
    if ((event->modifiers() & ~ignored) != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Delete:
        OnCommand(CmdDelete);
        return true;
    case Qt::Key_F3:
        OnCommand(CmdEdit);
        return true;
    // Plus and F2 open the new-group dialog with no parent preset; no key opens a new subgroup.
    case Qt::Key_Plus:
    case Qt::Key_F2:
        OnCommand(CmdNewGroup);
        return true;
    case Qt::Key_F4:
        // F4 reloads the tree from the store and has no button of its own. The reload also
        // re-sorts a renamed item that was left in its old place.
        OnCommand(CmdReload);
        return true;
    case Qt::Key_F10:
        // F10 closes the dialog as Escape does.
        reject();
        return true;
    default:
        return false;
    }
}

void CGroupsDlg::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event))
        QDialog::keyPressEvent(event);
}

bool CGroupsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

QPushButton* CGroupsDlg::Button(int command) const {
    switch (command) {
    case CmdNewGroup:
        return m_newGroup;
    case CmdNewSubgroup:
        return m_newSubgroup;
    case CmdEdit:
        return m_edit;
    case CmdDelete:
        return m_delete;
    case CmdHelp:
        return m_help;
    default:
        // The reload command and unknown commands have no button.
        return nullptr;
    }
}

void CGroupsDlg::OnCommand(int command) {
    switch (command) {
    case CmdNewGroup:
        OnNewGroup();
        break;
    case CmdNewSubgroup:
        OnNewSubgroup();
        break;
    case CmdEdit:
        OnEdit();
        break;
    case CmdDelete:
        OnDelete();
        break;
    case CmdReload:
        LoadTree();
        break;
    case CmdHelp:
        OnHelp();
        break;
    default:
        break;
    }
    // This runs after every command, because an action may delete, replace or reload the selected
    // item.
    UpdateButtons();
}

void CGroupsDlg::LoadTree() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole store is read again (Columns::All from root 0). The selection and current item go
    // with the cleared items, so the buttons that need a selection turn off.
    m_tree->clear();
    m_tree->setUpdatesEnabled(false);
    std::vector<GroupTree::Node> nodes;
    GroupTree::Load(m_doc, GroupTree::Columns::All, 0, &nodes);
    GroupTree::AddToTree(m_tree, nullptr, nodes);
    m_tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void CGroupsDlg::UpdateButtons() {
    const bool selected = !m_tree->selectedItems().isEmpty();
    m_delete->setEnabled(selected);
    m_edit->setEnabled(selected);
    m_newSubgroup->setEnabled(selected);
}

int CGroupsDlg::SelectedId() const {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? 0 : GroupTree::ItemId(selected.first());
}

QTreeWidgetItem* CGroupsDlg::AppendItem(int parentId, int id, const QString& name) {
    // Under the parent's item, or at the root level for the top level or a parent not shown.
    QTreeWidgetItem* parentItem = parentId != 0 ? GroupTree::FindTreeItem(m_tree, parentId) : nullptr;
    if (parentItem == nullptr)
        parentItem = m_tree->invisibleRootItem();
    auto* item = new QTreeWidgetItem(parentItem);
    item->setText(0, name);
    item->setData(0, Qt::UserRole, id);
    // Sorting the parent's children by name puts the new item in place among its siblings. For
    // example, "Болтове" added under a parent holding "Анкери" and "Винтове" lands between them.
    parentItem->sortChildren(0, Qt::AscendingOrder);
    return item;
}

// The group shown becomes current, and so selected, with the focus on the tree, so a following F3
// or Delete acts on it.
void CGroupsDlg::ShowItem(QTreeWidgetItem* item) {
    m_tree->scrollToItem(item);
    m_tree->setCurrentItem(item);
    m_tree->setFocus();
}

void CGroupsDlg::OnNewGroup() {
    CAddEditGroupDlg dialog(m_doc, st_group{0, QString(), 0}, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    const int id = GroupTree::Create(m_doc, dialog.GetName(), dialog.GetParentId());
    // A failed create (id 0) leaves the tree as it was. On success the item is added in place,
    // without a reload.
    if (id > 0)
        ShowItem(AppendItem(dialog.GetParentId(), id, dialog.GetName()));
}

void CGroupsDlg::OnNewSubgroup() {
    const int selectedId = SelectedId();
    if (selectedId == 0)
        return;
    // The selected group is preset as the parent. The dialog may still change it, so the stored
    // parent is read back below.
    CAddEditGroupDlg dialog(m_doc, st_group{0, QString(), selectedId}, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    const int id = GroupTree::Create(m_doc, dialog.GetName(), dialog.GetParentId());
    if (id == 0)
        return;
    // This path reloads the whole tree and then reads the stored group back to learn the parent it
    // really got.
    LoadTree();
    st_group created;
    if (!m_doc.LoadGroup(id, &created))
        return;
    // The new subgroup is shown by its opened parent; a group at the top level is selected itself.
    QTreeWidgetItem* item = GroupTree::FindTreeItem(m_tree, created.parent_id != 0 ? created.parent_id : id);
    if (item == nullptr)
        return;
    if (created.parent_id != 0)
        item->setExpanded(true);
    ShowItem(item);
}

void CGroupsDlg::OnEdit() {
    const int selectedId = SelectedId();
    if (selectedId == 0)
        return;
    st_group stored;
    if (!m_doc.LoadGroup(selectedId, &stored))
        return;
    CAddEditGroupDlg dialog(m_doc, stored, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    const st_group changed = dialog.GetGroup();
    // When the store refuses the change, nothing on screen changes.
    if (!GroupTree::Update(m_doc, stored, changed))
        return;
    QTreeWidgetItem* item = GroupTree::FindTreeItem(m_tree, selectedId);
    // If the name and parent are unchanged, or the item is not shown, the tree is left alone.
    if (item == nullptr || (changed.name == stored.name && changed.parent_id == stored.parent_id))
        return;
    if (changed.parent_id == stored.parent_id) {
        // Its place among the siblings stays until the next load.
        item->setText(0, changed.name);
        return;
    }
    // A new parent moves the group. Deleting its item drops the branch under it; the item is
    // remade under the new parent, and the group's own subgroups are loaded again from the store,
    // starting at changed.id, beneath it.
    delete item;
    QTreeWidgetItem* moved = AppendItem(changed.parent_id, changed.id, changed.name);
    std::vector<GroupTree::Node> subtree;
    GroupTree::Load(m_doc, GroupTree::Columns::All, changed.id, &subtree);
    GroupTree::AddToTree(m_tree, moved, subtree);
    ShowItem(moved);
}

void CGroupsDlg::OnDelete() {
    const int selectedId = SelectedId();
    if (selectedId == 0)
        return;
    if (ShowMessageBox(u"Потвърждавате ли изтриването на тази група?"_s, mb::YesNo | mb::IconQuestion,
                       u"Изтриване?"_s) != mb::IdYes)
        return;
    // The same message serves the check before deleting and a refusal by the delete itself.
    const auto refuse = [] {
        ShowMessageBox(
            u"Групата не може да бъде изтрита по една от следните причини:\n\n- има асоциирани "
            u"подгрупи;\n- участва в операции;\n- не съществува;\n- възникнала е непозната грешка."_s,
            mb::IconError, u"Непозволено действие"_s);
    };
    // CanDelete is asked first, so most refusals need no delete attempt. The delete can still
    // answer Used when subgroups or items appeared in the meantime.
    if (!GroupTree::CanDelete(m_doc, selectedId)) {
        refuse();
        return;
    }
    switch (GroupTree::Delete(m_doc, selectedId)) {
    case GroupTree::Deletion::Deleted:
        delete GroupTree::FindTreeItem(m_tree, selectedId);
        break;
    case GroupTree::Deletion::Used:
        // A subgroup or an item stored meanwhile.
        refuse();
        break;
    case GroupTree::Deletion::Failed:
        // Failed leaves the item in the tree and shows no message from this dialog.
        break;
    }
}

void CGroupsDlg::OnHelp() {
    // The guide lies on the maker's server, beside the version files; without that address
    // configured there is nothing to open.
    const QUrl guide = VersionFetch::FileUrl(u"guide/item-groups.html"_s);
    if (guide.isValid())
        QDesktopServices::openUrl(guide);
}
