// Every figure a window shows at fewer decimals than it is stored with, stored by an older version
// with more decimals than the window shows, saved again through its window as the operator saves
// it: a figure the operator typed over is stored as typed, never refused as changed meanwhile; a
// figure the operator left alone while changing another field stays as it was stored, byte for
// byte.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CashOperationCommands.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/partners/CFirmDataDlg.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/saves/SavesFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A namespace of its own: the test programs are built in unity batches.
namespace figures_saved_again {
namespace {

class ShownFigureSaveTest;
using T = ShownFigureSaveTest;

// What the operator changes in the window.
enum class Touch {
    Figure, // types a new figure over the one shown
    Other,  // changes another field and leaves the figure as shown
};

struct FigureCase {
    const char* name;
    QByteArray older; // the record as an older version stored it, the figure "%1"
    // The figures stored with more decimals than shown, before the operator types over one and
    // before the operator leaves one alone: each where the window's rounding and the engine's differ.
    const char* typedOver;
    const char* leftAlone;
    QByteArray figure;   // reads the figure back as stored (quote())
    QString typedBack;   // what `figure` reads once the operator's typed figure is stored
    QByteArray other;    // reads the other field back (empty: the window has none; it is confirmed)
    QString otherStored; // what `other` reads once the operator's change is stored
    // Opens the window, changes the figure or the other field by the operator's keys, and saves.
    std::function<void(T&, Touch)> save;
    QString question = {}; // the question the save asks, answered by the case
};

} // namespace
} // namespace figures_saved_again

// Failures show the texts, not their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace figures_saved_again {
namespace {

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownFigureSaveTest : public SavesFixture, public ::testing::WithParamInterface<FigureCase> {
public:
    using SavesFixture::recorder;
    void SetUp() override {
        SavesFixture::SetUp();
        // A firm registered for VAT: the special price asks whether it includes VAT.
        exec(ToAnsi(u"DELETE FROM firmdata; INSERT INTO firmdata VALUES('Фирма ООД', '', 'София', '', "
                    u"'ул. Раковски 1', '', 'Иванов', '', '123456786', 'BG123456786', 1, 20);"_s));
    }
};

// Confirms the dialog with Enter in the box; a dialog left open (a refused save) is closed.
void Confirm(QWidget* box) {
    QPointer<QWidget> window = box->window();
    QTest::keyClick(box, Qt::Key_Return);
    if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog != nullptr && dialog->isVisible())
        dialog->reject();
}

// Types the text over a box's text and confirms the window with Enter there.
void TypeAndConfirm(QWidget* box, const QString& text) {
    Retype(box, text);
    Confirm(box);
}

// Operation 1, an income of partner 7 in store 3 with one payment ("%1" the figure of the case).
QByteArray CashOperation(const char* amount, const char* paid) {
    return ToAnsi(
        u"INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
        u"partner_id, amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (1, 0, '', "
        u"'2026-03-10', '2026-03-20', 'Продажба', 7, "_s +
        QString::fromLatin1(amount) +
        u", 0, 0, 0, 3); INSERT INTO cash_register_cmp (id, rec_id, pay_dt, amount) VALUES (1, 1, "
        u"'2026-03-12', "_s +
        QString::fromLatin1(paid) + u");"_s);
}

void EditOperation(T& t, const std::function<void(CNewCaseOpDlg*)>& actions) {
    WhenDialog<CNewCaseOpDlg>(actions);
    EXPECT_EQ(CashOperationCommands::EditOperation(t.doc(), nullptr, 1), 1);
}

FigureCase CashOperationAmount() {
    return {"cash_operation_amount",
            CashOperation("%1", "0.1"),
            "0.145",
            "2.675",
            "SELECT quote(amount) FROM cash_register WHERE rec_id = 1;",
            u"20.0"_s,
            "SELECT description FROM cash_register WHERE rec_id = 1;",
            u"Продажба на едро"_s,
            [](T& t, Touch touch) {
                EditOperation(t, [touch](CNewCaseOpDlg* dialog) {
                    if (touch == Touch::Figure)
                        TypeAndConfirm(dialog->Control(CNewCaseOpDlg::IdTotalDue), u"20"_s);
                    else
                        TypeAndConfirm(dialog->Control(CNewCaseOpDlg::IdDescription), u"Продажба на едро"_s);
                });
            }};
}

FigureCase PaymentAmount() {
    return {"payment_amount",
            CashOperation("100", "%1"),
            "0.145",
            "2.675",
            "SELECT quote(amount) FROM cash_register_cmp WHERE id = 1;",
            u"20.0"_s,
            "SELECT pay_dt FROM cash_register_cmp WHERE id = 1;",
            u"2026-03-13"_s,
            [](T& t, Touch touch) {
                EditOperation(t, [touch](CNewCaseOpDlg* dialog) {
                    WhenDialog<CNewCaseOpNewPaymentDlg>([touch](CNewCaseOpNewPaymentDlg* payment) {
                        if (touch == Touch::Other) {
                            auto* date = qobject_cast<QDateTimeEdit*>(
                                payment->Control(CNewCaseOpNewPaymentDlg::IdDate));
                            date->setFocus();
                            date->setCurrentSection(QDateTimeEdit::DaySection);
                            QTest::keyClick(date, Qt::Key_Up);
                            Confirm(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount));
                        } else {
                            TypeAndConfirm(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), u"20"_s);
                        }
                    });
                    auto* payments =
                        qobject_cast<CSortedListCtrl*>(dialog->Control(CNewCaseOpDlg::IdPayments));
                    payments->SelectItem(0);
                    QTest::mouseClick(dialog->Control(CNewCaseOpDlg::IdEditPayment), Qt::LeftButton);
                    dialog->activateWindow();
                    EXPECT_TRUE(WaitForActive(dialog));
                    Confirm(dialog->Control(CNewCaseOpDlg::IdDescription));
                });
            }};
}

// The partner card opened from the register for partner 7 and stored as the register stores it.
FigureCase PartnerDiscount() {
    return {"partner_agreed_discount",
            "UPDATE partners SET default_discount = %1 WHERE partner_id = 7;",
            "1.005",
            "2.675",
            "SELECT quote(default_discount) FROM partners WHERE partner_id = 7;",
            u"5.0"_s,
            "SELECT partner_name FROM partners WHERE partner_id = 7;",
            u"Контрагент АД"_s,
            [](T& t, Touch touch) {
                st_partner partner;
                ASSERT_EQ(t.doc().LoadPartner(7, &partner), 1);
                const st_partner loaded = partner;
                CNewContragentDlg card(&t.doc(), &partner, 0, 0);
                WhenDialog<CNewContragentDlg>([touch](CNewContragentDlg* shown) {
                    if (touch == Touch::Figure)
                        TypeAndConfirm(shown->Field(CNewContragentDlg::IdcDiscount), u"5"_s);
                    else
                        TypeAndConfirm(shown->Field(CNewContragentDlg::IdcName), u"Контрагент АД"_s);
                });
                if (card.exec() == QDialog::Accepted) {
                    EXPECT_EQ(t.doc().UpdatePartner(loaded, &partner), 1);
                }
            }};
}

FigureCase PartnerItemValue(int mode) {
    const bool discount = mode == 1;
    return {
        discount ? "per_partner_discount" : "per_partner_price",
        discount
            ? "INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('A', 7, %1);"
            : "INSERT INTO stock_prices (stock_code, partner_id, partner_price, incl_vat) VALUES ('A', 7, "
              "%1, 0);",
        discount ? "1.005" : "0.145", "2.675",
        discount ? "SELECT quote(discount) FROM stock_discounts;"
                 : "SELECT quote(partner_price) FROM stock_prices;",
        u"3.0"_s,
        // A discount has no other field: the prompt is confirmed as shown. A price's VAT flag is
        // its other field.
        discount ? QByteArray() : "SELECT incl_vat FROM stock_prices;", discount ? QString() : u"1"_s,
        [mode, discount](T& t, Touch touch) {
            CReportItemsAndContragentsDlg dialog(&t.doc(), mode, 7);
            dialog.show();
            ASSERT_TRUE(WaitForActive(&dialog));
            OnNextModal([touch](QWidget* prompt) {
                auto* box = prompt->findChild<CNumericEdit*>();
                ASSERT_NE(box, nullptr);
                if (touch == Touch::Figure)
                    TypeAndConfirm(box, u"3"_s);
                else
                    Confirm(box);
            });
            if (!discount)
                t.recorder().pushAnswer(touch == Touch::Figure ? mb::IdNo : mb::IdYes);
            dialog.List()->setFocus();
            dialog.List()->SelectItem(0);
            QTest::keyClick(dialog.List(), Qt::Key_F6);
        },
        discount ? QString() : u"Въведената цена включва ли ДДС?"_s};
}

FigureCase FirmVatRate() {
    return {"firm_vat_rate",
            "UPDATE firmdata SET vat_value = %1;",
            "18.025",
            "20.005",
            "SELECT quote(vat_value) FROM firmdata;",
            u"9.0"_s,
            "SELECT city FROM firmdata;",
            u"Варна"_s,
            [](T& t, Touch touch) {
                CFirmDataDlg dialog(t.doc());
                dialog.show();
                ASSERT_TRUE(WaitForActive(&dialog));
                if (touch == Touch::Figure)
                    TypeAndConfirm(dialog.Field(CFirmDataDlg::IdcVatRate), u"9"_s);
                else
                    TypeAndConfirm(dialog.Field(CFirmDataDlg::IdcCity), u"Варна"_s);
                EXPECT_FALSE(dialog.isVisible());
            }};
}

// The item card of good B opened for a change.
FigureCase ItemPrice() {
    return {
        "item_sale_price",
        "UPDATE stocks SET price_1 = %1 WHERE code = 'B';",
        "0.145",
        "2.675",
        "SELECT quote(price_1) FROM stocks WHERE code = 'B';",
        u"3.0"_s,
        "SELECT stock_name FROM stocks WHERE code = 'B';",
        u"Стока Б"_s,
        [](T& t, Touch touch) {
            st_stock_item item;
            CNewStockDlg card(&t.doc(), CardMode::Edit, &item, u"B"_s, 0, -1, -1);
            WhenDialog<CNewStockDlg>([touch](CNewStockDlg* shown) {
                Retype(shown->Control(touch == Touch::Figure ? CNewStockDlg::IdPrice1 : CNewStockDlg::IdName),
                       touch == Touch::Figure ? u"3"_s : u"Стока Б"_s);
                QTest::mouseClick(qobject_cast<QAbstractButton*>(shown->Control(CNewStockDlg::IdOk)),
                                  Qt::LeftButton);
                if (shown->isVisible())
                    shown->reject();
            });
            card.DoModal();
        }};
}

// The recipe card of product P (one component, material M), opened for a change.
void EditRecipe(T& t, const std::function<void(CNewRecipe*)>& actions) {
    st_stock_item record;
    CNewRecipe card(&t.doc(), CardMode::Edit, &record, u"P"_s, nullptr, 0, -1, -1);
    WhenDialog<CNewRecipe>([actions](CNewRecipe* shown) {
        actions(shown);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(shown->Control(CNewRecipe::IDOK_BUTTON)),
                          Qt::LeftButton);
        if (shown->isVisible())
            shown->reject();
    });
    card.DoModal();
}

void RenameRecipe(CNewRecipe* card) {
    Retype(card->Control(CNewRecipe::IDC_NAME), u"Маса кръгла"_s);
}

FigureCase RecipePrice() {
    return {"recipe_sale_price",
            "UPDATE stocks SET price_1 = %1 WHERE code = 'P';",
            "0.145",
            "2.675",
            "SELECT quote(price_1) FROM stocks WHERE code = 'P';",
            u"3.0"_s,
            "SELECT stock_name FROM stocks WHERE code = 'P';",
            u"Маса кръгла"_s,
            [](T& t, Touch touch) {
                EditRecipe(t, [touch](CNewRecipe* card) {
                    if (touch == Touch::Figure)
                        Retype(card->Control(CNewRecipe::IDC_PRICE1), u"3"_s);
                    else
                        RenameRecipe(card);
                });
            }};
}

FigureCase RecipeComponentOverage() {
    return {"recipe_component_overage",
            "UPDATE stocks_cmp SET randeman = %1 WHERE owner_code = 'P';",
            "1.005",
            "1.005",
            "SELECT quote(randeman) FROM stocks_cmp WHERE owner_code = 'P';",
            u"3.0"_s,
            "SELECT stock_name FROM stocks WHERE code = 'P';",
            u"Маса кръгла"_s,
            [](T& t, Touch touch) {
                EditRecipe(t, [touch](CNewRecipe* card) {
                    if (touch == Touch::Other) {
                        RenameRecipe(card);
                        return;
                    }
                    WhenDialog<CRecipeEditComponentDlg>([](CRecipeEditComponentDlg* component) {
                        TypeAndConfirm(component->ValueBox(), u"3"_s);
                    });
                    auto* grid = qobject_cast<CSortedListCtrl*>(card->Control(CNewRecipe::IDC_GRID));
                    grid->setFocus();
                    grid->SelectItem(0);
                    QTest::keyClick(card, Qt::Key_F3);
                    card->activateWindow();
                    EXPECT_TRUE(WaitForActive(card));
                });
            }};
}

std::vector<FigureCase> EveryShownFigure() {
    return {CashOperationAmount(), PaymentAmount(),     PartnerDiscount(),
            PartnerItemValue(1),   PartnerItemValue(2), FirmVatRate(),
            ItemPrice(),           RecipePrice(),       RecipeComponentOverage()};
}

std::string NameOfCase(const ::testing::TestParamInfo<FigureCase>& info) {
    return info.param.name;
}

// The operator types a new figure over the one shown: it is stored as typed, with no refusal.
TEST_P(ShownFigureSaveTest, AFigureTypedOverIsStoredAsTyped) {
    const FigureCase& c = GetParam();
    exec(QByteArray(c.older).replace("%1", c.typedOver));
    recorder().clear();
    c.save(*this, Touch::Figure);
    EXPECT_EQ(recorder().texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
    EXPECT_EQ(value(c.figure), c.typedBack);
}

// The operator changes another field: the figure stays as stored, every decimal of it.
TEST_P(ShownFigureSaveTest, AFigureLeftAloneStaysAsStored) {
    const FigureCase& c = GetParam();
    exec(QByteArray(c.older).replace("%1", c.leftAlone));
    const QString stored = value(c.figure);
    recorder().clear();
    c.save(*this, Touch::Other);
    EXPECT_EQ(recorder().texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
    EXPECT_EQ(value(c.figure), stored);
    if (!c.other.isEmpty()) {
        EXPECT_EQ(value(c.other), c.otherStored);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFigureShownAtFewerDecimals, ShownFigureSaveTest,
                         ::testing::ValuesIn(EveryShownFigure()), NameOfCase);

} // namespace
} // namespace figures_saved_again
