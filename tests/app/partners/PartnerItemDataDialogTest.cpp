// The partner item data list as the operator uses it from the frame, the partner card and its own
// keys: partner choice, edits and new items stored at once, and the item picker finding an item
// by the partner's code stored here.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_user.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/items/ItemsModule.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/partners/PartnersRegisterFixture.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the texts, not their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using ItemData = CReportItemsAndContragentsDlg;

// Fixture over a database holding partners 1 and 2, item A1 with one code for partner 1, B2 with
// one code for partner 2, and C3 with none, so each mode's list starts from a known set of rows.
class PartnerItemDataDialogTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The base fixture runs first, so db() and doc() are ready before the records below are
        // inserted.
        DatabaseFixture::SetUp();
        ShellModules modules;
        AddPartnersModule(modules);
        // Ids 1 and 2 are the values the tests pass as partnerId; the partner-name column of the
        // all-partners view shows these names.
        TestPartner(1, u"Алфа ООД"_s).Insert(db());
        TestPartner(2, u"Бета ЕТ"_s).Insert(db());
        TestItem(u"A1"_s).Name(u"Болт"_s).PartnerCode(1, u"X-A1"_s).Insert(db());
        TestItem(u"B2"_s).Name(u"Гайка"_s).PartnerCode(2, u"X-B2"_s).Insert(db());
        // C3 has no partner code, so it is missing from the code list and is the item the add
        // tests pick for a new record.
        TestItem(u"C3"_s).Name(u"Шайба"_s).Insert(db());
    }

    // Empties firmdata before inserting, so the firm's VAT flag is exactly `registered`; the price
    // mode's VAT column and VAT question follow this flag, as the price cases show.
    void setFirmVatRegistered(int registered) {
        exec("DELETE FROM firmdata;");
        // The flag is joined into the SQL as a number, so callers pass 0 or 1.
        exec("INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('F', 'F', " +
             QByteArray::number(registered) + ");");
    }

    // Partner 0 means no partner is chosen, as the first test shows. A dialog that never becomes
    // active records a failure but is still returned, and the caller owns it.
    std::unique_ptr<ItemData> open(int mode, int partnerId) {
        auto dialog = std::make_unique<ItemData>(&doc(), mode, partnerId);
        dialog->show();
        EXPECT_TRUE(WaitForActive(dialog.get()));
        return dialog;
    }

    // Header texts of every column, read from the list's model; e.g. choosing a partner drops the
    // fourth, partner-name column, leaving three.
    static QStringList columns(const ItemData& dialog) {
        QStringList out;
        for (int i = 0; i < dialog.List()->GetColumnCount(); ++i)
            out << dialog.List()->model()->headerData(i, Qt::Horizontal).toString();
        return out;
    }
    // The rows as shown, each as its cells joined by "|".
    static QStringList shown(const ItemData& dialog) {
        QStringList out;
        const CSortedListCtrl* list = dialog.List();
        // Texts come from the list control as displayed, e.g. "A1|Болт|X-A1"; an empty list gives
        // an empty QStringList.
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells << list->GetItemText(row, column);
            out << cells.join(u'|');
        }
        return out;
    }

    // The next one-value prompt gets the text typed and Enter (or Escape when `cancel`).
    static void answerPrompt(const QString& text, bool cancel = false) {
        // Must be registered before the key that opens the prompt, because the prompt is modal and
        // the key press returns only after it closes.
        OnNextModal([text, cancel](QWidget* prompt) {
            auto* edit = prompt->findChild<CNumericEdit*>();
            // ASSERT_NE inside this void lambda ends only the handler and records the failure.
            ASSERT_NE(edit, nullptr);
            TypeInto(edit, text);
            QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
    }
    // A key of the dialog, pressed once it is the active window again: the offscreen platform leaves
    // no window active after a prompt closes, so the operator's click on the dialog is made here.
    static void press(ItemData& dialog, Qt::Key key) {
        dialog.activateWindow();
        ASSERT_TRUE(WaitForActive(&dialog));
        // Keys are sent to the list control, which receives F2, F3, F4 and F6 in these tests.
        QTest::keyClick(dialog.List(), key);
    }
    // Fails the test when a modal window opened.
    static void expectNoModal() { EXPECT_EQ(QApplication::activeModalWidget(), nullptr); }

    // Every record of the mode's table, in storing order.
    QStringList stored(const char* table, const char* columns) {
        // Ordering by rec_id gives insertion order, so a second record of the same item and
        // partner follows the fixture's rows; expected entries read like "A1|1|X-A1", the selected
        // columns in order.
        return rows(QByteArray("SELECT stock_code, partner_id, ") + columns + " FROM " + table +
                    " ORDER BY rec_id;");
    }
    // SQLite's total_changes() counts rows changed since the connection opened; an equal count
    // before and after an action shows it wrote nothing, not even the same value again.
    int totalChanges() { return intValue("SELECT total_changes();"); }

    // Adds a user whose rights string is all '1' except one position, then makes that user
    // current; the tests expect F2 and F6 to be refused for this user.
    void denyChangeItems() {
        QString rights(st_user::kRightsPositions, u'1');
        // Index 11 because the positions count from one.
        rights[12 - 1] = u'0';
        // The rights text holds only '0' and '1', so it can be quoted into the SQL as is.
        exec(
            ToAnsi(u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, "
                   u"'%1');"_s.arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }
};

TEST_F(PartnerItemDataDialogTest, EveryPartnerIsListedUntilOneIsChosen) {
    // With partner 0 every partner's rows are listed, the partner-name column is added, and "all
    // partners" is disabled because all are already shown.
    const auto dialog = open(ItemData::PartnerCodes, 0);
    EXPECT_EQ(dialog->windowTitle(), u"Артикули със специални кодове за избрания контрагент"_s);
    EXPECT_EQ(dialog->Heading()->text(), u"Артикули със специални кодове за избрания контрагент:"_s);
    EXPECT_EQ(columns(*dialog), (QStringList{u"код"_s, u"наименование"_s, u"специален код"_s,
                                             u"наименование на контрагента"_s}));
    EXPECT_EQ(shown(*dialog), (QStringList{u"A1|Болт|X-A1|Алфа ООД"_s, u"B2|Гайка|X-B2|Бета ЕТ"_s}));
    EXPECT_FALSE(dialog->Button(ItemData::IdcAllPartners)->isEnabled());

    // The partner picker chooses the second partner: the partner column goes.
    OnNextModal([](QWidget* picker) {
        auto* list = picker->findChild<CSortedListCtrl*>();
        // The picker fills its list after it opens, so the handler waits for both partners before
        // choosing.
        ASSERT_TRUE(WaitUntil([list] { return list->GetItemCount() == 2; }));
        list->setFocus();
        // End moves to the last partner, "Бета ЕТ" with id 2, and Return confirms it.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
    });
    // The picker opens modally inside this click, and the handler above runs within it.
    QTest::mouseClick(dialog->Button(ItemData::IdcChoosePartner), Qt::LeftButton);
    EXPECT_EQ(dialog->PartnerId(), 2);
    EXPECT_EQ(dialog->PartnerLabel()->text(), u"Бета ЕТ"_s);
    EXPECT_EQ(columns(*dialog), (QStringList{u"код"_s, u"наименование"_s, u"специален код"_s}));
    EXPECT_EQ(shown(*dialog), QStringList{u"B2|Гайка|X-B2"_s});
    EXPECT_TRUE(dialog->Button(ItemData::IdcAllPartners)->isEnabled());

    // "ВСИЧКИ КОНТРАГЕНТИ" brings every partner back; a double click adopts a row's partner.
    QTest::mouseClick(dialog->Button(ItemData::IdcAllPartners), Qt::LeftButton);
    EXPECT_EQ(dialog->PartnerId(), 0);
    EXPECT_EQ(dialog->PartnerLabel()->text(), QString());
    EXPECT_EQ(shown(*dialog).size(), 2);
    EXPECT_FALSE(dialog->Button(ItemData::IdcAllPartners)->isEnabled());
    CSortedListCtrl* list = dialog->List();
    // The name cell of row 0, the A1 row of partner 1; the single click selects the row before the
    // double click adopts its partner.
    const QRect first = list->visualRect(list->model()->index(0, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dialog->PartnerId(), 1);
    EXPECT_EQ(dialog->PartnerLabel()->text(), u"Алфа ООД"_s);
    EXPECT_EQ(shown(*dialog), QStringList{u"A1|Болт|X-A1"_s});

    // The search keeps the rows that hold its text (here the partner's code), F4 drops it.
    QTest::mouseClick(dialog->Button(ItemData::IdcAllPartners), Qt::LeftButton);
    // The lowercase "x-b" still finds "X-B2", so the search ignores letter case; F3 opens the
    // prompt that this answers.
    answerPrompt(u"x-b"_s);
    press(*dialog, Qt::Key_F3);
    EXPECT_EQ(shown(*dialog), QStringList{u"B2|Гайка|X-B2|Бета ЕТ"_s});
    press(*dialog, Qt::Key_F4);
    EXPECT_EQ(shown(*dialog).size(), 2);
}

// The items module's entry opens the dialog modally for modes 0, 1 and 2 with no partner chosen,
// so each mode ends with the partner-name column.
TEST_F(PartnerItemDataDialogTest, TheFrameOpensEveryModeForEveryPartner) {
    ShellModules modules;
    AddItemsModule(modules);
    // Fails at once if AddItemsModule left the entry unset, since calling an empty entry would not
    // open the dialog.
    ASSERT_TRUE(modules.itemsAndPartners);
    const std::pair<int, QString> cases[] = {
        {0, u"Артикули със специални кодове за избрания контрагент"_s},
        {1, u"Артикули със специални отстъпки за избрания контрагент"_s},
        {2, u"Артикули със специални цени за избрания контрагент"_s},
    };
    for (const auto& [mode, caption] : cases) {
        QString title;
        QStringList headers;
        OnNextModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            headers = columns(*qobject_cast<ItemData*>(dialog));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Returns only after the handler closes the dialog with Escape, so title and headers are
        // filled by then.
        modules.itemsAndPartners(doc(), nullptr, mode);
        EXPECT_EQ(title, caption);
        EXPECT_EQ(headers.last(), u"наименование на контрагента"_s) << mode;
    }
}

TEST_F(PartnerItemDataDialogTest, CodeEditsStoreOnlyANewNonEmptyCodeInTheFirstRecord) {
    // A second record of the same item and partner keeps its code.
    TestRow("stock_codes")
        .Set("stock_code", "A1")
        .Set("partner_id", 1)
        .Set("partner_code", "X-OLD")
        .Insert(db());
    const auto dialog = open(ItemData::PartnerCodes, 1);
    // The two rows are the two A1 records of partner 1, the fixture's and the one inserted above.
    ASSERT_EQ(dialog->List()->GetItemCount(), 2);
    dialog->List()->SelectItem(0);
    dialog->List()->setFocus();

    const int before = totalChanges();
    // An empty answer and the row's own code both count as unchanged, so neither may add to the
    // change count.
    for (const QString& unchanged : {QString(), dialog->List()->GetItemText(0, 2)}) {
        answerPrompt(unchanged);
        press(*dialog, Qt::Key_F6);
    }
    EXPECT_EQ(totalChanges(), before);

    answerPrompt(u"НОВ-1"_s);
    press(*dialog, Qt::Key_F6);
    // Row 0 is the first record, so only it takes the new code while the X-OLD record keeps its
    // own.
    EXPECT_EQ(dialog->List()->GetItemText(0, 2), u"НОВ-1"_s);
    EXPECT_EQ(stored("stock_codes", "partner_code"),
              (QStringList{u"A1|1|НОВ-1"_s, u"B2|2|X-B2"_s, u"A1|1|X-OLD"_s}));
}

TEST_F(PartnerItemDataDialogTest, DiscountAndPriceEditsStoreTheRoundedValue) {
    TestRow("stock_discounts").Set("stock_code", "A1").Set("partner_id", 1).Set("discount", 5.0).Insert(db());
    TestRow("stock_prices")
        .Set("stock_code", "A1")
        .Set("partner_id", 1)
        .Set("partner_price", 10.0)
        .Insert(db());
    // One mode's run: the firm's VAT flag, the rows and answers around one edit, and the record
    // expected in the mode's table.
    struct Case {
        int mode;
        int vatRegistered;
        QStringList before;    // the row shown at opening
        QStringList unchanged; // typed values that store nothing
        QString typed;
        QStringList after; // the row shown after the change
        QString table;
        QString column;
        QString storedRow;
    };
    // Discounts show two decimals: 5 is shown as "5.00", typing "5" or "0" stores nothing, and
    // "7.5" is shown as "7.50" and stored as 7.5. The third case opens on 12.50 because the second
    // case stored it; with no VAT registration the VAT column and the question go, and incl_vat is
    // stored as 0.
    const Case cases[] = {
        {ItemData::TradeDiscounts,
         1,
         {u"A1|Болт|5.00"_s},
         {u"5"_s, u"0"_s},
         u"7.5"_s,
         {u"A1|Болт|7.50"_s},
         u"stock_discounts"_s,
         u"discount"_s,
         u"A1|1|7.5"_s},
        {ItemData::SpecialPrices,
         1,
         {u"A1|Болт|10.00|"_s},
         {u"0"_s},
         u"12.5"_s,
         {u"A1|Болт|12.50|✔"_s},
         u"stock_prices"_s,
         u"partner_price, incl_vat"_s,
         u"A1|1|12.5|1"_s},
        {ItemData::SpecialPrices,
         0,
         {u"A1|Болт|12.50"_s},
         {u"0"_s},
         u"11"_s,
         {u"A1|Болт|11.00"_s},
         u"stock_prices"_s,
         u"partner_price, incl_vat"_s,
         u"A1|1|11|0"_s},
    };
    for (const Case& c : cases) {
        setFirmVatRegistered(c.vatRegistered);
        // Cleared per case, so the question check sees only this case's messages.
        recorder().clear();
        const auto dialog = open(c.mode, 1);
        // The column count comes from the expected row: "A1|Болт|10.00|" holds three '|', so four
        // columns, the empty VAT cell included.
        EXPECT_EQ(columns(*dialog).size(), c.before.first().count(u'|') + 1);
        EXPECT_EQ(shown(*dialog), c.before) << c.mode;
        dialog->List()->setFocus();
        const int before = totalChanges();
        for (const QString& typed : c.unchanged) {
            answerPrompt(typed);
            press(*dialog, Qt::Key_F6);
        }
        EXPECT_EQ(totalChanges(), before) << c.mode;

        // Queued answer to the VAT question; in the discount case and the unregistered case
        // nothing asks it, as the empty expected questions show.
        recorder().pushAnswer(mb::IdYes);
        answerPrompt(c.typed);
        press(*dialog, Qt::Key_F6);
        EXPECT_EQ(shown(*dialog), c.after) << c.mode;
        // Only a VAT-registered firm is asked whether the price includes VAT.
        const QStringList expectedQuestions = c.mode == ItemData::SpecialPrices && c.vatRegistered == 1
                                                  ? QStringList{u"Въведената цена включва ли ДДС?"_s}
                                                  : QStringList{};
        EXPECT_EQ(recorder().texts(), expectedQuestions) << c.mode;
        // The QByteArray temporaries live until the end of this full expression, so the
        // constData() pointers stay valid during the call.
        EXPECT_EQ(stored(ToAnsi(c.table).constData(), ToAnsi(c.column).constData()), QStringList{c.storedRow})
            << c.mode;
    }
}

TEST_F(PartnerItemDataDialogTest, AddingAnItemNeedsAPartnerAndTheRight) {
    {
        // With no partner chosen, F2 shows an information message and opens no picker.
        const auto dialog = open(ItemData::PartnerCodes, 0);
        press(*dialog, Qt::Key_F2);
        expectNoModal();
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, u"Моля, първо изберете контрагент."_s);
        EXPECT_EQ(recorder().last().caption, u"Липсва контрагент"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    }
    recorder().clear();
    // The limited user is current before the dialog opens; the selected row gives F6 a row to act
    // on, yet both keys are refused.
    denyChangeItems();
    const auto dialog = open(ItemData::PartnerCodes, 1);
    dialog->List()->SelectItem(0);
    const int before = totalChanges();
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F6}) {
        press(*dialog, key);
        expectNoModal();
    }
    // Both refusals show the same error text, one message per key.
    EXPECT_EQ(recorder().texts(),
              QStringList(2,
                          u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на "
                          u"програмата."_s));
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(totalChanges(), before);
}

TEST_F(PartnerItemDataDialogTest, AnAddedPartnerCodeFindsTheItemInTheItemPicker) {
    const auto dialog = open(ItemData::PartnerCodes, 1);
    // F2: the item picker chooses C3, the prompt takes its code for the partner.
    OnNextModal([](QWidget* window) {
        auto* picker = qobject_cast<CNomenclatureSelectionDlg*>(window);
        ASSERT_NE(picker, nullptr);
        // All three items must be loaded before typing, or the search could act on a partly filled
        // list.
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 3; }));
        // Typing "C3" narrows the picker to its single row.
        QTest::keyClicks(picker->SearchBox(), u"C3"_s);
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 1; }));
        // Registered before the choice is confirmed, because the code prompt opens as a further
        // modal window after the picker.
        answerPrompt(u"ПК-77"_s);
        QTest::keyClick(picker->SearchBox(), Qt::Key_Return);
        QTest::keyClick(picker->List(), Qt::Key_Return);
    });
    press(*dialog, Qt::Key_F2);
    // The new record's row is appended and selected, so the selected index is 1.
    EXPECT_EQ(shown(*dialog), (QStringList{u"A1|Болт|X-A1"_s, u"C3|Шайба|ПК-77"_s}));
    EXPECT_EQ(dialog->List()->GetFirstSelectedItem(), 1);
    EXPECT_EQ(stored("stock_codes", "partner_code"),
              (QStringList{u"A1|1|X-A1"_s, u"B2|2|X-B2"_s, u"C3|1|ПК-77"_s}));

    // The picker's search by the partner's code finds C3 for partner 1 only.
    for (const int partner : {1, 2}) {
        // Picker searching by partner code; SetPartnerId limits the search to codes stored for
        // that partner.
        CNomenclatureSelectionDlg picker(&doc(),
                                         {.searchMode = CNomenclatureSelectionDlg::SearchPartnerCode});
        picker.SetPartnerId(partner);
        QStringList found;
        OnNextModal([&](QWidget*) {
            // The handler runs inside DoModal below, after the picker starts loading, so it waits
            // for the full list first.
            ASSERT_TRUE(WaitUntil([&] { return !picker.IsLoading() && picker.Rows().RowCount() == 3; }));
            TypeInto(picker.SearchBox(), u"ПК-77"_s);
            // At most one row can match: C3 for partner 1, none for partner 2.
            ASSERT_TRUE(WaitUntil([&] { return !picker.IsLoading() && picker.Rows().RowCount() <= 1; }));
            for (int row = 0; row < picker.Rows().RowCount(); ++row)
                found << picker.List()->GetItemText(row, 0);
            // reject() ends DoModal, so the loop continues with the next partner.
            picker.reject();
        });
        picker.DoModal();
        EXPECT_EQ(found, partner == 1 ? QStringList{u"C3"_s} : QStringList{}) << partner;
    }
}

// Each row is changed in its own record: the second record of an item and partner too, and a record
// whose code another window changed while the list was open is refused in the operator's words, the
// other window's code kept and the row left as it was.
TEST_F(PartnerItemDataDialogTest, AnEditWritesTheRowsOwnRecordAsTheListShowedIt) {
    // A second A1 record for partner 1, so the list holds two rows with separate records.
    TestRow("stock_codes")
        .Set("stock_code", "A1")
        .Set("partner_id", 1)
        .Set("partner_code", "X-OLD")
        .Insert(db());
    const auto dialog = open(ItemData::PartnerCodes, 1);
    ASSERT_EQ(shown(*dialog), (QStringList{u"A1|Болт|X-A1"_s, u"A1|Болт|X-OLD"_s}));
    // Row 1 is the X-OLD record; only that record changes, and no message is shown.
    dialog->List()->SelectItem(1);
    answerPrompt(u"НОВ-2"_s);
    press(*dialog, Qt::Key_F6);
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u" / "_s).toStdString();
    EXPECT_EQ(stored("stock_codes", "partner_code"),
              (QStringList{u"A1|1|X-A1"_s, u"B2|2|X-B2"_s, u"A1|1|НОВ-2"_s}));

    // Changes record 1 behind the open list, as another window would.
    exec("UPDATE stock_codes SET partner_code = 'X-9' WHERE rec_id = 1;");
    // Clearing first leaves row 0 as the only selected row.
    dialog->List()->clearSelection();
    dialog->List()->SelectItem(0);
    answerPrompt(u"НОВ-1"_s);
    press(*dialog, Qt::Key_F6);
    // The refusal text names the kind of record and the column; the row keeps X-A1 while the
    // record keeps X-9.
    EXPECT_EQ(recorder().texts(), QStringList{RewrittenRecord::ChangedText(RewrittenRecord::Kind::PartnerCode,
                                                                           u"специален код"_s)});
    EXPECT_EQ(shown(*dialog), (QStringList{u"A1|Болт|X-A1"_s, u"A1|Болт|НОВ-2"_s}));
    EXPECT_EQ(stored("stock_codes", "partner_code"),
              (QStringList{u"A1|1|X-9"_s, u"B2|2|X-B2"_s, u"A1|1|НОВ-2"_s}));
}

TEST_F(PartnerItemDataDialogTest, AnAddedPriceOfAListedItemChangesItsRecordAndRow) {
    // VAT registration makes the add ask whether the price includes VAT; the queued No answers it.
    setFirmVatRegistered(1);
    TestRow("stock_prices")
        .Set("stock_code", "A1")
        .Set("partner_id", 1)
        .Set("partner_price", 10.0)
        .Insert(db());
    // A1 already has a price for partner 1, so adding A1 again must change that record rather than
    // add a second one.
    const auto dialog = open(ItemData::SpecialPrices, 1);
    recorder().pushAnswer(mb::IdNo);
    OnNextModal([](QWidget* window) {
        auto* picker = qobject_cast<CNomenclatureSelectionDlg*>(window);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 3; }));
        answerPrompt(u"9.99"_s);
        picker->List()->setFocus();
        // The prompt handler registered just above answers the price prompt that follows this
        // choice.
        QTest::keyClick(picker->List(), Qt::Key_Return); // the first row, A1
    });
    press(*dialog, Qt::Key_F2);
    // One row only, its VAT cell empty because the answer was No; the record holds 9.99 with
    // incl_vat 0.
    EXPECT_EQ(shown(*dialog), QStringList{u"A1|Болт|9.99|"_s});
    EXPECT_EQ(stored("stock_prices", "partner_price, incl_vat"), QStringList{u"A1|1|9.99|0"_s});
}

TEST_F(PartnerItemDataDialogTest, ARefusedChangeIsReportedAndTheListKeepsItsRows) {
    // These triggers make every update and insert on stock_codes fail, so both the edit and the
    // add are refused.
    exec("CREATE TRIGGER refuse_codes BEFORE UPDATE ON stock_codes BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END;");
    exec("CREATE TRIGGER refuse_new_codes BEFORE INSERT ON stock_codes BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END;");
    const auto dialog = open(ItemData::PartnerCodes, 1);
    answerPrompt(u"НОВ-1"_s);
    press(*dialog, Qt::Key_F6);
    // The refused edit shows one error message.
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));

    // A new item's record: the transaction stores nothing.
    OnNextModal([](QWidget* window) {
        auto* picker = qobject_cast<CNomenclatureSelectionDlg*>(window);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 3; }));
        answerPrompt(u"ПК-1"_s);
        picker->List()->setFocus();
        // End moves to the last item, C3, which has no code for partner 1 yet.
        QTest::keyClick(picker->List(), Qt::Key_End);
        QTest::keyClick(picker->List(), Qt::Key_Return); // C3
    });
    press(*dialog, Qt::Key_F2);
    // The refused add adds a second message, and neither the list nor the table gains a row.
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_EQ(shown(*dialog), QStringList{u"A1|Болт|X-A1"_s});
    EXPECT_EQ(stored("stock_codes", "partner_code"), (QStringList{u"A1|1|X-A1"_s, u"B2|2|X-B2"_s}));
}

TEST_F(PartnerItemDataDialogTest, TheCardOpensTheStoredPartnersDiscountsAndPrices) {
    // A discount for B2 and partner 2 only, so the discount list shows one row and the price list
    // none.
    TestRow("stock_discounts").Set("stock_code", "B2").Set("partner_id", 2).Set("discount", 3.0).Insert(db());
    st_partner partner;
    // The test requires LoadPartner to return 1 for the stored partner 2 before the card is built
    // on it.
    ASSERT_EQ(doc().LoadPartner(2, &partner), 1);
    CNewContragentDlg card(&doc(), &partner, 0, 0);
    card.show();
    ASSERT_TRUE(WaitForActive(&card));
    const std::pair<int, QString> buttons[] = {
        {CNewContragentDlg::IdcItemDiscounts, u"Артикули със специални отстъпки за избрания контрагент"_s},
        {CNewContragentDlg::IdcItemPrices, u"Артикули със специални цени за избрания контрагент"_s},
    };
    for (const auto& [id, caption] : buttons) {
        QString title;
        QStringList rowsShown;
        OnNextModal([&](QWidget* window) {
            auto* list = qobject_cast<ItemData*>(window);
            ASSERT_NE(list, nullptr);
            title = list->windowTitle();
            EXPECT_EQ(list->PartnerId(), 2);
            rowsShown = shown(*list);
            QTest::keyClick(list, Qt::Key_Escape);
        });
        // Each button opens the list modally for the card's partner; the handler notes it and
        // closes it with Escape.
        QTest::mouseClick(card.Button(id), Qt::LeftButton);
        EXPECT_EQ(title, caption);
        EXPECT_EQ(rowsShown, id == CNewContragentDlg::IdcItemDiscounts ? QStringList{u"B2|Гайка|3.00"_s}
                                                                       : QStringList{});
    }

    // A partner not stored yet has no item data.
    st_partner fresh;
    // A reset partner is not stored, so both item data buttons stay disabled.
    fresh.Reset();
    CNewContragentDlg newCard(&doc(), &fresh, 0, 0);
    EXPECT_FALSE(newCard.Button(CNewContragentDlg::IdcItemDiscounts)->isEnabled());
    EXPECT_FALSE(newCard.Button(CNewContragentDlg::IdcItemPrices)->isEnabled());
}

// The partners register with its partners "Бор ООД" (1) and "Ася ЕТ" (2).
class PartnerListsItemDataTest : public PartnersRegisterFixture {
protected:
    // partnerId starts at -1, so a list that never opened cannot pass for partner 0 or 2.
    struct Opened {
        QString title;
        int partnerId = -1;
    };
    // The next item data list is noted and closed with Escape.
    static void noteNextList(Opened* opened) {
        OnNextModal([opened](QWidget* window) {
            auto* list = qobject_cast<ItemData*>(window);
            ASSERT_NE(list, nullptr);
            opened->title = list->windowTitle();
            opened->partnerId = list->PartnerId();
            QTest::keyClick(list, Qt::Key_Escape);
        });
    }
};

TEST_F(PartnerListsItemDataTest, TheRegisterAndThePickerOpenTheSelectedPartnersItemData) {
    const std::pair<int, QString> commands[] = {
        {CPartnersDlg::IdItemCodes, u"Артикули със специални кодове за избрания контрагент"_s},
        {CPartnersDlg::IdItemDiscounts, u"Артикули със специални отстъпки за избрания контрагент"_s},
        {CPartnersDlg::IdItemPrices, u"Артикули със специални цени за избрания контрагент"_s},
    };
    CPartnersDlg& view = Open();
    // Selects "Ася ЕТ" by its place in Names(), which need not match its id order.
    view.List()->SelectItem(int(Names().indexOf(u"Ася ЕТ"_s)));
    for (const auto& [command, title] : commands) {
        Opened opened;
        noteNextList(&opened);
        // HandleCommand returns true for each of the three item data commands, and the list opens
        // within the call.
        EXPECT_TRUE(view.HandleCommand(command));
        EXPECT_EQ(opened.title, title) << command;
        EXPECT_EQ(opened.partnerId, 2) << command;
    }

    CContragentSelectionDlg picker(&doc(), 2, 0, 0);
    picker.show();
    ASSERT_TRUE(WaitForActive(&picker));
    // The picker loads its partners after showing, so both rows are awaited before commands act on
    // the selection.
    ASSERT_TRUE(WaitUntil([&] { return !picker.IsLoading() && picker.RowCount() == 2; }));
    for (const auto& [command, title] : commands) {
        Opened opened;
        noteNextList(&opened);
        // The picker opens the same lists for its selected partner, id 2, as the register does.
        EXPECT_TRUE(picker.HandleCommand(command));
        EXPECT_EQ(opened.title, title) << command;
        EXPECT_EQ(opened.partnerId, 2) << command;
    }
}

} // namespace
