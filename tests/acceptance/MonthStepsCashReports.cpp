// The month's cash and partner reports: the cash register's summary of the month and each partner's
// quick debt summary from the partners register, checked against the test's own sums over the cash
// operations and their payments.
#include "app/cash/CCaseDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/cash/CashSummary.h"
#include "app/partners/CPartnersDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/acceptance/MonthReportTexts.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QPushButton>
#include <array>

using namespace Qt::StringLiterals;

void MonthFixture::CheckCashRegisterSummary() {
    MenuDriving::ChooseFromMenu(frame(), u"Операции"_s, u"Приходи и Разходи"_s);
    auto* view = activeView<CCaseDlg>();
    ASSERT_NE(view, nullptr);
    // The view opens its filter panel on this month up to today and loads the month.
    ASSERT_TRUE(WaitUntil([view] { return view->FilterPanel() != nullptr && !view->IsBusy(); }))
        << messages();

    const QDate today = QDate::currentDate();
    const QByteArray from = MonthReportTexts::Day(QDate(today.year(), today.month(), 1));
    const QByteArray after = MonthReportTexts::Day(today.addDays(1));
    // Income (op_type 0) and expense of the operations (by their date) and of their payments (by
    // the payment's date): before the month and in it.
    const auto sums = [&](const QByteArray& amounts) {
        std::array<double, 4> values{}; // income before, income in, expense before, expense in
        for (const QString& line : rows("SELECT CASE WHEN op_type = 0 THEN 0 ELSE 2 END + CASE WHEN dt < '" +
                                        from + "' THEN 0 ELSE 1 END, SUM(amount) FROM (" + amounts +
                                        ") WHERE dt < '" + after + "' GROUP BY 1;"))
            values[size_t(line.section(u'|', 0, 0).toInt())] = line.section(u'|', 1, 1).toDouble();
        return values;
    };
    const std::array<double, 4> documents = sums("SELECT op_type, doc_dt AS dt, amount FROM cash_register");
    const std::array<double, 4> paid = sums(
        "SELECT r.op_type, c.pay_dt AS dt, c.amount FROM cash_register_cmp AS c JOIN cash_register AS r ON "
        "r.rec_id = c.rec_id");
    const auto row = [](const std::array<double, 4>& v) {
        const double opening = v[0] - v[2];
        const double balance = v[1] - v[3];
        return std::array<double, 5>{opening, v[1], v[3], balance, opening + balance};
    };
    const std::array<double, 5> expected[] = {row(documents), row(paid)};
    CSortedListCtrl* summary = view->SummaryList();
    for (int r = 0; r < CashSummary::RowCount; ++r) {
        QStringList wanted{CashSummary::Caption(r)};
        QStringList shown{summary->GetItemText(r, 0)};
        for (int c = 0; c < CashSummary::ColumnCount; ++c) {
            const double debts = expected[0][size_t(c)] - expected[1][size_t(c)];
            wanted << MonthReportTexts::Amount(r == CashSummary::Debts ? debts : expected[r][size_t(c)]);
            shown << summary->GetItemText(r, c + 1);
        }
        EXPECT_EQ(shown.join(u'|').toStdString(), wanted.join(u'|').toStdString());
    }
    // The month's operations are listed, each once.
    EXPECT_EQ(view->List()->GetItemCount(), value("SELECT COUNT(*) FROM cash_register WHERE doc_dt >= '" +
                                                  from + "' AND doc_dt < '" + after + "';")
                                                .toInt());
    CheckInvariants("cash register summary");
}

void MonthFixture::CheckPartnerDebtSummaries() {
    MenuDriving::ChooseFromMenu(frame(), u"Номенклатури"_s, u"Контрагенти"_s);
    auto* view = activeView<CPartnersDlg>();
    ASSERT_NE(view, nullptr);
    CSortedListCtrl* list = view->List();
    for (const QString& name : {u"Клиент Алфа ЕООД"_s, u"Доставчик Бета АД"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto listedRow = [list, &name] {
            for (int row = 0; row < list->GetItemCount(); ++row)
                for (int column = 0; column < list->GetColumnCount(); ++column)
                    if (list->GetItemText(row, column) == name)
                        return row;
            return -1;
        };
        ASSERT_TRUE(WaitUntil([&] { return listedRow() >= 0; })) << messages();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = listedRow(); step > 0; --step)
            QTest::keyClick(list, Qt::Key_Down);

        // What the partner's operations leave unpaid: expense ones the firm owes, income ones the
        // partner owes.
        double owedByFirm = 0.0;
        double owedToFirm = 0.0;
        for (const QString& line :
             rows("SELECT r.op_type, r.amount - COALESCE((SELECT SUM(c.amount) FROM cash_register_cmp AS c "
                  "WHERE "
                  "c.rec_id = r.rec_id), 0) FROM cash_register AS r JOIN partners AS p ON p.partner_id = "
                  "r.partner_id WHERE p.partner_name = '" +
                  ToAnsi(name) + "';"))
            (line.section(u'|', 0, 0).toInt() == 0 ? owedToFirm : owedByFirm) +=
                line.section(u'|', 1, 1).toDouble();
        using Report = CQuickContragentDebtReportDlg;
        drive<Report>([&](Report* report) {
            EXPECT_EQ(report->ValueText(Report::IdcOwedByFirm),
                      u"%1 ЛВ. "_s.arg(MonthReportTexts::Amount(owedByFirm)));
            EXPECT_EQ(report->ValueText(Report::IdcOwedToFirm),
                      u"%1 ЛВ. "_s.arg(MonthReportTexts::Amount(owedToFirm)));
            EXPECT_EQ(report->ValueText(Report::IdcBalance),
                      u"%1 ЛВ. "_s.arg(MonthReportTexts::Amount(owedToFirm - owedByFirm)));
            QTest::keyClick(report->OkButton(), Qt::Key_Return);
        });
        click(view->Button(CPartnersDlg::IdDebts));
    }
    CheckInvariants("partner debts");
}
