/*
 * Exercises the cash view's debt commands on two partners' November operations: quick settlement
 * of the selected rows, a quick payment through its dialog, and the debt summaries from the button
 * and from the menu. Each test builds the same data with OpenOnNovember, selects rows, issues a
 * command, then checks both the cash_register_cmp rows stored and what the list or the dialog
 * shows. Dialogs are answered by handlers registered with WhenDialog before the command that opens
 * them.
 */
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/cash/CashViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CashViewDebtCommandsTest : public CashViewFixture {
protected:
    // Two partners' operations of November 2026, partly paid.
    void OpenOnNovember() {
        UseStore();
        AddPartner(1, u"Клиент ООД"_s);
        AddPartner(2, u"Доставчик ЕООД"_s);
        AddOperation({.recId = 1, .type = 0, .date = "2026-11-03", .amount = 120.00, .partnerId = 1});
        AddOperation({.recId = 2, .type = 1, .date = "2026-11-05", .amount = 80.00, .partnerId = 2});
        AddOperation({.recId = 3, .type = 0, .date = "2026-11-09", .amount = 45.50, .partnerId = 1});
        // Operation 1 starts with 20.00 paid, leaving 100.00 owed; operations 2 and 3 have no
        // payments.
        AddPayment(1, "2026-11-04", 20.00);
        Open();
        ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    }
    // Paid and remainder of every row, as "paid/remainder/payments".
    QStringList paidColumns() {
        QStringList texts;
        for (int r = 0; r < view().List()->GetItemCount(); ++r) {
            const QStringList cells = row(r);
            // Cells 9, 10 and 13 are paid, remainder and payment count; after quick settlement
            // operation 1 reads 120.00/0.00/2.
            texts << cells[9] + u"/"_s + cells[10] + u"/"_s + cells[13];
        }
        return texts;
    }
    static QStringList Values(CQuickContragentDebtReportDlg* dialog) {
        // The three totals in the order owed by the firm, owed to the firm, balance, the order the
        // expected lists below use.
        QStringList values;
        for (int id :
             {CQuickContragentDebtReportDlg::IdcOwedByFirm, CQuickContragentDebtReportDlg::IdcOwedToFirm,
              CQuickContragentDebtReportDlg::IdcBalance})
            values << dialog->ValueText(id);
        return values;
    }
};

// Quick settlement of the selected rows stores their remainders and shows the rows paid up.
TEST_F(CashViewDebtCommandsTest, QuickSettlementPaysTheSelectedRows) {
    OpenOnNovember();
    EXPECT_EQ(column(0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // Rows 0 and 2 are operations 1 and 3; operation 2 is left unselected and stays unpaid.
    select({0, 2});
    MessageRecorder messages;
    view().HandleCommand(CCaseDlg::IdQuickSettle);
    // One payment per selected row equal to its remainder: 120.00 - 20.00 = 100 for operation 1,
    // the whole 45.50 for operation 3, with the earlier 20.00 payment kept.
    EXPECT_EQ(rows("SELECT rec_id, amount FROM cash_register_cmp ORDER BY id;"),
              (QStringList{u"1|20"_s, u"1|100"_s, u"3|45.5"_s}));
    EXPECT_EQ(paidColumns(), (QStringList{u"120.00/0.00/2"_s, u"0.00/80.00/0"_s, u"45.50/0.00/1"_s}));
    // MessageRecorder captures any message box, so an empty list means the command finished
    // without one.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A quick payment opens the payment dialog for the selected operation's remainder; the amount
// typed is stored and the row shows it.
TEST_F(CashViewDebtCommandsTest, QuickPaymentStoresTheTypedAmount) {
    OpenOnNovember();
    select({1});
    double expected = 0.0;
    WhenDialog<CNewCaseOpNewPaymentDlg>([&expected](CNewCaseOpNewPaymentDlg* dialog) {
        expected = dialog->ExpectedAmount();
        auto* amount = qobject_cast<CNumericEdit*>(dialog->Control(CNewCaseOpNewPaymentDlg::IdAmount));
        Retype(amount, u"30"_s);
        QTest::keyClick(amount, Qt::Key_Return);
    });
    view().HandleCommand(CCaseDlg::IdQuickPayment);
    // Operation 2 has no payment yet, so the proposed amount is its whole 80.00.
    EXPECT_DOUBLE_EQ(expected, 80.00);
    EXPECT_EQ(rows("SELECT rec_id, amount FROM cash_register_cmp WHERE rec_id = 2;"), QStringList{u"2|30"_s});
    // 80.00 - 30.00 leaves 50.00 owed, with one payment.
    EXPECT_EQ(paidColumns()[1], u"30.00/50.00/1"_s);
}

// The debt button shows the selected operation's partner's debts; the menu command those of the
// selected operations.
TEST_F(CashViewDebtCommandsTest, DebtSummariesOfTheSelectedOperations) {
    OpenOnNovember();
    // Row 2 is operation 3, of partner 1.
    select({2});
    QStringList shown;
    WhenDialog<CQuickContragentDebtReportDlg>([&shown](CQuickContragentDebtReportDlg* dialog) {
        shown = Values(dialog);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::mouseClick(control<QPushButton>(CCaseDlg::IdDebtSummary), Qt::LeftButton);
    // The button counts all of partner 1's operations: 100.00 left on operation 1 plus 45.50 on
    // operation 3 gives 145.50 owed to the firm and nothing owed by it.
    EXPECT_EQ(shown, (QStringList{u"0.00 ЛВ. "_s, u"145.50 ЛВ. "_s, u"145.50 ЛВ. "_s}));

    select({2});
    shown.clear();
    WhenDialog<CQuickContragentDebtReportDlg>([&shown](CQuickContragentDebtReportDlg* dialog) {
        shown = Values(dialog);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    view().HandleCommand(CCaseDlg::IdPartnerDebts);
    // The menu command counts only the selected operation 3, so every nonzero total is 45.50.
    EXPECT_EQ(shown, (QStringList{u"0.00 ЛВ. "_s, u"45.50 ЛВ. "_s, u"45.50 ЛВ. "_s}));
}

} // namespace
