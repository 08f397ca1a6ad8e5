/*
 * Drives the free-text line dialog modally on a database fixture. Each test hands a built dialog
 * to Run, whose callback waits for the dialog to become active and then types keys into its boxes,
 * while a message recorder captures the balloons it raises. Once DoModal returns, the answer code
 * and the getters are checked against what was typed. The constructor's last argument picks a sale
 * line, where the code box is shown and required, or an offer line, where it is hidden. A non-zero
 * document discount makes the line discount box read-only, and the line discount then reads back
 * as zero.
 */
#include "app/sales/CNewOfferFreeItem.h"

#include "helperfunc/CNumericEdit.h"
#include "tests/app/sales/SalesTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FreeLineDialogTest : public DatabaseFixture {
protected:
    // Runs the dialog for a new free line of a sale (code required) or of an offer.
    int Run(std::unique_ptr<CNewOfferFreeItem> made, std::function<void(CNewOfferFreeItem&)> operate) {
        // Kept in a member so the getters can still be read after DoModal has returned and the
        // callback is gone.
        dialog = std::move(made);
        // The callback runs once the modal loop has started. If the dialog never becomes active it
        // is rejected, so DoModal returns instead of blocking the test.
        OnNextModal([this, operate](QWidget*) {
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
        });
        return dialog->DoModal();
    }
    // A sale line with empty code and name, unit "бр.", quantity 1 and no price or line discount;
    // only the document discount varies.
    std::unique_ptr<CNewOfferFreeItem> NewSaleLine(double docDiscount = 0.0) {
        return std::make_unique<CNewOfferFreeItem>(&doc(), QString(), QString(), u"бр."_s, 1.0, 0.0, 0.0,
                                                   docDiscount, 1);
    }
    static CNumericEdit* Box(CNewOfferFreeItem& d, int id) {
        return qobject_cast<CNumericEdit*>(d.Control(id));
    }
    static void Type(CNewOfferFreeItem& d, int id, const QString& text) {
        CNumericEdit* box = Box(d, id);
        box->setFocus();
        // Selecting first makes the typed text replace whatever the box holds. With empty text,
        // the selection is left for a following Backspace to delete.
        box->selectAll();
        TypeKeys(box, text);
    }
    // Return goes to the focused widget, because each refusal moves the focus to the box at fault.
    static void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // Captures every message the dialog raises while the test runs, so its count and texts can be
    // checked.
    MessageRecorder messages;
    std::unique_ptr<CNewOfferFreeItem> dialog;
};

} // namespace

TEST_F(FreeLineDialogTest, ASaleLineNeedsCodeNameAndUnitEachPointedAtInTurn) {
    const int answer = Run(NewSaleLine(), [this](CNewOfferFreeItem& d) {
        EXPECT_EQ(d.windowTitle(), u"Артикул за еднократна употреба в свободен текст"_s);
        EXPECT_TRUE(d.Control(CNewOfferFreeItem::IdCode)->isVisible());
        EXPECT_EQ(Box(d, CNewOfferFreeItem::IdUnit)->text(), u"бр."_s);
        // Clearing the proposed unit leaves all three required boxes empty. Three presses of Enter
        // then raise three balloons, in the order code, name, unit.
        Type(d, CNewOfferFreeItem::IdUnit, {});
        QTest::keyClick(Box(d, CNewOfferFreeItem::IdUnit), Qt::Key_Backspace);
        const struct {
            int box;
            QString title;
            QString text;
            QString typed;
        } steps[] = {
            {CNewOfferFreeItem::IdCode, u"Въведете код"_s,
             u"Препоръчително е номенклатурният код да не съвпада с кода на съществуващ артикул."_s,
             u"С-1"_s},
            {CNewOfferFreeItem::IdName, u"Въведете наименование"_s,
             u"Въведете наименованието на артикула така, както искате да се показва в документа."_s,
             u"Монтаж"_s},
            {CNewOfferFreeItem::IdUnit, u"Въведете мерна единица"_s,
             u"Мерната единица е задължителен реквизит на документа за продажба"_s, u"час"_s},
        };
        for (const auto& step : steps) {
            // Cleared before each press, so exactly one balloon is expected per step.
            messages.clear();
            Enter();
            ASSERT_EQ(messages.count(), 1) << step.title.toStdString();
            EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(messages.last().caption, step.title);
            EXPECT_EQ(messages.last().text, step.text);
            EXPECT_EQ(QApplication::focusWidget(), d.Control(step.box));
            EXPECT_TRUE(d.isVisible());
            // Typing the missing value lets the next Enter pass this check and reach the next one.
            TypeKeys(d.Control(step.box), step.typed);
        }
        Type(d, CNewOfferFreeItem::IdQuantity, u"3"_s);
        Type(d, CNewOfferFreeItem::IdPrice, u"12.34"_s);
        Type(d, CNewOfferFreeItem::IdDiscount, u"10"_s);
        Enter();
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetCode(), u"С-1"_s);
    EXPECT_EQ(dialog->GetName(), u"Монтаж"_s);
    EXPECT_EQ(dialog->GetUnit(), u"час"_s);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 3.0);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), 12.34);
    EXPECT_DOUBLE_EQ(dialog->GetDiscount(), 10.0);
    // 3 × 12.34 = 37.02, and less 10 % that is 33.318, read back as 33.32.
    EXPECT_DOUBLE_EQ(dialog->GetTotal(), 33.32);
}

TEST_F(FreeLineDialogTest, AnOfferLineHasNoCodeAndANegativePriceGivesANegativeTotal) {
    auto made = std::make_unique<CNewOfferFreeItem>(&doc(), QString(), u"Отстъпка"_s, u"бр."_s, 2.0, 0.0, 0.0,
                                                    0.0, 0);
    const int answer = Run(std::move(made), [](CNewOfferFreeItem& d) {
        EXPECT_FALSE(d.Control(CNewOfferFreeItem::IdCode)->isVisible());
        Type(d, CNewOfferFreeItem::IdPrice, u"-5"_s);
        Enter();
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetPrice(), -5.0);
    // 2 × -5 gives -10; a negative price is accepted and carried into the total.
    EXPECT_DOUBLE_EQ(dialog->GetTotal(), -10.0);
}

TEST_F(FreeLineDialogTest, ADocumentDiscountLeavesTheLineDiscountAsGiven) {
    auto made =
        std::make_unique<CNewOfferFreeItem>(&doc(), u"С-1"_s, u"Монтаж"_s, u"час"_s, 1.5, 40.0, 0.0, 5.0, 1);
    const int answer = Run(std::move(made), [](CNewOfferFreeItem& d) {
        EXPECT_TRUE(Box(d, CNewOfferFreeItem::IdDiscount)->isReadOnly());
        EXPECT_EQ(Box(d, CNewOfferFreeItem::IdQuantity)->text(), u"1.5"_s);
        EXPECT_EQ(Box(d, CNewOfferFreeItem::IdPrice)->text(), u"40"_s);
        Enter();
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetDiscount(), 0.0);
    // 1.5 × 40 = 60, with no line discount taken off because of the document discount of 5.
    EXPECT_DOUBLE_EQ(dialog->GetTotal(), 60.0);
}

TEST_F(FreeLineDialogTest, CancelReturnsNothing) {
    const int answer = Run(NewSaleLine(), [](CNewOfferFreeItem& d) {
        TypeKeys(d.Control(CNewOfferFreeItem::IdCode), u"X"_s);
        // Escape after partial input still answers IdCancel.
        QTest::keyClick(d.Control(CNewOfferFreeItem::IdCode), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, mb::IdCancel);
}
