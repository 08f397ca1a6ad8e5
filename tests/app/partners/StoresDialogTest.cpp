/*
 * Tests the stores dialog `CStoresDlg`: the list of stores, creating and editing stores with an
 * invoice range and allowed users, range checks against the other stores, deleting or hiding,
 * search, access rights, and that a new store gets a row for every existing item. `SetUp` empties
 * `stores` and inserts three stores and two users. Each test opens a dialog, drives it only
 * through keys and clicks in the helpers, then compares the dialog's list and the `stores` table.
 * Messages go to the fixture's `recorder()`, which must be given an answer before any question is
 * asked.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kAskDeleteStore = u"Изтриване на този запис?"_s;
const QString kStoreFromAfterTo = u"Началният номер на диапазона не може да бъде по-голям от крайния."_s;
const QString kInvoiceNumberTooLong = u"Номерът на фактурата не може да съдържа повече от 10 цифри."_s;

// Read through `rows()`, each store comes back as its cells joined by "|". The users are stored as
// names each followed by ";".
const QByteArray kStoreRows =
    "SELECT id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
    "is_hidden FROM stores ORDER BY id;";

// The message that names the store whose range a new range overlaps.
QString StoreOverlap(const QString& store) {
    return u"Диапазонът на фактурите се застъпва с диапазона на обект \"%1\"."_s.arg(store);
}

class StoresDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM stores;");
        // Store 0 gets the default numbering, which the list shows as "1|-|-". Store 1 holds the
        // manual range 100–199, and store 2 the manual range 0–0.
        TestStore(0, u"Основен склад"_s).City(u"София"_s).Mol(u"Иванов"_s).Users(u"admin;"_s).Insert(doc());
        TestStore(1, u"Магазин"_s).City(u"Пловдив"_s).InvoiceAuto(0).InvoiceRange(100, 199).Insert(doc());
        TestStore(2, u"Склад без диапазон"_s).InvoiceAuto(0).InvoiceRange(0, 0).Insert(doc());
        // Two non-admin users with empty permissions. Both appear in the dialog's user check list
        // as "ivan" and "maria".
        for (const char* name : {"ivan", "maria"})
            exec(QByteArray("INSERT INTO users (username, password, realname, is_admin, permissions, "
                            "is_deactivated) VALUES ('") +
                 name + "', '', '', 0, '', 0);");
    }

    std::unique_ptr<CStoresDlg> open() {
        auto dialog = std::make_unique<CStoresDlg>(doc());
        dialog->show();
        // Waits until the dialog is active, so the key events sent later reach it.
        EXPECT_TRUE(WaitForActive(dialog.get()));
        return dialog;
    }

    // Every listed row as its seven cells joined by "|".
    static QStringList listed(const CStoresDlg& dialog) {
        QStringList texts;
        for (int row = 0; row < dialog.List()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 7; ++column)
                cells << dialog.List()->GetItemText(row, column);
            texts << cells.join(u'|');
        }
        return texts;
    }

    static void press(QWidget* widget, Qt::Key key) {
        // Focuses the widget first, as an operator's key press would.
        widget->setFocus();
        QTest::keyClick(widget, key);
    }

    // Selects the list row of the store with the key arrows, from the top.
    static void selectRow(const CStoresDlg& dialog, int row) {
        CSortedListCtrl* list = dialog.List();
        list->setFocus();
        // Clears the current index and presses Ctrl+Home, so the Down presses count from row 0
        // whatever was selected before.
        list->setCurrentIndex(QModelIndex());
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->GetFirstSelectedItem(), row);
    }

    // Switches automatic numbering to `on` with the space bar, then types a manual range.
    static void setRange(const CStoresDlg& dialog, bool automatic, const QString& from, const QString& to) {
        QCheckBox* box = dialog.CheckBox(CStoresDlg::IdcAuto);
        // Toggles only when the box differs from `automatic`, so a call that matches the current
        // state leaves the box alone.
        if (box->isChecked() != automatic)
            press(box, Qt::Key_Space);
        if (!automatic) {
            TypeInto(dialog.Field(CStoresDlg::IdcInvoiceFrom), from);
            TypeInto(dialog.Field(CStoresDlg::IdcInvoiceTo), to);
        }
    }

    // Toggles the allowed user in the check list with the space bar.
    static void toggleUser(const CStoresDlg& dialog, const QString& name) {
        QListWidget* users = dialog.Users();
        const QList<QListWidgetItem*> found = users->findItems(name, Qt::MatchExactly);
        // Exactly one entry must carry the name, otherwise the space bar would tick the wrong one.
        ASSERT_EQ(found.size(), 1);
        users->setFocus();
        users->setCurrentItem(found.first());
        QTest::keyClick(users, Qt::Key_Space);
    }

    static void newStore(const CStoresDlg& dialog, const QString& name) {
        QTest::mouseClick(dialog.Button(CStoresDlg::IdcNew), Qt::LeftButton);
        TypeInto(dialog.Field(CStoresDlg::IdcName), name);
    }
};

} // namespace

TEST_F(StoresDialogTest, ANewStoreAndAnEditAreStoredWithTheirRangeAndUsers) {
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), u"номенклатура на складовите обекти"_s);
    // Store 0 shows automatic numbering as "-", while store 2 shows its 0–0 range as digits.
    EXPECT_EQ(listed(*dialog),
              (QStringList{u"Основен склад|София|Иванов|1|-|-|"_s, u"Магазин|Пловдив||0|100|199|"_s,
                           u"Склад без диапазон|||0|0|0|"_s}));
    // The editor stays read-only and Store stays disabled until New is pressed or a store is
    // opened.
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcName)->isReadOnly());
    EXPECT_FALSE(dialog->Button(CStoresDlg::IdcStore)->isEnabled());

    newStore(*dialog, u"Обект Варна"_s);
    TypeInto(dialog->Field(CStoresDlg::IdcCity), u"Варна"_s);
    TypeInto(dialog->Field(CStoresDlg::IdcMol), u"Петров"_s);
    // A new store starts with automatic numbering, so the range fields are read-only until
    // `setRange` switches it off.
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcInvoiceFrom)->isReadOnly()); // automatic numbering
    setRange(*dialog, false, u"200"_s, u"299"_s);
    toggleUser(*dialog, u"maria"_s);
    toggleUser(*dialog, u"ivan"_s);
    // Return in the MOL field saves the store, with no message.
    press(dialog->Field(CStoresDlg::IdcMol), Qt::Key_Return);
    EXPECT_EQ(recorder().texts(), QStringList());
    // The users are stored as "ivan;maria;", in that order, although maria was ticked first.
    EXPECT_EQ(rows(kStoreRows).value(3), u"3|Обект Варна|Варна|Петров|0|200|299|ivan;maria;|0"_s);
    EXPECT_EQ(listed(*dialog).value(3), u"Обект Варна|Варна|Петров|0|200|299|"_s);
    // After the save the editor is emptied and read-only again.
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcName)->text().isEmpty());
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcName)->isReadOnly());

    // Enter on the list opens the store; automatic numbering, hiding and one user less are stored.
    selectRow(*dialog, 3);
    press(dialog->List(), Qt::Key_Return);
    EXPECT_EQ(dialog->Field(CStoresDlg::IdcInvoiceFrom)->text(), u"200"_s);
    EXPECT_EQ(dialog->Users()->findItems(u"ivan"_s, Qt::MatchExactly).first()->checkState(), Qt::Checked);
    TypeInto(dialog->Field(CStoresDlg::IdcCity), u"Русе"_s);
    setRange(*dialog, true, {}, {});
    // Switching back to automatic numbering shows 0 in the start field and locks the end field.
    // The row is then stored as "1|0|0".
    EXPECT_EQ(dialog->Field(CStoresDlg::IdcInvoiceFrom)->text(), u"0"_s);
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcInvoiceTo)->isReadOnly());
    press(dialog->CheckBox(CStoresDlg::IdcHidden), Qt::Key_Space);
    toggleUser(*dialog, u"maria"_s);
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcStore), Qt::LeftButton);
    EXPECT_EQ(rows(kStoreRows).value(3), u"3|Обект Варна|Русе|Петров|1|0|0|ivan;|1"_s);
    // A hidden store stays in the dialog's list, marked "✔".
    EXPECT_EQ(listed(*dialog).value(3), u"Обект Варна|Русе|Петров|1|-|-|✔"_s);
    EXPECT_EQ(rows(kStoreRows).size(), 4);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(StoresDialogTest, ManualRangesAreRefusedWhenTheyOverlapOrRunBackwards) {
    const struct {
        QString from, to;
        QString message; // empty: stored
    } cases[] = {
        {u"150"_s, u"250"_s, StoreOverlap(u"Магазин"_s)},
        {u"50"_s, u"100"_s, StoreOverlap(u"Магазин"_s)},
        {u"199"_s, u"199"_s, StoreOverlap(u"Магазин"_s)},
        {u"300"_s, u"250"_s, kStoreFromAfterTo},
        {u"0"_s, u"0"_s, {}},
        {u"200"_s, u"210"_s, {}},
    };
    for (const auto& [from, to, message] : cases) {
        SCOPED_TRACE((from + u'-' + to).toStdString());
        const QStringList before = rows(kStoreRows);
        const auto dialog = open();
        newStore(*dialog, u"Нов"_s);
        setRange(*dialog, false, from, to);
        press(dialog->Field(CStoresDlg::IdcName), Qt::Key_Return);
        if (message.isEmpty()) {
            EXPECT_EQ(recorder().texts(), QStringList());
            EXPECT_EQ(rows(kStoreRows).size(), before.size() + 1);
            EXPECT_EQ(value("SELECT invoice_auto || '|' || invoice_from || '|' || invoice_to FROM stores "
                            "WHERE id = (SELECT MAX(id) FROM stores);"),
                      u"0|"_s + from + u'|' + to);
            // Removes the store just added, so the next case again starts from the three seeded
            // stores.
            exec("DELETE FROM stores WHERE id > 2;");
        } else {
            EXPECT_EQ(recorder().texts(), QStringList{message});
            EXPECT_NE(recorder().last().flags & mb::IconError, 0u);
            EXPECT_EQ(rows(kStoreRows), before);
            // After a refusal nothing is stored, and the typed name and start number stay in the
            // editor.
            EXPECT_EQ(dialog->Field(CStoresDlg::IdcName)->text(), u"Нов"_s); // the input stays
            EXPECT_EQ(dialog->Field(CStoresDlg::IdcInvoiceFrom)->text(), from);
        }
        recorder().clear();
    }
}

// Another copy of the program stores a range while this dialog is open: the save compares with what
// the database holds at that moment, not with the list the dialog read.
TEST_F(StoresDialogTest, ARangeStoredMeanwhileByAnotherCopyIsRefused) {
    const auto dialog = open();
    newStore(*dialog, u"Нов"_s);
    setRange(*dialog, false, u"500"_s, u"599"_s);
    // Inserted straight through the document after the dialog read its list. Its range 550–650
    // overlaps the typed 500–599.
    TestStore(7, u"Обект Бургас"_s).InvoiceAuto(0).InvoiceRange(550, 650).Insert(doc());
    const QStringList before = rows(kStoreRows);
    press(dialog->Field(CStoresDlg::IdcName), Qt::Key_Return);
    EXPECT_EQ(recorder().texts(), QStringList{StoreOverlap(u"Обект Бургас"_s)});
    EXPECT_EQ(rows(kStoreRows), before);
    EXPECT_EQ(dialog->Field(CStoresDlg::IdcName)->text(), u"Нов"_s);
}

TEST_F(StoresDialogTest, DeletingRemovesAnUnusedStoreHidesAUsedOneAndRefusesTheMainAndTheEditedStore) {
    TestStore(3, u"Ползван"_s).Insert(doc());
    // A row in `stokovi_main` refers to store 3, so that store counts as used.
    exec("INSERT INTO stokovi_main (store_id) VALUES (3);");
    // Every item has its row in every store; only a quantity held there keeps a store.
    TestItem(u"A1"_s).Quantity(5).InStore(0, 0).InStore(1, 5).InStore(2, 0).InStore(3, 0).Insert(doc());
    const auto dialog = open();

    // The store in the editor is refused until the editing ends.
    selectRow(*dialog, 2);
    // Opens store 2 in the editor. Deleting it while it is being edited is then refused.
    press(dialog->List(), Qt::Key_Return);
    selectRow(*dialog, 2);
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcDelete), Qt::LeftButton);
    EXPECT_EQ(recorder().texts(), QStringList{u"Не можете да изтривате обект, докато го редактирате!"_s});
    recorder().clear();
    // Answers Yes when New asks whether to drop the store that is open in the editor.
    recorder().pushAnswer(mb::IdYes); // drops the opened store
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcNew), Qt::LeftButton);
    recorder().clear();

    const struct {
        int row;
        QStringList messages;
        QString storesAfter; // ids and hidden marks
    } cases[] = {
        {0, {u"Не можете да изтривате основния склад!"_s}, u"0:0 1:0 2:0 3:0"_s},
        {3, {kAskDeleteStore}, u"0:0 1:0 2:0 3:1"_s},
        {2, {kAskDeleteStore}, u"0:0 1:0 3:1"_s},
        {1, {kAskDeleteStore}, u"0:0 1:1 3:1"_s},
    };
    for (const auto& [row, messages, storesAfter] : cases) {
        SCOPED_TRACE(row);
        recorder().pushAnswer(mb::IdYes);
        selectRow(*dialog, row);
        QTest::mouseClick(dialog->Button(CStoresDlg::IdcDelete), Qt::LeftButton);
        EXPECT_EQ(recorder().texts(), messages);
        EXPECT_EQ(rows("SELECT id || ':' || is_hidden FROM stores ORDER BY id;").join(u' '), storesAfter);
        recorder().clear();
    }
    EXPECT_EQ(listed(*dialog).last(), u"Ползван|||1|-|-|✔"_s);
    EXPECT_EQ(dialog->List()->GetItemCount(), 3);
    // The deleted store's rows went with it.
    EXPECT_EQ(rows("SELECT store_id, ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id;"),
              (QStringList{u"0|0"_s, u"1|5"_s, u"3|0"_s}));
}

// The list has the focus when the dialog opens: Enter there opens its first store for a change, as
// it does for a row chosen with the arrows.
TEST_F(StoresDialogTest, EnterOnTheListAsOpenedChangesTheFirstStore) {
    const auto dialog = open();
    ASSERT_EQ(QApplication::focusWidget(), dialog->List());
    // Nothing was selected with the arrows, so Enter opens row 0 and moves the focus to the name
    // field.
    QTest::keyClick(dialog->List(), Qt::Key_Return);
    EXPECT_EQ(dialog->Field(CStoresDlg::IdcName)->text(), u"Основен склад"_s);
    EXPECT_EQ(dialog->Field(CStoresDlg::IdcCity)->text(), u"София"_s);
    EXPECT_FALSE(dialog->Field(CStoresDlg::IdcName)->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Field(CStoresDlg::IdcName));
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

TEST_F(StoresDialogTest, AnEleventhDigitRestoresTheNumber) {
    const auto dialog = open();
    newStore(*dialog, u"Нов"_s);
    // Ten digits is the longest number the field accepts.
    setRange(*dialog, false, u"1234567890"_s, u"1234567899"_s);
    CNumericEdit* from = dialog->Field(CStoresDlg::IdcInvoiceFrom);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_End);
    // An eleventh digit brings up the message, and the field goes back to the ten-digit number.
    QTest::keyClick(from, Qt::Key_1);
    EXPECT_EQ(recorder().texts(), QStringList{kInvoiceNumberTooLong});
    EXPECT_EQ(from->text(), u"1234567890"_s);
}

TEST_F(StoresDialogTest, TheFrameOpensTheDialogAndTheRightsAreChecked) {
    ShellModules modules;
    AddPartnersModule(modules);
    ASSERT_TRUE(modules.stores);
    bool opened = false;
    // The frame's entry opens the dialog modally. Escape closes it, so the call below returns.
    OnNextModal([&opened](QWidget* stores) {
        opened = qobject_cast<CStoresDlg*>(stores) != nullptr;
        QTest::keyClick(stores, Qt::Key_Escape);
    });
    modules.stores(doc(), nullptr);
    EXPECT_TRUE(opened);

    QString rights(170, u'1');
    rights[26] = u'0'; // position 27: creating stores
    exec(u"UPDATE users SET permissions = '%1' WHERE username = 'ivan';"_s.arg(rights).toLatin1());
    doc().SetCurrentUser(u"ivan"_s);
    const auto dialog = open();
    // Without the right, New shows the access message and the editor stays read-only.
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcNew), Qt::LeftButton);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Вашият администратор не Ви е разрешил достъп до тази функция или до "
                          u"тази част на програмата."_s});
    EXPECT_TRUE(dialog->Field(CStoresDlg::IdcName)->isReadOnly());
}

TEST_F(StoresDialogTest, TheSearchListsTheStoresWhoseNameHoldsTheTextInAnyCase) {
    const auto dialog = open();
    OnNextModal([](QWidget* prompt) {
        EXPECT_EQ(prompt->windowTitle(), u"Търсене"_s);
        auto* edit = prompt->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Upper case "СКЛАД" matches both "Основен склад" and "Склад без диапазон", so case does
        // not matter.
        TypeInto(edit, u"СКЛАД"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcSearch), Qt::LeftButton);
    EXPECT_EQ(listed(*dialog),
              (QStringList{u"Основен склад|София|Иванов|1|-|-|"_s, u"Склад без диапазон|||0|0|0|"_s}));
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcClearSearch), Qt::LeftButton);
    EXPECT_EQ(dialog->List()->GetItemCount(), 3);
}

TEST_F(StoresDialogTest, AStoreWhoseUseCannotBeVerifiedStays) {
    // Without `soldmat` the usage check fails. Store 2, which would otherwise be deleted, then
    // stays unhidden.
    exec("DROP TABLE soldmat;");
    const auto dialog = open();
    recorder().pushAnswer(mb::IdYes);
    selectRow(*dialog, 2);
    QTest::mouseClick(dialog->Button(CStoresDlg::IdcDelete), Qt::LeftButton);
    EXPECT_EQ(recorder().texts().first(), kAskDeleteStore);
    EXPECT_EQ(recorder().texts().last(),
              u"Не може да се провери дали документи използват обекта. Обектът не е изтрит."_s);
    EXPECT_EQ(rows("SELECT id || ':' || is_hidden FROM stores ORDER BY id;").join(u' '), u"0:0 1:0 2:0"_s);
    EXPECT_EQ(dialog->List()->GetItemCount(), 3);
}

// A store added after its items holds every item from the start (its row of each with quantity 0):
// item СК-1 made in the item card, then store "Sklad Sever" added in this dialog; with that store
// active the item picker finds СК-1, the items register lists the items and the item loads there.
TEST_F(StoresDialogTest, AStoreAddedAfterItsItemsOffersThemInThePicker) {
    exec(ToAnsi(u"INSERT INTO groups VALUES (41, 'Напитки', 0);"_s));
    // СК-0 has rows for stores 0 to 2 only, because store 3 does not exist yet.
    TestItem(u"СК-0"_s).Group(41).Quantity(4).InStore(0, 4).InStore(1, 0).InStore(2, 0).Insert(doc());
    int automaticCodes = 0;
    int codeLength = 0;
    doc().SetItemCodeNumbering(&automaticCodes, &codeLength);

    st_stock_item item;
    // An item card in new mode, driven by the `WhenDialog` handler below once `DoModal` shows it.
    CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
    WhenDialog<CNewStockDlg>([](CNewStockDlg* dialog) {
        Retype(dialog->Control(CNewStockDlg::IdCode), u"СК-1"_s);
        Retype(dialog->Control(CNewStockDlg::IdName), u"Минерална вода"_s);
        Retype(qobject_cast<QComboBox*>(dialog->Control(CNewStockDlg::IdUnit))->lineEdit(), u"бр."_s);
        ChooseGroupInPicker(u"Напитки"_s);
        QTest::keyClick(dialog, Qt::Key_F5);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->Control(CNewStockDlg::IdOk)),
                          Qt::LeftButton);
        // If the card is still open, it is rejected, so `DoModal` returns and the test fails
        // instead of hanging.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the item card stayed open";
            dialog->reject();
        }
    });
    ASSERT_EQ(card.DoModal(), mb::IdOk) << recorder().texts().join(u" / ").toStdString();

    const auto dialog = open();
    // The space bar on the focused New button starts a new store, as a click would.
    press(dialog->Button(CStoresDlg::IdcNew), Qt::Key_Space);
    TypeInto(dialog->Field(CStoresDlg::IdcName), u"Sklad Sever"_s);
    press(dialog->Field(CStoresDlg::IdcName), Qt::Key_Return);
    EXPECT_EQ(recorder().texts(), QStringList());
    // The new store takes the default automatic numbering.
    EXPECT_EQ(listed(*dialog).last(), u"Sklad Sever|||1|-|-|"_s);
    dialog->close();
    // Store 3 got a quantity-0 row for each existing item: СК-0 from the setup and СК-1 from the
    // card.
    EXPECT_EQ(
        rows("SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty WHERE store_id = 3 ORDER BY code;"),
        (QStringList{u"3|СК-0|0"_s, u"3|СК-1|0"_s}));

    st_store store;
    // `LoadStore` must return 1 for store 3. It is then made the active store, so that the picker
    // and the register read its quantities.
    ASSERT_EQ(doc().LoadStore(3, &store), 1);
    doc().SetActiveStore(store);

    // The picker's search finds the item, with the new store's quantity.
    CNomenclatureSelectionDlg picker(&doc(), {});
    // Queues the item choice before `DoModal` shows the picker.
    ChooseItemInPicker(u"СК-1"_s);
    EXPECT_EQ(picker.DoModal(), mb::IdOk);
    EXPECT_EQ(picker.GetChosenCode(), u"СК-1"_s);
    EXPECT_EQ(picker.GetChosenName(), u"Минерална вода"_s);
    QStringList pickerRows;
    for (int row = 0; row < picker.Rows().RowCount(); ++row)
        pickerRows << picker.Rows().GetCellText(row, st_item_picker_row::Code) + u'|' +
                          picker.Rows().GetCellText(row, st_item_picker_row::Quantity);
    EXPECT_TRUE(pickerRows.contains(u"СК-1|0"_s)) << pickerRows.join(u' ').toStdString();

    // The items register lists every item in it.
    RegisterTestHost host;
    CNomenclaturesDlg itemsRegister(doc(), host);
    bool loaded = false;
    QObject::connect(&itemsRegister, &CNomenclaturesDlg::loadFinished, [&loaded] { loaded = true; });
    itemsRegister.OnInitialUpdate();
    itemsRegister.show();
    // Waits for both the finished load and the end of the loading state before the rows are read.
    ASSERT_TRUE(WaitUntil([&] { return loaded && !itemsRegister.IsLoading(); }));
    QStringList listedCodes;
    for (int row = 0; row < itemsRegister.Rows().RowCount(); ++row)
        listedCodes << itemsRegister.Rows().GetRowCode(row);
    listedCodes.sort();
    EXPECT_EQ(listedCodes, (QStringList{u"СК-0"_s, u"СК-1"_s}));
    // Stops the register's workers before it goes out of scope.
    itemsRegister.StopWorkers();

    // The item loads there with its stored columns.
    st_stock_item loadedItem;
    // The last argument asks for the item as held in store 3.
    ASSERT_EQ(doc().LoadItem(u"СК-1"_s, &loadedItem, 0, -1, -1, 3), 1);
    EXPECT_EQ(loadedItem.stock_name, u"Минерална вода"_s);
    EXPECT_EQ(loadedItem.units, u"бр."_s);
    EXPECT_EQ(loadedItem.stock_group, 41);
}
