/*
 * Calls CashOperationCommands::NewOperation, EditOperation and DeleteOperation against a test
 * database, scripting the dialogs they open and the answers to their questions. A picker hook
 * hands back partner 4, which SetUp inserts, so a scripted partner click needs no list. After each
 * command the test checks the returned value, the rows of cash_register and cash_register_cmp, and
 * the recorded messages. It also checks that neither save lock file is left behind.
 */
#include "app/cash/CashOperationCommands.h"

#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/shell/PartnerPickerHook.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CNewCaseOpDlg;

class OperationCommandsTest : public DatabaseFixture {
protected:
    // Whatever the dialog asks of the picker, it gets partner 4 and true.
    OperationCommandsTest()
        : m_picker(PartnerPickerHook::Install,
                   [](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString* partnerName) {
                       *partnerId = 4;
                       *partnerName = u"Фирма Алфа"_s;
                       return true;
                   }) {}
    void SetUp() override { TestPartner(4, u"Фирма Алфа"_s).Insert(doc()); } // the partner the picker gives

    // Inserts store 3 and makes it the active store, so new operations carry store_id 3.
    void UseStore() {
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (3, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 3;
        doc().SetActiveStore(store);
    }
    // Grants every right in a 170-character string, then clears the withheld one at index right -
    // 1; a right numbered 1 would clear the first character.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // Inserts operation `number` for partner 4 in store 3 with amount 80, plus `payments` payments
    // of 10 each on 3 February, so two payments make the paid sum 20.
    void addOperation(int number, int payments) {
        exec("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
             "partner_id, "
             "amount, store_id) VALUES (" +
             QByteArray::number(number) + ", 0, '', '2026-02-01', '2026-02-15', 'x', 4, 80, 3);");
        for (int payment = 0; payment < payments; ++payment)
            exec("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (" +
                 QByteArray::number(number) + ", '2026-02-03', 10);");
    }
    // The operation dialog as the operator fills it: a description, the partner and the total; OK,
    // answering Yes to the question about no payments. `meanwhile` runs before OK.
    static void FillAndSave(const QString& description, const std::function<void()>& meanwhile = {}) {
        // The handler is registered before the command runs, because the dialog is modal and
        // blocks the call that shows it.
        WhenDialog<Dlg>([description, meanwhile](Dlg* d) {
            Retype(d->Control(Dlg::IdDescription), description);
            Retype(d->Control(Dlg::IdTotalDue), u"120"_s);
            QTest::mouseClick(d->Control(Dlg::IdChoosePartner), Qt::LeftButton);
            if (meanwhile)
                meanwhile();
            QTest::mouseClick(d->Control(Dlg::IdOk), Qt::LeftButton);
        });
    }
    // Either lock file left in the data folder counts as a held lock.
    bool locksRemain() const {
        return QFileInfo::exists(dataFolder() + u"modsales.lock"_s) ||
               QFileInfo::exists(dataFolder() + u"modsupplies.lock"_s);
    }

private:
    ScopedHook m_picker;
};

} // namespace

TEST_F(OperationCommandsTest, ANewOperationIsStoredInTheActiveStoreAndNumbered) {
    UseStore();
    // With operation 6 stored, the new one is numbered 7; the Yes answers the question about
    // having no payments.
    addOperation(6, 0);
    recorder().pushAnswer(mb::IdYes);
    FillAndSave(u"Такса"_s);
    // NewOperation returns the new operation's number.
    EXPECT_EQ(CashOperationCommands::NewOperation(doc(), nullptr), 7);
    EXPECT_EQ(value("SELECT description || '|' || amount || '|' || partner_id || '|' || store_id FROM "
                    "cash_register WHERE rec_id = 7;"),
              u"Такса|120.0|4|3"_s);
    EXPECT_EQ(recorder().texts(), QStringList{u"Не е въведено нито едно плащане. Сигурни ли сте?"_s});
    EXPECT_FALSE(locksRemain());
}

TEST_F(OperationCommandsTest, ANewOperationNeedsAnActiveStoreAndTheOperationsListed) {
    // Without an active store the command refuses first, with an information box. Once the store
    // is set, the argument 1 brings the error about the operations mode instead.
    EXPECT_EQ(CashOperationCommands::NewOperation(doc(), nullptr, 1), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Тази функция изисква да изберете активен складов обект."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    UseStore();
    EXPECT_EQ(CashOperationCommands::NewOperation(doc(), nullptr, 1), 0);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().text,
              u"За да извършите това действие, моля, превключете в режим \"операции за периода\"."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
}

TEST_F(OperationCommandsTest, AFailedStatementStoresNothingAndLetsTheLocksGo) {
    UseStore();
    // The payment cannot be stored: the operation inserted before it is undone too.
    FillAndSave(u"Такса"_s, [this] {
        WhenDialog<CNewCaseOpNewPaymentDlg>([](CNewCaseOpNewPaymentDlg* payment) {
            Retype(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), u"50"_s);
            QTest::keyClick(payment->Control(CNewCaseOpNewPaymentDlg::IdAmount), Qt::Key_Return);
        });
        auto* dialog = qobject_cast<Dlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Control(Dlg::IdNewPayment), Qt::LeftButton);
        // Dropping the payments table while the dialog is still open makes the payment statement
        // fail when OK stores the operation.
        exec("DROP TABLE cash_register_cmp;");
    });
    EXPECT_EQ(CashOperationCommands::NewOperation(doc(), nullptr), 0);
    // Nothing is left in cash_register, and only the database's error is shown.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register;"), 0);
    EXPECT_EQ(recorder().count(), 1); // the database's error
    EXPECT_FALSE(locksRemain());
}

TEST_F(OperationCommandsTest, EachCommandNeedsItsRight) {
    UseStore();
    addOperation(6, 1);
    const struct {
        UserRight withheld;
        std::function<int()> command;
    } cases[] = {
        {UserRight::CreateCashOperations,
         [this] { return CashOperationCommands::NewOperation(doc(), nullptr); }},
        {UserRight::EditCashOperations,
         [this] { return CashOperationCommands::EditOperation(doc(), nullptr, 6); }},
        {UserRight::DeleteCashOperations,
         [this] { return CashOperationCommands::DeleteOperation(doc(), nullptr, 6); }},
    };
    for (const auto& c : cases) {
        // The user is removed and inserted again on each pass, so only the current case's right is
        // withheld.
        exec("DELETE FROM users WHERE username = 'ivan';");
        LogInWithout(c.withheld);
        recorder().clear();
        // Each command refuses with 0 and shows the no-right message alone.
        EXPECT_EQ(c.command(), 0) << int(c.withheld);
        EXPECT_EQ(recorder().texts(), QStringList{NoRightMessage()}) << int(c.withheld);
    }
    // No command changed the stored operation 6 or its one payment.
    EXPECT_EQ(rows("SELECT rec_id, description FROM cash_register;"), QStringList{u"6|x"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register_cmp;"), 1);
}

TEST_F(OperationCommandsTest, AStoredOperationIsChangedInItsDialog) {
    addOperation(6, 2);
    WhenDialog<Dlg>([](Dlg* d) {
        // The dialog opens filled in: number 6, and 20.00 paid from the two payments of 10.
        EXPECT_EQ(qobject_cast<QLabel*>(d->Control(Dlg::IdNumberLabel))->text(), u"6 "_s);
        EXPECT_EQ(qobject_cast<QLabel*>(d->Control(Dlg::IdPaidLabel))->text(), u"20.00 "_s);
        Retype(d->Control(Dlg::IdDescription), u"Коригирана"_s);
        QTest::mouseClick(d->Control(Dlg::IdOk), Qt::LeftButton);
    });
    EXPECT_EQ(CashOperationCommands::EditOperation(doc(), nullptr, 6), 1);
    // The description changes, while store 3 and both payments are kept.
    EXPECT_EQ(rows("SELECT rec_id, description, store_id FROM cash_register;"),
              QStringList{u"6|Коригирана|3"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register_cmp WHERE rec_id = 6;"), 2);
    EXPECT_FALSE(locksRemain());
    EXPECT_EQ(recorder().count(), 0);

    // An operation that is gone cannot be opened.
    EXPECT_EQ(CashOperationCommands::EditOperation(doc(), nullptr, 9), 0);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Възникна грешка. Операцията не може да бъде изпълнена в този момент."_s});
}

TEST_F(OperationCommandsTest, DeletingAsksFirstAndTakesThePaymentsAlong) {
    addOperation(6, 2);
    addOperation(7, 1);
    // No keeps both operations. The second call, answered Yes, deletes 6 with its two payments and
    // leaves 7 with its one payment.
    recorder().pushAnswer(mb::IdNo);
    EXPECT_EQ(CashOperationCommands::DeleteOperation(doc(), nullptr, 6), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM cash_register;"), 2);
    recorder().pushAnswer(mb::IdYes);
    EXPECT_EQ(CashOperationCommands::DeleteOperation(doc(), nullptr, 6), 1);
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register;"), QStringList{u"7"_s});
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register_cmp;"), QStringList{u"7"_s});
    EXPECT_EQ(recorder().texts(),
              QStringList({u"Изтриване на този запис?"_s, u"Изтриване на този запис?"_s}));
    // The question is a Yes/No warning.
    EXPECT_EQ(recorder().messages().first().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_FALSE(locksRemain());
}
