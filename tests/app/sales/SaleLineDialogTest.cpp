/*
 * Drives the sale-line dialog CSellNewStockDlg against a test database and checks the price it
 * proposes for each price kind, the captions it shows, the rights it demands and the questions it
 * asks before closing. Each test inserts its item and prices, then Run opens the dialog modally
 * and hands it to an operator callback once it is active. The callback types, clicks and inspects.
 * The test then reads the results through the dialog's getters, which is why the dialog is kept as
 * a fixture member. MessageRecorder records the messages the dialog shows and answers its
 * questions from the queue filled by pushAnswer.
 */
#include "app/sales/CSellNewStockDlg.h"
#include "app/sales/SalePriceProposal.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_user.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/sales/SalesTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The exact text of the below-cost question; tests compare it whole, so any change to the wording
// fails them.
const QString kBelowCost =
    u"Продажната цена е по-ниска от себестойността на този артикул.\n\nПродължавате ли "
    "въпреки това?"_s;
// The exact text of the over-length description question, also compared whole.
const QString kLongDescription =
    u"Въведеното допълнително описание надхвърля ограничението от 500 знака, които могат да бъдат оптечатани "
    u"в "
    "документа.\n\nАко продължите описанието ще бъде съхранено по начина, по който текстът е въведен от Вас, "
    "но ще "
    "бъдат отпечатани само броя знаци, влизащи в ограничението.\n\nСигурни ли сте, че желаете до продължите?"_s;

// messages and dialog live in the fixture so the operator callbacks and the checks made after Run
// see the same objects.
class SaleLineDialogTest : public DatabaseFixture {
protected:
    // A new line of item A1 for client 3 at the price kind.
    static st_sell_item_entry NewLine(int kind) {
        // Only partner, code and price kind are set here; tests that need quick mode, change mode,
        // warnings or stored values set those fields themselves.
        st_sell_item_entry entry;
        entry.partner_id = 3;
        entry.code = u"A1"_s;
        entry.price_kind = kind;
        return entry;
    }

    // Leaves the operator without the given rights.
    void DenyRights(std::initializer_list<int> positions) {
        // The rights string starts with a '1' at every position; positions are counted from 1, so
        // denying right 67 clears index 66.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        // Each call inserts a new 'limited' row, so EachPriceKindNeedsItsRight deletes the
        // previous one before it calls this again.
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }

    // Runs the dialog over the entry; `operate` acts in it as the operator once it shows.
    int Run(const st_sell_item_entry& entry, std::function<void(CSellNewStockDlg&)> operate) {
        // The dialog is held by the fixture so its getters still work after DoModal returns; the
        // next Run replaces it.
        dialog = std::make_unique<CSellNewStockDlg>(&doc(), &entry);
        // DoModal blocks until the dialog closes, so the operator callback must be registered
        // before it is called.
        OnNextModal([this, operate](QWidget*) {
            // Keys sent before the dialog is active could land elsewhere; if it never activates,
            // the test fails and the dialog is rejected so that DoModal still returns.
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
        });
        // The code the dialog closed with, mb::IdOk or mb::IdCancel in these tests.
        return dialog->DoModal();
    }

    // Reads a control as a label or a line edit and, failing both, as a plain text edit.
    static QString Text(CSellNewStockDlg& d, int id) {
        QWidget* control = d.Control(id);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
    }
    static CNumericEdit* Box(CSellNewStockDlg& d, int id) {
        return qobject_cast<CNumericEdit*>(d.Control(id));
    }
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        // Selecting all first makes the typing replace the box's text; typing an empty string
        // leaves the text selected, which AnEmptyNameIsPointedAt uses.
        qobject_cast<QLineEdit*>(box)->selectAll();
        TypeKeys(box, text);
    }
    static void Enter(CSellNewStockDlg& d) {
        // Return goes to the focused control, or to the dialog itself when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Return);
    }

    MessageRecorder messages;
    std::unique_ptr<CSellNewStockDlg> dialog;
};

} // namespace

TEST_F(SaleLineDialogTest, SalePriceWithVatIsShownWithItsCaptionAndComesBackWithoutVat) {
    // Sale price 1 is stored as 120 including VAT, with 12.5 in stock.
    TestItem(u"A1"_s).Name(u"Болт М8"_s).Units(u"кг"_s).Quantity(12.5).Price1(120.0).Price1Vat().Insert(db());
    const int answer = Run(NewLine(1), [](CSellNewStockDlg& d) {
        EXPECT_EQ(d.windowTitle(), u"Количество и продажна цена"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdName), u"Болт М8"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"Прод. цена #1 с ДДС:"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"120"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdAvailable), u" НАЛИЧНИ: 12.5 "_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdUnit), u"Мерна единица: кг"_s);
        // A proposed price makes the price box read-only and hides the VAT tick, so focus starts
        // in the quantity box.
        EXPECT_TRUE(Box(d, CSellNewStockDlg::IdPrice)->isReadOnly());
        EXPECT_FALSE(d.Control(CSellNewStockDlg::IdWithVat)->isVisible());
        EXPECT_TRUE(d.Control(CSellNewStockDlg::IdNoPicture)->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.Control(CSellNewStockDlg::IdQuantity));
        TypeKeys(d.Control(CSellNewStockDlg::IdQuantity), u"3"_s);
        Enter(d);
    });
    // The typed 3 becomes the quantity, and the price shown as 120 with VAT comes back as 100
    // without it.
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 3.0);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 100.0);
    EXPECT_EQ(dialog->GetPriceKind(), 1);
    EXPECT_EQ(dialog->GetName(), u"Болт М8"_s);
}

TEST_F(SaleLineDialogTest, WithoutAPriceTheDialogAsksForOneAndDividesATickedVatPrice) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Insert(db());
    const int answer = Run(NewLine(1), [](CSellNewStockDlg& d) {
        // With no price for the kind, the caption asks for one, and the price box takes focus and
        // accepts typing.
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"въведете цена:"_s);
        EXPECT_EQ(QApplication::focusWidget(), d.Control(CSellNewStockDlg::IdPrice));
        EXPECT_FALSE(Box(d, CSellNewStockDlg::IdPrice)->isReadOnly());
        ASSERT_TRUE(d.Control(CSellNewStockDlg::IdWithVat)->isVisible());
        // This first 120 is typed before the tick; Type below selects it and types 120 again, so
        // the box ends at 120 with VAT ticked.
        TypeKeys(d.Control(CSellNewStockDlg::IdPrice), u"120"_s);
        QTest::mouseClick(d.Control(CSellNewStockDlg::IdWithVat), Qt::LeftButton);
        Type(d.Control(CSellNewStockDlg::IdPrice), u"120"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    // 120 with VAT comes back as 100, and a price typed by hand reports kind 3.
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 100.0);
    EXPECT_EQ(dialog->GetPriceKind(), 3);
}

TEST_F(SaleLineDialogTest, EachPriceKindNeedsItsRight) {
    // Each price kind with the right it needs; kinds 7 and 8 share right 79.
    const struct {
        int kind;
        int right;
    } cases[] = {{1, 67}, {2, 68}, {5, 69}, {7, 79}, {8, 79}, {3, 72}};
    // Price 1, price 2, a special price for client 3 and an earlier sale note at 9.5 give the
    // kinds prices to propose; kind 3 proposes none, so the operator types 4.
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Price2(12.0).Insert(db());
    exec(
        "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 3, 9, 0);");
    TestDocument::StockNote(1).PartnerId(3).Line(TestDocumentLine(u"A1"_s).Price(9.5)).Insert(db());
    for (const auto& c : cases) {
        // DenyRights inserts the user each time, so the previous case's row is removed first.
        exec("DELETE FROM users WHERE username = 'limited';");
        DenyRights({c.right});
        messages.clear();
        const int answer = Run(NewLine(c.kind), [this, c](CSellNewStockDlg& d) {
            if (c.kind == 3)
                TypeKeys(d.Control(CSellNewStockDlg::IdPrice), u"4"_s);
            Enter(d);
            // A refused kind leaves the dialog open with one error message, and the callback then
            // rejects it, so DoModal returns cancel.
            EXPECT_TRUE(d.isVisible()) << c.kind;
            EXPECT_EQ(messages.texts(), QStringList{NoRightMessage()}) << c.kind;
            EXPECT_EQ(messages.last().flags, unsigned(mb::Ok | mb::IconError)) << c.kind;
            d.reject();
        });
        EXPECT_EQ(answer, mb::IdCancel) << c.kind;
    }
}

TEST_F(SaleLineDialogTest, ALastSalePriceSellsUnderRight79AndItsFallbackUnderTheSalePricesRight) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    TestDocument::StockNote(1).PartnerId(3).Line(TestDocumentLine(u"A1"_s).Price(9.5)).Insert(db());
    // Right 67 is denied, yet kind 7 still takes the last sale price of 9.5 under its own right,
    // 79.
    DenyRights({67});
    int answer = Run(NewLine(7), [](CSellNewStockDlg& d) {
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"Посл. продажна цена:"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 9.5);
    EXPECT_EQ(dialog->GetPriceKind(), 7);

    // A client who never bought the item is offered sale price 1, which needs its own right.
    st_sell_item_entry other = NewLine(7);
    other.partner_id = 4;
    answer = Run(other, [this](CSellNewStockDlg& d) {
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"Прод. цена #1:"_s);
        Enter(d);
        EXPECT_EQ(messages.texts(), QStringList{NoRightMessage()});
        d.reject();
    });
    EXPECT_EQ(answer, mb::IdCancel);
}

TEST_F(SaleLineDialogTest, ASpecialPriceWithVatIsDividedAndOneWithoutIsNot) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(50.0).Insert(db());
    exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 3, 24, 1);"
         "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A1', 4, 24, "
         "0);");
    // Both clients have a special price of 24 and the box shows 24 for each, but only the row
    // flagged incl_vat comes back divided, 24 to 20.
    const struct {
        int partner;
        QString caption;
        double price;
    } cases[] = {{3, u"Специална цена с ДДС:"_s, 20.0}, {4, u"Специална цена:"_s, 24.0}};
    for (const auto& c : cases) {
        st_sell_item_entry entry = NewLine(5);
        entry.partner_id = c.partner;
        const int answer = Run(entry, [c](CSellNewStockDlg& d) {
            EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), c.caption);
            EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"24"_s);
            Enter(d);
        });
        ASSERT_EQ(answer, mb::IdOk) << c.partner;
        EXPECT_DOUBLE_EQ(dialog->GetPrice(), c.price) << c.partner;
        EXPECT_EQ(dialog->GetPriceKind(), 5) << c.partner;
    }
}

TEST_F(SaleLineDialogTest, APriceBelowCostAsksBeforeClosing) {
    TestItem(u"A1"_s).Name(u"Болт"_s).CostPrice(10.0).Price1(11.0).Price1Vat().Price2(9.0).Insert(db());
    // Sale price 1 includes VAT: 11.00 is 9.17 without it, below the cost of 10.
    for (const int kind : {2, 1}) {
        // The below-cost question is asked only when warn_below_cost is set.
        st_sell_item_entry entry = NewLine(kind);
        entry.warn_below_cost = 1;
        messages.clear();
        // Answers are used in order: No to the first Enter keeps the dialog open, and Yes to the
        // second lets it close.
        messages.pushAnswer(mb::IdNo);
        messages.pushAnswer(mb::IdYes);
        const int answer = Run(entry, [this, kind](CSellNewStockDlg& d) {
            Enter(d);
            ASSERT_EQ(messages.count(), 1) << kind;
            EXPECT_EQ(messages.last().text, kBelowCost);
            EXPECT_EQ(messages.last().caption, u"Внимание"_s);
            EXPECT_EQ(messages.last().flags, unsigned(mb::YesNo | mb::IconWarning));
            EXPECT_TRUE(d.isVisible());
            Enter(d);
        });
        ASSERT_EQ(answer, mb::IdOk) << kind;
        EXPECT_EQ(messages.count(), 2) << kind;
        // Kind 2 returns its stored 9; kind 1 returns 11 without VAT, rounded to 9.17.
        EXPECT_DOUBLE_EQ(dialog->GetPrice(), kind == 2 ? 9.0 : 9.17) << kind;
    }
    // Without the warning asked for, nothing is asked.
    messages.clear();
    // Kind 2 still sells at 9, below the cost of 10, and closes at once.
    EXPECT_EQ(Run(NewLine(2), [](CSellNewStockDlg& d) { Enter(d); }), mb::IdOk);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SaleLineDialogTest, ADescriptionOver500CharactersIsKeptWholeAfterTheQuestion) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    // One character over the 500 the question names.
    const QString longText = QString(501, u'я');
    messages.pushAnswer(mb::IdNo);
    messages.pushAnswer(mb::IdYes);
    const int answer = Run(NewLine(1), [this, longText](CSellNewStockDlg& d) {
        QWidget* description = d.Control(CSellNewStockDlg::IdDescription);
        description->setFocus();
        // Ctrl+Return puts a line break into the description, as the expected prefix shows, while
        // a plain Return tries to close the dialog.
        TypeKeys(description, u"ред"_s);
        QTest::keyClick(description, Qt::Key_Return, Qt::ControlModifier);
        TypeKeys(description, longText);
        QTest::keyClick(description, Qt::Key_Return);
        // After the No answer the dialog stays open with focus back in the description, and the
        // next Return, answered Yes, closes it.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, kLongDescription);
        EXPECT_EQ(messages.last().caption, u"Надхвълнено ограничение"_s);
        EXPECT_EQ(messages.last().flags, unsigned(mb::YesNo | mb::IconWarning));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), description);
        QTest::keyClick(description, Qt::Key_Return);
    });
    ASSERT_EQ(answer, mb::IdOk);
    // The whole text is kept, line break included, and is not cut to 500.
    EXPECT_EQ(dialog->GetDescription(), u"ред\n"_s + longText);

    // 500 characters pass without a question.
    messages.clear();
    st_sell_item_entry entry = NewLine(1);
    // Exactly 500 characters, set through the entry rather than typed.
    entry.description = QString(500, u'я');
    EXPECT_EQ(Run(entry, [](CSellNewStockDlg& d) { Enter(d); }), mb::IdOk);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(dialog->GetDescription().size(), 500);
}

TEST_F(SaleLineDialogTest, AnEmptyNameIsPointedAt) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    const int answer = Run(NewLine(1), [this](CSellNewStockDlg& d) {
        QWidget* name = d.Control(CSellNewStockDlg::IdName);
        // Type selects the whole name and types nothing, and Backspace then deletes the selection.
        Type(name, {});
        QTest::keyClick(name, Qt::Key_Backspace);
        Enter(d);
        // An empty name brings a single balloon rather than a message box, and focus returns to
        // the name box for the operator to fill it.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(messages.last().caption, u"Въведете наименование"_s);
        EXPECT_EQ(messages.last().text,
                  u"Въведете наименованието на артикула така, както искате да се показва в документа."_s);
        EXPECT_EQ(QApplication::focusWidget(), name);
        TypeKeys(name, u"Болт с гайка"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetName(), u"Болт с гайка"_s);
}

TEST_F(SaleLineDialogTest, QuickModeClosesAtOnceOnlyWithAPrice) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    // B2 has no sale price.
    TestItem(u"B2"_s).Name(u"Гайка"_s).Insert(db());
    st_sell_item_entry entry = NewLine(1);
    entry.quick = 1;
    entry.quantity = 4.0;
    // In quick mode with a price the dialog closes by itself, so it runs without an operator
    // callback.
    CSellNewStockDlg quick(&doc(), &entry);
    ASSERT_EQ(quick.DoModal(), mb::IdOk);
    EXPECT_DOUBLE_EQ(quick.GetPrice(), 10.0);
    EXPECT_DOUBLE_EQ(quick.GetQuantity(), 4.0);

    entry.code = u"B2"_s;
    // The entry keeps quick and quantity 4 from above; B2 has no price, so the dialog shows and
    // asks for one.
    const int answer = Run(entry, [](CSellNewStockDlg& d) {
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"въведете цена:"_s);
        d.reject();
    });
    EXPECT_EQ(answer, mb::IdCancel);

    // With skip_price set, quick mode closes even without a price, at 0.
    entry.skip_price = 1;
    CSellNewStockDlg skipped(&doc(), &entry);
    ASSERT_EQ(skipped.DoModal(), mb::IdOk);
    EXPECT_DOUBLE_EQ(skipped.GetPrice(), 0.0);
}

TEST_F(SaleLineDialogTest, F1ChoosesAnotherPriceFromTheMenu) {
    // Price 2 is stored with VAT, and no delivery is inserted.
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Price2(12.0).Price2Vat().CostPrice(7.0).Insert(db());
    const int answer = Run(NewLine(1), [](CSellNewStockDlg& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // F1 opens the dialog's own price menu.
        ASSERT_EQ(menu, d.PriceMenu());
        EXPECT_TRUE(d.Command(CSellNewStockDlg::CmdSalePrice2)->isEnabled());
        // Sale price 2 is offered while the last delivery price is disabled.
        EXPECT_FALSE(d.Command(CSellNewStockDlg::CmdLastDeliveryPrice)->isEnabled());
        menu->setActiveAction(d.Command(CSellNewStockDlg::CmdSalePrice2));
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"Прод. цена #2 с ДДС:"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"12"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetPriceKind(), 2);
    // Price 2, shown as 12 with VAT, comes back as 10 with kind 2.
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 10.0);
}

TEST_F(SaleLineDialogTest, WithoutTheCostRightTheCostKindIsRefusedAndProposedAtZero) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).CostPrice(7.0).Insert(db());
    // Right 4 is denied.
    DenyRights({4});
    // Kind 0 without its right opens as a typed price at 0, not at the cost of 7.
    int answer = Run(NewLine(0), [this](CSellNewStockDlg& d) {
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"въведете цена:"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"0"_s);
        // The cost command is refused and the kind stays.
        QTest::keyClick(&d, Qt::Key_F1);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menu->setActiveAction(d.Command(CSellNewStockDlg::CmdCostPrice));
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
        ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_EQ(messages.texts(), QStringList{NoRightMessage()});
        // The refusal brings one no-right message and leaves the typed-price state, with the box
        // still editable.
        EXPECT_FALSE(Box(d, CSellNewStockDlg::IdPrice)->isReadOnly());
        d.reject();
    });
    EXPECT_EQ(answer, mb::IdCancel);
}

TEST_F(SaleLineDialogTest, AChangedLineKeepsItsPriceAndIsNotDividedAgain) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(120.0).Price1Vat().Insert(db());
    st_sell_item_entry entry = NewLine(1);
    // mode 1 opens an existing line, so its stored name, quantity, price, discount and description
    // are shown instead of the item's.
    entry.mode = 1;
    entry.name = u"Болт особен"_s;
    entry.description = u"ред 1"_s;
    entry.quantity = 2.5;
    entry.price = 100.0;
    entry.discount = 3.0;
    const int answer = Run(entry, [](CSellNewStockDlg& d) {
        // The caption has no VAT suffix and the stored 100 is shown, because the line's price is
        // already without VAT; it comes back as 100, not divided again.
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPriceCaption), u"Прод. цена #1:"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"100"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdQuantity), u"2.5"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdDiscount), u"3"_s);
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdDescription), u"ред 1"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 100.0);
    EXPECT_DOUBLE_EQ(dialog->GetDiscount(), 3.0);
    EXPECT_EQ(dialog->GetName(), u"Болт особен"_s);
}

TEST_F(SaleLineDialogTest, AChangedLineWithAPriceTypedByHandKeepsThatPrice) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(120.0).Insert(db());
    st_sell_item_entry entry = NewLine(3);
    entry.mode = 1;
    // The price of 12.5 typed earlier wins over the item's price 1 of 120.
    entry.price = 12.5;
    const int answer = Run(entry, [](CSellNewStockDlg& d) {
        EXPECT_EQ(Text(d, CSellNewStockDlg::IdPrice), u"12.5"_s);
        Enter(d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 12.5);
}

TEST_F(SaleLineDialogTest, ADocumentDiscountLocksTheLineDiscount) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    st_sell_item_entry entry = NewLine(1);
    entry.doc_discount = 5.0;
    const int answer = Run(entry, [](CSellNewStockDlg& d) {
        EXPECT_TRUE(Box(d, CSellNewStockDlg::IdDiscount)->isReadOnly());
        d.reject();
    });
    EXPECT_EQ(answer, mb::IdCancel);
}

TEST_F(SaleLineDialogTest, TheItemCardOpensForViewingOnly) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    QString cardTitle;
    const int answer = Run(NewLine(1), [&cardTitle](CSellNewStockDlg& d) {
        // The card is its own modal inside the dialog's; this callback records its title and
        // closes it with Escape.
        OnNextModal([&cardTitle](QWidget* card) {
            cardTitle = card->windowTitle();
            QTest::keyClick(card, Qt::Key_Escape);
        });
        QTest::mouseClick(d.Control(CSellNewStockDlg::IdItemCard), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_EQ(answer, mb::IdCancel);
    EXPECT_EQ(cardTitle, u"Преглед на артикул"_s);
    // The item's name in the database is unchanged after the card closes.
    EXPECT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A1';"), u"Болт"_s);
}

namespace {

TEST_F(SaleLineDialogTest, ANumberItsColumnCannotHoldIsPointedAt) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Price1(10.0).Insert(db());
    // Both the quantity box and the price box are checked in turn.
    for (const int box : {CSellNewStockDlg::IdQuantity, CSellNewStockDlg::IdPrice}) {
        messages.clear();
        // A price typed by hand: its box takes the typing.
        const int answer = Run(NewLine(SalePriceKind::Manual), [this, box](CSellNewStockDlg& d) {
            // Twelve digits before the point, one more than the 11 the message allows.
            Type(d.Control(box), u"100000000000"_s);
            Enter(d);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(messages.last().caption, u"Недопустима стойност"_s);
            EXPECT_EQ(messages.last().text,
                      u"Числото 100000000000 е твърде голямо и не може да бъде записано в базата данни: то "
                      u"може да има най-много 11 цифри преди десетичната точка."_s);
            EXPECT_EQ(QApplication::focusWidget(), d.Control(box));
            // Eleven nines fit, so the second Enter closes the dialog with no further message.
            Type(d.Control(box), u"99999999999"_s);
            Enter(d);
        });
        ASSERT_EQ(answer, mb::IdOk) << box;
        EXPECT_EQ(messages.count(), 1);
    }
}

} // namespace
