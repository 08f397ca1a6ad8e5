/*
 * Drives the invoice number and date prompt modally. Run builds a fresh dialog on the fixture's
 * document, and its callback waits for the dialog to become active before typing into the number
 * box or picking the date. Refusals are read from the message recorder as error-icon messages
 * while the dialog stays open. After DoModal the answer is checked, together with GetDocId, which
 * stays 0 unless a number has been accepted.
 */
#include "app/sales/CEnterDocIdDateDlg.h"

#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/app/sales/SalesTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InvoiceNumberPromptTest : public DatabaseFixture {
protected:
    int Run(std::function<void(CEnterDocIdDateDlg&)> operate) {
        dialog = std::make_unique<CEnterDocIdDateDlg>(&doc());
        OnNextModal([this, operate](QWidget*) {
            // If the dialog never becomes active it is rejected, so DoModal returns rather than
            // hanging the test.
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
        });
        return dialog->DoModal();
    }
    static CNumericEdit* NumberBox(CEnterDocIdDateDlg& d) {
        return qobject_cast<CNumericEdit*>(d.Control(CEnterDocIdDateDlg::IdNumber));
    }
    // Types the number over the box's text and presses Enter.
    static void TypeAndConfirm(CEnterDocIdDateDlg& d, const QString& number) {
        CNumericEdit* box = NumberBox(d);
        box->setFocus();
        // Selecting first makes the new number replace the text left from an earlier case.
        box->selectAll();
        TypeKeys(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    MessageRecorder messages;
    std::unique_ptr<CEnterDocIdDateDlg> dialog;
};

} // namespace

TEST_F(InvoiceNumberPromptTest, RefusesAMissingTooLongOrZeroNumberAndKeepsTheDialogOpen) {
    const struct {
        QString typed;
        QString refusal;
    } cases[] = {
        {{}, u"Номерът на фактурата е задължителен реквизит."_s},
        {u"12345678901"_s, u"Номерът на фактурата надвишава максималната допустима дължина от 10 цифри."_s},
        {u"0000000000"_s, u"Въведеният номер на фактура е невалиден."_s},
    };
    const int answer = Run([this, &cases](CEnterDocIdDateDlg& d) {
        EXPECT_EQ(d.windowTitle(), u"въведете номер и дата на фактура:"_s);
        for (const auto& c : cases) {
            messages.clear();
            // The empty case presses Return on the untouched box, which starts empty, so the
            // "required" refusal is expected.
            if (c.typed.isEmpty())
                QTest::keyClick(NumberBox(d), Qt::Key_Return);
            else
                TypeAndConfirm(d, c.typed);
            ASSERT_EQ(messages.count(), 1) << c.typed.toStdString();
            EXPECT_EQ(messages.last().text, c.refusal);
            // Masks off the other flag bits, so only the icon is compared.
            EXPECT_EQ(messages.last().flags & mb::IconMask, unsigned(mb::IconError));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.GetDocId(), 0);
        }
        // What was typed stays for the operator to mend.
        EXPECT_EQ(NumberBox(d)->text(), u"0000000000"_s);
        QTest::keyClick(NumberBox(d), Qt::Key_Escape);
    });
    EXPECT_EQ(answer, mb::IdCancel);
    EXPECT_EQ(dialog->GetDocId(), 0);
}

TEST_F(InvoiceNumberPromptTest, LeadingZerosAreAcceptedAndThePickedDateIsAnswered) {
    // Forty days back, so the pick differs from the default of today checked below.
    const QDate picked = QDate::currentDate().addDays(-40);
    const int answer = Run([picked](CEnterDocIdDateDlg& d) {
        auto* date = qobject_cast<QDateTimeEdit*>(d.Control(CEnterDocIdDateDlg::IdDate));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->date(), QDate::currentDate());
        date->setDate(picked);
        TypeAndConfirm(d, u"0000000001"_s);
    });
    EXPECT_EQ(answer, mb::IdOk);
    EXPECT_EQ(messages.count(), 0);
    // "0000000001" reads back as 1, so leading zeros alone are not refused; only the all-zero
    // number is.
    EXPECT_EQ(dialog->GetDocId(), 1);
    EXPECT_EQ(dialog->GetDate().date(), picked);
}

TEST_F(InvoiceNumberPromptTest, TheCancelButtonAnswersCancelWithoutANumber) {
    const int answer = Run([](CEnterDocIdDateDlg& d) {
        TypeKeys(NumberBox(d), u"42"_s);
        // The dialog's own cancel button, rather than Escape, gives the same answer.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(d.Control(CEnterDocIdDateDlg::IdCancel)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(answer, mb::IdCancel);
    EXPECT_EQ(dialog->GetDocId(), 0);
}
