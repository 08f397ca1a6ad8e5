/*
 * Tests the cash debt commands against a test database. Each test seeds operations in
 * cash_register and payments in cash_register_cmp, and registers WhenDialog handlers before the
 * call to answer any dialog the command opens. It then checks the returned operation ids, the
 * payments stored, the messages recorded and that no save lock file is left. The payment readback
 * skips the seeded payments by their count, so each check sees only what the command itself
 * stored.
 */
#include "app/cash/CashDebtCommands.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Expected when a quick settlement finds nothing left to pay on any chosen operation.
const QString kNothingToPay = u"По избраните операции няма остатък за плащане."_s;

class CashDebtCommandsTest : public DatabaseFixture {
protected:
    // Every seeded operation has the document date 2024-03-01 and, unless one is given, the due
    // date 2024-03-15; the due date decides the order in which the commands pay.
    void addOperation(int recId, int opType, int partnerId, double amount,
                      const char* dueDate = "2024-03-15") {
        exec(QStringLiteral("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                            "description, partner_id, amount) VALUES (%1, %2, '', '2024-03-01', '%3', '', "
                            "%4, %5);")
                 .arg(recId)
                 .arg(opType)
                 .arg(QString::fromLatin1(dueDate))
                 .arg(partnerId)
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
    void addPayment(int recId, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (%1, "
                            "'2024-03-10', %2);")
                 .arg(recId)
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
    // The payments stored after the first `existing` ones, as "operation|amount|date is today".
    QStringList newPayments(int existing = 0) {
        // In SQLite, LIMIT -1 takes every row after the OFFSET, so ordering by id and skipping
        // `existing` leaves just the payments stored after the seeding.
        const QStringList stored =
            rows(QStringLiteral("SELECT rec_id, amount, pay_dt FROM cash_register_cmp ORDER BY id LIMIT -1 "
                                "OFFSET %1;")
                     .arg(existing)
                     .toLatin1());
        QStringList texts;
        for (const QString& row : stored) {
            const QStringList cells = row.split(u'|');
            // Amounts are reprinted with two decimals, and a date that starts with today's date
            // becomes "today", so the expectations hold on any day and for any time part the
            // stored date has.
            texts << cells[0] + u"|"_s + QString::number(cells[1].toDouble(), 'f', 2) + u"|"_s +
                         (cells[2].startsWith(QDate::currentDate().toString(u"yyyy-MM-dd"_s)) ? u"today"_s
                                                                                              : cells[2]);
        }
        return texts;
    }
    // Either lock file still present in the data folder means a command returned without releasing
    // its save lock.
    bool locksLeft() {
        return QFileInfo::exists(dataFolder() + u"modsales.lock"_s) ||
               QFileInfo::exists(dataFolder() + u"modsupplies.lock"_s);
    }
    // Answers the sum prompt with the text typed (Escape when cancel); the offered value is kept.
    static void AnswerSumPrompt(const QString& typed, QString* offered, bool cancel = false) {
        // The handler runs for the next CEditValueDlg the command opens; it reads the offered text
        // before retyping, so `offered` holds the command's suggestion even when the prompt is
        // cancelled.
        WhenDialog<CEditValueDlg>([typed, offered, cancel](CEditValueDlg* prompt) {
            auto* box = prompt->findChild<QLineEdit*>();
            *offered = box->text();
            if (cancel) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            Retype(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }
};

// Quick settlement pays what is left on each chosen operation, of either direction, today and under
// the save locks; a paid-up operation gets nothing.
TEST_F(CashDebtCommandsTest, SettleInFullPaysEveryRemainder) {
    // Remainders: operation 1 has 100.00 - 40.00 = 60.00 left, operation 2 has 50.25, and
    // operation 3 has 30.00 - 30.00 = 0, so it gets nothing.
    addOperation(1, 0, 5, 100.00, "2024-04-01");
    addPayment(1, 40.00);
    addOperation(2, 1, 6, 50.25, "2024-03-01");
    addOperation(3, 0, 5, 30.00);
    addPayment(3, 30.00);
    MessageRecorder messages;
    // The ids come back in due-date order, 2 (2024-03-01) before 1 (2024-04-01), and the payments
    // are stored in that order.
    EXPECT_EQ(CashDebtCommands::SettleInFull(doc(), nullptr, {1, 2, 3}), (QList<int>{2, 1}));
    EXPECT_EQ(newPayments(2), (QStringList{u"2|50.25|today"_s, u"1|60.00|today"_s}));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(locksLeft());

    // A second run over operations that are now paid up stores nothing and shows the
    // nothing-to-pay message once.
    EXPECT_TRUE(CashDebtCommands::SettleInFull(doc(), nullptr, {1, 3}).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{kNothingToPay});
    EXPECT_EQ(newPayments(4), QStringList{});
}

// An operation that is gone by the time of the command stores nothing and is told so.
TEST_F(CashDebtCommandsTest, AMissingOperationStoresNothing) {
    addOperation(1, 0, 5, 100.00);
    MessageRecorder messages;
    // Operation 9 was never stored, and operation 1 gets no payment either, because the whole
    // command is refused.
    EXPECT_TRUE(CashDebtCommands::SettleInFull(doc(), nullptr, {1, 9}).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{u"Операцията вече не съществува в базата данни (изтрита е "
                                            u"междувременно).\n\nОперацията не е извършена."_s});
    EXPECT_EQ(newPayments(), QStringList{});
}

// The entered sum is spread over the operations, oldest due date first, each up to what is left on
// it; the prompt offers the whole remainder. A sum above it, or a cancelled prompt, stores nothing.
TEST_F(CashDebtCommandsTest, SettleByDistributingSpreadsTheSum) {
    addOperation(1, 0, 5, 100.00, "2024-04-01");
    addOperation(2, 0, 5, 80.00, "2024-03-01");
    addPayment(2, 30.00);
    addOperation(3, 0, 5, 20.00, "2024-03-20");
    // The cases run in order on the same data; the first two store nothing, so each case sees
    // remainders 100.00, 50.00 and 20.00, offered together as 170.
    const struct {
        QString typed;
        bool cancel;
        QList<int> paid;
        QStringList payments;
        QStringList messages;
    } cases[] = {
        {u"171"_s,
         false,
         {},
         {},
         {u"Въведената сума надвишава остатъка за плащане по избраните операции с 1.00 ЛВ. Нищо не е "
          u"записано."_s}},
        {u"60"_s, true, {}, {}, {}},
        {u"60.5"_s, false, {2, 3}, {u"2|50.00|today"_s, u"3|10.50|today"_s}, {}},
    };
    for (const auto& c : cases) {
        MessageRecorder messages;
        QString offered;
        AnswerSumPrompt(c.typed, &offered, c.cancel);
        // The due order is 2, 3, 1: 60.5 pays 50.00 on operation 2 and the other 10.50 on
        // operation 3, leaving operation 1 unpaid; 171 is 1.00 above 170 and is refused.
        EXPECT_EQ(CashDebtCommands::SettleByDistributing(doc(), nullptr, {1, 2, 3}), c.paid)
            << c.typed.toStdString();
        EXPECT_EQ(offered, u"170"_s) << c.typed.toStdString();
        EXPECT_EQ(newPayments(1), c.payments) << c.typed.toStdString();
        EXPECT_EQ(messages.texts(), c.messages) << c.typed.toStdString();
    }
    EXPECT_FALSE(locksLeft());
}

// The payment dialog opens with what is left on the operation; its full settlement stores that.
TEST_F(CashDebtCommandsTest, EnterPaymentStoresTheDialogsPayment) {
    // 90.00 - 15.40 leaves 74.60, the amount the dialog expects and the amount the full settlement
    // stores.
    addOperation(4, 1, 5, 90.00);
    addPayment(4, 15.40);
    double expected = 0.0;
    WhenDialog<CNewCaseOpNewPaymentDlg>([&expected](CNewCaseOpNewPaymentDlg* dialog) {
        expected = dialog->ExpectedAmount();
        QTest::mouseClick(
            qobject_cast<QPushButton*>(dialog->Control(CNewCaseOpNewPaymentDlg::IdFullSettlement)),
            Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QPushButton*>(dialog->Control(CNewCaseOpNewPaymentDlg::IdOk)),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(CashDebtCommands::EnterPayment(doc(), nullptr, 4));
    EXPECT_DOUBLE_EQ(expected, 74.60);
    EXPECT_EQ(newPayments(1), QStringList{u"4|74.60|today"_s});
    EXPECT_FALSE(locksLeft());
}

// The debts of the chosen operations: limited to them when they share a partner, refused when
// they do not.
TEST_F(CashDebtCommandsTest, SelectedOperationsDebtsNeedOnePartner) {
    // Operation 3 shares partner 5 but is not chosen, so its 500.00 must not show; operation 4
    // belongs to partner 6.
    addOperation(1, 0, 5, 100.00);
    addOperation(2, 1, 5, 30.00);
    addOperation(3, 0, 5, 500.00);
    addOperation(4, 0, 6, 10.00);
    QStringList shown;
    WhenDialog<CQuickContragentDebtReportDlg>([&shown](CQuickContragentDebtReportDlg* dialog) {
        for (int id :
             {CQuickContragentDebtReportDlg::IdcOwedByFirm, CQuickContragentDebtReportDlg::IdcOwedToFirm,
              CQuickContragentDebtReportDlg::IdcBalance})
            shown << dialog->ValueText(id);
        dialog->accept();
    });
    CashDebtCommands::ShowSelectedOperationsDebts(doc(), nullptr, {1, 2});
    // Type 1 operation 2 gives the 30.00 owed by the firm, type 0 operation 1 gives the 100.00
    // owed to it, and the balance is 100.00 - 30.00 = 70.00; each value ends with a space after
    // the currency.
    EXPECT_EQ(shown, (QStringList{u"30.00 ЛВ. "_s, u"100.00 ЛВ. "_s, u"70.00 ЛВ. "_s}));

    MessageRecorder messages;
    CashDebtCommands::ShowSelectedOperationsDebts(doc(), nullptr, {1, 4});
    EXPECT_EQ(messages.texts(), QStringList{u"Избраните операции са с различни контрагенти. Изберете "
                                            u"операции само на един контрагент."_s});
}

} // namespace
