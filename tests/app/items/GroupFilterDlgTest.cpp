/*
 * Tests the group filter panel by driving its tree the way an operator would and reading the
 * chosen groups back as the id list for an SQL IN clause. The fixture builds a four-level group
 * tree, puts one item in each of four groups, and then opens the panel against an owner widget
 * before every test. Ticks are made with Space on the current line, and the result is compared two
 * ways: with what the panel reports, and with the boxes actually checked in the tree. Later tests
 * cover the subgroup option, the menu commands, applying, and the stand-alone modal form.
 */
#include "app/items/CGroupFilterDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/items/GroupTree.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Besides "Група 1" to "Група 3": 1 > 10 Яйца, 1 > 11 Брашно > 12 Бяло > 13 Тип 500; an item in
// each of 2, 10, 12 and 13.
class GroupFilterDlgTest : public DatabaseFixture {
protected:
    void SetUp() override {
        for (const auto& [id, name, parent] :
             {std::tuple{10, u"Яйца"_s, 1}, std::tuple{11, u"Брашно"_s, 1}, std::tuple{12, u"Бяло"_s, 11},
              std::tuple{13, u"Тип 500"_s, 12}})
            exec(ToAnsi(u"INSERT INTO groups VALUES (%1, '%2', %3);"_s.arg(id).arg(name).arg(parent)));
        // Items A2, A10, A12 and A13 give the IN clause something to match, one per group, so that
        // each chosen group shows up as exactly one code.
        for (const int group : {2, 10, 12, 13})
            TestItem(u"A"_s + QString::number(group)).Name(u"x"_s).Group(group).Insert(db());
        m_filter = std::make_unique<CGroupFilterDlg>(&m_owner);
        m_filter->InitForDialog(doc(), &m_owner);
        m_filter->show();
        // Space and the function keys only reach a focused tree, so every test starts from an
        // active panel.
        ASSERT_TRUE(WaitForActive(m_filter.get()));
    }

    QTreeWidget* Tree() const { return m_filter->Tree(); }
    QTreeWidgetItem* Item(int id) const { return GroupTree::FindTreeItem(Tree(), id); }

    // Space on the group's line, as the operator ticks its box.
    void Tick(int id) {
        ASSERT_NE(Item(id), nullptr) << id;
        // The line is scrolled to and made current because Space acts on the current item,
        // whatever line it is on.
        Tree()->setFocus();
        Tree()->scrollToItem(Item(id));
        Tree()->setCurrentItem(Item(id));
        QTest::keyClick(Tree(), Qt::Key_Space);
    }

    QByteArray Ids() const {
        QByteArray ids;
        m_filter->GetSelectedGroupIds(&ids);
        return ids;
    }

    // The boxes as the operator sees them, in tree order.
    QByteArray TickedBoxes() const {
        std::set<int> ticked;
        // The set sorts the checked ids, so IdList gives the same "a, b" form as
        // GetSelectedGroupIds and the two can be compared directly.
        for (QTreeWidgetItemIterator it(Tree(), QTreeWidgetItemIterator::Checked); *it != nullptr; ++it)
            ticked.insert(GroupTree::ItemId(*it));
        return GroupTree::IdList(ticked);
    }

    QWidget m_owner;
    std::unique_ptr<CGroupFilterDlg> m_filter;
};

} // namespace

TEST_F(GroupFilterDlgTest, TicksMakeTheIdListOfAnInClause) {
    EXPECT_FALSE(m_filter->IsFilterActive());
    EXPECT_EQ(Ids(), QByteArray());
    ASSERT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));

    // Ticked in the order 13, 10, 2, but the list comes out increasing: "2, 10, 13".
    Tick(13);
    Tick(10);
    Tick(2);
    EXPECT_TRUE(m_filter->IsFilterActive());
    EXPECT_EQ(Ids(), QByteArray("2, 10, 13"));
    EXPECT_EQ(TickedBoxes(), Ids());
    EXPECT_EQ(m_filter->GetChosenCount(), 3);
    // IsGroupChecked answers 1 or 0 rather than bool; 12 stays 0 because, with the subgroup option
    // off, ticking 13 does not touch its parent.
    EXPECT_EQ(m_filter->IsGroupChecked(10), 1);
    EXPECT_EQ(m_filter->IsGroupChecked(12), 0);

    Tick(10);
    EXPECT_EQ(Ids(), QByteArray("2, 13"));
    // The codes are text, so "A13" sorts before "A2".
    EXPECT_EQ(rows(SqlGateway::Format("SELECT code FROM stocks WHERE (stock_group IN(%s)) ORDER BY code;",
                                      Ids().constData())),
              (QStringList{u"A13"_s, u"A2"_s}));
}

TEST_F(GroupFilterDlgTest, WithTheSubgroupOptionATickCoversTheWholeSubtree) {
    Tree()->setFocus();
    // F2 toggles the subgroup option; the test later presses it again to turn the option off.
    QTest::keyClick(Tree(), Qt::Key_F2);
    ASSERT_TRUE(m_filter->SubgroupsOption()->isChecked());

    Tick(11);
    EXPECT_EQ(Ids(), QByteArray("11, 12, 13"));
    EXPECT_EQ(TickedBoxes(), Ids());
    // Un-choosing one child and then the parent leaves nothing chosen.
    Tick(12);
    EXPECT_EQ(Ids(), QByteArray("11"));
    Tick(11);
    EXPECT_EQ(Ids(), QByteArray());
    EXPECT_FALSE(m_filter->IsFilterActive());
    EXPECT_EQ(m_filter->GetChosenCount(), 0);

    // A group without subgroups is chosen alone.
    Tick(10);
    EXPECT_TRUE(m_filter->IsFilterActive());
    EXPECT_EQ(Ids(), QByteArray("10"));

    QTest::keyClick(Tree(), Qt::Key_F2);
    EXPECT_FALSE(m_filter->SubgroupsOption()->isChecked());
    // With the option off, ticking 1 adds only 1 and not its children 10 and 11.
    Tick(1);
    EXPECT_EQ(Ids(), QByteArray("1, 10"));
}

TEST_F(GroupFilterDlgTest, ChooseAllAndClearKeepTheCountRight) {
    QTest::mouseClick(m_filter->ChooseAllButton(), Qt::LeftButton);
    // Seven groups in all: 1, 2, 3 and 10 to 13.
    EXPECT_EQ(m_filter->GetChosenCount(), 7);
    // The subgroup option is off here, so unticking 12 leaves 13 chosen and the count drops by
    // one, to 6.
    Tick(12);
    EXPECT_EQ(Ids(), QByteArray("1, 2, 3, 10, 11, 13"));
    EXPECT_EQ(m_filter->GetChosenCount(), 6);
    EXPECT_EQ(TickedBoxes(), Ids());

    // F5 clears everything. The Clear button and ClearAll below must also reset the filter after a
    // single tick.
    QTest::keyClick(Tree(), Qt::Key_F5);
    EXPECT_EQ(m_filter->GetChosenCount(), 0);
    EXPECT_EQ(TickedBoxes(), QByteArray());
    Tick(3);
    QTest::mouseClick(m_filter->ClearButton(), Qt::LeftButton);
    EXPECT_FALSE(m_filter->IsFilterActive());
    Tick(3);
    m_filter->ClearAll();
    EXPECT_FALSE(m_filter->IsFilterActive());
}

TEST_F(GroupFilterDlgTest, MenuEntriesFollowTheTargetGroup) {
    using Cmd = CGroupFilterDlg::Command;
    const auto enabled = [this](int id) {
        std::map<int, bool> states;
        // The menu is built for a target line, and each action's data holds its Command value,
        // which keys the map of enabled states.
        const std::unique_ptr<QMenu> menu = m_filter->CreateTreeMenu(Item(id));
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                states[action->data().toInt()] = action->isEnabled();
        return states;
    };
    using States = std::map<int, bool>;
    // Group 10 is unchosen and has no subgroups, so only Choose and ClearAll apply to it.
    EXPECT_EQ(enabled(10), (States{{Cmd::CmdChooseWithSubgroups, false},
                                   {Cmd::CmdChoose, true},
                                   {Cmd::CmdUnchooseWithSubgroups, false},
                                   {Cmd::CmdUnchoose, false},
                                   {Cmd::CmdClearAll, true}}));
    m_filter->OnCommand(Cmd::CmdChooseWithSubgroups, Item(11));
    EXPECT_EQ(Ids(), QByteArray("11, 12, 13"));
    // A command on a line also makes that line current.
    EXPECT_EQ(Tree()->currentItem(), Item(11));
    EXPECT_EQ(enabled(11), (States{{Cmd::CmdChooseWithSubgroups, true},
                                   {Cmd::CmdChoose, false},
                                   {Cmd::CmdUnchooseWithSubgroups, true},
                                   {Cmd::CmdUnchoose, true},
                                   {Cmd::CmdClearAll, true}}));

    m_filter->OnCommand(Cmd::CmdUnchoose, Item(11));
    EXPECT_EQ(Ids(), QByteArray("12, 13"));
    // Choose adds only the group itself, not its subgroups 10 and 11.
    m_filter->OnCommand(Cmd::CmdChoose, Item(1));
    EXPECT_EQ(Ids(), QByteArray("1, 12, 13"));
    // Unchoose-with-subgroups still clears 12 and 13 even though 11 itself is no longer chosen.
    m_filter->OnCommand(Cmd::CmdUnchooseWithSubgroups, Item(11));
    EXPECT_EQ(Ids(), QByteArray("1"));
    EXPECT_EQ(TickedBoxes(), Ids());
    // ClearAll needs no target line.
    m_filter->OnCommand(Cmd::CmdClearAll, nullptr);
    EXPECT_EQ(Ids(), QByteArray());
}

TEST_F(GroupFilterDlgTest, ApplyTellsTheOwnerAndHidesThePanel) {
    QSignalSpy applied(m_filter.get(), &CGroupFilterDlg::filterApplied);
    Tick(3);
    QTest::mouseClick(m_filter->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(applied.count(), 1);
    EXPECT_FALSE(m_filter->isVisible());
    // The choice stays for the next opening of the panel.
    EXPECT_EQ(Ids(), QByteArray("3"));

    // The panel must be shown and active again so that F6, the keyboard form of Apply, reaches the
    // tree.
    m_filter->show();
    ASSERT_TRUE(WaitForActive(m_filter.get()));
    QTest::keyClick(Tree(), Qt::Key_F6);
    EXPECT_EQ(applied.count(), 2);
}

TEST_F(GroupFilterDlgTest, StandAloneFormAnswersWithoutTellingAnyone) {
    // Built with a document and a null owner, the form runs modally and hands its choice back
    // through DoModal instead of the signal.
    CGroupFilterDlg standAlone(doc(), nullptr);
    QSignalSpy applied(&standAlone, &CGroupFilterDlg::filterApplied);
    OnNextModal([](QWidget* dialog) {
        auto* form = qobject_cast<CGroupFilterDlg*>(dialog);
        form->Tree()->setFocus();
        form->Tree()->scrollToItem(GroupTree::FindTreeItem(form->Tree(), 12));
        form->Tree()->setCurrentItem(GroupTree::FindTreeItem(form->Tree(), 12));
        QTest::keyClick(form->Tree(), Qt::Key_Space);
        // Here F6 ends the modal run with IdOk; the spy below shows that no filterApplied signal
        // is sent.
        QTest::keyClick(form->Tree(), Qt::Key_F6);
    });
    ASSERT_EQ(standAlone.DoModal(), mb::IdOk);
    EXPECT_EQ(applied.count(), 0);
    QByteArray ids;
    standAlone.GetSelectedGroupIds(&ids);
    EXPECT_EQ(ids, QByteArray("12"));
}

TEST_F(GroupFilterDlgTest, AnEmptyTreeChecksNothing) {
    // Without Init or InitForDialog the tree is empty, so any id, 0 included, reads as unchecked.
    CGroupFilterDlg notInitialised(&m_owner);
    EXPECT_EQ(notInitialised.IsGroupChecked(0), 0);
    EXPECT_FALSE(notInitialised.IsFilterActive());

    // A group numbered 0 that lists itself among the top level does not hang the load.
    exec("INSERT INTO groups VALUES (0, 'zero', 0);");
    CGroupFilterDlg reloaded(&m_owner);
    reloaded.Init(doc(), &m_owner);
    // The self-parented group 0 does not appear, so only the three original top-level groups
    // remain, and the load records no message.
    EXPECT_EQ(reloaded.Tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(recorder().messages().isEmpty());
}
