/*
 * Checks the quick debt summary dialog against rows written straight into cash_register and
 * cash_register_cmp. Each test fills the tables through the fixture's exec, builds the dialog for
 * one partner and compares the caption and value of its three lines. A failed query is expected to
 * raise exactly one message and put the error text on every line, while the dialog can still be
 * opened and accepted. The last test reaches the dialog only through the shell hook after the cash
 * module has registered it, and the OnNextModal callback reads and closes the dialog once it is
 * shown.
 */
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/cash/CashModule.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/PartnerDebtsHook.h"
#include "app/shell/ShellModules.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CQuickContragentDebtReportDlg;

class PartnerDebtTest : public DatabaseFixture {
protected:
    // Writes one operation with fixed document and due dates. The amount is formatted with two
    // decimals so the SQL literal is exact: 300.5 becomes 300.50.
    void addOperation(int recId, int opType, int partnerId, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                            "description, partner_id, amount) VALUES (%1, %2, '', '2024-03-01', "
                            "'2024-03-15', '', %3, %4);")
                 .arg(recId)
                 .arg(opType)
                 .arg(partnerId)
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
    // Records a payment under the operation with the same rec_id. The expected lines show it being
    // subtracted from that operation's amount.
    void addPayment(int recId, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (%1, "
                            "'2024-03-10', %2);")
                 .arg(recId)
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
    // The three lines as "caption value".
    static QStringList Lines(const Dlg& dialog) {
        QStringList lines;
        // Caption and value are joined with "|", so one string comparison checks both and a value
        // under the wrong caption shows in the failure.
        for (int id : {Dlg::IdcOwedByFirm, Dlg::IdcOwedToFirm, Dlg::IdcBalance})
            lines << dialog.CaptionText(id) + u"|"_s + dialog.ValueText(id);
        return lines;
    }
};

// The summary shows what the firm owes, what it is owed and the balance, two decimals with the
// currency; zero amounts read 0.00 and a negative one keeps its minus sign.
TEST_F(PartnerDebtTest, ShowsTheThreeAmounts) {
    // Partner 5: the type 1 operation of 300.50 less its 100.00 payment leaves 200.50 owed by the
    // firm. The type 0 operation of 120.00 is owed to it, and the balance is 120.00 - 200.50 =
    // -80.50.
    addOperation(1, 0, 5, 120.00);
    addOperation(2, 1, 5, 300.50);
    addPayment(2, 100.00);
    // Partner 6 is paid in full (40.00 - 40.00), so all three lines read 0.00.
    addOperation(3, 0, 6, 40.00);
    addPayment(3, 40.00);
    const struct {
        int partner;
        QStringList lines;
    } cases[] = {
        {5,
         {u" ДЪЛЖИМИ ОТ НАС:|200.50 ЛВ. "_s, u" ДЪЛЖИМИ НА НАС:|120.00 ЛВ. "_s, u" БАЛАНС:|-80.50 ЛВ. "_s}},
        {6, {u" ДЪЛЖИМИ ОТ НАС:|0.00 ЛВ. "_s, u" ДЪЛЖИМИ НА НАС:|0.00 ЛВ. "_s, u" БАЛАНС:|0.00 ЛВ. "_s}},
    };
    for (const auto& c : cases) {
        const Dlg dialog(doc(), c.partner, QString());
        EXPECT_EQ(Lines(dialog), c.lines) << c.partner;
        EXPECT_EQ(dialog.windowTitle(), u"бърза справка за задълженията"_s);
    }
}

// A failed calculation is reported and shows "Грешка! " on all three lines; the dialog still opens
// and OK closes it.
TEST_F(PartnerDebtTest, AFailedCalculationShowsErrorOnEveryLine) {
    // Dropping the payments table makes the summary's query fail for the dialog built next.
    exec("DROP TABLE cash_register_cmp;");
    MessageRecorder messages;
    Dlg dialog(doc(), 5, QString());
    EXPECT_EQ(messages.count(), 1);
    for (int id : {Dlg::IdcOwedByFirm, Dlg::IdcOwedToFirm, Dlg::IdcBalance})
        EXPECT_EQ(dialog.ValueText(id), u"Грешка! "_s) << id;
    bool closed = false;
    // exec runs a modal loop, so Return is pressed from the callback that fires once the dialog is
    // shown; without it exec would not return.
    OnNextModal([&](QWidget* shown) {
        QTest::keyClick(shown, Qt::Key_Return);
        closed = true;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(closed);
}

// The cash module installs the summary that the partners lists open through the shell.
TEST_F(PartnerDebtTest, TheModuleOpensTheSummaryForThePartnersLists) {
    // Partner 9 has only a type 0 operation, so 75.25 is owed to the firm and the balance equals
    // it.
    addOperation(1, 0, 9, 75.25);
    ShellModules modules;
    AddCashModule(modules);
    QStringList shown;
    OnNextModal([&](QWidget* dialog) {
        auto* summary = qobject_cast<Dlg*>(dialog);
        ASSERT_NE(summary, nullptr);
        shown = Lines(*summary);
        QTest::mouseClick(summary->OkButton(), Qt::LeftButton);
    });
    // Show goes through the hook the cash module installed. The callback above checks that the
    // shown dialog is the summary and clicks OK so that Show returns.
    PartnerDebtsHook::Show(doc(), 9, nullptr);
    // Replaces the module's hook with an empty one once the check is done.
    PartnerDebtsHook::Install({});
    EXPECT_EQ(shown, (QStringList{u" ДЪЛЖИМИ ОТ НАС:|0.00 ЛВ. "_s, u" ДЪЛЖИМИ НА НАС:|75.25 ЛВ. "_s,
                                  u" БАЛАНС:|75.25 ЛВ. "_s}));
}

} // namespace
