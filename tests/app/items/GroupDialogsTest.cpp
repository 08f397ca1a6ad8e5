/*
 * Drives the program's group dialogs through simulated keys and mouse clicks against a seeded
 * database: the editor, the add-or-edit dialog and the picker. SetUp adds a four-level chain of
 * groups under "Група 1". Each test shows a dialog, registers an OnNextModal handler before the
 * action that opens a modal dialog, then performs that action. It checks the rows in the groups
 * table, the tree widget and the messages the recorder captured. Every handler ends by pressing
 * OK, closing, rejecting or choosing, so the modal call it runs inside can return.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CAddEditGroupDlg.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CGroupsDlg.h"
#include "app/items/GroupTree.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The editor shows this one text for every refused delete, whatever the cause, so the delete test
// compares it whole for both the group with a subgroup and the group an item uses.
const QString kRefusal =
    u"Групата не може да бъде изтрита по една от следните причини:\n\n- има асоциирани подгрупи;"
    u"\n- участва в операции;\n- не съществува;\n- възникнала е непозната грешка."_s;

// Besides "Група 1" to "Група 3" of a fresh database: 1 > 10 Яйца, 1 > 11 Брашно > 12 Бяло > 13 Тип 500.
class GroupDialogsTest : public DatabaseFixture {
protected:
    // Ids are given explicitly as 10 to 13; the tests then expect the next group created to get
    // 14, one above the highest id inserted here.
    void SetUp() override {
        // The dialogs under the program's keyboard rules, as the program runs them.
        KeyboardConventions::Install();
        // Each parent is inserted before its child, building the chain 1 > 11 > 12 > 13 that the
        // move-refusal test uses for its self, child and grandchild cases.
        for (const auto& [id, name, parent] :
             {std::tuple{10, u"Яйца"_s, 1}, std::tuple{11, u"Брашно"_s, 1}, std::tuple{12, u"Бяло"_s, 11},
              std::tuple{13, u"Тип 500"_s, 12}})
            exec(ToAnsi(u"INSERT INTO groups VALUES (%1, '%2', %3);"_s.arg(id).arg(name).arg(parent)));
    }

    // The group's row as "name|parent_id", empty when there is none.
    QString Row(int id) {
        // A top-level group reads "name|0", because its parent_id holds 0, as the creation test
        // checks.
        return value(QByteArray("SELECT name || '|' || parent_id FROM groups WHERE id = ") +
                     QByteArray::number(id));
    }

    // The ASSERT here only leaves this helper, so a window that never becomes active lets the test
    // go on and fail on later checks. Waiting for activation lets the later key clicks reach the
    // window.
    static void Show(QWidget* window) {
        window->show();
        ASSERT_TRUE(WaitForActive(window));
    }

    // A click on the group's line, as the operator selects it.
    static void Click(QTreeWidget* tree, int id) {
        // The id is streamed into the failure message to name the group that is missing from the
        // tree.
        QTreeWidgetItem* item = GroupTree::FindTreeItem(tree, id);
        ASSERT_NE(item, nullptr) << id;
        tree->scrollToItem(item);
        // The item is scrolled into view first; otherwise its rectangle could lie outside the
        // viewport and the click would miss it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    // Space on the group's line ticks or unticks its box, as a click on the box does.
    static void Tick(QTreeWidget* tree, int id) {
        QTreeWidgetItem* item = GroupTree::FindTreeItem(tree, id);
        ASSERT_NE(item, nullptr) << id;
        // Focus and the current item are both set so that the Space key goes to this item's box
        // and not to another line.
        tree->setFocus();
        tree->scrollToItem(item);
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Space);
    }

    // Types the text key by key (QTest's own typing knows only Latin-1 characters).
    static void Type(QWidget* widget, const QString& text) {
        // Each character is sent as the text of a key event with no key code, so Cyrillic names
        // reach the edit one character at a time.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    static QStringList Ticked(QTreeWidget* tree) {
        QStringList ticked;
        // The Checked filter visits only ticked items, in tree order, so the list is empty when
        // nothing is ticked.
        for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Checked); *it != nullptr; ++it)
            ticked << (*it)->text(0);
        return ticked;
    }

    // Names the group in the add-or-edit dialog (replacing the text) and, when parentId is not -1,
    // ticks that parent (0: unticks the ticked one), then presses OK.
    static void Answer(QWidget* dialog, const QString& name, int parentId = -1) {
        auto* edit = qobject_cast<CAddEditGroupDlg*>(dialog);
        ASSERT_NE(edit, nullptr);
        edit->NameEdit()->setFocus();
        // Ctrl+A selects the existing name so that the typed text replaces it rather than being
        // appended.
        QTest::keyClick(edit->NameEdit(), Qt::Key_A, Qt::ControlModifier);
        Type(edit->NameEdit(), name);
        // Unticking works because Tick toggles the box; when no parent is ticked, 0 leaves the
        // tree untouched, and -1 always does.
        if (parentId > 0)
            Tick(edit->Tree(), parentId);
        else if (parentId == 0 && edit->GetParentId() > 0)
            Tick(edit->Tree(), edit->GetParentId());
        // On a refused name or parent the dialog stays open after OK, so callers check isVisible
        // and close it themselves.
        QTest::mouseClick(edit->OkButton(), Qt::LeftButton);
    }
};

} // namespace

TEST_F(GroupDialogsTest, EditorCreatesGroupsAtTheTopAndBelowASelectedOne) {
    CGroupsDlg editor(doc());
    Show(&editor);
    // It opens on its current group, selected and shown: the commands act on it.
    ASSERT_NE(editor.Tree()->currentItem(), nullptr);
    EXPECT_TRUE(editor.Tree()->currentItem()->isSelected());
    for (const int command : {CGroupsDlg::CmdNewSubgroup, CGroupsDlg::CmdEdit, CGroupsDlg::CmdDelete})
        EXPECT_TRUE(editor.Button(command)->isEnabled()) << command;

    // The handler runs when the dialog opened by the next key appears, which is why it is
    // registered before the key click.
    OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"създаване и редакция на група"_s);
        EXPECT_EQ(qobject_cast<CAddEditGroupDlg*>(dialog)->OkButton()->text(), u"Създай"_s);
        Answer(dialog, u"Напитки"_s);
    });
    // F2 creates at the top level: the new row gets parent 0 even though a group is current.
    QTest::keyClick(editor.Tree(), Qt::Key_F2);
    EXPECT_EQ(Row(14), u"Напитки|0"_s);
    ASSERT_EQ(editor.Tree()->currentItem()->text(0), u"Напитки"_s);
    EXPECT_EQ(editor.Tree()->indexOfTopLevelItem(editor.Tree()->currentItem()), 3); // after "Група 3"
    EXPECT_TRUE(editor.Button(CGroupsDlg::CmdEdit)->isEnabled());

    Click(editor.Tree(), 2);
    OnNextModal([](QWidget* dialog) {
        // The selected group is proposed as the parent.
        EXPECT_EQ(Ticked(qobject_cast<CAddEditGroupDlg*>(dialog)->Tree()), QStringList{u"Група 2"_s});
        Answer(dialog, u"Сокове"_s);
    });
    // With group 2 selected, the new subgroup button proposes it as parent; after OK the parent
    // stays current and is expanded to show the child.
    QTest::mouseClick(editor.Button(CGroupsDlg::CmdNewSubgroup), Qt::LeftButton);
    EXPECT_EQ(Row(15), u"Сокове|2"_s);
    QTreeWidgetItem* parent = editor.Tree()->currentItem();
    EXPECT_EQ(GroupTree::ItemId(parent), 2);
    EXPECT_TRUE(parent->isExpanded());
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->child(0)->text(0), u"Сокове"_s);

    // "+" creates a group too; a name a sibling already has is refused with a balloon.
    OnNextModal([](QWidget* dialog) {
        // "Група 1" clashes with a top-level sibling; the balloon keeps the dialog open, so the
        // handler closes it.
        Answer(dialog, u"Група 1"_s);
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    QTest::keyClick(editor.Tree(), Qt::Key_Plus);
    // Nine rows: the seven seeded ones plus "Напитки" and "Сокове"; the refused name added none.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM groups;"), 9);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().caption, u"Въведете различно наименование"_s);
    EXPECT_EQ(recorder().last().text, u"Вече има съседна група, която използва това наименование."_s);
}

TEST_F(GroupDialogsTest, EditorRenamesAndMovesAGroupWithItsSubtree) {
    CGroupsDlg editor(doc());
    Show(&editor);

    Click(editor.Tree(), 12);
    OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(qobject_cast<CAddEditGroupDlg*>(dialog)->OkButton()->text(), u"Съхрани"_s);
        Answer(dialog, u"Пълнозърнесто"_s);
    });
    QTest::keyClick(editor.Tree(), Qt::Key_F3);
    EXPECT_EQ(Row(12), u"Пълнозърнесто|11"_s);
    EXPECT_EQ(GroupTree::FindTreeItem(editor.Tree(), 12)->text(0), u"Пълнозърнесто"_s);

    // Under "Яйца": the group leaves "Брашно" and takes its subgroups along.
    Click(editor.Tree(), 11);
    // Ticking 10 replaces the ticked parent 1, since the add-or-edit dialog keeps at most one
    // parent ticked.
    OnNextModal([](QWidget* dialog) { Answer(dialog, u"Брашно"_s, 10); });
    QTest::keyClick(editor.Tree(), Qt::Key_F3);
    EXPECT_EQ(Row(11), u"Брашно|10"_s);
    QTreeWidgetItem* moved = GroupTree::FindTreeItem(editor.Tree(), 11);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GroupTree::ItemId(moved->parent()), 10);
    EXPECT_EQ(editor.Tree()->currentItem(), moved);
    ASSERT_EQ(moved->childCount(), 1);
    ASSERT_EQ(moved->child(0)->childCount(), 1);
    EXPECT_EQ(moved->child(0)->child(0)->text(0), u"Тип 500"_s);

    // Back to the top level: the ticked parent is unticked.
    OnNextModal([](QWidget* dialog) { Answer(dialog, u"Брашно"_s, 0); });
    // Group 11 is still the current item, so F3 edits it again without another click.
    QTest::keyClick(editor.Tree(), Qt::Key_F3);
    EXPECT_EQ(Row(11), u"Брашно|0"_s);
    // The check expects the group back as the first top-level item, ahead of "Група 1" to "Група
    // 3".
    EXPECT_EQ(editor.Tree()->indexOfTopLevelItem(GroupTree::FindTreeItem(editor.Tree(), 11)), 0);
    // The renames and both moves passed without a single message to the operator.
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(GroupDialogsTest, EditorRefusesAMoveIntoTheGroupsOwnSubtree) {
    const struct {
        int parent;
        const char16_t* text;
    } cases[] = {{11, u"Групата не може да бъде подгрупа на себе си."},
                 {12, u"Избраната група-родител е невалидна, тъй като е от по-ниско ниво."},
                 {13, u"Избраната група-родител е невалидна, тъй като е от по-ниско ниво."}};
    CGroupsDlg editor(doc());
    Show(&editor);
    for (const auto& testCase : cases) {
        recorder().clear();
        // Group 11 is clicked on each round so that F3 always edits it.
        Click(editor.Tree(), 11);
        OnNextModal([&](QWidget* dialog) {
            Answer(dialog, u"Брашно"_s, testCase.parent);
            EXPECT_TRUE(dialog->isVisible());
            dialog->close();
        });
        QTest::keyClick(editor.Tree(), Qt::Key_F3);
        // Each refusal leaves the row as seeded, under "Група 1".
        EXPECT_EQ(Row(11), u"Брашно|1"_s);
        ASSERT_EQ(recorder().count(), 1) << testCase.parent;
        EXPECT_EQ(recorder().last().caption, u"Невалиден избор"_s);
        EXPECT_EQ(recorder().last().text, QString::fromUtf16(testCase.text));
    }
    EXPECT_EQ(GroupTree::ItemId(GroupTree::FindTreeItem(editor.Tree(), 11)->parent()), 1);
}

TEST_F(GroupDialogsTest, EditorDeletesOnlyAnUnusedLeafAfterConfirmation) {
    // An item in group 10 makes that leaf group used, so it cannot be deleted either.
    TestItem(u"A1"_s).Name(u"x"_s).Group(10).Insert(db());
    CGroupsDlg editor(doc());
    Show(&editor);

    for (const int used : {11 /* has a subgroup */, 10 /* an item belongs to it */}) {
        recorder().clear();
        Click(editor.Tree(), used);
        QTest::keyClick(editor.Tree(), Qt::Key_Delete);
        // Two messages: the confirmation, answered yes when no answer is queued (as the last
        // delete below shows), and then the refusal.
        ASSERT_EQ(recorder().count(), 2) << used;
        const UserMessage question = recorder().messages().at(0);
        EXPECT_EQ(question.text, u"Потвърждавате ли изтриването на тази група?"_s);
        EXPECT_EQ(question.caption, u"Изтриване?"_s);
        EXPECT_EQ(question.flags, unsigned(mb::YesNo | mb::IconQuestion));
        EXPECT_EQ(recorder().last().text, kRefusal);
        EXPECT_EQ(recorder().last().caption, u"Непозволено действие"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::IconError));
        EXPECT_FALSE(Row(used).isEmpty());
        EXPECT_NE(GroupTree::FindTreeItem(editor.Tree(), used), nullptr);
    }

    Click(editor.Tree(), 13);
    // The queued No declines the confirmation, so group 13 stays.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(editor.Tree(), Qt::Key_Delete);
    EXPECT_FALSE(Row(13).isEmpty());

    // No answer is queued this time, so the confirmation is answered yes and the leaf is deleted
    // from the table and the tree.
    QTest::keyClick(editor.Tree(), Qt::Key_Delete);
    EXPECT_TRUE(Row(13).isEmpty());
    EXPECT_EQ(GroupTree::FindTreeItem(editor.Tree(), 13), nullptr);
    EXPECT_EQ(GroupTree::FindTreeItem(editor.Tree(), 12)->childCount(), 0);
}

TEST_F(GroupDialogsTest, AddEditDialogKeepsAtMostOneParentTicked) {
    CAddEditGroupDlg dialog(doc(), st_group{0, QString(), 11});
    Show(&dialog);
    EXPECT_EQ(Ticked(dialog.Tree()), QStringList{u"Брашно"_s});
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), u"Брашно"_s);

    // Ticking 10 unticks 11 on its own; the parent id follows the tick.
    Tick(dialog.Tree(), 10);
    EXPECT_EQ(Ticked(dialog.Tree()), QStringList{u"Яйца"_s});
    EXPECT_EQ(dialog.GetParentId(), 10);
    // Ticking the same box again leaves no parent, which reads as parent id 0.
    Tick(dialog.Tree(), 10);
    EXPECT_TRUE(Ticked(dialog.Tree()).isEmpty());
    EXPECT_EQ(dialog.GetParentId(), 0);

    // An empty name is refused at the name box; the dialog writes nothing itself.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The dialog stays open after an empty name and records one message.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Въведете наименование"_s);
    EXPECT_EQ(recorder().last().text,
              u"Наименованието на групата не може да съвпада с името на съседна група."_s);
    Type(dialog.NameEdit(), u"Брашно"_s);
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetName(), u"Брашно"_s);
    // Still the seven seeded rows: accepting only hands the name and parent back, the caller
    // writes them.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM groups;"), 7);
}

TEST_F(GroupDialogsTest, PickerReturnsTheChosenGroup) {
    {
        CGroupSelectDlg picker(doc(), 0);
        OnNextModal([](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            Click(picker->Tree(), 11);
            EXPECT_TRUE(picker->ChooseButton()->isEnabled());
            QTest::mouseClick(picker->ChooseButton(), Qt::LeftButton);
        });
        // A choice made with the choose button ends the modal call with mb::IdOk.
        ASSERT_EQ(picker.DoModal(), mb::IdOk);
        EXPECT_EQ(picker.GetGroupId(), 11);
        EXPECT_EQ(picker.GetGroupName(), u"Брашно"_s);
    }
    {
        // Preselected; a double click on another group returns it at once.
        CGroupSelectDlg picker(doc(), 12, 100, 100, 400, 500);
        OnNextModal([](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            // The arguments (100, 100, 400, 500) give a 300 by 400 window at 100,100: width 400 -
            // 100 = 300, height 500 - 100 = 400.
            EXPECT_EQ(picker->geometry(), QRect(100, 100, 300, 400));
            EXPECT_EQ(GroupTree::ItemId(picker->Tree()->currentItem()), 12);
            EXPECT_TRUE(picker->ChooseButton()->isEnabled());
            Click(picker->Tree(), 3);
            // The double click is emitted as the tree's signal directly instead of being simulated
            // with the mouse.
            emit picker->Tree()->itemDoubleClicked(GroupTree::FindTreeItem(picker->Tree(), 3), 0);
            // If the double click did not close the picker, rejecting it lets DoModal return so
            // the test reports the failure instead of waiting.
            if (picker->isVisible()) {
                ADD_FAILURE() << "the double click did not choose";
                picker->reject();
            }
        });
        ASSERT_EQ(picker.DoModal(), mb::IdOk);
        EXPECT_EQ(picker.GetGroupId(), 3);
        EXPECT_EQ(picker.GetGroupName(), u"Група 3"_s);
    }
    {
        CGroupSelectDlg picker(doc(), 0);
        // Escape cancels, and DoModal returns mb::IdCancel.
        OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        EXPECT_EQ(picker.DoModal(), mb::IdCancel);
    }
}

// Keys alone: the group the tree highlights when the picker opens is selected, so Enter chooses it;
// the arrows move the choice with the highlight.
TEST_F(GroupDialogsTest, PickerChoosesTheHighlightedGroupWithEnter) {
    struct Case {
        const char* name;
        QList<Qt::Key> keys;
        int groupId;
        QString groupName;
    };
    const QList<Case> cases = {
        {"first group at once", {}, 1, u"Група 1"_s},
        {"one down", {Qt::Key_Down}, 2, u"Група 2"_s},
        {"down and up", {Qt::Key_Down, Qt::Key_Up}, 1, u"Група 1"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGroupSelectDlg picker(doc(), 0);
        // The case is captured by reference; the handler runs inside DoModal while the case is
        // still alive.
        OnNextModal([&c](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            // The window system hands the focus over after the dialog shows.
            EXPECT_TRUE(WaitUntil([picker] { return QApplication::focusWidget() == picker->Tree(); }));
            QWidget* focus = picker->Tree();
            EXPECT_TRUE(picker->ChooseButton()->isEnabled());
            for (const Qt::Key key : c.keys)
                QTest::keyClick(focus, key);
            QTest::keyClick(focus, Qt::Key_Return);
            if (picker->isVisible()) {
                ADD_FAILURE() << "Enter did not choose";
                picker->reject();
            }
        });
        // Each case builds a new picker opened on group 0 and expects it to return with mb::IdOk.
        ASSERT_EQ(picker.DoModal(), mb::IdOk);
        EXPECT_EQ(picker.GetGroupId(), c.groupId);
        EXPECT_EQ(picker.GetGroupName(), c.groupName);
    }
}

TEST_F(GroupDialogsTest, PickerCreatesAGroupAndChoosesIt) {
    CGroupSelectDlg picker(doc(), 0);
    OnNextModal([](QWidget* dialog) {
        auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
        // The inner handler is registered inside the picker's handler, so it catches the add
        // dialog that the new-group button opens.
        OnNextModal([](QWidget* edit) { Answer(edit, u"Подправки"_s, 11); });
        QTest::mouseClick(picker->NewGroupButton(), Qt::LeftButton);
    });
    // The picker returns with mb::IdOk and the new group chosen, with no extra click after the add
    // dialog closes.
    ASSERT_EQ(picker.DoModal(), mb::IdOk);
    EXPECT_EQ(picker.GetGroupId(), 14);
    EXPECT_EQ(picker.GetGroupName(), u"Подправки"_s);
    EXPECT_EQ(Row(14), u"Подправки|11"_s);
}

TEST_F(GroupDialogsTest, PickerWithoutTheRightCreatesNothing) {
    exec("INSERT INTO users (username, password, is_admin, permissions) VALUES ('ana', '', 0, '110111');");
    doc().SetCurrentUser(u"ana"_s);
    // The check fails the test early if the account made above is not denied the right the
    // new-group button needs.
    ASSERT_EQ(doc().HasPermission(QString(), 3), 0);
    CGroupSelectDlg picker(doc(), 0);
    OnNextModal([](QWidget* dialog) {
        QTest::mouseClick(qobject_cast<CGroupSelectDlg*>(dialog)->NewGroupButton(), Qt::LeftButton);
        // The refusal leaves the picker open; closing it makes DoModal return mb::IdCancel.
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    EXPECT_EQ(picker.DoModal(), mb::IdCancel);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text,
              u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази "
              u"част на програмата."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::IconError));
    // No group was created: the seven seeded rows remain.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM groups;"), 7);
}
