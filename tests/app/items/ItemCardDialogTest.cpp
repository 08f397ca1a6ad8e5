/*
 * Tests the item card by running it modally and acting on it through keys, clicks and pastes, then
 * checking the stocks table and its related tables. Run arms a hook for the next modal window, and
 * the card's DoModal runs it once the card is exposed and active; a card the actions leave open is
 * rejected so that DoModal returns. Helpers for typing, choosing a group, entering the opening
 * quantity and pressing OK must arm their own modal hooks before the key or click that opens the
 * picker or prompt. ExpectNewCardRefusesAtBox fills a valid new card, spoils one field, and
 * expects a single balloon with the keyboard in that field. The cases cover new, edit, copy and
 * view-only cards, refused values, and codes taken by another connection while the card is saving.
 */
#include "app/items/CNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupSelectDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "sqlite2/sqlite.h"
#include "tests/app/items/ItemCardTestData.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/UnstorableValues.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace ItemCardTestData;

namespace {

class ItemCardDialogTest : public DatabaseFixture {
protected:
    // Store 0 becomes the active store, which is where the opening quantity and the per-store rows
    // checked later are written.
    void UseMainStore() {
        st_store store;
        doc().LoadStore(0, &store);
        doc().SetActiveStore(store);
    }

    // Runs the card with the operator's actions once it shows; a card the actions left open is
    // cancelled (stayedOpen tells so). Answers the card's result.
    int Run(CNewStockDlg& card, const std::function<void(CNewStockDlg&)>& actions,
            bool* stayedOpen = nullptr) {
        bool open = false;
        // The hook runs inside DoModal's event loop, so the actions see a live card, and whatever
        // they leave open is closed there.
        OnNextModal([&](QWidget* dialog) {
            EXPECT_TRUE(WaitForExposed(dialog));
            dialog->activateWindow();
            EXPECT_TRUE(WaitForActive(dialog));
            actions(card);
            // Read before reject, since reject hides the card and isVisible would then be false.
            open = card.isVisible();
            if (open)
                card.reject();
        });
        const int result = card.DoModal();
        if (stayedOpen)
            *stayedOpen = open;
        return result;
    }

    // Null for a control that is not a QLineEdit, such as the unit combo box; Type below handles
    // that case through the combo's line edit.
    static QLineEdit* Box(CNewStockDlg& card, int id) { return qobject_cast<QLineEdit*>(card.Control(id)); }

    // Focuses the box and replaces its text by typing.
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        // With everything selected, the first typed character replaces the old text. For empty
        // text Delete erases the selection, because no character is sent.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : text) {
            // Key events carrying the character, as a keyboard of any layout sends them.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }

    static void Type(CNewStockDlg& card, int id, const QString& text) {
        if (auto* combo = qobject_cast<QComboBox*>(card.Control(id)))
            Type(combo->lineEdit(), text);
        else
            Type(Box(card, id), text);
    }

    // F5, then the group of that name in the picker.
    static void ChooseGroup(CNewStockDlg& card, const QString& name) {
        // Armed before F5 because the picker runs its own modal loop inside the key click, and the
        // hook must already be waiting when it opens.
        OnNextModal([name](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            ASSERT_NE(picker, nullptr);
            const QList<QTreeWidgetItem*> found =
                picker->Tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty());
            picker->Tree()->setCurrentItem(found.first());
            QTest::mouseClick(picker->ChooseButton(), Qt::LeftButton);
        });
        QTest::keyClick(&card, Qt::Key_F5);
    }

    // The opening-quantity button, the prompt answered with the value.
    void EnterOpeningQuantity(CNewStockDlg& card, const QString& value) {
        OnNextModal([value](QWidget* dialog) {
            auto* box = dialog->findChild<CNumericEdit*>();
            ASSERT_NE(box, nullptr);
            Type(box, value);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Queued before the click, because the confirmation question is asked while the click is
        // still being handled.
        recorder().pushAnswer(mb::IdYes); // "Потвърждавате ли увеличаването на наличността?"
        QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(CNewStockDlg::IdOpeningQuantity)),
                          Qt::LeftButton);
    }

    static void PressOk(CNewStockDlg& card) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(CNewStockDlg::IdOk)), Qt::LeftButton);
    }

    // Types the fields a new item needs (code N1, name, unit) and chooses "Група 1".
    static void FillNewCard(CNewStockDlg& card) {
        Type(card, CNewStockDlg::IdCode, u"N1"_s);
        Type(card, CNewStockDlg::IdName, u"Нов"_s);
        Type(card, CNewStockDlg::IdUnit, u"бр."_s);
        ChooseGroup(card, u"Група 1"_s);
    }

    // A new card filled as FillNewCard does, then `enter` types the value to refuse and OK is
    // pressed: the card stays open with one balloon of that caption and text, the keyboard in `box`.
    void ExpectNewCardRefusesAtBox(int box, const std::function<void(CNewStockDlg&)>& enter,
                                   const QString& caption, const QString& text) {
        // Cleared so that the count of 1 below counts only this case's balloon, across repeated
        // calls in one test.
        recorder().clear();
        st_stock_item item;
        CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        Run(
            card,
            [&](CNewStockDlg& dlg) {
                FillNewCard(dlg);
                enter(dlg);
                PressOk(dlg);
                // Taken inside the actions, before Run rejects the still-open card.
                focused = dlg.focusWidget();
            },
            &stayedOpen);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, caption);
        EXPECT_EQ(recorder().last().text, text);
        // A box of a combo box holds the keyboard in its line edit.
        QWidget* expected = card.Control(box);
        // For a combo box the focus is its line edit, whose parent is the combo control itself.
        EXPECT_TRUE(focused == expected || (focused && focused->parentWidget() == expected));
    }
};

// expectedMaterial is the stored is_material value: 0 for a good, 1 for a main material, 2 for an
// auxiliary material.
struct NewItemCase {
    const char* name;
    bool material;
    bool auxiliary;
    int expectedMaterial;
};

const NewItemCase kNewItems[] = {
    {"good", false, false, 0},
    {"main material", true, false, 1},
    {"auxiliary material", true, true, 2},
};

} // namespace

TEST_F(ItemCardDialogTest, CreatesGoodsAndMaterialsByKeys) {
    UseMainStore();
    // With automatic codes on, the card fills in the next code. It is read before each card, so
    // the three items get successive codes.
    SetAutomaticCodes(doc(), 1);
    for (const NewItemCase& c : kNewItems) {
        const QString proposed = doc().GetNextItemCode();
        st_stock_item item;
        CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
        const int result = Run(card, [&](CNewStockDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), u"Създаване на артикул"_s);
            EXPECT_EQ(Box(dlg, CNewStockDlg::IdCode)->text(), proposed);
            Type(dlg, CNewStockDlg::IdName, u"Лепило %1"_s.arg(QString::fromLatin1(c.name)));
            if (c.material) {
                // Ticking the material box selects main material by default; the auxiliary case
                // then clicks the other radio button.
                QTest::mouseClick(qobject_cast<QCheckBox*>(dlg.Control(CNewStockDlg::IdMaterial)),
                                  Qt::LeftButton);
                EXPECT_TRUE(
                    qobject_cast<QRadioButton*>(dlg.Control(CNewStockDlg::IdMainMaterial))->isChecked());
                if (c.auxiliary)
                    QTest::mouseClick(dlg.Control(CNewStockDlg::IdAuxMaterial), Qt::LeftButton);
            }
            ChooseGroup(dlg, u"Група 2"_s);
            EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(CNewStockDlg::IdGroupLabel))->text(),
                      u" ГРУПА: Група 2"_s);
            Type(dlg, CNewStockDlg::IdUnit, u"кг"_s);
            Type(dlg, CNewStockDlg::IdPrice1, u"12.5"_s);
            Type(dlg, CNewStockDlg::IdCostEdit, u"7.1"_s);
            // The prompted 3.5 goes to the quantity label, to stocks.quantity, to store 0 in
            // stores_qtty, and to a revisions_cmp row with doc_id 0.
            EnterOpeningQuantity(dlg, u"3.5"_s);
            EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(CNewStockDlg::IdQuantity))->text(),
                      u" НАЛИЧНИ: 3.5 "_s);
            PressOk(dlg);
        });
        ASSERT_EQ(result, mb::IdOk) << c.name << ": " << recorder().texts().join(u'\n').toStdString();
        EXPECT_EQ(card.GetGroupName(), u"Група 2"_s);
        EXPECT_DOUBLE_EQ(card.GetInitialQuantity(), 3.5);
        EXPECT_EQ(item.code, proposed);

        const QByteArray code = ToAnsi(proposed);
        // Expected row for a main material: "2|кг|12.5|7.1|3.5|1|0", that is group 2, unit, price
        // 1, cost, quantity, material kind, and is_dirty left at 0.
        EXPECT_EQ(rows("SELECT stock_group, units, price_1, cost_price, quantity, is_material, is_dirty "
                       "FROM stocks WHERE code = '" +
                       code + "';"),
                  QStringList{u"2|кг|12.5|7.1|3.5|%1|0"_s.arg(c.expectedMaterial)})
            << c.name;
        EXPECT_EQ(rows("SELECT store_id, quantity FROM stores_qtty WHERE code = '" + code + "';"),
                  QStringList{u"0|3.5"_s});
        EXPECT_EQ(rows("SELECT doc_id, actual_quantity, store_id FROM revisions_cmp WHERE item_code = '" +
                       code + "';"),
                  QStringList{u"0|3.5|0"_s});
        // Three items share the unit кг, yet the units list holds it only once.
        EXPECT_EQ(intValue(Sql(u"SELECT COUNT(*) FROM units WHERE unit = 'кг';"_s)), 1);
    }
    // The last unit used by the card is remembered on the document class, outside any one card.
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), u"кг"_s);
}

// The card's buttons show the browser's reports of the stored item's deliveries and sales.
TEST_F(ItemCardDialogTest, DocumentButtonsShowTheItemsDeliveriesAndSales) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // The fake browser records each report request the card makes; the two strings arrive in click
    // order, deliveries first and then sales.
    FakeDocumentBrowser browser;
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 0, -1, -1);
    Run(card, [](CNewStockDlg& dlg) {
        QTest::mouseClick(dlg.Control(CNewStockDlg::IdDeliveries), Qt::LeftButton);
        QTest::mouseClick(dlg.Control(CNewStockDlg::IdSales), Qt::LeftButton);
    });
    EXPECT_EQ(browser.described(), (QStringList{u"21 0 0 A1"_s, u"20 0 0 A1"_s}));
}

TEST_F(ItemCardDialogTest, EditKeepsWhatTheCardDoesNotShow) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // Only the stocks row may change: a moved reference would hit this trigger.
    exec("CREATE TRIGGER refuse_move BEFORE UPDATE ON stores_qtty BEGIN SELECT RAISE(ABORT, 'moved'); END;");
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 0, -1, -1);
    const int result = Run(card, [&](CNewStockDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Промяна на артикул"_s);
        EXPECT_TRUE(Box(dlg, CNewStockDlg::IdCode)->isReadOnly());
        // The stored cost 1.23456 is shown as 1.23 on the label, while the full value survives the
        // save, as the row check below shows.
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(CNewStockDlg::IdCostLabel))->text(), u" BGN 1.23 "_s);
        Type(dlg, CNewStockDlg::IdName, u"Болт М10"_s);
        PressOk(dlg);
    });
    ASSERT_EQ(result, mb::IdOk) << recorder().texts().join(u'\n').toStdString();
    // Only the name changes; the secondary unit кашон, its coefficient 12, the VAT flags and the
    // prices come back exactly as stored.
    EXPECT_EQ(
        rows("SELECT stock_name, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, price2_vat, "
             "cost_price, last_price, price_1 FROM stocks WHERE code = 'A1';"),
        QStringList{u"Болт М10|1|кашон|12|1|1|1.23456|1.11119|2.5"_s});
    EXPECT_EQ(item.use_secondary_unit, 1);
}

TEST_F(ItemCardDialogTest, ChangedCodeMovesReferencesAfterTheQuestion) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // A discount row refers to A1, so the change of code must carry over to it as well as to
    // stores_qtty.
    exec("INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('A1', 1, 2);");
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 0, -1, -1);
    const int result = Run(card, [&](CNewStockDlg& dlg) {
        // The code box stays read-only until the unlock question is answered Yes.
        recorder().pushAnswer(mb::IdYes);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dlg.Control(CNewStockDlg::IdUnlockCode)),
                          Qt::LeftButton);
        EXPECT_EQ(recorder().last().text, u"Промяна на номенклатурния код на този артикул?"_s);
        EXPECT_FALSE(Box(dlg, CNewStockDlg::IdCode)->isReadOnly());
        Type(dlg, CNewStockDlg::IdCode, u"B7"_s);
        PressOk(dlg);
    });
    ASSERT_EQ(result, mb::IdOk);
    EXPECT_EQ(rows("SELECT code FROM stocks;"), QStringList{u"B7"_s});
    EXPECT_EQ(value("SELECT code FROM stores_qtty;"), u"B7"_s);
    EXPECT_EQ(value("SELECT stock_code FROM stock_discounts;"), u"B7"_s);
}

// typed replaces the text of box; focused is the control expected to hold the keyboard after the
// refusal. The empty-unit case has an empty caption.
struct BalloonCase {
    const char* name;
    int box;
    const char16_t* typed;
    const char16_t* title;
    const char16_t* text;
    int focused;
};

const BalloonCase kBalloons[] = {
    {"empty code", CNewStockDlg::IdCode, u"", u"Въведете номенклатурен код",
     u"Кодът на артикула трябва да бъде стойност, която не се използва от друг артикул.",
     CNewStockDlg::IdCode},
    {"empty name", CNewStockDlg::IdName, u"", u"Въведете наименование",
     u"Наименованието на артикула се отпечатва в документите и справките.", CNewStockDlg::IdName},
    {"empty unit", CNewStockDlg::IdUnit, u"", u"", u"Въведете мерна единица", CNewStockDlg::IdUnit},
    {"duplicate code", CNewStockDlg::IdCode, u"A1", u"Вече има артикул с този код",
     u"Въведете номенклатурен код, който не се използва от друг артикул.", CNewStockDlg::IdCode},
};

TEST_F(ItemCardDialogTest, RefusesBadFieldsWithBalloons) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    for (const BalloonCase& c : kBalloons) {
        SCOPED_TRACE(c.name);
        ExpectNewCardRefusesAtBox(
            c.focused, [&c](CNewStockDlg& dlg) { Type(dlg, c.box, QString::fromUtf16(c.typed)); },
            QString::fromUtf16(c.title), QString::fromUtf16(c.text));
    }
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks;"), 1);
}

TEST_F(ItemCardDialogTest, CopyWithoutAutomaticCodesStartsWithTheSourceCode) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // With automatic codes off, the copy starts with the source code A1, so the first OK clashes
    // with the source item itself.
    SetAutomaticCodes(doc(), 0);
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Copy, &item, u"A1"_s, 0, -1, -1);
    const int result = Run(card, [&](CNewStockDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Дублиране на артикул"_s);
        EXPECT_EQ(Box(dlg, CNewStockDlg::IdCode)->text(), u"A1"_s);
        PressOk(dlg);
        // The card stays open after the refused OK, so a new code can be typed and OK pressed
        // again within the same run.
        EXPECT_EQ(recorder().last().caption, u"Вече има артикул с този код"_s);
        Type(dlg, CNewStockDlg::IdCode, u"A2"_s);
        PressOk(dlg);
    });
    ASSERT_EQ(result, mb::IdOk);
    // The copy takes the name, cost and secondary unit from A1 but starts with quantity 0.
    EXPECT_EQ(
        rows("SELECT code, stock_name, quantity, cost_price, secondary_unit FROM stocks ORDER BY code;"),
        (QStringList{u"A1|Болт М8|0|1.23456|кашон"_s, u"A2|Болт М8|0|1.23456|кашон"_s}));
}

TEST_F(ItemCardDialogTest, OkInTheBarcodeBoxMovesToTheName) {
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    Run(
        card,
        [&](CNewStockDlg& dlg) {
            Type(dlg, CNewStockDlg::IdCode, u"N1"_s);
            Type(dlg, CNewStockDlg::IdBarcode, u"3800123"_s);
            // Return in the barcode box moves the keyboard to the name box; it does not save the
            // card or show any message.
            QTest::keyClick(Box(dlg, CNewStockDlg::IdBarcode), Qt::Key_Return);
            focused = dlg.focusWidget();
        },
        &stayedOpen);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focused, card.Control(CNewStockDlg::IdName));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks;"), 0);
}

TEST_F(ItemCardDialogTest, ViewOnlyRefusesChanges) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    st_stock_item item;
    // The fifth argument 1 opens the card for viewing only, as the title, the hidden OK button and
    // the read-only name show.
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 1, -1, -1);
    Run(card, [&](CNewStockDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Преглед на артикул"_s);
        EXPECT_FALSE(dlg.Control(CNewStockDlg::IdOk)->isVisible());
        EXPECT_EQ(qobject_cast<QPushButton*>(dlg.Control(CNewStockDlg::IdCancel))->text(), u"Затвори"_s);
        EXPECT_TRUE(Box(dlg, CNewStockDlg::IdName)->isReadOnly());
        // F5 does not open the group picker here; it shows a refusal captioned with the card's
        // title.
        QTest::keyClick(&dlg, Qt::Key_F5);
        EXPECT_EQ(recorder().last().text, u"Промяната на артикули в режим само за преглед, са забранени."_s);
        EXPECT_EQ(recorder().last().caption, u"Преглед на артикул"_s);
    });
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(ItemCardDialogTest, EditInAStoreWithoutTheItemsRowKeepsTheItem) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // With no stores_qtty row for A1 in the active store, the card still loads the item, shows
    // quantity 0, and saves the stocks row as it is.
    exec("DELETE FROM stores_qtty;");
    UseMainStore();
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 0, -1, -1);
    const int result = Run(card, [&](CNewStockDlg& dlg) {
        EXPECT_EQ(Box(dlg, CNewStockDlg::IdName)->text(), u"Болт М8"_s);
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(CNewStockDlg::IdQuantity))->text(), u" НАЛИЧНИ: 0 "_s);
        PressOk(dlg);
    });
    ASSERT_EQ(result, mb::IdOk);
    EXPECT_EQ(rows("SELECT stock_name, stock_group, units FROM stocks;"), QStringList{u"Болт М8|1|бр."_s});
}

TEST_F(ItemCardDialogTest, RefusesTextsTheDatabaseCannotHoldAtTheirBox) {
    ASSERT_EQ(doc().AddItem(Good(u"K"_s)), 1);
    const QString tail = u" не може да бъде записан в базата данни. Премахнете го или го заменете с друг."_s;
    struct Case {
        const char* name;
        int box;
        QString typed;
        QString text;
    } const cases[] = {
        {"emoji in the name", CNewStockDlg::IdName, u"Болт 😀"_s, u"Знакът „😀“ (U+1F600)"_s + tail},
        {"Chinese in the code", CNewStockDlg::IdCode, u"K汉"_s, u"Знакът „汉“ (U+6C49)"_s + tail},
        {"emoji in the location", CNewStockDlg::IdLocation, u"Рафт 😀"_s, u"Знакът „😀“ (U+1F600)"_s + tail},
        {"NUL in the barcode", CNewStockDlg::IdBarcode, QString::fromUtf16(u"380\0001", 5),
         u"Знакът U+0000"_s + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNewCardRefusesAtBox(
            c.box,
            [&c](CNewStockDlg& dlg) {
                // Pasted, as characters no keyboard layout types arrive.
                QApplication::clipboard()->setText(c.typed);
                QLineEdit* box = Box(dlg, c.box);
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                // The box holds the pasted text unchanged, so the refusal comes from the card's
                // own check when OK is pressed.
                ASSERT_EQ(box->text(), c.typed);
            },
            u"Недопустим знак"_s, c.text);
    }
    // "K?" would have collided with nothing and been stored: nothing was.
    EXPECT_EQ(rows("SELECT code FROM stocks;"), QStringList{u"K"_s});
}

TEST_F(ItemCardDialogTest, RefusesNumbersTooLargeForTheirColumnsAtTheirBox) {
    const struct {
        const char* name;
        int box;
        QString typed;
        // The second argument of TooLargeNumberMessage differs per column: 11 for both prices and
        // 10 for the minimum quantity.
        QString text;
    } cases[] = {
        {"21 digits in price #1", CNewStockDlg::IdPrice1, u"100000000000000000000"_s,
         TooLargeNumberMessage(u"100000000000000000000"_s, 11)},
        {"12 digits in price #2", CNewStockDlg::IdPrice2, u"123456789012"_s,
         TooLargeNumberMessage(u"123456789012"_s, 11)},
        {"21 digits in the minimum quantity", CNewStockDlg::IdMinQuantity, u"100000000000000000000"_s,
         TooLargeNumberMessage(u"100000000000000000000"_s, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNewCardRefusesAtBox(
            c.box,
            [&c](CNewStockDlg& dlg) {
                Type(dlg, c.box, c.typed);
                // The box accepted every digit, so the refusal comes from the column limit checked
                // on OK, not from the box's own input limit.
                ASSERT_EQ(Box(dlg, c.box)->text(), c.typed);
            },
            u"Недопустима стойност"_s, c.text);
    }
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks;"), 0);
}

TEST_F(ItemCardDialogTest, ACodeStoredMeanwhileElsewhereGetsTheTakenCodeBalloon) {
    // Another copy of the program stores N1 while this card is being saved: its transaction is
    // open when the card checks the code (still free) and commits while the card waits to write.
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(sqlite_exec(other, "BEGIN; INSERT INTO stocks (code, stock_name) VALUES ('N1', 'other');",
                          nullptr, nullptr, nullptr),
              SQLITE_OK);
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
    bool stayedOpen = false;
    Run(
        card,
        [&](CNewStockDlg& dlg) {
            FillNewCard(dlg);
            recorder().clear();
            // Queued on the event loop, so the COMMIT runs only once control returns to the loop,
            // after OK has started.
            QTimer::singleShot(0, [other] { sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr); });
            PressOk(dlg);
        },
        &stayedOpen);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().caption, u"Вече има артикул с този код"_s);
    // The other connection's row stays as it was, and nothing from the card was written.
    EXPECT_EQ(rows("SELECT stock_name FROM stocks WHERE code = 'N1';"), QStringList{u"other"_s});
    sqlite_close(other);
}

TEST_F(ItemCardDialogTest, ACodeChangedToOneGivenElsewhereMeanwhileGetsTheTakenCodeBalloon) {
    ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    // Another copy of the program stores B7 while this card is being saved: its transaction is
    // open when the card checks the code (still free) and commits while the card waits to write.
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    ASSERT_NE(other, nullptr);
    // The other copy also adds B7's store_id 0 row in stores_qtty, so both tables already hold B7
    // when the card moves A1's references.
    ASSERT_EQ(sqlite_exec(other,
                          "BEGIN; INSERT INTO stocks (code, stock_name) VALUES ('B7', 'other'); "
                          "INSERT INTO stores_qtty VALUES (0, 'B7', 0);",
                          nullptr, nullptr, nullptr),
              SQLITE_OK);
    st_stock_item item;
    CNewStockDlg card(&doc(), CardMode::Edit, &item, u"A1"_s, 0, -1, -1);
    bool stayedOpen = false;
    Run(
        card,
        [&](CNewStockDlg& dlg) {
            recorder().pushAnswer(mb::IdYes); // "Промяна на номенклатурния код на този артикул?"
            QTest::mouseClick(qobject_cast<QAbstractButton*>(dlg.Control(CNewStockDlg::IdUnlockCode)),
                              Qt::LeftButton);
            Type(dlg, CNewStockDlg::IdCode, u"B7"_s);
            recorder().clear();
            QTimer::singleShot(0, [other] { sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr); });
            PressOk(dlg);
        },
        &stayedOpen);
    sqlite_close(other);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / ").toStdString();
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().caption, u"Вече има артикул с този код"_s);
    EXPECT_EQ(recorder().last().text, u"Въведете номенклатурен код, който не се използва от друг артикул."_s);
    // A1 keeps its old code and name beside the other copy's B7.
    EXPECT_EQ(rows("SELECT code, stock_name FROM stocks ORDER BY code;"),
              (QStringList{u"A1|Болт М8"_s, u"B7|other"_s}));
}

// New items made by keys alone, one after another: the code, Tab Tab, the name, F5 and Enter in
// the group picker, then the unit typed where the card put the keyboard. The unit box proposes the
// last unit, selected as Tab selects it, so the typed unit replaces it: every item is stored with
// the unit as typed and the list of units gains that unit once.
TEST_F(ItemCardDialogTest, NewItemsByKeysStoreTheUnitAsTyped) {
    SetAutomaticCodes(doc(), 0);
    // Sends each character to whatever widget has focus, so the keyboard path through the card is
    // followed rather than chosen by the test.
    const auto typeKeys = [](const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const int unitsBefore = intValue("SELECT COUNT(*) FROM units;");
    for (const QString& code : {u"K1"_s, u"K2"_s, u"K3"_s}) {
        SCOPED_TRACE(code.toStdString());
        st_stock_item item;
        CNewStockDlg card(&doc(), CardMode::New, &item, QString(), 0, -1, -1);
        const int result = Run(card, [&](CNewStockDlg& dlg) {
            // A new card opens with the keyboard in the code box.
            ASSERT_EQ(QApplication::focusWidget(), dlg.Control(CNewStockDlg::IdCode));
            typeKeys(code);
            // Two Tabs lead from the code box to the name box, passing one control in between.
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), dlg.Control(CNewStockDlg::IdName));
            typeKeys(u"Стока "_s + code);
            OnNextModal([](QWidget* picker) {
                picker->activateWindow();
                EXPECT_TRUE(WaitForActive(picker));
                // Return in the picker chooses its current line, whichever group that is; the unit
                // and the codes are what the test checks.
                QTest::keyClick(picker->focusWidget() != nullptr ? picker->focusWidget() : picker,
                                Qt::Key_Return);
            });
            press(Qt::Key_F5);
            // The card is active again once the picker has closed, as a window manager makes it.
            dlg.activateWindow();
            ASSERT_TRUE(WaitForActive(&dlg));
            // Typed wherever the card left the keyboard, which must be the unit box, with the
            // proposed last unit selected.
            typeKeys(u"кг"_s);
            EXPECT_EQ(qobject_cast<QComboBox*>(dlg.Control(CNewStockDlg::IdUnit))->currentText(), u"кг"_s);
            PressOk(dlg);
        });
        ASSERT_EQ(result, mb::IdOk) << recorder().texts().join(u" / ").toStdString();
    }
    EXPECT_EQ(rows("SELECT code, units FROM stocks ORDER BY code;"),
              (QStringList{u"K1|кг"_s, u"K2|кг"_s, u"K3|кг"_s}));
    // The LIKE also catches a unit such as "кгкг", which would appear if the typed text were added
    // to the proposed unit instead of replacing it.
    EXPECT_EQ(rows(Sql(u"SELECT unit FROM units WHERE unit LIKE 'кг%' ORDER BY unit;"_s)),
              QStringList{u"кг"_s});
    // The first item adds кг to the units list; the second and third find it there already, so the
    // list grows by exactly one.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM units;"), unitsBefore + 1);
}
