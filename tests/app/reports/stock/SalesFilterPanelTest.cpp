/*
 * Tests the sales report's filter panel through its controls: which choices a fresh panel shows,
 * how the user's rights enable sources and prices, what an apply hands on to the report, and where
 * Tab goes. The fixture opens the panel on a test database, counts its applies in m_applied and
 * records message boxes; the helpers here log in a user without chosen rights, read a name list,
 * step through it by keys and walk one Tab round. The report reads its choices only from the last
 * apply, so most tests click, apply, then compare the panel's getters.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterSellReportDlg.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/reports/stock/FilterPanelFixture.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Panel = CFilterSellReportDlg;

// The first entry of each name list; choosing it sets no name condition.
const QString NoFilter = u"-- без филтър по този параметър --"_s;

// The choices of the last apply as the sales report reads them: data source, without invoice,
// the six price kinds (cost, delivery, sale 1, sale 2, manual, special), the four payment kinds
// (cash, bank transfer, cash on delivery, card) and whether the payment condition is left out.
QList<int> Choices(const Panel& panel) {
    // A fresh panel gives 0, 0 and then eleven ones: stock notes as the source, the
    // without-invoice choice off, every price and payment kind on, and the payment condition left
    // out.
    return {panel.GetDataSource(),     panel.GetWithoutInvoice(), panel.GetCostPrice(),
            panel.GetDeliveryPrice(),  panel.GetSalePrice1(),     panel.GetSalePrice2(),
            panel.GetManualPrice(),    panel.GetSpecialPrice(),   panel.GetCash(),
            panel.GetBankTransfer(),   panel.GetCashOnDelivery(), panel.GetCard(),
            panel.IsPaymentFilterOff()};
}

class SalesFilterPanelTest : public FilterPanelFixture<Panel> {
public:
    // Builds a permission string of all '1's and puts '0' at each withheld right's place, the
    // right's number less one, then adds user ivan with it and makes him current; tests that log
    // in again delete ivan first.
    void LogInWithout(std::initializer_list<UserRight> withheld) {
        QByteArray rights(170, '1');
        for (const UserRight right : withheld)
            rights[int(right) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    QStringList Entries(int id) const {
        QStringList entries;
        auto* box = Control<QComboBox>(id);
        for (int row = 0; row < box->count(); ++row)
            entries.append(box->itemText(row));
        return entries;
    }
    // Steps down a name list with the arrow key, as the operator does.
    void StepDown(int id, int steps) {
        auto* box = Control<QComboBox>(id);
        box->setFocus();
        for (int step = 0; step < steps; ++step)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // The controls Tab reaches, one round from the period's first date, each named once in a row.
    QList<int> TabRound() {
        // Activates the panel and waits for it, then starts the round at the first date box.
        m_panel->activateWindow();
        EXPECT_TRUE(WaitForActive(m_panel.get()));
        Control(Panel::IdcFrom)->setFocus();
        QList<int> reached;
        // Sixty presses bound the walk in case the focus never comes back to the first date box.
        for (int presses = 0; presses < 60; ++presses) {
            QWidget* control = QApplication::focusWidget();
            // Focus may sit on an inner widget; climbing to the nearest parent with a numeric
            // object name finds the control's id, and 0 stands for none found.
            while (control != nullptr && control->objectName().toInt() == 0)
                control = control->parentWidget();
            const int id = control != nullptr ? control->objectName().toInt() : 0;
            // The date boxes take Tab through their day, month and year first.
            if (id == Panel::IdcFrom && !reached.isEmpty() && reached.last() != Panel::IdcFrom)
                break;
            // A control that keeps the focus over several presses is listed once, so a date box's
            // day, month and year count as one stop.
            if (reached.isEmpty() || reached.last() != id)
                reached.append(id);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return reached;
    }
    // Waits for the applied count to rise by exactly one, so each test sees the choices of this
    // apply.
    void Apply() {
        const int before = m_applied;
        Click(Panel::IdcApply);
        ASSERT_TRUE(WaitUntil([&] { return m_applied == before + 1; }));
    }
};

// With no remembered report type the summary is chosen; the dates run from the first of this month
// to today at midnight. The name lists are sorted, Антон before Стоян, with the no-filter entry
// first and current.
TEST_F(SalesFilterPanelTest, AFreshPanelTakesEverySaleOfThisMonthFromTheStockNotes) {
    exec(ToAnsi(u"INSERT INTO personnel VALUES ('Стоян'), ('Антон');"_s));
    exec(ToAnsi(u"INSERT INTO transporters VALUES ('Экспрес'), ('Бърз куриер');"_s));
    Panel& panel = Open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(panel.windowTitle(), u"филтър - продажби"_s);
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcFrom)->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(panel.GetDateTo(), QDateTime(today, QTime(0, 0)));
    // The summary is the report type until another one is remembered.
    EXPECT_TRUE(IsChecked(Panel::IdcSummary));
    EXPECT_TRUE(IsChecked(Panel::IdcStockNotes));
    EXPECT_TRUE(IsEnabled(Panel::IdcWithoutInvoice));
    for (const int id : {Panel::IdcCostPrice, Panel::IdcDeliveryPrice, Panel::IdcSalePrice1,
                         Panel::IdcSalePrice2, Panel::IdcManualPrice, Panel::IdcSpecialPrice, Panel::IdcCash,
                         Panel::IdcBankTransfer, Panel::IdcCashOnDelivery, Panel::IdcCard})
        EXPECT_TRUE(IsChecked(id) && IsEnabled(id)) << id;
    EXPECT_EQ(Entries(Panel::IdcAuthor), QStringList({NoFilter, u"Антон"_s, u"Стоян"_s}));
    EXPECT_EQ(Entries(Panel::IdcTransporter), QStringList({NoFilter, u"Бърз куриер"_s, u"Экспрес"_s}));
    EXPECT_EQ(Control<QComboBox>(Panel::IdcAuthor)->currentText(), NoFilter);
    EXPECT_EQ(Choices(panel), QList<int>({0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(recorder().count(), 0);
}

// For each set of rights the user is logged in again and a new panel opened. Withholding one
// source's right disables its button and moves the choice to the other; withholding the stock
// notes also disables the without-invoice choice. Withholding cost prices disables and clears both
// the cost and the delivery price.
TEST_F(SalesFilterPanelTest, TheRightsDecideWhichSourceAndPricesTheUserMayChoose) {
    struct Case {
        const char* name;
        std::initializer_list<UserRight> withheld;
        bool stockNotesOn, invoicesOn; // the two source buttons enabled
        bool stockNotes, invoices;     // ... and checked
        bool withoutInvoiceOn, costPricesOn; // "без фактура"; "себестойност" and "доставна цена"
        int dataSource;
    };
    const Case cases[] = {
        {"every right", {}, true, true, true, false, true, true, 0},
        {"no cost prices", {UserRight::CostPrices}, true, true, true, false, true, false, 0},
        {"invoices only", {UserRight::SalesByItemFromStockNotes}, false, true, false, true, false, true, 1},
        {"stock notes only", {UserRight::SalesByItemFromInvoices}, true, false, true, false, true, true, 0},
        // Neither source may be read: none is chosen.
        {"neither source",
         {UserRight::SalesByItemFromStockNotes, UserRight::SalesByItemFromInvoices},
         false,
         false,
         false,
         false,
         false,
         true,
         -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        exec("DELETE FROM users WHERE username = 'ivan';");
        LogInWithout(test.withheld);
        Panel& panel = Open();
        EXPECT_EQ(IsEnabled(Panel::IdcStockNotes), test.stockNotesOn);
        EXPECT_EQ(IsEnabled(Panel::IdcInvoices), test.invoicesOn);
        EXPECT_EQ(IsChecked(Panel::IdcStockNotes), test.stockNotes);
        EXPECT_EQ(IsChecked(Panel::IdcInvoices), test.invoices);
        EXPECT_EQ(IsEnabled(Panel::IdcWithoutInvoice), test.withoutInvoiceOn);
        for (const int id : {Panel::IdcCostPrice, Panel::IdcDeliveryPrice}) {
            EXPECT_EQ(IsEnabled(id), test.costPricesOn) << id;
            EXPECT_EQ(IsChecked(id), test.costPricesOn) << id;
        }
        EXPECT_EQ(panel.GetDataSource(), test.dataSource);
        // The sum of the two price flags: 2 when both are on, 0 when both are off.
        EXPECT_EQ(panel.GetCostPrice() + panel.GetDeliveryPrice(), test.costPricesOn ? 2 : 0);
    }
}

// Both apply buttons give the same refusal, a message with an error icon, and leave the panel
// open; after the posted events are delivered no apply has been signalled and the source stays -1.
TEST_F(SalesFilterPanelTest, WithoutARightToEitherSourceTheApplyIsRefused) {
    LogInWithout({UserRight::SalesByItemFromStockNotes, UserRight::SalesByItemFromInvoices});
    Open();
    for (const int button : {Panel::IdcApply, Panel::IdcApplyAndClose}) {
        Click(button);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(
            recorder().last().text,
            u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
        EXPECT_EQ(recorder().last().flags, mb::Ok | mb::IconError);
        recorder().clear();
        EXPECT_TRUE(m_panel->isVisible());
    }
    DeliverPosted();
    EXPECT_EQ(m_applied, 0);
    EXPECT_EQ(m_panel->GetDataSource(), -1);
}

// Each case opens a fresh panel, clicks the listed check boxes to clear them, applies and compares
// all thirteen choices. Clearing every payment kind gives 1 in the last place like keeping them
// all, while any partial set gives 0: bank transfer only yields 0, 1, 0, 0 and then 0.
TEST_F(SalesFilterPanelTest, TheKindsClearedBeforeTheApplyAreLeftOut) {
    struct Case {
        const char* name;
        QList<int> cleared;
        QList<int> choices; // as Choices() lists them
    };
    const Case cases[] = {
        {"every kind", {}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // No payment kind at all is the same as every kind: the payment condition is left out.
        {"no payment kind",
         {Panel::IdcCash, Panel::IdcBankTransfer, Panel::IdcCashOnDelivery, Panel::IdcCard},
         {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1}},
        {"bank transfer only",
         {Panel::IdcCash, Panel::IdcCashOnDelivery, Panel::IdcCard},
         {0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0}},
        {"card left out", {Panel::IdcCard}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"sale price 2 and the special price left out",
         {Panel::IdcSalePrice2, Panel::IdcSpecialPrice},
         {0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1}},
        {"stock notes without invoice, cost and manual prices left out",
         {Panel::IdcWithoutInvoice, Panel::IdcCostPrice, Panel::IdcManualPrice},
         {0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Panel& panel = Open();
        for (const int id : test.cleared)
            Click(id);
        Apply();
        EXPECT_EQ(Choices(panel), test.choices);
    }
}

// Clicks before the apply leave every getter at its old value. After it: source 1 for the
// invoices, without invoice 0, cost price 0, card 0, so the payment condition is no longer left
// out.
TEST_F(SalesFilterPanelTest, ChoicesChangedWithoutAnApplyReachNoReport) {
    Panel& panel = Open();
    const QList<int> initial = Choices(panel);
    for (const int id : {Panel::IdcInvoices, Panel::IdcCard, Panel::IdcCostPrice})
        Click(id);
    EXPECT_EQ(Choices(panel), initial);
    Apply();
    EXPECT_EQ(Choices(panel), QList<int>({1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

// The detailed report is type 0 and the summary type 1. Choosing the summary and then changing a
// date does not carry the type to the report before the next apply.
TEST_F(SalesFilterPanelTest, AReportTypeChosenWithoutAnApplyReachesNoReport) {
    Panel& panel = Open();
    Click(Panel::IdcDetailed);
    Apply();
    ASSERT_EQ(panel.GetReportType(), 0);
    // The summed report, then a day typed: the panel reads its boxes at every change.
    Click(Panel::IdcSummary);
    auto* from = Control<QDateEdit>(Panel::IdcFrom);
    from->setDate(from->date().addDays(-1));
    EXPECT_EQ(panel.GetReportType(), 0);
    Apply();
    EXPECT_EQ(panel.GetReportType(), 1);
}

// Choosing the invoices disables the without-invoice box; back on the stock notes it is enabled
// again and, once clicked and applied, gives 1.
TEST_F(SalesFilterPanelTest, TheInvoicesSourceLeavesOutTheWithoutInvoiceChoice) {
    Panel& panel = Open();
    Click(Panel::IdcInvoices);
    EXPECT_FALSE(IsEnabled(Panel::IdcWithoutInvoice));
    Apply();
    EXPECT_EQ(panel.GetDataSource(), 1);
    Click(Panel::IdcStockNotes);
    EXPECT_TRUE(IsEnabled(Panel::IdcWithoutInvoice));
    Click(Panel::IdcWithoutInvoice);
    Apply();
    EXPECT_EQ(panel.GetDataSource(), 0);
    EXPECT_EQ(panel.GetWithoutInvoice(), 1);
}

// Two steps down from the no-filter entry land on Стоян. The apply hides the open group filter,
// keeps the panel open and leaves the panel report's last tab at 0, the detailed type. Then Home
// returns the author list to the no-filter entry, which applies as an empty name, while Apply and
// close takes the transporter and hides the panel.
TEST_F(SalesFilterPanelTest, TheApplyTakesTheChosenNamesTheReportTypeAndHidesTheGroups) {
    exec(ToAnsi(u"INSERT INTO personnel VALUES ('Стоян'), ('Антон');"_s));
    exec(ToAnsi(u"INSERT INTO transporters VALUES ('Бърз куриер');"_s));
    Panel& panel = Open();
    StepDown(Panel::IdcAuthor, 2);
    Click(Panel::IdcDetailed);
    Click(Panel::IdcGroups);
    ASSERT_TRUE(WaitUntil([&] { return panel.GetGroupFilter()->isVisible(); }));
    Apply();
    EXPECT_EQ(panel.m_chosenAuthor, u"Стоян"_s);
    // The transporter list's first entry sets no condition.
    EXPECT_EQ(panel.m_chosenTransporter, QString());
    EXPECT_EQ(panel.GetReportType(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Panel::ReportNumber), 0);
    EXPECT_FALSE(panel.GetGroupFilter()->isVisible());
    EXPECT_TRUE(panel.isVisible());

    StepDown(Panel::IdcTransporter, 1);
    Control<QComboBox>(Panel::IdcAuthor)->setFocus();
    QTest::keyClick(Control<QComboBox>(Panel::IdcAuthor), Qt::Key_Home);
    Click(Panel::IdcApplyAndClose);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 2; }));
    EXPECT_EQ(panel.m_chosenTransporter, u"Бърз куриер"_s);
    EXPECT_EQ(panel.m_chosenAuthor, QString());
    EXPECT_FALSE(panel.isVisible());
}

// With the personnel table dropped, the author list fails: one message, only the no-filter entry
// and nothing current. The transporter list still loads, and the apply takes its name with no
// author condition.
TEST_F(SalesFilterPanelTest, AFailedNameListIsReportedAndSetsNoCondition) {
    exec(ToAnsi(u"INSERT INTO transporters VALUES ('Бърз куриер');"_s));
    exec("DROP TABLE personnel;");
    Panel& panel = Open();
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(Entries(Panel::IdcAuthor), QStringList({NoFilter}));
    EXPECT_EQ(Control<QComboBox>(Panel::IdcAuthor)->currentIndex(), -1);
    EXPECT_EQ(Entries(Panel::IdcTransporter), QStringList({NoFilter, u"Бърз куриер"_s}));
    StepDown(Panel::IdcTransporter, 1);
    Apply();
    EXPECT_EQ(panel.m_chosenAuthor, QString());
    EXPECT_EQ(panel.m_chosenTransporter, u"Бърз куриер"_s);
}

// Gama is not a customer and is left out, so two rows are listed; Space on each marks it. The
// applied ids come out as 7 then 12, joined with a comma and a space.
TEST_F(SalesFilterPanelTest, OnlyCustomersAreOfferedAndTheChosenOnesReachTheReport) {
    for (const auto& [id, name, customer] : {std::tuple{12, "Alfa", 1}, {7, "Beta", 1}, {9, "Gama", 0}})
        exec(QByteArray(
                 "INSERT INTO partners (partner_id, partner_name, partner_is_customer, partner_is_supplier, "
                 "is_hidden) VALUES (") +
             QByteArray::number(id) + ", '" + name + "', " + QByteArray::number(customer) + ", 1, 0);");
    Panel& panel = Open();
    auto* list = Control<QListWidget>(Panel::IdcCustomers);
    ASSERT_EQ(list->count(), 2);
    list->setFocus();
    for (int row = 0; row < 2; ++row) {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
    Apply();
    EXPECT_EQ(panel.IsPartnerFilterActive(), 1);
    EXPECT_EQ(panel.GetSelectedPartnerIds(), u"7, 12"_s);
}

TEST_F(SalesFilterPanelTest, TabGoesThroughTheConditionsAndTheCustomersToTheApplyButtons) {
    Open();
    const QList<int> reached = TabRound();
    const QList<int> inOrder = {Panel::IdcFrom,           Panel::IdcTo,
                                Panel::IdcPeriodButton,   Panel::IdcGroups,
                                Panel::IdcStockNotes,     Panel::IdcWithoutInvoice,
                                Panel::IdcCostPrice,      Panel::IdcDeliveryPrice,
                                Panel::IdcSalePrice1,     Panel::IdcSalePrice2,
                                Panel::IdcManualPrice,    Panel::IdcSpecialPrice,
                                Panel::IdcCash,           Panel::IdcBankTransfer,
                                Panel::IdcCashOnDelivery, Panel::IdcCard,
                                Panel::IdcAuthor,         Panel::IdcTransporter,
                                Panel::IdcSearch,         Panel::IdcCustomers,
                                Panel::IdcApplyAndClose,  Panel::IdcApply};
    // Checks that inOrder is a subsequence of the round: each id is searched from just after the
    // previous hit, and indexOf's -1 for a missing id fails the assertion.
    qsizetype at = 0;
    for (const int id : inOrder) {
        const qsizetype found = reached.indexOf(id, at);
        ASSERT_GE(found, at) << id;
        at = found + 1;
    }
    // The round ends with the two apply buttons.
    EXPECT_EQ(reached.mid(reached.size() - 2), QList<int>({Panel::IdcApplyAndClose, Panel::IdcApply}));
}

// The data source's choices are one Tab stop, the chosen one, also when the program chose it after
// the keyboard was last on the other: Tab and Shift+Tab reach the invoices, never the stock notes.
TEST_F(SalesFilterPanelTest, TabReachesTheDataSourceTheProgramChose) {
    KeyboardConventions::Install();
    Open();
    m_panel->activateWindow();
    ASSERT_TRUE(WaitForActive(m_panel.get()));
    auto* stockNotes = Control<QAbstractButton>(Panel::IdcStockNotes);
    auto* invoices = Control<QAbstractButton>(Panel::IdcInvoices);
    ASSERT_TRUE(invoices->isEnabled());
    // Tab into the group from before it, Shift+Tab from the box between its two choices; each time
    // the keyboard was last on the stock notes before the program chose the invoices.
    const std::pair<int, Qt::Key> ways[] = {{Panel::IdcGroups, Qt::Key_Tab},
                                            {Panel::IdcWithoutInvoice, Qt::Key_Backtab}};
    // Each way first checks and focuses the stock notes, then checks the invoices without moving
    // the focus, so the keyboard was last on the other choice. A starting box that is disabled is
    // skipped.
    for (const auto& [from, key] : ways) {
        stockNotes->setChecked(true);
        stockNotes->setFocus();
        invoices->setChecked(true);
        QWidget* start = Control(from);
        if (!start->isEnabled())
            continue;
        start->setFocus();
        QTest::keyClick(start, key);
        // On failure the message names the starting id and the object name of whatever got the
        // focus.
        EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == invoices; }))
            << from << " "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string());
        EXPECT_TRUE(invoices->isChecked());
    }
}

} // namespace
