/*
 * Lets the operator name a group and pick its parent by ticking one box in a tree of every group.
 * It checks the choice and closes only when the check passes; it writes nothing itself. The
 * constructor fills the tree through LoadTree, which ticks the current parent. OnItemChanged keeps
 * at most one tick and mirrors it into m_parentId, and accept copies the typed name and runs
 * GroupTree::CheckEdit on GetGroup(). LoadTree and OnItemChanged share the m_updating flag, so
 * check-state changes the code makes itself are not taken for the operator's ticks.
 */
#include "app/items/CAddEditGroupDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/GroupTree.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A group with an id above 0 is being edited and its button gets the store caption; a new group
// gets the create caption.
CAddEditGroupDlg::CAddEditGroupDlg(CBrinvastelDoc& doc, const st_group& group, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_groupId(group.id), m_name(group.name), m_parentId(group.parent_id),
      m_nameEdit(new CNumericEdit(this)), m_tree(new QTreeWidget(this)),
      m_ok(new QPushButton(group.id > 0 ? u"Съхрани"_s : u"Създай"_s, this)) {
    setWindowTitle(u"създаване и редакция на група"_s);
    m_nameEdit->SetAllowText(1, 0);
    m_nameEdit->setText(m_name);
    m_tree->setHeaderHidden(true);

    auto* note =
        new QLabel(u" * За да създадете подгрупа, поставете отметка пред желаната група-родител"_s, this);
    QFont noteFont = note->font();
    noteFont.setPointSize(8);
    note->setFont(noteFont);
    note->setWordWrap(true);
    note->setStyleSheet(u"QLabel { color: red; background: white; border: 1px solid black; }"_s);

    auto* cancel = new QPushButton(u"Откажи"_s, this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Наименование на групата:"_s, this));
    layout->addWidget(m_nameEdit);
    layout->addWidget(new QLabel(u"Подгрупа на"_s, this));
    layout->addWidget(m_tree, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(380, 460);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemChanged, this, &CAddEditGroupDlg::OnItemChanged);

    // LoadTree sets m_checked only when m_parentId names a loaded group. With parent 0 or an id
    // not in the tree, nothing is ticked and the tree is not scrolled.
    LoadTree();
    if (m_checked != nullptr) {
        m_tree->setCurrentItem(m_checked);
        m_tree->scrollToItem(m_checked);
    }
    FocusAndSelectAll(m_nameEdit);
}

// Maps an accepted exec to mb::IdOk and a rejected one, by Cancel or Esc, to mb::IdCancel.
int CAddEditGroupDlg::DoModal() {
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

void CAddEditGroupDlg::LoadTree() {
    // Raised while the tree is rebuilt, because setFlags and setCheckState emit itemChanged.
    // Without it, OnItemChanged would take them for the operator's ticks and overwrite m_parentId.
    m_updating = true;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_checked = nullptr;
    std::vector<GroupTree::Node> nodes;
    // Every group, the edited one and its subtree included: choosing one of those is refused on OK.
    GroupTree::Load(m_doc, GroupTree::Columns::IdName, 0, &nodes);
    GroupTree::AddToTree(m_tree, nullptr, nodes);
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it) {
        (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
        // Only the first item whose id equals the parent is ticked: once m_checked is set, later
        // matches stay unchecked, so at most one box starts ticked.
        const bool isParent = m_parentId > 0 && m_checked == nullptr && GroupTree::ItemId(*it) == m_parentId;
        (*it)->setCheckState(0, isParent ? Qt::Checked : Qt::Unchecked);
        if (isParent)
            m_checked = *it;
    }
    m_tree->setUpdatesEnabled(true);
    m_updating = false;
}

void CAddEditGroupDlg::OnItemChanged(QTreeWidgetItem* item, int column) {
    // Only the operator's ticks (mouse or Space) are read: at most one box is ticked, and none
    // means the top level.
    if (m_updating || column != 0)
        return;
    // Set before unticking the previous item, since that untick emits itemChanged again and would
    // otherwise rerun this handler and clear the new choice.
    m_updating = true;
    m_tree->setCurrentItem(item);
    if (item->checkState(0) == Qt::Checked) {
        if (m_checked != nullptr && m_checked != item)
            m_checked->setCheckState(0, Qt::Unchecked);
        m_checked = item;
        m_parentId = GroupTree::ItemId(item);
    } else {
        // Unticking the ticked box leaves no parent, which GetGroup reports as 0, the top level.
        m_checked = nullptr;
        m_parentId = 0;
    }
    m_updating = false;
}

void CAddEditGroupDlg::accept() {
    // The name is taken before the checks so that GetGroup, and the opener after IdOk, see exactly
    // what was typed.
    m_name = m_nameEdit->text();
    if (!CheckStorableTexts({{m_nameEdit, m_name}}))
        return;
    // Each failing result shows a balloon and returns, leaving the dialog open. Name problems put
    // the focus back in the name box; parent problems point at the tree. Only Ok reaches
    // QDialog::accept, so DoModal gives IdOk only for a checked group.
    switch (GroupTree::CheckEdit(m_doc, GetGroup())) {
    case GroupTree::EditCheck::EmptyName:
        FocusAndSelectAll(m_nameEdit);
        ShowBalloonAtWindow(u"Въведете наименование"_s,
                            u"Наименованието на групата не може да съвпада с името на съседна група."_s,
                            m_nameEdit);
        return;
    case GroupTree::EditCheck::NameTaken:
        FocusAndSelectAll(m_nameEdit);
        ShowBalloonAtWindow(u"Въведете различно наименование"_s,
                            u"Вече има съседна група, която използва това наименование."_s, m_nameEdit);
        return;
    case GroupTree::EditCheck::OwnParent:
        ShowBalloonAtWindow(u"Невалиден избор"_s, u"Групата не може да бъде подгрупа на себе си."_s, m_tree);
        return;
    case GroupTree::EditCheck::BelowOwnSubgroup:
        ShowBalloonAtWindow(u"Невалиден избор"_s, GroupTree::BelowOwnSubgroupText(), m_tree);
        return;
    case GroupTree::EditCheck::Ok:
        break;
    }
    QDialog::accept();
}
