// The register's changes to the selected items and its quick views of one item, driven as the
// operator drives them: rows picked with the mouse and keys, the command run, dialogs answered.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_user.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CItemQuickQttyReport.h"
#include "app/items/GroupTree.h"
#include "app/items/ItemMassChanges.h"
#include "app/items/RecipesUsingItemDlg.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/PartnerPickerHook.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/UnstorableValues.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;

// Compared word for word with the last recorded message whenever a command is refused for missing
// rights, so any change to this wording in the application breaks every rights check below.
const QString kRightsMessage =
    u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;
// Success text that the material-kind and item-kind commands end with; the group, minimum quantity
// and discount commands check their own texts instead.
const QString kDone = u"Данните бяха актуализирани успешно."_s;
// Mark that a set flag cell shows, as read back through shownRow in the kind-change tests.
const QString kCheck = u"✔"_s;

// Every table that remembers an item's group: table, code column, group column.
struct GroupColumn {
    const char* table;
    const char* code;
    const char* group;
};
// Has nine entries, and groupsOf reads them in this order, so the tests' QStringList(9, ...)
// expectations compare table by table; a table added here also needs a row from
// addItemWithDocuments and a new count in those expectations.
constexpr GroupColumn kGroupColumns[] = {
    {"stocks", "code", "stock_group"},
    {"production_cmp_entries", "code", "stock_group"},
    {"production_cmp", "code", "group_id"},
    {"stokovi_items", "item_code", "item_group"},
    {"invoices_items", "item_code", "item_group"},
    {"proforms_items", "item_code", "item_group"},
    {"supplies_items", "item_code", "item_group"},
    {"soldmat", "code", "group_id"},
    {"revisions_cmp", "item_code", "group_id"},
};

// Each test seeds the database through the fixture's builders, opens the register, picks rows with
// real mouse and key events and runs a command through HandleCommand; any dialog the command opens
// has to be answered by a handler queued with OnNextModal before the command runs.
class ItemsRegisterMassChangesTest : public ItemsRegisterFixture {
protected:
    // The item and one line of it in each document table, all in group 1.
    void addItemWithDocuments(const QString& code, const QString& name) {
        // The item's own stocks row, which is the first entry of kGroupColumns, starts in group 1
        // like every document line below it.
        TestItem(code).Name(name).Group(1).Quantity(1).Insert(db());
        // Gives the item a line in each remaining table of kGroupColumns, each with its group
        // column set to 1, so a group change has something to rewrite everywhere.
        TestRow("production_cmp_entries")
            .Set("doc_id", 1)
            .Set("doc_dt", "2024-01-01")
            .Set("owner_id", 1)
            .Set("code", code)
            .Set("stock_group", 1)
            .Insert(db());
        TestRow("production_cmp")
            .Set("doc_id", 1)
            .Set("doc_dt", "2024-01-01")
            .Set("code", code)
            .Set("group_id", 1)
            .Insert(db());
        // WithoutHead inserts only the document lines, which are the *_items tables in
        // kGroupColumns; no head row is needed for the group check.
        for (const char* prefix : {"stokovi", "invoices", "proforms", "supplies"})
            TestDocument(prefix, 1).WithoutHead().Line(TestDocumentLine(code).Group(1)).Insert(db());
        TestRow("soldmat").Set("doc_id", 1).Set("code", code).Set("group_id", 1).Insert(db());
        TestRow("revisions_cmp").Set("doc_id", 1).Set("item_code", code).Set("group_id", 1).Insert(db());
    }

    // The item's group in each of the nine tables, in their order.
    QStringList groupsOf(const QString& code) {
        QStringList groups;
        // One query per table, built from the table's code and group columns; the '%q' format
        // escapes quotes in the code, so codes such as O'Neil still form valid SQL.
        for (const GroupColumn& column : kGroupColumns)
            groups << value(QByteArray("SELECT ") + column.group + " FROM " + column.table + " WHERE " +
                            column.code + " = " + SqlGateway::Format("'%q'", ToAnsi(code).constData()));
        return groups;
    }

    QString stockValue(const char* column, const QString& code) {
        return value(QByteArray("SELECT ") + column +
                     " FROM stocks WHERE code = " + SqlGateway::Format("'%q'", ToAnsi(code).constData()));
    }

    // Opens the register on every item, listed by name.
    void open() {
        // Sort mode 0 lists items by name; the keyboard block selection in
        // MinimumQuantitySkipsServices relies on that row order.
        CBrinvastelDoc::SetItemSortMode(0);
        openRegister();
        // A failed ASSERT here returns only from open, not from the calling test, which then
        // carries on against an empty list.
        ASSERT_GT(view().Rows().RowCount(), 0);
    }

    // The row index of the code in the list; clickRow asserts it is not negative before using it.
    int rowOf(const QString& code) { return view().Rows().FindCode(code); }
    // Reads the text the list displays, so the tests check what the operator sees rather than what
    // is stored.
    QString cell(const QString& code, int cell) { return view().List()->GetItemText(rowOf(code), cell); }

    // A click on the item's row, as the operator picks it (Ctrl adds it to the selection).
    void clickRow(const QString& code, Qt::KeyboardModifiers modifiers = {}) {
        CSortedListCtrl* list = view().List();
        const int row = rowOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        const QModelIndex index = list->Model()->index(row, 0);
        // Scrolling first keeps visualRect inside the viewport; with 200 items a row such as G150
        // is off screen, and the click would otherwise land outside it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
    }
    void select(const QStringList& codes) {
        for (qsizetype i = 0; i < codes.size(); ++i)
            clickRow(codes[i], i == 0 ? Qt::KeyboardModifiers{} : Qt::ControlModifier);
        ASSERT_EQ(view().SelectedRows().size(), codes.size());
    }

    // The operator without the rights at the positions.
    void denyRights(std::initializer_list<int> positions) {
        // Starts from every right granted; the positions passed in are counted from 1, hence the
        // minus one below.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        // A non-admin user whose permissions string has '0' at each denied position.
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        // From here on every command checks this user's permissions instead of the fixture's user.
        doc().SetCurrentUser(u"limited"_s);
    }

    // Chooses the group in the group picker the command opens next.
    static void chooseGroupNext(int groupId) {
        // The command's dialog runs modally and blocks, so the handler must be queued before
        // HandleCommand; a failed ASSERT inside it returns only from the handler, which then
        // clicks nothing further.
        OnNextModal([groupId](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            ASSERT_NE(picker, nullptr);
            QTreeWidgetItem* item = GroupTree::FindTreeItem(picker->Tree(), groupId);
            ASSERT_NE(item, nullptr);
            picker->Tree()->scrollToItem(item);
            // Clicks the group's tree item, then the choose button, as the operator confirms a
            // group.
            QTest::mouseClick(picker->Tree()->viewport(), Qt::LeftButton, {},
                              picker->Tree()->visualItemRect(item).center());
            QTest::mouseClick(picker->ChooseButton(), Qt::LeftButton);
        });
    }

    // Types the value into the one-value prompt the command opens next (Escape when empty).
    static void typeValueNext(const QString& typed) {
        OnNextModal([typed](QWidget* dialog) {
            auto* edit = dialog->findChild<CNumericEdit*>();
            ASSERT_NE(edit, nullptr);
            // Passing an empty string is how the tests cancel the prompt; the command should then
            // change nothing.
            if (typed.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Escape);
                return;
            }
            // Types the text one key at a time into the numeric box, then Return accepts the
            // prompt.
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    // The window is usable again: enabled, no wait cursor left behind.
    void expectUsable() {
        // Checked after both successful and failing commands, so a command that disables the view
        // or sets a wait cursor must undo it on every path.
        EXPECT_TRUE(view().isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

// The three codes carry a single apostrophe, a doubled one and surrounding ones, so each must
// survive quoting in all nine update statements; KEEP stays unselected as a control.
TEST_F(ItemsRegisterMassChangesTest, GroupChangeQuotesApostrophesAndChangesAllNineTables) {
    exec(ToAnsi(u"INSERT INTO groups VALUES (50, 'Напитки', 0);"_s));
    const QStringList changed = {u"O'Neil"_s, u"D''Arc"_s, u"'7'"_s};
    for (const QString& code : changed)
        addItemWithDocuments(code, u"Артикул "_s + code);
    addItemWithDocuments(u"KEEP"_s, u"Друг артикул"_s);
    open();
    // Read before the change so the later check proves KEEP's row was not redrawn with the new
    // group.
    const QString keptGroupCell = cell(u"KEEP"_s, Row::Group);
    select(changed);

    // The recorder answers the confirmation without a pushed answer here, and the expected success
    // message shows that answer lets the change go on.
    chooseGroupNext(50);
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_GROUP);

    // Exactly two messages: the confirmation and the success notice; the joined texts show what
    // appeared if the count is wrong.
    ASSERT_EQ(recorder().count(), 2) << recorder().texts().join(u" / "_s).toStdString();
    const UserMessage question = recorder().messages()[0];
    // The question names the number of selected rows, 3, and the chosen group's name.
    EXPECT_EQ(question.text,
              u"Потвърждавате ли промяната на групата на 3 избрани артикула?\r\nНовата група е: Напитки"_s);
    EXPECT_EQ(question.caption, u"Промяна на групата"_s);
    // Only the button and icon bits are compared, so any other flag bits the message uses do not
    // matter.
    EXPECT_EQ(question.flags & (mb::ButtonsMask | mb::IconMask), unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_EQ(recorder().last().text, u"Групата на избраните артикули беше актуализирана."_s);
    EXPECT_EQ(recorder().last().caption, u"Изпълнено"_s);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconInformation));

    for (const QString& code : changed) {
        SCOPED_TRACE(code.toStdString());
        // Each changed code now holds 50 in every one of the nine tables, and its row shows the
        // new group's name.
        EXPECT_EQ(groupsOf(code), QStringList(9, u"50"_s));
        EXPECT_EQ(cell(code, Row::Group), u"Напитки"_s);
    }
    // The unselected item keeps group 1 everywhere and shows the same group text as before.
    EXPECT_EQ(groupsOf(u"KEEP"_s), QStringList(9, u"1"_s));
    EXPECT_EQ(cell(u"KEEP"_s, Row::Group), keptGroupCell);
    expectUsable();
}

TEST_F(ItemsRegisterMassChangesTest, AFailingGroupStatementLeavesEveryTableAsItWas) {
    exec(ToAnsi(u"INSERT INTO groups VALUES (50, 'Напитки', 0);"_s));
    for (const QString& code : {u"A1"_s, u"A2"_s})
        addItemWithDocuments(code, u"Артикул "_s + code);
    open();
    const QString shownGroup = cell(u"A1"_s, Row::Group);

    // The sixth statement, a later one and the last one in turn refuse; none may leave a change.
    for (const char* table : {"proforms_items", "supplies_items", "revisions_cmp"}) {
        SCOPED_TRACE(table);
        // RAISE(ABORT) makes the update on that table fail with an error.
        exec(QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON ") + table +
             " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        // Cleared each round so the message count covers only this attempt.
        recorder().clear();
        select({u"A1"_s, u"A2"_s});
        chooseGroupNext(50);
        view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_GROUP);

        for (const QString& code : {u"A1"_s, u"A2"_s}) {
            EXPECT_EQ(groupsOf(code), QStringList(9, u"1"_s));
            EXPECT_EQ(cell(code, Row::Group), shownGroup);
        }
        // The question, then the error; no success message.
        ASSERT_EQ(recorder().count(), 2) << recorder().texts().join(u" / "_s).toStdString();
        // The second message is an error, which takes the place of the success notice.
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
        expectUsable();
        // Dropped so the next round can create a trigger with the same name; a leftover one would
        // make that CREATE fail.
        exec("DROP TRIGGER refuse;");
    }

    // No transaction was left open: the same change now goes through.
    recorder().clear();
    // Same selection and group as the refused rounds, so a success here shows the failures left
    // nothing behind that blocks a later change.
    select({u"A1"_s, u"A2"_s});
    chooseGroupNext(50);
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_GROUP);
    EXPECT_EQ(groupsOf(u"A2"_s), QStringList(9, u"50"_s));
    EXPECT_EQ(cell(u"A2"_s, Row::Group), u"Напитки"_s);
}

TEST_F(ItemsRegisterMassChangesTest, GroupChangeEndsOnCancelOrNo) {
    exec(ToAnsi(u"INSERT INTO groups VALUES (50, 'Напитки', 0);"_s));
    addItemWithDocuments(u"A1"_s, u"Артикул"_s);
    open();
    select({u"A1"_s});

    // Escape in the group picker ends the command before any question is asked, so nothing is
    // recorded.
    OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_GROUP);
    EXPECT_EQ(recorder().count(), 0);

    // Queues No for the confirmation: one message, the question, and every table keeps group 1.
    recorder().pushAnswer(mb::IdNo);
    chooseGroupNext(50);
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_GROUP);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(groupsOf(u"A1"_s), QStringList(9, u"1"_s));
}

TEST_F(ItemsRegisterMassChangesTest, MinimumQuantitySkipsServices) {
    // Listed by name: Г1, Г2, У3 (a service), Г4.
    item(u"G1"_s).Name(u"Г1"_s).MinQuantity(1).Insert(db());
    item(u"G2"_s).Name(u"Г2"_s).MinQuantity(1).Insert(db());
    // The service starts with a minimum of 7; the checks after the loop prove neither case changed
    // it.
    item(u"S3"_s).Name(u"У3"_s).Recipe(1).Service(1).MinQuantity(7).Insert(db());
    item(u"G4"_s).Name(u"Я4"_s).MinQuantity(1).Insert(db());
    open();

    // Each case gives the rows to select, the text typed at the prompt, the text the cell should
    // show and the final message.
    const struct {
        QStringList codes;
        QString typed;
        QString shown;
        QString message;
    } cases[] = {
        {{u"G1"_s, u"G2"_s, u"S3"_s},
         u"2.5"_s,
         u"2.5"_s,
         u"Минималните наличности са актуализирани.\r\n\r\nБяха пропуснати 1 артикула, които са разходни "
         u"норми на "
         u"услуги и за тях операцията е неприложима."_s},
        {{u"G1"_s, u"G4"_s}, u"4.50000"_s, u"4.5"_s, u"Минималните наличности са актуализирани."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder().clear();
        // Only the three-row case picks its rows with the keyboard; the two-row case clicks them.
        if (c.codes.size() == 3) {
            // Shift+Down from the first, as the operator marks a block.
            clickRow(c.codes[0]);
            // Each Shift+Down extends the selection by one row, from G1 through G2 to S3.
            QTest::keyClick(view().List(), Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(view().List(), Qt::Key_Down, Qt::ShiftModifier);
            ASSERT_EQ(view().SelectedRows().size(), 3);
        } else {
            select(c.codes);
        }
        typeValueNext(c.typed);
        view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_MIN_QUANTITY);

        // One message only: this command asks no confirmation, and the message reports any skipped
        // services.
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.message);
        EXPECT_EQ(recorder().last().caption, u"Изпълнено"_s);
        for (const QString& code : c.codes) {
            // S3 is the skipped service, checked separately after the loop.
            if (code == u"S3"_s)
                continue;
            EXPECT_EQ(cell(code, Row::MinQuantity), c.shown);
            // The stored minimum equals the shown number: for example the typed 4.50000 is stored
            // as 4.5 and shown as 4.5.
            EXPECT_DOUBLE_EQ(stockValue("min_quantity", code).toDouble(), c.shown.toDouble());
        }
    }
    // A service's minimum quantity cell stays empty while its stored 7 is kept.
    EXPECT_EQ(cell(u"S3"_s, Row::MinQuantity), u""_s);
    EXPECT_DOUBLE_EQ(stockValue("min_quantity", u"S3"_s).toDouble(), 7.0);

    // Escape in the prompt changes nothing.
    recorder().clear();
    select({u"G1"_s});
    // An empty value means Escape, so G1 keeps the 4.5 set by the second case and no message
    // appears.
    typeValueNext(QString());
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_MIN_QUANTITY);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(cell(u"G1"_s, Row::MinQuantity), u"4.5"_s);
}

// The minimum quantity is a figure column: a change measures the rows it changed, and the column
// stays as wide as the widest minimum listed, widening for a wider one and narrowing when the widest
// is changed to a narrower one.
TEST_F(ItemsRegisterMassChangesTest, AChangedMinimumQuantityIsMeasuredAloneAndKeepsItsColumnRight) {
    // More items than the list shows at once, so measuring every row would exceed the small read
    // limits below; the zero-padded three-digit numbers keep name order equal to number order.
    constexpr int Items = 200;
    for (int number = 1; number <= Items; ++number)
        item(u"G%1"_s.arg(number, 3, 10, QChar(u'0')))
            .Name(u"Г%1"_s.arg(number, 3, 10, QChar(u'0')))
            .MinQuantity(1)
            .Insert(db());
    open();
    ASSERT_EQ(view().Rows().RowCount(), Items);
    CSortedListCtrl* list = view().List();
    // Delivers the list's pending measurement so the opening width is final before it is read.
    QCoreApplication::sendPostedEvents();
    const int opened = list->GetColumnWidth(Row::MinQuantity);
    // As wide as it opened, and as every minimum listed.
    const auto needed = [&] {
        int width = opened;
        for (int row = 0; row < list->GetItemCount(); ++row)
            width = std::max(width, list->CellTextWidth(list->GetItemText(row, Row::MinQuantity)));
        return width;
    };

    const struct {
        const char* code;
        QString typed;
        // The most rows' texts the change may read (-1: the column again, its widest gone).
        qint64 mostRead;
        // The column wider (1), as wide (0) or narrower (-1) than before.
        int widens;
    } cases[] = {
        {"G001", u"9876543.12345"_s, 4, 1},
        {"G002", u"98765.12345"_s, 4, 0},
        {"G150", u"2"_s, 4, 0},
        {"G001", u"3"_s, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int before = list->GetColumnWidth(Row::MinQuantity);
        // FigureTextsRead counts the row texts the list measures; the difference after the change
        // is how many rows it read.
        const qint64 readBefore = list->FigureTextsRead();
        select({QString::fromLatin1(c.code)});
        typeValueNext(c.typed);
        view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_MIN_QUANTITY);
        // The list measures after the change's event.
        QCoreApplication::sendPostedEvents();
        // The cell shows the typed text unchanged, such as 9876543.12345.
        ASSERT_EQ(cell(QString::fromLatin1(c.code), Row::MinQuantity), c.typed);
        // The negative limit skips this check, because losing the widest text makes the list
        // measure the whole column again.
        if (c.mostRead >= 0) {
            EXPECT_LE(list->FigureTextsRead() - readBefore, c.mostRead);
        }
        EXPECT_EQ(list->GetColumnWidth(Row::MinQuantity), needed());
        if (c.widens > 0) {
            EXPECT_GT(list->GetColumnWidth(Row::MinQuantity), before);
        } else if (c.widens < 0) {
            EXPECT_LT(list->GetColumnWidth(Row::MinQuantity), before);
        } else {
            EXPECT_EQ(list->GetColumnWidth(Row::MinQuantity), before);
        }
    }
}

TEST_F(ItemsRegisterMassChangesTest, AMinimumQuantityItsColumnCannotHoldIsRefused) {
    item(u"G1"_s).Name(u"Г1"_s).MinQuantity(1).Insert(db());
    open();
    // The expected text for the rejected number, used both for the balloon and for the database
    // refusal below.
    const QString tooLarge = TooLargeNumberMessage(u"100000000000000000000"_s, 10);

    // At the prompt: the balloon points at its box, which keeps the number for a correction.
    select({u"G1"_s});
    // The handler runs while the prompt is open: Return does not close it, one balloon is recorded
    // and focus stays on the box, then Escape closes the prompt.
    OnNextModal([this, &tooLarge](QWidget* dialog) {
        auto* edit = dialog->findChild<CNumericEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, u"100000000000000000000"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, u"Недопустима стойност"_s);
        EXPECT_EQ(recorder().last().text, tooLarge);
        EXPECT_EQ(dialog->focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    view().HandleCommand(CNomenclaturesDlg::ID_CHANGE_MIN_QUANTITY);
    // After Escape only the balloon was recorded, and the cell still shows the original 1.
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(cell(u"G1"_s, Row::MinQuantity), u"1"_s);

    // The change itself refuses it as every save does, and stores nothing.
    recorder().clear();
    // Calling the change directly skips the prompt: it returns false, reports the same text under
    // the database error caption and leaves the stored minimum at 1.
    EXPECT_FALSE(ItemMassChanges::ChangeMinQuantity(doc(), {u"G1"_s}, 1e20));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, tooLarge);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    EXPECT_DOUBLE_EQ(stockValue("min_quantity", u"G1"_s).toDouble(), 1.0);
}

TEST_F(ItemsRegisterMassChangesTest, MaterialKindLeavesRecipesAlone) {
    // G1 has no material flag and G2 has it set, while P3 is a recipe and S4 a service recipe;
    // only the two goods may be changed.
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"G2"_s).Name(u"Захар"_s).Material(1).Insert(db());
    item(u"P3"_s).Name(u"Кекс"_s).Recipe(1).Insert(db());
    item(u"S4"_s).Name(u"Пакетиране"_s).Recipe(1).Service(1).Insert(db());
    open();

    const struct {
        int command;
        QString stored;
        QString mark;
    } cases[] = {
        {CNomenclaturesDlg::ID_MAKE_AUX_MATERIAL, u"2"_s, u"СМ"_s},
        {CNomenclaturesDlg::ID_MAKE_BASE_MATERIAL, u"1"_s, u"О"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder().clear();
        select({u"G1"_s, u"G2"_s, u"P3"_s, u"S4"_s});
        view().HandleCommand(c.command);

        // No confirmation for these commands, only the information message.
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, kDone);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconInformation));
        for (const QString& code : {u"G1"_s, u"G2"_s}) {
            EXPECT_EQ(stockValue("is_material", code), c.stored);
            EXPECT_EQ(cell(code, Row::Material), c.mark);
        }
        // Recipes and services keep 0 and an empty mark even though they were in the selection.
        for (const QString& code : {u"P3"_s, u"S4"_s}) {
            EXPECT_EQ(stockValue("is_material", code), u"0"_s);
            EXPECT_EQ(cell(code, Row::Material), u""_s);
        }
    }
}

TEST_F(ItemsRegisterMassChangesTest, StockByStoreRefusesServicesAndOpensThePopupForGoods) {
    item(u"G1"_s).Name(u"Брашно"_s).Quantity(4).Insert(db());
    item(u"S2"_s).Name(u"Доставка"_s).Recipe(1).Service(1).Insert(db());
    open();

    // A service recipe has no stock, so the command refuses it with an error and opens nothing.
    select({u"S2"_s});
    view().HandleCommand(CNomenclaturesDlg::IDC_STOCK_BY_STORE);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Разходните норми на услугите не могат да имат наличност."_s);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));

    recorder().clear();
    select({u"G1"_s});
    bool popupShown = false;
    // Records whether the dialog opened is the quick quantity report and closes it so the command
    // can return.
    OnNextModal([&popupShown](QWidget* dialog) {
        popupShown = qobject_cast<CItemQuickQttyReport*>(dialog) != nullptr;
        dialog->close();
    });
    view().HandleCommand(CNomenclaturesDlg::IDC_STOCK_BY_STORE);
    EXPECT_TRUE(popupShown);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterMassChangesTest, RecipesUsingTheItemOpenForTheFirstSelectedRow) {
    item(u"M1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"P2"_s).Name(u"Кекс"_s).Recipe(1).Component(u"M1"_s, 1).Insert(db());
    open();
    select({u"M1"_s});
    QString shownRecipe;
    OnNextModal([&shownRecipe](QWidget* dialog) {
        auto* list = qobject_cast<RecipesUsingItemDlg*>(dialog)->List();
        // The recipe's name is read from the list's second column only when exactly one row is
        // listed, and left empty otherwise.
        shownRecipe = list->GetItemCount() == 1 ? list->GetItemText(0, 1) : QString();
        dialog->close();
    });
    view().HandleCommand(CNomenclaturesDlg::ID_RECIPES_USING_ITEM);
    EXPECT_EQ(shownRecipe, u"Кекс"_s);
}

TEST_F(ItemsRegisterMassChangesTest, ItemDocumentsTestRightsFirstThenWantOneRow) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"G2"_s).Name(u"Захар"_s).Insert(db());
    const struct {
        int command;
        int right;
    } cases[] = {{CNomenclaturesDlg::IDC_DELIVERIES, 131},
                 {CNomenclaturesDlg::IDC_SALES, 135},
                 {CNomenclaturesDlg::IDC_PRODUCTION, 132}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder().clear();
        // With two rows selected the command ends silently, without any message.
        select({u"G1"_s, u"G2"_s});
        view().HandleCommand(c.command);
        EXPECT_EQ(recorder().count(), 0);

        select({u"G1"_s});
        view().HandleCommand(c.command);
        // With one row and no document browser installed, the command reports the document view
        // module as not available.
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(u"Преглед на документи"_s));
    }

    // Denies the three positions paired with the commands above.
    denyRights({131, 135, 132});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder().clear();
        select({u"G1"_s});
        // One row is selected, yet the rights message comes, and it is an error.
        view().HandleCommand(c.command);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, kRightsMessage);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
    }
}

// The quick views show the browser's report of the selected item's deliveries, sales or production.
TEST_F(ItemsRegisterMassChangesTest, ItemDocumentsShowTheBrowsersReportOfTheSelectedItem) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"G2"_s).Name(u"Захар"_s).Insert(db());
    // Constructed before the register opens and records what the commands ask it to show.
    FakeDocumentBrowser browser;
    open();
    select({u"G2"_s});
    for (const int command :
         {CNomenclaturesDlg::IDC_DELIVERIES, CNomenclaturesDlg::IDC_SALES, CNomenclaturesDlg::IDC_PRODUCTION})
        view().HandleCommand(command);
    // One description per command in the order they ran; each ends with the selected item's code
    // G2.
    EXPECT_EQ(browser.described(), (QStringList{u"21 0 0 G2"_s, u"20 0 0 G2"_s, u"23 0 0 G2"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterMassChangesTest, ChangesNeedTheRightToEditItems) {
    item(u"G1"_s).Name(u"Брашно"_s).MinQuantity(1).Insert(db());
    item(u"P2"_s).Name(u"Кекс"_s).Recipe(1).Insert(db());
    open();
    // Denied after the register opened, so only the commands' own rights check can stop them.
    denyRights({12});
    const struct {
        int command;
        QString code;
    } cases[] = {
        {CNomenclaturesDlg::ID_CHANGE_GROUP, u"G1"_s},
        {CNomenclaturesDlg::ID_CHANGE_MIN_QUANTITY, u"G1"_s},
        {CNomenclaturesDlg::ID_MAKE_BASE_MATERIAL, u"G1"_s},
        {CNomenclaturesDlg::ID_MAKE_AUX_MATERIAL, u"G1"_s},
        {CNomenclaturesDlg::ID_GOODS_TO_PRODUCT, u"G1"_s},
        {CNomenclaturesDlg::ID_GOODS_TO_SERVICE, u"G1"_s},
        {CNomenclaturesDlg::ID_RECIPE_TO_GOODS, u"P2"_s},
        {CNomenclaturesDlg::ID_CLIENT_DISCOUNT, u"G1"_s},
    };
    // One text made from each stocks row's code, group, minimum and the three flags; comparing it
    // after the loop proves no command stored anything.
    const QString before = value("SELECT group_concat(code || stock_group || min_quantity || is_material || "
                                 "is_recipe || is_service, ';') FROM stocks;");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        recorder().clear();
        select({c.code});
        // A dialog opened here would block the test until the driver gives up.
        view().HandleCommand(c.command);
        ASSERT_EQ(recorder().count(), 1);
        // Every command in the list, including the group change and the discount, stops at the
        // rights message before asking anything.
        EXPECT_EQ(recorder().last().text, kRightsMessage);
    }
    EXPECT_EQ(value("SELECT group_concat(code || stock_group || min_quantity || is_material || is_recipe || "
                    "is_service, ';') FROM stocks;"),
              before);
}

TEST_F(ItemsRegisterMassChangesTest, ClientDiscountWaitsForThePartnerPicker) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    open();
    select({u"G1"_s});
    // No partner picker is installed here, so the command reports the partner choice module as not
    // available.
    view().HandleCommand(CNomenclaturesDlg::ID_CLIENT_DISCOUNT);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(u"Избор на контрагент"_s));
}

TEST_F(ItemsRegisterMassChangesTest, ClientDiscountGivesTheChosenClientTheDiscountOnEverySelectedItem) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"G2"_s).Name(u"Захар"_s).Insert(db());
    item(u"G3"_s).Name(u"Сол"_s).Insert(db());
    TestPartner(7, u"Бор ООД"_s).Insert(db());
    // The client already has a discount on G1, which changes; G2 gets one.
    exec("INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('G1', 7, 2.5);");
    int pickerMode = -1;
    // The installed picker records the list mode it was asked for and returns partner 7 with its
    // name, as if the operator had chosen it.
    PartnerPickerHook::Install(
        [&pickerMode](CBrinvastelDoc&, QWidget*, int listMode, int, int* partnerId, QString* partnerName) {
            pickerMode = listMode;
            *partnerId = 7;
            *partnerName = u"Бор ООД"_s;
            return true;
        });
    open();
    select({u"G1"_s, u"G2"_s});
    typeValueNext(u"12.5"_s);
    view().HandleCommand(CNomenclaturesDlg::ID_CLIENT_DISCOUNT);
    // Removed afterwards so the hook does not outlive this test.
    PartnerPickerHook::Install({});

    EXPECT_EQ(pickerMode, 1);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text,
              u"Търговската отстъпка на избраните артикули за клиента „Бор ООД“ е актуализирана."_s);
    // The inner ORDER BY fixes the order of the concatenated rows, so the comparison does not
    // depend on storage order.
    EXPECT_EQ(value("SELECT group_concat(stock_code || ':' || partner_id || ':' || discount, ';') FROM "
                    "(SELECT * FROM stock_discounts ORDER BY stock_code);"),
              u"G1:7:12.5;G2:7:12.5"_s);
}

TEST_F(ItemsRegisterMassChangesTest, AClientDiscountItsColumnCannotHoldIsRefused) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    exec("INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('G1', 7, 2.5);");
    // The picker returns partner 7 straight away, so each round reaches the discount prompt.
    PartnerPickerHook::Install([](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString* partnerName) {
        *partnerId = 7;
        *partnerName = u"Бор ООД"_s;
        return true;
    });
    open();
    const QByteArray stored =
        "SELECT group_concat(stock_code || ':' || partner_id || ':' || discount, ';') FROM "
        "stock_discounts;";

    // At the prompt: the balloon points at its box, which keeps the number for a correction.
    for (const TypedAmount& typed : AmountsTooLargeToType()) {
        recorder().clear();
        select({u"G1"_s});
        OnNextModal([this, &typed](QWidget* dialog) {
            auto* edit = dialog->findChild<CNumericEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, typed.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            ExpectTooLargeAmountBalloon(recorder(), typed.shown);
            EXPECT_EQ(dialog->focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        view().HandleCommand(CNomenclaturesDlg::ID_CLIENT_DISCOUNT);
        // Only the balloon was recorded; Escape ended the command without a message.
        EXPECT_EQ(recorder().count(), 1);
        EXPECT_EQ(value(stored), u"G1:7:2.5"_s);
    }
    PartnerPickerHook::Install({});

    // The change itself refuses it as every save does, and stores nothing.
    for (const UnstorableValue& number : UnstorableColumnNumbers(2)) {
        SCOPED_TRACE(number.name);
        recorder().clear();
        EXPECT_FALSE(ItemMassChanges::SetClientDiscount(doc(), {{u"G1"_s, u"Г1"_s}}, 7, number.number));
        ExpectRefusal(recorder(), number.message);
        EXPECT_EQ(value(stored), u"G1:7:2.5"_s);
    }
}

TEST_F(ItemsRegisterMassChangesTest, GoodsBecomeARecipeWithoutComponents) {
    // A base material with stock, used in a current recipe whose cost therefore goes stale.
    item(u"M1"_s).Name(u"Брашно"_s).Quantity(5).Material(1).MinQuantity(2).Insert(db());
    item(u"P9"_s).Name(u"Хляб"_s).Recipe(1).Insert(db());
    // Clears P9's dirty flag so the check further down can see the change set it again.
    exec("UPDATE stocks SET is_dirty = 0 WHERE code = 'P9';");
    TestComponent(u"P9"_s, u"M1"_s, 1).Insert(db());
    open();
    select({u"M1"_s});

    // Asks first, then reports success: two messages, with the question naming the item's code.
    view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_PRODUCT);
    ASSERT_EQ(recorder().count(), 2) << recorder().texts().join(u" / "_s).toStdString();
    const UserMessage question = recorder().messages()[0];
    EXPECT_EQ(question.text,
              u"Артикулът „M1“ ще стане изделие с разходна норма без съставки. Съставките ще можете "
              u"да добавите в картата на изделието.\r\n\r\nЖелаете ли да продължите?"_s);
    EXPECT_EQ(question.flags & (mb::ButtonsMask | mb::IconMask), unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_EQ(recorder().last().text, kDone);

    // The four values are joined as text: is_recipe 1, is_service 0, is_material 0 and quantity
    // 5.0 give "1005.0", so the stock is kept and the material flag cleared.
    EXPECT_EQ(
        value("SELECT is_recipe || is_service || is_material || quantity FROM stocks WHERE code = 'M1';"),
        u"1005.0"_s);
    // The new recipe has no components, and the recipe that used M1 is marked dirty.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'M1';"), 0);
    EXPECT_EQ(stockValue("is_dirty", u"P9"_s), u"1"_s);
    const int row = rowOf(u"M1"_s);
    // The row still shows quantity 5 and minimum 2; of the three cells starting at Material, only
    // the middle one is marked.
    EXPECT_EQ(shownRow(row).mid(Row::Quantity, 2), (QStringList{u"5"_s, u"2"_s}));
    EXPECT_EQ(shownRow(row).mid(Row::Material, 3), (QStringList{u""_s, kCheck, u""_s}));
}

TEST_F(ItemsRegisterMassChangesTest, AServiceMayNotHoldStockNorBeAComponent) {
    item(u"G1"_s).Name(u"А с наличност"_s).Quantity(3).Insert(db());
    // G2 has no overall quantity but a non-zero amount in a store, which also counts as stock.
    item(u"G2"_s).Name(u"Б с наличност в обект"_s).InStore(1, -1).Insert(db());
    item(u"G3"_s).Name(u"В материал"_s).Insert(db());
    item(u"P3"_s).Name(u"Г изделие"_s).Recipe(1).Component(u"G3"_s, 1).Insert(db());
    item(u"G4"_s).Name(u"Д свободен"_s).MinQuantity(4).Insert(db());
    open();

    const struct {
        QString code;
        QString refusal;
    } refused[] = {
        {u"G1"_s,
         u"Артикулът „G1“ има наличност и не може да стане услуга. Разходните норми на услугите не могат да "
         u"имат наличност."_s},
        {u"G2"_s,
         u"Артикулът „G2“ има наличност и не може да стане услуга. Разходните норми на услугите не могат да "
         u"имат наличност."_s},
        {u"G3"_s,
         u"Артикулът „G3“ е материал в 1 разходни норми и не може да стане услуга. Премахнете го първо от "
         u"тях."_s},
    };
    // Each of the three is refused with one error message, keeps both flags at 0 and shows no
    // service mark.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.code.toStdString());
        recorder().clear();
        select({c.code});
        view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_SERVICE);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.refusal);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
        // Both flags joined as text, recipe then service; "00" means unchanged.
        EXPECT_EQ(stockValue("is_recipe", c.code) + stockValue("is_service", c.code), u"00"_s);
        EXPECT_EQ(cell(c.code, Row::Service), u""_s);
    }

    recorder().clear();
    select({u"G4"_s});
    view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_SERVICE);
    // The free item is asked about and then changed: both flags become 1.
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().text, kDone);
    EXPECT_EQ(stockValue("is_recipe", u"G4"_s) + stockValue("is_service", u"G4"_s), u"11"_s);
    const int row = rowOf(u"G4"_s);
    // A service shows neither quantity nor minimum, and of the cells starting at Material only the
    // last one is marked.
    EXPECT_EQ(shownRow(row).mid(Row::Quantity, 2), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(shownRow(row).mid(Row::Material, 3), (QStringList{u""_s, u""_s, kCheck}));
}

TEST_F(ItemsRegisterMassChangesTest, ARecipeBecomesGoodsWithoutItsComponents) {
    item(u"M1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"M2"_s).Name(u"Захар"_s).Insert(db());
    item(u"P1"_s).Name(u"Кекс"_s).Quantity(2).Recipe(1).Insert(db());
    item(u"S1"_s).Name(u"Опаковане"_s).Recipe(1).Service(1).MinQuantity(1.5).Insert(db());
    item(u"P2"_s).Name(u"Торта"_s).Recipe(1).Insert(db());
    // Gives P1 two components, S1 one and P2 one; only P2's component must survive both
    // conversions.
    for (const auto& [owner, code, quantity] :
         {std::tuple{u"P1"_s, u"M1"_s, 1}, std::tuple{u"P1"_s, u"M2"_s, 2}, std::tuple{u"S1"_s, u"M2"_s, 1},
          std::tuple{u"P2"_s, u"M1"_s, 3}})
        TestComponent(owner, code, quantity).Insert(db());
    open();

    const struct {
        QString code;
        int components;
        QStringList quantities; // cells 4 and 5 afterwards
    } cases[] = {
        {u"P1"_s, 2, {u"2"_s, u"0"_s}},
        {u"S1"_s, 1, {u"0"_s, u"1.5"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        recorder().clear();
        select({c.code});
        view().HandleCommand(CNomenclaturesDlg::ID_RECIPE_TO_GOODS);
        // Two messages, the question and the success notice; the question names the code and how
        // many components will be deleted.
        ASSERT_EQ(recorder().count(), 2);
        EXPECT_EQ(recorder().messages()[0].text, u"Артикулът „%1“ ще стане стока. Разходната му норма (%2 "
                                                 u"съставки) ще бъде изтрита.\r\n\r\nЖелаете "
                                                 u"ли да продължите?"_s.arg(c.code)
                                                     .arg(c.components));
        // Both flags cleared and every component row of the converted item removed.
        EXPECT_EQ(stockValue("is_recipe", c.code) + stockValue("is_service", c.code), u"00"_s);
        EXPECT_EQ(intValue(SqlGateway::Format("SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = '%q';",
                                              ToAnsi(c.code).constData())),
                  0);
        const QStringList shown = shownRow(rowOf(c.code));
        // P1 keeps its quantity 2 and shows minimum 0; the former service shows quantity 0 and its
        // stored minimum of 1.5.
        EXPECT_EQ(shown.mid(Row::Quantity, 2), c.quantities);
        EXPECT_EQ(shown.mid(Row::Material, 3), (QStringList{u""_s, u""_s, u""_s}));
    }
    // The other recipe keeps its composition; the former service has its row in every store.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'P2';"), 1);
    // The former service gets one stores_qtty row for every store, as goods need.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty WHERE code = 'S1';"),
              intValue("SELECT COUNT(*) FROM stores;"));
}

TEST_F(ItemsRegisterMassChangesTest, KindChangesAskFirstAndFollowTheStoredItem) {
    item(u"G1"_s).Name(u"Брашно"_s).Insert(db());
    item(u"G2"_s).Name(u"Захар"_s).Insert(db());
    open();

    // No: nothing changes.
    select({u"G1"_s});
    // No to the question: the question was the only message, and the item is neither stored nor
    // shown as a product.
    recorder().pushAnswer(mb::IdNo);
    view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_PRODUCT);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(stockValue("is_recipe", u"G1"_s), u"0"_s);
    EXPECT_EQ(cell(u"G1"_s, Row::Product), u""_s);

    // Two rows: nothing at all.
    recorder().clear();
    select({u"G1"_s, u"G2"_s});
    // With two rows selected the command ends without even asking.
    view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_PRODUCT);
    EXPECT_EQ(recorder().count(), 0);

    // Another workplace made it a product meanwhile: the list's goods row is not trusted.
    exec("UPDATE stocks SET is_recipe = 1 WHERE code = 'G2';");
    recorder().clear();
    select({u"G2"_s});
    // The command checks the stored item rather than the list row: it refuses with the
    // changed-meanwhile message, leaves the service flag at 0 and leaves the window usable.
    view().HandleCommand(CNomenclaturesDlg::ID_GOODS_TO_SERVICE);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Артикулът „G2“ е бил променен или изтрит междувременно. Опреснете списъка и опитайте отново."_s);
    EXPECT_EQ(stockValue("is_service", u"G2"_s), u"0"_s);
    expectUsable();
}

} // namespace
