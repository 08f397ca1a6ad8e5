// The month's sales reports: the sales report, the turnover by customers, the four yearly pivots
// and the income and expenses diagram, opened from the frame's "Справки" menu and checked against
// the test's own sums over the documents.
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CIncomeExpencesDiagram.h"
#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"
#include "app/reports/sales/CReportOborotByMonthsAndItemsDlg.h"
#include "app/reports/sales/CReportOborotByPartnerDlg.h"
#include "app/reports/sales/CReportProfitsByCustomersDlg.h"
#include "app/reports/sales/CReportProfitsByMonthsAndItemsDlg.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/CReportFilterPanel.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/acceptance/MonthReportTexts.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

// The file's own helpers, named apart from the other steps' (the test program builds as one unit).
namespace SalesReportChecks {

// A month's cell of a pivot: "-" for nothing, else the amount.
QString MonthCell(double amount) {
    return MonthReportTexts::Stotinki(amount) == 0.0 ? u"-"_s : MonthReportTexts::Amount(amount);
}

// A quantity as a number without trailing zeros.
QString Quantity(double quantity) {
    return QString::number(std::round(quantity * 100000.0) / 100000.0, 'g', 15);
}

// The rows a report list shows, each with its cells joined by "|".
QStringList ListedRows(const CSortedListCtrl* list) {
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells << list->GetItemText(row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

// Rows in text order, one a line: the reports' own order is their module tests' business.
std::string Sorted(QStringList rows) {
    rows.sort();
    return rows.join(u'\n').toStdString();
}

// The first day of the year as the documents store it.
QByteArray YearStart(int year) {
    return QByteArray::number(year) + "-01-01";
}

// One pivot row: what describes it (name, or code, name and group) and its twelve months.
struct PivotRow {
    QStringList leading;
    std::array<double, 12> months{};
};

// The rows and the totals row a pivot should show for the sums of `cells` (leading cells, month,
// amount per result row; the last two cells are the month and the amount); rows whose months all
// round to nothing are left out when `dropZero`.
struct PivotExpectation {
    QStringList rows;
    QStringList totals;
};

PivotExpectation Expect(const QStringList& cells, int leading, bool dropZero) {
    QMap<QString, PivotRow> rows;
    for (const QString& line : cells) {
        const QStringList parts = line.split(u'|');
        const QStringList key = parts.mid(0, leading);
        PivotRow& row = rows[key.join(u'|')];
        row.leading = key;
        const int month = parts.at(leading).toInt();
        if (month >= 1 && month <= 12)
            row.months[size_t(month - 1)] += parts.at(leading + 1).toDouble();
    }
    PivotExpectation expected;
    std::array<double, 12> totals{};
    for (const PivotRow& row : rows) {
        QStringList shown = row.leading;
        double year = 0.0;
        bool any = false;
        for (size_t month = 0; month < 12; ++month) {
            const double value = MonthReportTexts::Stotinki(row.months[month]);
            shown << MonthCell(value);
            year += value;
            totals[month] += value;
            any = any || value != 0.0;
        }
        if (dropZero && !any)
            continue;
        shown << MonthCell(year);
        expected.rows << shown.join(u'|');
    }
    double year = 0.0;
    for (const double total : totals) {
        expected.totals << MonthReportTexts::Amount(total);
        year += MonthReportTexts::Stotinki(total);
    }
    expected.totals << MonthReportTexts::Amount(year);
    return expected;
}

// Code, name and group of an item's sums as the item pivots show them: a line without a known
// group is a free-text line, one without a register item a missing item.
QString ItemCellsShown(const QString& line) {
    QStringList cells = line.split(u'|');
    if (cells.at(2).isEmpty()) {
        cells[1] = u"артикули в свободен текст"_s;
        cells[2] = u"без група"_s;
    } else if (cells.at(1).isEmpty()) {
        cells[1] = u"несъществуващ артикул"_s;
    }
    return cells.join(u'|');
}

// Each row's year is the sum of its months, and the totals row's year the sum of its months.
void ExpectMonthsAddUp(const QStringList& rows, const QStringList& totals, int firstMonth) {
    const auto sum = [](const QStringList& months) {
        double value = 0.0;
        for (const QString& cell : months)
            value += cell == u"-"_s ? 0.0 : cell.toDouble();
        return value;
    };
    for (const QString& row : rows) {
        const QStringList cells = row.split(u'|');
        ASSERT_EQ(cells.size(), firstMonth + 13) << row.toStdString();
        const QString year = cells.at(firstMonth + 12);
        EXPECT_NEAR(sum(cells.mid(firstMonth, 12)), year == u"-"_s ? 0.0 : year.toDouble(), 0.005)
            << row.toStdString();
    }
    ASSERT_EQ(totals.size(), 13);
    EXPECT_NEAR(sum(totals.mid(0, 12)), totals.at(12).toDouble(), 0.005) << totals.join(u' ').toStdString();
}

} // namespace SalesReportChecks

using namespace SalesReportChecks;

CModuleView* MonthFixture::openReportFromMenu(const QString& item) {
    MenuDriving::ChooseFromMenu(frame(), u"Справки"_s, item);
    // The view left behind goes now: its end empties the seconds a report's load writes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto* seconds = frame().findChild<QLabel*>(u"statusPane5"_s))
        seconds->clear();
    return frame().ActiveView();
}

void MonthFixture::CheckTurnoverByCustomers() {
    auto* view =
        dynamic_cast<CReportOborotByPartnerDlg*>(openReportFromMenu(u"Справка за стокооборота по клиенти"_s));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitForReport(view)) << messages();
    // The view opens on the current month.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate last(today.year(), today.month(), today.daysInMonth());
    EXPECT_EQ(view->BannerText(),
              u"ОТ %1 ДО %2"_s.arg(first.toString(u"dd.MM.yyyy"_s), last.toString(u"dd.MM.yyyy"_s)));

    const QStringList sums =
        rows("SELECT p.partner_name, SUM(m.oblagaema_sum), SUM(m.total_sum) FROM stokovi_main AS m JOIN "
             "partners AS p "
             "ON p.partner_id = m.partner_id WHERE m.doc_dt >= '" +
             first.toString(u"yyyy-MM-dd"_s).toLatin1() + "' AND m.doc_dt < '" +
             first.addMonths(1).toString(u"yyyy-MM-dd"_s).toLatin1() + "' GROUP BY m.partner_id;");
    QStringList expected;
    double net = 0.0;
    double gross = 0.0;
    for (const QString& line : sums) {
        const QStringList cells = line.split(u'|');
        expected << u"%1|%2|%3"_s.arg(cells[0], MonthReportTexts::Amount(cells[1].toDouble()),
                                      MonthReportTexts::Amount(cells[2].toDouble()));
        net += MonthReportTexts::Stotinki(cells[1].toDouble());
        gross += MonthReportTexts::Stotinki(cells[2].toDouble());
    }
    ASSERT_TRUE(expected.join(u'\n').contains(u"Клиент Алфа ЕООД|"_s)) << "the month's customer bought";
    EXPECT_EQ(Sorted(ListedRows(view->List())), Sorted(expected));
    EXPECT_EQ(MonthReportTexts::Shown(
                  view->findChild<QLabel*>(QString::number(CReportOborotByPartnerDlg::IdcNetTotal))),
              u" Сума нето:%1 "_s.arg(MonthReportTexts::Amount(net)));
    EXPECT_EQ(MonthReportTexts::Shown(
                  view->findChild<QLabel*>(QString::number(CReportOborotByPartnerDlg::IdcGrossTotal))),
              u" Сума с ДДС:%1 "_s.arg(MonthReportTexts::Amount(gross)));
    CheckInvariants("turnover by customers");
}

void MonthFixture::CheckYearlyPivots() {
    const int year = QDate::currentDate().year();
    const QByteArray inYear = " WHERE m.doc_dt >= '" + YearStart(year) + "' AND m.doc_dt < '" +
                              YearStart(year + 1) + "' GROUP BY 1, 2 ORDER BY 1, 2;";
    // A line's value after the note's discount, and its profit over the line's cost.
    const QByteArray value = "i.end_price - m.discount / 100.0 * i.end_price";
    const QByteArray profit = value + " - ABS(i.quantity) * i.cost_price";
    const QByteArray byCustomer =
        " FROM stokovi_items AS i JOIN stokovi_main AS m ON m.doc_id = i.doc_id JOIN "
        "partners AS p ON p.partner_id = m.partner_id";
    const QByteArray byItem =
        " FROM stokovi_items AS i JOIN stokovi_main AS m ON m.doc_id = i.doc_id LEFT JOIN "
        "stocks AS s ON s.code = i.item_code LEFT JOIN groups AS g ON g.id = i.item_group";
    const QByteArray itemCells =
        "i.item_code || '|' || COALESCE(s.stock_name, '') || '|' || COALESCE(g.name, '')";
    const QByteArray month = "CAST(substr(m.doc_dt, 6, 2) AS INTEGER)";
    struct Pivot {
        const char16_t* menuItem;
        bool byItem;
        bool dropZero;
        QByteArray sums; // leading cells, month, amount
    } const pivots[] = {
        {u"Годишна справка за стокооборота по месеци и клиенти", false, false,
         "SELECT p.partner_name, " + month +
             ", SUM(m.oblagaema_sum) FROM stokovi_main AS m JOIN partners AS p ON "
             "p.partner_id = m.partner_id" +
             inYear},
        {u"Годишна справка за стокооборота по месеци и артикули", true, false,
         "SELECT " + itemCells + ", " + month + ", SUM(" + value + ")" + byItem + inYear},
        {u"Годишна справка за печалбата по месеци и клиенти", false, true,
         "SELECT p.partner_name, " + month + ", SUM(" + profit + ")" + byCustomer + inYear},
        {u"Годишна справка за печалбата по месеци и артикули", true, false,
         "SELECT " + itemCells + ", " + month + ", SUM(" + profit + ")" + byItem + inYear},
    };
    for (const Pivot& pivot : pivots) {
        const QString item = QString::fromUtf16(pivot.menuItem);
        SCOPED_TRACE(item.toStdString());
        auto* view = dynamic_cast<PivotReportView*>(openReportFromMenu(item));
        ASSERT_NE(view, nullptr);
        if (pivot.byItem) {
            // The item views open on the group filter; F6 with no group ticked lists every item.
            auto* items = static_cast<CReportOborotByMonthsAndItemsDlg*>(view);
            ASSERT_TRUE(WaitUntil(
                [items] { return items->GroupFilter() != nullptr && items->GroupFilter()->isVisible(); }));
            QTest::keyClick(items->GroupFilter()->Tree(), Qt::Key_F6);
        }
        ASSERT_TRUE(waitForReport(view)) << messages();
        EXPECT_EQ(view->Year(), year);

        QStringList sums = rows(pivot.sums);
        const int leading = pivot.byItem ? 3 : 1;
        if (pivot.byItem)
            for (QString& line : sums)
                line = ItemCellsShown(line);
        const PivotExpectation expected = Expect(sums, leading, pivot.dropZero);
        ASSERT_FALSE(expected.rows.isEmpty()) << "the month sold on stock notes";
        const QStringList listed = ListedRows(view->List());
        EXPECT_EQ(Sorted(listed), Sorted(expected.rows));
        EXPECT_EQ(view->Totals().join(u' ').toStdString(), expected.totals.join(u' ').toStdString());
        EXPECT_EQ(MonthReportTexts::Shown(view->TotalLabel()), u" ВСИЧКО:%1 "_s.arg(expected.totals.last()));
        ExpectMonthsAddUp(listed, view->Totals(), view->FirstMonthColumn());
    }
    CheckInvariants("yearly pivots");
}

void MonthFixture::CheckSalesReport() {
    auto* view =
        dynamic_cast<CReportSellsByPartnerDlg*>(openReportFromMenu(u"Справка за продажбите по артикули"_s));
    ASSERT_NE(view, nullptr);
    // The panel opens on this month up to today, the stock notes and every kind of price and
    // payment: the summary by item is chosen and applied by Enter.
    ASSERT_NE(applyFilterPanel(view,
                               [](CReportFilterPanel* panel) {
                                   choose(panel->findChild<QRadioButton*>(
                                       QString::number(CReportFilterPanel::IdcSummary)));
                               }),
              nullptr);
    ASSERT_EQ(view->CurrentTab(), int(CReportSellsByPartnerDlg::SummaryTab));

    const QDate today = QDate::currentDate();
    const QByteArray period = " WHERE m.doc_dt >= '" +
                              MonthReportTexts::Day(QDate(today.year(), today.month(), 1)) +
                              "' AND m.doc_dt < '" + MonthReportTexts::Day(today.addDays(1)) + "'";
    // Per item: the quantity sold and the taxable amount after the line's and the note's discounts.
    QStringList expected;
    for (const QString& line :
         rows("SELECT i.item_code, SUM(i.quantity), SUM(ROUND(i.end_price - ROUND(m.discount / 100.0 * "
              "i.end_price, 2), 2)) FROM stokovi_items AS i JOIN stokovi_main AS m ON m.doc_id = i.doc_id" +
              period + " GROUP BY i.item_code;")) {
        const QStringList cells = line.split(u'|');
        expected << u"%1|%2|%3"_s.arg(cells[0], Quantity(cells[1].toDouble()),
                                      MonthReportTexts::Amount(cells[2].toDouble()));
    }
    ASSERT_TRUE(expected.join(u'\n').contains(u"101|"_s)) << "the month sold glasses";
    QStringList listed;
    for (int row = 0; row < view->List()->GetItemCount(); ++row)
        listed << u"%1|%2|%3"_s.arg(
            view->List()->GetItemText(row, SalesRowMaker::SumCode),
            Quantity(view->List()->GetItemText(row, SalesRowMaker::SumQuantity).toDouble()),
            view->List()->GetItemText(row, SalesRowMaker::SumTaxable));
    EXPECT_EQ(Sorted(listed), Sorted(expected)) << "code, quantity, taxable amount";

    // The totals agree with the notes' own sums; the cost with the lines' costs.
    const QStringList notes = rows("SELECT COALESCE(SUM(m.oblagaema_sum), 0), COALESCE(SUM(m.vat_sum), 0), "
                                   "COALESCE(SUM(m.total_sum), 0) "
                                   "FROM stokovi_main AS m" +
                                   period + ";")
                                  .first()
                                  .split(u'|');
    const QString cost =
        value("SELECT COALESCE(SUM(ROUND(ROUND(i.cost_price, 2) * ABS(i.quantity), 2)), 0) FROM "
              "stokovi_items AS i JOIN stokovi_main AS m ON m.doc_id = i.doc_id" +
              period + ";");
    using Box = CReportSellsByPartnerDlg;
    const auto box = [view](Box::TotalBox id) { return MonthReportTexts::Shown(view->TotalLabel(id)); };
    EXPECT_EQ(box(Box::IdcTaxable),
              u" Облаг. ст-ст: %1 "_s.arg(MonthReportTexts::Amount(notes[0].toDouble())));
    EXPECT_EQ(box(Box::IdcVat), u" ДДС: %1 "_s.arg(MonthReportTexts::Amount(notes[1].toDouble())));
    EXPECT_EQ(box(Box::IdcTotal), u" Всичко: %1 "_s.arg(MonthReportTexts::Amount(notes[2].toDouble())));
    EXPECT_EQ(box(Box::IdcCost), u" Себест-ст: %1 "_s.arg(MonthReportTexts::Amount(cost.toDouble())));
    // The value less the discount is the taxable amount.
    const auto amountIn = [](const QString& text) {
        return text.split(u' ', Qt::SkipEmptyParts).last().toDouble();
    };
    EXPECT_NEAR(amountIn(box(Box::IdcValue)) - amountIn(box(Box::IdcDiscount)), notes[0].toDouble(), 0.005);
    CheckInvariants("sales report");
}

void MonthFixture::CheckIncomeExpensesDiagram() {
    const int year = QDate::currentDate().year();
    auto* view = dynamic_cast<CIncomeExpencesDiagram*>(
        openReportFromMenu(u"Годишна диаграма на приходите и разходите по месеци"_s));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([view, year] {
        return view->SumsYear() == year && view->Graph() && view->Graph()->Series().size() == 12;
    }));

    // The month's net sales (the notes' taxable sums), deliveries with their transport costs, and
    // the production's lines at cost.
    const QByteArray inYear =
        " WHERE doc_dt >= '" + YearStart(year) + "' AND doc_dt < '" + YearStart(year + 1) + "' GROUP BY 1;";
    const QByteArray month = "SELECT CAST(substr(doc_dt, 6, 2) AS INTEGER), ";
    const QByteArray sums[] = {
        month + "SUM(oblagaema_sum) FROM stokovi_main" + inYear,
        month + "SUM(oblagaema_sum + transport_costs) FROM supplies_main" + inYear,
        month + "SUM(ROUND(quantity * cost_price, 2)) FROM production_cmp" + inYear,
    };
    MonthlyTurnover expected{};
    for (int kind = 0; kind < 3; ++kind)
        for (const QString& line : rows(sums[kind])) {
            const int m = line.section(u'|', 0, 0).toInt();
            if (m >= 1 && m <= 12)
                expected[size_t(3 * m + 1 + kind)] = line.section(u'|', 1, 1).toDouble();
        }
    ASSERT_GT(expected[size_t(3 * QDate::currentDate().month() + 1)], 0.0) << "the month sold";
    const MonthlyTurnover& shown = view->Sums();
    double largest = 0.0;
    for (size_t at = 4; at < expected.size(); ++at) {
        EXPECT_NEAR(shown[at], expected[at], 0.005) << "month " << (at - 1) / 3 << ", sum " << (at - 1) % 3;
        largest = std::max(largest, expected[at]);
    }
    EXPECT_NEAR(shown[0], largest, 0.005);

    // The chart draws the sums of each month as whole amounts: sales, materials, deliveries.
    const CGraph& graph = *view->Graph();
    EXPECT_EQ(graph.Title(), u"ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ ПРЕЗ %1 ГОДИНА"_s.arg(year));
    for (int m = 1; m <= 12; ++m) {
        const st_graph_series& series = graph.Series()[size_t(m - 1)];
        EXPECT_EQ(series.GetLabel(), IncomeExpensesChart::MonthLabels()[size_t(m - 1)]);
        EXPECT_EQ(series.GetData(IncomeExpensesChart::Sales), int(expected[size_t(3 * m + 1)])) << m;
        EXPECT_EQ(series.GetData(IncomeExpensesChart::Deliveries), int(expected[size_t(3 * m + 2)])) << m;
        EXPECT_EQ(series.GetData(IncomeExpensesChart::Materials), int(expected[size_t(3 * m + 3)])) << m;
    }
    CheckInvariants("income and expenses diagram");
}
