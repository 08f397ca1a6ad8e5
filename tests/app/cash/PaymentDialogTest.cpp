/*
 * Drives the payment dialog as an operator would. Each test builds the dialog with a date, the
 * remainder still due and the amount already entered. Run then opens it modally while a callback
 * registered beforehand types into the amount box and presses Enter. Message boxes go to the
 * fixture's recorder, which hands out queued answers in order and keeps the texts shown, so each
 * case states both the replies it gives and the warnings it expects. After an OK result the tests
 * read back the amount and date the dialog kept.
 */
#include "app/cash/CNewCaseOpNewPaymentDlg.h"

#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/UnstorableValues.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The three warning texts are kept as constants so each table row below can name the one it
// expects the recorder to hold.
const QString kExpectsNegative =
    u"За тази операция програмата очаква да въведете отрицателна стойност, но въведената "
    u"сума е положително число. Желаете ли програмата да коригира това?"_s;
const QString kExpectsPositive =
    u"За тази операция програмата очаква да въведете положителна стойност, но въведената "
    u"сума е отрицателно число. Желаете ли програмата да коригира това?"_s;
const QString kExceeds =
    u"Въведената сума надвишава остатъка за плащане по тази операция. Сигурни ли сте, че "
    u"желаете това?"_s;

class PaymentDialogTest : public DatabaseFixture {
protected:
    // Opens the dialog and lets `operate` act in it; the dialog is closed with Cancel when the
    // operation left it open. Answers DoModal's result.
    int Run(CNewCaseOpNewPaymentDlg& dialog, const std::function<void(CNewCaseOpNewPaymentDlg&)>& operate) {
        // The callback runs once the dialog's modal loop has started. It must leave the dialog
        // closed or DoModal would not return, which is why Cancel is clicked whenever operate left
        // it visible.
        OnNextModal([&dialog, operate](QWidget*) {
            // Waits for activation so the key clicks that follow reach this dialog's focused box.
            if (!WaitForActive(&dialog))
                ADD_FAILURE() << "the dialog never became active";
            operate(dialog);
            if (dialog.isVisible())
                QTest::mouseClick(dialog.Control(CNewCaseOpNewPaymentDlg::IdCancel), Qt::LeftButton);
        });
        return dialog.DoModal();
    }
    static CNumericEdit* AmountBox(CNewCaseOpNewPaymentDlg& dialog) {
        return qobject_cast<CNumericEdit*>(dialog.Control(CNewCaseOpNewPaymentDlg::IdAmount));
    }
    // Types the amount over the selected one and presses Enter, as the operator does.
    static void TypeAndEnter(CNewCaseOpNewPaymentDlg& dialog, const QString& amount) {
        CNumericEdit* box = AmountBox(dialog);
        box->setFocus();
        // Selecting the whole text first makes the typed digits replace the prefilled amount
        // instead of being appended to it.
        box->selectAll();
        QTest::keyClicks(box, amount);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace

TEST_F(PaymentDialogTest, TheAmountKeepsTheDebtsSignAndWarnsAboveTheRemainder) {
    // Each row gives the remainder, the typed text, the answers for the queued boxes, DoModal's
    // result, the amount kept and the warnings shown. With remainder -50, typing 20 is questioned:
    // Yes stores -20, while No keeps 20 and still returns OK. With remainder -50 and -60 typed,
    // the sign matches but 60 exceeds 50, so only the exceeds warning appears.
    const struct {
        double remainder;
        QString typed;
        QList<int> answers;
        int result;
        double amount;
        QStringList texts;
    } cases[] = {
        {100.0, u"100"_s, {}, mb::IdOk, 100.0, {}},
        {100.0, u"100.01"_s, {mb::IdNo}, mb::IdCancel, 100.01, {kExceeds}},
        {100.0, u"100.01"_s, {mb::IdYes}, mb::IdOk, 100.01, {kExceeds}},
        {-50.0, u"20"_s, {mb::IdYes}, mb::IdOk, -20.0, {kExpectsNegative}},
        {-50.0, u"20"_s, {mb::IdNo}, mb::IdOk, 20.0, {kExpectsNegative}},
        {100.0, u"-30"_s, {mb::IdYes}, mb::IdOk, 30.0, {kExpectsPositive}},
        {-50.0, u"-60"_s, {mb::IdYes}, mb::IdOk, -60.0, {kExceeds}},
        // An operation paid in full expects nothing more.
        {0.0, u"5"_s, {mb::IdYes}, mb::IdOk, 5.0, {kExceeds}},
    };
    for (const auto& c : cases) {
        // Answers are queued before the dialog exists because the boxes come up during Enter,
        // inside the modal loop.
        recorder().clear();
        for (const int answer : c.answers)
            recorder().pushAnswer(answer);
        CNewCaseOpNewPaymentDlg dialog(&doc(), QDateTime(QDate(2026, 3, 9), QTime(8, 0)), c.remainder, 0.0);
        const int result = Run(dialog, [&c](CNewCaseOpNewPaymentDlg& d) {
            EXPECT_EQ(d.windowTitle(), u"Плащане"_s);
            EXPECT_EQ(d.focusWidget(), d.Control(CNewCaseOpNewPaymentDlg::IdAmount));
            TypeAndEnter(d, c.typed);
        });
        // Failures are labelled with remainder and typed text, since all cases share one test
        // body.
        const std::string name = QString::number(c.remainder).toStdString() + " " + c.typed.toStdString();
        EXPECT_EQ(result, c.result) << name;
        EXPECT_EQ(recorder().texts(), c.texts) << name;
        // Only accepted cases check the stored amount, and the date must be the one passed to the
        // constructor.
        if (result == mb::IdOk) {
            EXPECT_DOUBLE_EQ(dialog.GetAmount(), c.amount) << name;
            EXPECT_EQ(dialog.GetDate().date(), QDate(2026, 3, 9)) << name;
        }
    }
}

// A zero amount leaves the dialog open with one balloon. Run's Cancel click then closes it, so
// DoModal returns IdCancel.
TEST_F(PaymentDialogTest, AZeroAmountIsRefusedWithABalloon) {
    CNewCaseOpNewPaymentDlg dialog(&doc(), QDateTime::currentDateTime(), 10.0, 0.0);
    const int result = Run(dialog, [this](CNewCaseOpNewPaymentDlg& d) {
        TypeAndEnter(d, u"0"_s);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, u"Въведете сума"_s);
        EXPECT_EQ(recorder().last().text, u"Сумата на плащането трябва да бъде стойност, различна от 0."_s);
    });
    EXPECT_EQ(result, mb::IdCancel);
}

TEST_F(PaymentDialogTest, AnAmountItsColumnCannotHoldIsRefusedAtTheBox) {
    // AmountsTooLargeToType pairs each typed entry with the form the balloon shows it in. Each
    // entry must be refused at the box, with the dialog open and the focus kept on the amount.
    for (const TypedAmount& c : AmountsTooLargeToType()) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder().clear();
        CNewCaseOpNewPaymentDlg dialog(&doc(), QDateTime::currentDateTime(), 10.0, 0.0);
        const int result = Run(dialog, [this, &c](CNewCaseOpNewPaymentDlg& d) {
            TypeAndEnter(d, c.typed);
            EXPECT_TRUE(d.isVisible());
            ExpectTooLargeAmountBalloon(recorder(), c.shown);
            EXPECT_EQ(d.focusWidget(), d.Control(CNewCaseOpNewPaymentDlg::IdAmount));
        });
        EXPECT_EQ(result, mb::IdCancel);
    }
}

TEST_F(PaymentDialogTest, FullSettlementOfACorrectionFillsItsOldAmountPlusTheRemainder) {
    // Remainder 30 with 20 already entered: the box opens at 20.00, and Full settlement fills 20 +
    // 30 = 50.00, which Enter accepts with no message.
    CNewCaseOpNewPaymentDlg dialog(&doc(), QDateTime(QDate(2026, 3, 9), QTime(8, 0)), 30.0, 20.0);
    const int result = Run(dialog, [](CNewCaseOpNewPaymentDlg& d) {
        EXPECT_EQ(AmountBox(d)->text(), u"20.00"_s);
        QTest::mouseClick(d.Control(CNewCaseOpNewPaymentDlg::IdFullSettlement), Qt::LeftButton);
        EXPECT_EQ(AmountBox(d)->text(), u"50.00"_s);
        QTest::keyClick(AmountBox(d), Qt::Key_Return);
    });
    ASSERT_EQ(result, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog.GetAmount(), 50.0);
    EXPECT_EQ(recorder().count(), 0);
}
