#include "app/items/CGroupSelectDlg.h"
#include "app/data/UserRight.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/items/CAddEditGroupDlg.h"
#include "app/items/GroupTree.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Position 3 of the rights: creating item groups.
} // namespace

CGroupSelectDlg::CGroupSelectDlg(CBrinvastelDoc& doc, int groupId, int left, int top, int right, int bottom,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_doc(doc), m_groupId(groupId),
      m_tree(new QTreeWidget(this)), m_newGroup(new QPushButton(u"Нова група..."_s, this)),
      m_choose(new QPushButton(u"Избери"_s, this)) {
    // Without a caption bar the window still needs an edge to stand out from what lies below.
    setStyleSheet(u"CGroupSelectDlg { border: 1px solid gray; }"_s);
    auto* cancel = new QPushButton(u"Откажи"_s, this);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    m_choose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newGroup);
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Изберете група:"_s, this));
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);

    // Painted white, as the opener's group field it stands in for.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    if (left != 0 || top != 0 || right != 0 || bottom != 0)
        setGeometry(left, top, right - left, bottom - top);
    else
        resize(320, 400);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CGroupSelectDlg::OnSelectionChanged);
    // The highlighted group is the selected one, also the first group the tree highlights when it
    // takes the focus, so Enter chooses what the operator sees.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr && !current->isSelected())
            m_tree->setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect);
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnDoubleClick(item); });
    connect(m_newGroup, &QPushButton::clicked, this, &CGroupSelectDlg::OnNewGroup);
    connect(m_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    LoadTree();
    if (m_groupId > 0) {
        m_groupName = m_doc.GetGroupName(m_groupId);
        if (QTreeWidgetItem* item = GroupTree::FindTreeItem(m_tree, m_groupId)) {
            m_tree->setCurrentItem(item);
            m_tree->scrollToItem(item);
        }
    } else if (m_tree->topLevelItemCount() > 0) {
        // Highlighted and selected from the start, so an Enter as soon as the picker shows takes it.
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
    UpdateChooseButton();
}

int CGroupSelectDlg::DoModal() {
    return exec() == QDialog::Accepted && m_groupId > 0 ? mb::IdOk : mb::IdCancel;
}

void CGroupSelectDlg::LoadTree() {
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    std::vector<GroupTree::Node> nodes;
    GroupTree::Load(m_doc, GroupTree::Columns::IdNameParent, 0, &nodes);
    GroupTree::AddToTree(m_tree, nullptr, nodes);
    m_tree->setUpdatesEnabled(true);
}

void CGroupSelectDlg::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (!selected.isEmpty()) {
        m_groupId = GroupTree::ItemId(selected.first());
        m_groupName = selected.first()->text(0);
    }
    UpdateChooseButton();
}

void CGroupSelectDlg::OnDoubleClick(QTreeWidgetItem* item) {
    if (item == nullptr || !item->isSelected())
        return;
    m_groupId = GroupTree::ItemId(item);
    m_groupName = item->text(0);
    if (m_groupId > 0)
        accept();
}

void CGroupSelectDlg::OnNewGroup() {
    if (RefuseWithoutRight(m_doc, UserRight::GroupsEditor))
        return;
    CAddEditGroupDlg dialog(m_doc, st_group{0, QString(), 0}, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // The new id is taken inside the transaction that stores the group.
    const SaveRefusalWatch refusal;
    const int id = GroupTree::Create(m_doc, dialog.GetName(), dialog.GetParentId());
    if (id == 0) {
        // A parent group deleted meanwhile is told once, by the refusal.
        if (!refusal.Refused())
            ShowMessageBox(u"Програмата не успя да създаде новата група."_s, mb::IconError);
        return;
    }
    m_groupId = id;
    m_groupName = dialog.GetName();
    accept();
}

void CGroupSelectDlg::UpdateChooseButton() {
    m_choose->setEnabled(m_groupId > 0);
}
