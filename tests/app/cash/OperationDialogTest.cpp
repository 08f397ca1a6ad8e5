/*
 * Drives CNewCaseOpDlg, the dialog for one cash operation and its payments, through DoModal with
 * scripted input. The fixture replaces the partner picker with a hook that counts its runs and
 * gives partner 4 unless told to decline. It also replaces the document preview with a hook that
 * records each request as kind:number:docType:fitToParent. Run queues the scripted actions as the
 * next modal handler and cancels a dialog they leave open. Saving is split: OK holds both save
 * locks and builds statements, CashOperationStore::Run executes them, and ReleaseSaveLocks lets
 * the locks go.
 */
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"

#include "app/cash/CashOperationStore.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CNewCaseOpDlg;

class OperationDialogTest : public DatabaseFixture {
protected:
    OperationDialogTest()
        : m_picker(PartnerPickerHook::Install,
                   [this](CBrinvastelDoc&, QWidget*, int listMode, int chooseNew, int* partnerId,
                          QString* partnerName) {
                       ++pickerRuns;
                       // Every call from the dialog passes list mode 0 and chooseNew 1, and the
                       // hook checks both on each run.
                       EXPECT_EQ(listMode, 0);
                       EXPECT_EQ(chooseNew, 1);
                       // With pickerChooses false the hook returns false and leaves the partner
                       // unset.
                       if (!pickerChooses)
                           return false;
                       *partnerId = 4;
                       *partnerName = u"Фирма Алфа"_s;
                       return true;
                   }),
          m_preview(DocumentPreviewHook::Install, [this](CBrinvastelDoc&, int kind, qint64 number,
                                                         int docType, bool fitToParent, QWidget*) {
              // Each preview is kept as kind:number:docType:fitToParent, so a test compares the
              // requests as strings.
              previews.append(u"%1:%2:%3:%4"_s.arg(kind).arg(number).arg(docType).arg(fitToParent));
          }) {}
    void SetUp() override { TestPartner(4, u"Фирма Алфа"_s).Insert(doc()); } // the partner the picker gives

    // Opens the dialog and lets `operate` act in it; a dialog left open is cancelled.
    int Run(Dlg& dialog, const std::function<void(Dlg&)>& operate) {
        // DoModal blocks until the dialog closes, so the actions are queued as the next modal
        // handler before it. reject closes a dialog left open, and the tests then see IdCancel.
        OnNextModal([&dialog, operate](QWidget*) {
            if (!WaitForActive(&dialog))
                ADD_FAILURE() << "the dialog never became active";
            operate(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.DoModal();
    }

    static QString Label(Dlg& d, int id) { return qobject_cast<QLabel*>(d.Control(id))->text(); }
    static CSortedListCtrl* List(Dlg& d) {
        return qobject_cast<CSortedListCtrl*>(d.Control(Dlg::IdPayments));
    }
    static void Click(Dlg& d, int id) { QTest::mouseClick(d.Control(id), Qt::LeftButton); }
    // The payment dialog that a button opens: the amount typed, the date set, Enter pressed.
    static void EnterPayment(Dlg& d, int button, const QString& amount, const QDate& date) {
        // The payment dialog is modal too, so its handler is set before the click that opens it.
        WhenDialog<CNewCaseOpNewPaymentDlg>([amount, date](CNewCaseOpNewPaymentDlg* payment) {
            qobject_cast<QDateTimeEdit*>(payment->Control(CNewCaseOpNewPaymentDlg::IdDate))->setDate(date);
            Retype(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), amount);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        Click(d, button);
    }
    // Selects the row whose item data equals the payment record's id, not the row at that
    // position.
    static void SelectPayment(Dlg& d, int id) {
        for (int row = 0; row < List(d)->GetItemCount(); ++row)
            if (List(d)->GetItemData(row) == id)
                List(d)->SelectItem(row);
    }
    // Every row: date, amount and the id of its payment record.
    static QStringList Rows(Dlg& d) {
        QStringList rows;
        for (int row = 0; row < List(d)->GetItemCount(); ++row)
            rows.append(List(d)->GetItemText(row, 0) + u'|' + List(d)->GetItemText(row, 1) + u'|' +
                        QString::number(List(d)->GetItemData(row)));
        return rows;
    }
    // Reads the payments the dialog will store, in the same date|amount|id form as Rows, so the
    // two can be compared.
    static QStringList Records(const Dlg& d) {
        QStringList records;
        for (const CDBCaseRecordEntry& payment : d.GetPayments())
            records.append(payment.GetPayDate().date().toString(u"dd.MM.yyyy"_s) + u'|' +
                           QString::asprintf("%.2f", payment.GetAmount()) + u'|' +
                           QString::number(payment.GetID()));
        return records;
    }
    bool lockExists(const QString& name) const { return QFileInfo::exists(dataFolder() + name); }

    // The test sets pickerChooses to switch whether the picker chooses, while pickerRuns counts
    // its runs.
    int pickerRuns = 0;
    bool pickerChooses = true;
    QStringList previews;

private:
    ScopedHook m_picker;
    ScopedHook m_preview;
};

} // namespace

TEST_F(OperationDialogTest, AnOperationIsEnteredWithItsPaymentsAndStored) {
    // A new dialog has number 0 and no based-on document, so the preview and payment editing
    // buttons start off.
    Dlg dialog(&doc());
    const int result = Run(dialog, [this](Dlg& d) {
        EXPECT_EQ(d.windowTitle(), u"Създаване | редактиране на операция"_s);
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdDescription));
        EXPECT_EQ(d.LabelCaption(Dlg::IdNumberLabel)->text(), u" ОПЕРАЦИЯ № "_s);
        EXPECT_EQ(Label(d, Dlg::IdNumberLabel), u"0 "_s);
        EXPECT_EQ(d.LabelCaption(Dlg::IdBasedOnLabel)->text(), u" ПРОДАЖБА № "_s);
        EXPECT_EQ(Label(d, Dlg::IdPaidLabel), u"0.00 "_s);
        for (const int id : {int(Dlg::IdPreviewBasedOn), int(Dlg::IdPreviewInvoice), int(Dlg::IdEditPayment),
                             int(Dlg::IdDeletePayment), int(Dlg::IdDeleteAllPayments)})
            EXPECT_FALSE(d.Control(id)->isEnabled()) << id;

        Retype(d.Control(Dlg::IdDescription), u"Наем за март"_s);
        // Typing the total due sets the remainder at once: 250 due, 0 paid.
        Retype(d.Control(Dlg::IdTotalDue), u"250"_s);
        // The labels follow the typing at once.
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"250.00 "_s);
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdTotalDue));
        Click(d, Dlg::IdChoosePartner);
        EXPECT_EQ(Label(d, Dlg::IdPartnerLabel), u"Фирма Алфа"_s);
        // Expense and card are chosen here, and the stored row below holds op_type 1 and
        // bank_payment 3.
        Click(d, Dlg::IdExpense);
        Click(d, Dlg::IdCard);
        Retype(d.Control(Dlg::IdGround), u"договор №7"_s);

        // Payment records get ids in entry order, 1 then 2, while the rows sort by date.
        EnterPayment(d, Dlg::IdNewPayment, u"100"_s, QDate(2026, 3, 18));
        EnterPayment(d, Dlg::IdNewPayment, u"50"_s, QDate(2026, 3, 6));
        // By date, each row carrying its record's id.
        EXPECT_EQ(Rows(d), QStringList({u"06.03.2026|50.00|2"_s, u"18.03.2026|100.00|1"_s}));
        SelectPayment(d, 1);
        recorder().pushAnswer(mb::IdYes);
        // The delete asks first. Yes removes payment 1, and the 30 entered next gets id 3, not the
        // freed 1.
        Click(d, Dlg::IdDeletePayment);
        EXPECT_EQ(recorder().texts(), QStringList{u"Изтриване на този запис?"_s});
        EnterPayment(d, Dlg::IdNewPayment, u"30"_s, QDate(2026, 3, 10));
        SelectPayment(d, 3);
        // Editing keeps record id 3 while the date and amount change. Paid is 50 + 40 = 90, and
        // the remainder is 250 - 90 = 160.
        EnterPayment(d, Dlg::IdEditPayment, u"40"_s, QDate(2026, 3, 11));
        EXPECT_EQ(Rows(d), QStringList({u"06.03.2026|50.00|2"_s, u"11.03.2026|40.00|3"_s}));
        EXPECT_EQ(Records(d), QStringList({u"06.03.2026|50.00|2"_s, u"11.03.2026|40.00|3"_s}));
        EXPECT_EQ(Label(d, Dlg::IdPaidLabel), u"90.00 "_s);
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"160.00 "_s);
        Click(d, Dlg::IdOk);
    });
    ASSERT_EQ(result, mb::IdOk);
    // The only message was the delete question.
    EXPECT_EQ(recorder().count(), 1);
    // The statements are run under both locks, which the caller then lets go.
    EXPECT_TRUE(dialog.AreSaveLocksHeld());
    EXPECT_TRUE(lockExists(u"modsales.lock"_s) && lockExists(u"modsupplies.lock"_s));
    // Running the statements stores operation 1, the first in the empty table.
    ASSERT_TRUE(CashOperationStore::Run(doc(), dialog.GetStatements()));
    EXPECT_EQ(doc().GetLastCashOperationID(), 1);
    // ReleaseSaveLocks returns 1 here, and both lock files are gone afterwards.
    EXPECT_EQ(dialog.ReleaseSaveLocks(), 1);
    EXPECT_FALSE(lockExists(u"modsales.lock"_s) || lockExists(u"modsupplies.lock"_s));

    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // Both dates default to today. store_id is -1 because this fixture sets no active store.
    EXPECT_EQ(rows("SELECT rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, amount, "
                   "based_on_doc_id, invoice_id, bank_payment, store_id FROM cash_register;"),
              QStringList{u"1|1|договор №7|%1|%1|Наем за март|4|250|0|0|3|-1"_s.arg(today)});
    // Only the two remaining payments are stored, under the new operation's rec_id 1.
    EXPECT_EQ(rows("SELECT rec_id, pay_dt, amount FROM cash_register_cmp ORDER BY pay_dt;"),
              QStringList({u"1|2026-03-06|50"_s, u"1|2026-03-11|40"_s}));
}

// Tab follows the dialog as it is read: from the description to the partner and on to the amount
// due; Shift+Tab goes back up to the due date.
TEST_F(OperationDialogTest, TabGoesFromTheDescriptionToThePartnerAndTheAmountDue) {
    Dlg dialog(&doc());
    // The keys go to focusWidget, so each press lands where the dialog put the focus.
    Run(dialog, [](Dlg& d) {
        QWidget* description = d.Control(Dlg::IdDescription);
        ASSERT_EQ(d.focusWidget(), description);
        QTest::keyClicks(description, u"Rent"_s);
        QTest::keyClick(description, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdChoosePartner));
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), d.Control(Dlg::IdTotalDue));
        QTest::keyClicks(d.focusWidget(), u"120.50"_s);
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"120.50 "_s);
        // Two Shift+Tabs from the amount due go back past the partner button to the description; a
        // third reaches the due date.
        for (int back = 0; back < 2; ++back)
            QTest::keyClick(d.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(d.focusWidget(), description);
        QTest::keyClick(description, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdDueDate));
        // The description is what the operator typed.
        EXPECT_EQ(qobject_cast<CNumericEdit*>(description)->text(), u"Rent"_s);
    });
}

TEST_F(OperationDialogTest, OkChecksTheDescriptionThePartnerTheAmountAndThePayments) {
    Dlg dialog(&doc());
    const int result = Run(dialog, [this](Dlg& d) {
        // With an empty description, OK shows a balloon rather than a box and puts the focus on
        // the description.
        Click(d, Dlg::IdOk);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, u"Въведете описание"_s);
        EXPECT_EQ(recorder().last().text, u"Моля, въведете кратко текстово описание на операцията."_s);
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdDescription));

        Retype(d.Control(Dlg::IdDescription), u"Такса"_s);
        // The missing partner makes OK run the picker; when the picker declines, OK stops with no
        // message.
        pickerChooses = false;
        Click(d, Dlg::IdOk);
        EXPECT_EQ(pickerRuns, 1);
        pickerChooses = true;
        Click(d, Dlg::IdOk); // the partner is chosen; the dialog stays open for a look at it
        EXPECT_EQ(pickerRuns, 2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(recorder().count(), 1);

        // A zero amount due brings a question. No returns to the amount due with the dialog still
        // open.
        recorder().pushAnswer(mb::IdNo);
        Click(d, Dlg::IdOk);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdTotalDue));
        ASSERT_EQ(recorder().count(), 2);
        EXPECT_EQ(recorder().last().caption, u"Внимание"_s);
        EXPECT_EQ(recorder().last().text, u"Размерът на задължението е 0 лв. Сигурни ли сте?"_s);

        // Yes passes the amount question, and No stops at the question about no payments: two more
        // messages, four in all.
        recorder().pushAnswer(mb::IdYes);
        recorder().pushAnswer(mb::IdNo);
        Click(d, Dlg::IdOk);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(recorder().count(), 4);
        EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
        EXPECT_EQ(recorder().last().text, u"Не е въведено нито едно плащане. Сигурни ли сте?"_s);

        // Two Yes answers pass both questions, six messages in all. The dialog closes with IdOk,
        // amount 0, no payments and statements to run.
        recorder().pushAnswer(mb::IdYes);
        recorder().pushAnswer(mb::IdYes);
        Click(d, Dlg::IdOk);
        EXPECT_EQ(recorder().count(), 6);
    });
    EXPECT_EQ(result, mb::IdOk);
    EXPECT_EQ(dialog.GetOperation().amount, 0.0);
    EXPECT_TRUE(dialog.GetPayments().isEmpty());
    EXPECT_FALSE(dialog.GetStatements().isEmpty());
}

TEST_F(OperationDialogTest, AnAmountDueItsColumnCannotHoldIsRefusedAtTheBox) {
    // Each amount from AmountsTooLargeToType is typed in a fresh dialog, with everything else
    // valid.
    for (const TypedAmount& c : AmountsTooLargeToType()) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder().clear();
        Dlg dialog(&doc());
        const int result = Run(dialog, [this, &c](Dlg& d) {
            Retype(d.Control(Dlg::IdDescription), u"Наем за март"_s);
            Click(d, Dlg::IdChoosePartner);
            Retype(d.Control(Dlg::IdTotalDue), c.typed);
            // OK refuses with the too-large balloon and puts the focus on the amount, so Run
            // cancels the dialog: no statements, no locks, and no row stored after all the cases.
            Click(d, Dlg::IdOk);
            EXPECT_TRUE(d.isVisible());
            ExpectTooLargeAmountBalloon(recorder(), c.shown);
            EXPECT_EQ(d.focusWidget(), d.Control(Dlg::IdTotalDue));
        });
        EXPECT_EQ(result, mb::IdCancel);
        EXPECT_TRUE(dialog.GetStatements().isEmpty());
        EXPECT_FALSE(lockExists(u"modsales.lock"_s) || lockExists(u"modsupplies.lock"_s));
    }
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register;"), 0);
}

TEST_F(OperationDialogTest, AStoredOperationOpensWithItsDocumentsAndPaymentsAndIsChanged) {
    // Operation 12 carries based-on document 120, invoice 130, bank_payment 1 and store 2, with
    // one payment of 30.
    exec("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, "
         "amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (12, 1, '', '2026-02-01', "
         "'2026-02-15', 'x', 4, 80, 120, 130, 1, 2);");
    exec("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (12, '2026-02-03', 30);");
    // The delivery the operation is based on.
    exec(
        "INSERT INTO supplies_main (doc_id, doc_dt, partner_id, store_id) VALUES (120, '2026-02-01', 4, 2);");
    st_cash_operation operation;
    QList<CDBCaseRecordEntry> payments;
    // LoadCashOperation fills the operation and its payments from the rows above and returns 1.
    ASSERT_EQ(doc().LoadCashOperation(&operation, 12, &payments), 1);
    Dlg dialog(&doc());
    dialog.SetOperation(operation, payments, u"Фирма Алфа"_s);
    const int result = Run(dialog, [this](Dlg& d) {
        EXPECT_EQ(Label(d, Dlg::IdNumberLabel), u"12 "_s);
        // With document 120 present in supplies_main, the caption reads as a delivery, and both
        // numbers print padded to ten digits.
        EXPECT_EQ(d.LabelCaption(Dlg::IdBasedOnLabel)->text(), u" ДОСТАВКА № "_s);
        EXPECT_EQ(Label(d, Dlg::IdBasedOnLabel), u"0000000120"_s);
        EXPECT_EQ(Label(d, Dlg::IdInvoiceLabel), u"0000000130"_s);
        EXPECT_EQ(Label(d, Dlg::IdPartnerLabel), u"Фирма Алфа"_s);
        EXPECT_EQ(Label(d, Dlg::IdPaidLabel), u"30.00 "_s);
        // Paid 30 of 80 leaves 50.
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"50.00 "_s);
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.Control(Dlg::IdTotalDue))->text(), u"80"_s);
        // Each click sends its document to the preview hook: first the delivery 120, then the
        // invoice 130.
        Click(d, Dlg::IdPreviewBasedOn);
        Click(d, Dlg::IdPreviewInvoice);
        // An expense names no stock note that would tell the invoice's kind: the bare number's.
        EXPECT_EQ(previews, QStringList({u"2:120:0:0"_s, u"1:130:-1:0"_s}));

        // The remainder is offered to a new payment; it is numbered after the stored one.
        WhenDialog<CNewCaseOpNewPaymentDlg>([](CNewCaseOpNewPaymentDlg* payment) {
            EXPECT_DOUBLE_EQ(payment->ExpectedAmount(), 50.0);
            // Full settlement takes the offered 50, so the remainder drops to 0.
            QTest::mouseClick(payment->Control(CNewCaseOpNewPaymentDlg::IdFullSettlement), Qt::LeftButton);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        Click(d, Dlg::IdNewPayment);
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"0.00 "_s);
        Retype(d.Control(Dlg::IdDescription), u"Доставка - платена"_s);
        Click(d, Dlg::IdOk);
    });
    ASSERT_EQ(result, mb::IdOk);
    // A loaded operation counts as not new, so storing updates row 12 and keeps its documents and
    // store 2.
    EXPECT_EQ(dialog.IsNewOperation(), 0);
    ASSERT_TRUE(CashOperationStore::Run(doc(), dialog.GetStatements()));
    dialog.ReleaseSaveLocks();
    EXPECT_EQ(
        rows("SELECT rec_id, description, amount, based_on_doc_id, invoice_id, store_id FROM cash_register;"),
        QStringList{u"12|Доставка - платена|80|120|130|2"_s});
    // The stored payment of 30 stays, and the new 50 is added.
    EXPECT_EQ(rows("SELECT rec_id, amount FROM cash_register_cmp ORDER BY pay_dt;"),
              QStringList({u"12|30"_s, u"12|50"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(OperationDialogTest, ANegativeDebtExpectsNegativePayments) {
    Dlg dialog(&doc());
    Run(dialog, [this](Dlg& d) {
        // A total due of -80 makes the dialog expect negative payments.
        Retype(d.Control(Dlg::IdTotalDue), u"-80"_s);
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"-80.00 "_s);
        recorder().pushAnswer(mb::IdYes);
        // The payment is typed as 30, but after the Yes to the warning it counts as -30, leaving
        // -80 - (-30) = -50.
        EnterPayment(d, Dlg::IdNewPayment, u"30"_s, QDate(2026, 3, 6));
        EXPECT_EQ(Label(d, Dlg::IdPaidLabel), u"-30.00 "_s);
        EXPECT_EQ(Label(d, Dlg::IdRemainderLabel), u"-50.00 "_s);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_TRUE(recorder().last().text.startsWith(
            u"За тази операция програмата очаква да въведете отрицателна"_s));
    });
}

TEST_F(OperationDialogTest, ARenumberedBasedOnDocumentCanStillBePreviewed) {
    // Renumbering the stock notes turns their numbers and the operations' links negative.
    st_cash_operation operation;
    // The operation has no invoice and a based-on number of -120, as the renumbering leaves it.
    operation.rec_id = 3;
    operation.based_on_doc_id = -120;
    Dlg dialog(&doc());
    dialog.SetOperation(operation, {}, u"Фирма Алфа"_s);
    Run(dialog, [this](Dlg& d) {
        // A negative link still enables the preview, and the hook receives -120 as it stands,
        // while the invoice preview stays off.
        EXPECT_TRUE(d.Control(Dlg::IdPreviewBasedOn)->isEnabled());
        EXPECT_FALSE(d.Control(Dlg::IdPreviewInvoice)->isEnabled());
        Click(d, Dlg::IdPreviewBasedOn);
        EXPECT_EQ(previews, QStringList{u"0:-120:0:0"_s});
    });
}

// Enter on the payments list edits the chosen payment, as a double click does; it never reaches
// "запиши", which would otherwise check and store the operation as well.
TEST_F(OperationDialogTest, EnterOnThePaymentsListEditsThePaymentAndNeverStores) {
    Dlg dialog(&doc());
    const int result = Run(dialog, [this](Dlg& d) {
        Retype(d.Control(Dlg::IdDescription), u"Наем"_s);
        Retype(d.Control(Dlg::IdTotalDue), u"100"_s);
        Click(d, Dlg::IdChoosePartner);
        // One payment of 100 gives the list a row to edit.
        EnterPayment(d, Dlg::IdNewPayment, u"100"_s, QDate(2026, 3, 18));
        d.activateWindow();
        ASSERT_TRUE(WaitForActive(&d));
        // The list gets focus the way Tab would give it, so Return goes to the list and not to a
        // dialog button.
        List(d)->setFocus(Qt::TabFocusReason);
        SelectPayment(d, 1);
        WhenDialog<CNewCaseOpNewPaymentDlg>([](CNewCaseOpNewPaymentDlg* payment) {
            Retype(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), u"60"_s);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        // Return opens the edit for the selected payment; processEvents lets the edit's effects
        // settle before the checks.
        QTest::keyClick(List(d), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Rows(d), QStringList{u"18.03.2026|60.00|1"_s});
        EXPECT_TRUE(d.isVisible());
        // No save locks are held and no message was shown, so the operation was never checked or
        // stored. Run then cancels the dialog, which leaves no statements.
        EXPECT_FALSE(d.AreSaveLocksHeld());
        EXPECT_EQ(recorder().count(), 0);
    });
    EXPECT_EQ(result, mb::IdCancel);
    EXPECT_TRUE(dialog.GetStatements().isEmpty());
}
