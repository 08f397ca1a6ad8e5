// The month's stock reports: each report of the "Справки" menu opened on what the month has, its
// rows and totals checked against the test's own sums over the document lines.
#include "app/browser/CReportExportInvoicesList.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "app/reports/stock/CFilterReportTransfersDlg.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "app/reports/stock/CQuantityValueReportDlg.h"
#include "app/reports/stock/CReportConsumatives.h"
#include "app/reports/stock/CReportDeliveriesDlg.h"
#include "app/reports/stock/CReportKarton.h"
#include "app/reports/stock/CReportProductionDlg.h"
#include "app/reports/stock/CReportQuantitiesDlg.h"
#include "app/reports/stock/CReportStockMovementDlg.h"
#include "app/reports/stock/CReportTransfersDlg.h"
#include "app/reports/stock/ItemLineColumns.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "app/reports/stock/st_movement_report_row.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/ComboBoxChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SpreadsheetCsvReader.h"
#include "tests/support/StockLedger.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A number as the reports and the test's SQL both write it, in one form: "-" and empty are 0.
QString Canonical(const QString& text) {
    if (text.isEmpty() || text == u"-"_s)
        return u"0"_s;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return text;
    return value == 0 ? u"0"_s : QString::number(value, 'g', 12);
}

// What a total label shows, its markup left out.
QString Shown(const QLabel* label) {
    QString text = label->text();
    text.remove(QRegularExpression(u"<[^>]*>"_s));
    return text.replace(u"&nbsp;"_s, u" "_s);
}

// The rows of a report's list, one a line: the cells of `columns`, numbers after the first cell in
// Canonical form; sorted, so that the list's order does not matter.
std::string ListRows(const CSortedListCtrl* list, std::initializer_list<int> columns) {
    QStringList lines;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (const int column : columns) {
            const QString text = list->GetItemText(row, column);
            cells.append(cells.isEmpty() ? text : Canonical(text));
        }
        lines.append(cells.join(u'|'));
    }
    std::sort(lines.begin(), lines.end());
    return lines.join(u'\n').toStdString();
}

// The rows of a query in the same form.
std::string Canonical(const QStringList& rows) {
    QStringList lines;
    for (const QString& row : rows) {
        QStringList cells = row.split(u'|');
        for (qsizetype cell = 1; cell < cells.size(); ++cell)
            cells[cell] = Canonical(cells[cell]);
        lines.append(cells.join(u'|'));
    }
    std::sort(lines.begin(), lines.end());
    return lines.join(u'\n').toStdString();
}

QByteArray Day(const QDate& day) {
    return day.toString(u"yyyy-MM-dd"_s).toLatin1();
}

// A document line's day within the period (its date part, whatever time it carries).
QByteArray InPeriod(const char* column, const QDate& from, const QDate& to) {
    return " date(" + QByteArray(column) + ") BETWEEN '" + Day(from) + "' AND '" + Day(to) + "' ";
}

// " AND column = store" for one store; nothing for the whole firm (-1).
QByteArray OfStore(const char* column, int store) {
    return store < 0 ? QByteArray() : " AND " + QByteArray(column) + " = " + QByteArray::number(store) + ' ';
}

} // namespace

bool MonthFixture::waitForReport(CModuleView* view) {
    auto* seconds = frame().findChild<QLabel*>(u"statusPane5"_s);
    return seconds != nullptr &&
           WaitUntil([&] { return seconds->text().endsWith(u"сек."_s) && !view->IsBusy(); });
}

CReportFilterPanel* MonthFixture::applyFilterPanel(CModuleView* view,
                                                   const std::function<void(CReportFilterPanel*)>& choose) {
    CReportFilterPanel* panel = nullptr;
    const auto shown = [&] {
        panel = view->findChild<CReportFilterPanel*>();
        return panel != nullptr && panel->isVisible();
    };
    if (!WaitUntil(shown)) {
        ADD_FAILURE() << "the filter panel did not open: " << messages();
        return nullptr;
    }
    panel->activateWindow();
    EXPECT_TRUE(WaitForActive(panel));
    // The period the panel opens with: this month up to today.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(panel->findChild<QDateEdit*>(QString::number(CReportFilterPanel::IdcFrom))->date(),
              QDate(today.year(), today.month(), 1));
    EXPECT_EQ(panel->findChild<QDateEdit*>(QString::number(CReportFilterPanel::IdcTo))->date(), today);
    if (choose)
        choose(panel);
    // Enter: "Приложи и затвори"; the view starts its load when the panel's word arrives.
    QWidget* focus = panel->focusWidget() != nullptr ? panel->focusWidget() : panel;
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(waitForReport(view)) << messages();
    return panel;
}

void MonthFixture::ReadAvailabilityReport() {
    auto* view = dynamic_cast<CReportQuantitiesDlg*>(openReportFromMenu(u"Справка за наличностите"_s));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitForReport(view)) << messages();
    EXPECT_EQ(view->BannerCaption().toStdString(), "  СПРАВКА ЗА НАЛИЧНОСТИТЕ ");
    ASSERT_EQ(view->CurrentTab(), 0) << "всички артикули";
    // Every item but services, its quantity from the documents of every store and its value at
    // the cost the item holds (only a positive quantity has a value).
    const int costDecimals = doc().GetCostPricePrecision();
    const QByteArray items =
        "SELECT s.code, ROUND(COALESCE(l.q, 0), 5) AS q, CASE WHEN COALESCE(l.q, 0) > 0 THEN "
        "ROUND(ROUND(l.q, 5) * ROUND(s.cost_price, " +
        QByteArray::number(costDecimals) + "), " + QByteArray::number(costDecimals) +
        ") ELSE 0 END AS value FROM stocks AS s LEFT JOIN (SELECT code, SUM(q) AS q FROM (" +
        StockLedgerSql() +
        ") GROUP BY code) AS l ON l.code = s.code WHERE s.is_service = 0 AND s.is_hidden = 0";
    EXPECT_EQ(ListRows(view->List(), {0, 4, 7}), Canonical(rows(items + " ORDER BY s.code;")));
    const QStringList totals =
        rows("SELECT ROUND(TOTAL(q), 5), printf('%.2f', TOTAL(value)) FROM (" + items + ");");
    ASSERT_EQ(totals.size(), 1);
    const auto label = [view](int id) { return view->findChild<QLabel*>(QString::number(id)); };
    EXPECT_EQ(Canonical(Shown(label(CReportQuantitiesDlg::IdcQuantityTotal)).trimmed()).toStdString(),
              Canonical(totals[0].section(u'|', 0, 0)).toStdString());
    EXPECT_EQ(Shown(label(CReportQuantitiesDlg::IdcValueTotal)).toStdString(),
              (totals[0].section(u'|', 1, 1) + u' ').toStdString());
}

void MonthFixture::ReadStockCard() {
    auto* view = dynamic_cast<CReportKarton*>(openReportFromMenu(u"Картон на стока"_s));
    ASSERT_NE(view, nullptr);
    ChooseItemInPicker(u"101"_s);
    press(Qt::Key_F2);
    ASSERT_EQ(view->Item().code, u"101"_s) << messages();
    EXPECT_EQ(Shown(view->ItemLabel()).toStdString(), "КАРТОН НА СТОКА: Чаша стъклена");
    ASSERT_EQ(view->Mode(), 0) << "пълен отчет";
    const int store = doc().GetActiveStore().id;
    const QByteArray lines =
        "SELECT day, kind, q FROM (" + StockLedgerSql() + ") WHERE code = '101' " + OfStore("store", store);
    const QByteArray period = InPeriod("day", view->From(), view->To());
    // One card row for each line of the period that moved the glass.
    EXPECT_EQ(view->CardList()->GetItemCount(),
              rows("SELECT COUNT(*) FROM (" + lines + ") WHERE q <> 0 AND " + period + ";").value(0).toInt());
    // Opening, in, out and closing: the balance rows' columns of the full card. A sale is out and a
    // delivery in whatever the sign of its quantity; a count is in or out by its difference.
    const QByteArray in = "kind IN ('do', 'pr', 'in') OR (kind = 'corr' AND q > 0)";
    const QByteArray out = "kind IN ('sold', 'pc', 'sm', 'out') OR (kind = 'corr' AND q < 0)";
    const QStringList expected = rows(
        "SELECT ROUND(TOTAL(CASE WHEN date(day) < '" + Day(view->From()) + "' THEN q END), 5), " +
        "ROUND(TOTAL(CASE WHEN (" + in + ") AND " + period + " THEN q END), 5), " +
        "ROUND(TOTAL(CASE WHEN (" + out + ") AND " + period + " THEN -q END), 5), " +
        "ROUND(TOTAL(CASE WHEN date(day) <= '" + Day(view->To()) + "' THEN q END), 5) FROM (" + lines + ");");
    ASSERT_EQ(expected.size(), 1);
    const CSortedListCtrl* balance = view->BalanceList();
    const QString shown =
        QStringList{Canonical(balance->GetItemText(0, 1)), Canonical(balance->GetItemText(1, 3)),
                    Canonical(balance->GetItemText(1, 6)), Canonical(balance->GetItemText(2, 9))}
            .join(u'|');
    EXPECT_EQ(shown.toStdString(), Canonical(expected)) << "opening|in|out|closing";

    // The deliveries card and the sales card, reached by the arrows on the tabs: a row per line of
    // the documents, and the period's quantity and tax base (the lines' amounts less the
    // documents' discounts).
    const struct {
        int tab;
        const char* lines;
        const char* documents;
    } cards[] = {{3, "supplies_items", "supplies_main"}, {4, "stokovi_items", "stokovi_main"}};
    for (const auto& card : cards) {
        SCOPED_TRACE(card.lines);
        QTabBar* tabs = view->Tabs();
        tabs->setFocus();
        for (int step = 0; step < tabs->count() && tabs->currentIndex() != card.tab; ++step)
            QTest::keyClick(tabs, Qt::Key_Right);
        ASSERT_EQ(view->Mode(), card.tab);
        const QStringList sums =
            rows("SELECT COUNT(*), ROUND(TOTAL(i.quantity), 5), printf('%.2f', TOTAL(i.end_price - "
                 "ROUND(i.end_price * COALESCE(m.discount, 0) / 100, 2))) FROM " +
                 QByteArray(card.lines) + " AS i LEFT JOIN " + card.documents +
                 " AS m ON m.doc_id = i.doc_id WHERE i.item_code = '101' AND " +
                 InPeriod("i.doc_dt", view->From(), view->To()) + OfStore("i.store_id", store) + ";");
        ASSERT_EQ(sums.size(), 1);
        EXPECT_EQ(QStringList({QString::number(view->CardList()->GetItemCount()),
                               Canonical(balance->GetItemText(1, 2)), Canonical(balance->GetItemText(1, 6))})
                      .join(u'|')
                      .toStdString(),
                  Canonical(QStringList{sums[0]}))
            << "rows|quantity|tax base";
    }
}

void MonthFixture::ReadDeliveriesReport() {
    auto* view = dynamic_cast<CReportDeliveriesDlg*>(openReportFromMenu(u"Справка за доставките"_s));
    ASSERT_NE(view, nullptr);
    CReportFilterPanel* panel = applyFilterPanel(view, [](CReportFilterPanel* shown) {
        choose(shown->findChild<QRadioButton*>(QString::number(CReportFilterPanel::IdcSummary)));
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(view->CurrentTab(), int(CReportDeliveriesDlg::SummaryTab));
    const int store = doc().GetActiveStore().id;
    const QDate from = panel->GetDateFrom().date();
    const QDate to = panel->GetDateTo().date();
    using Sum = st_delivery_summary_row;
    EXPECT_EQ(
        ListRows(view->List(), {Sum::Code, Sum::Quantity}),
        Canonical(rows("SELECT item_code, ROUND(SUM(quantity), 5) FROM supplies_items WHERE " +
                       InPeriod("doc_dt", from, to) + OfStore("store_id", store) + " GROUP BY item_code;")));
    // The taxable amount, the VAT and the total as the deliveries' documents hold them.
    const QStringList totals =
        rows("SELECT printf('%.2f', TOTAL(all_sum)), printf('%.2f', TOTAL(vat_sum)), printf('%.2f', "
             "TOTAL(total_sum)) "
             "FROM supplies_main AS m WHERE " +
             InPeriod("m.doc_dt", from, to) +
             " AND EXISTS (SELECT 1 FROM supplies_items AS i WHERE i.doc_id = m.doc_id " +
             OfStore("i.store_id", store) + ");");
    ASSERT_EQ(totals.size(), 1);
    const auto label = [view](int id) {
        return Shown(view->findChild<QLabel*>(QString::number(id))).toStdString();
    };
    EXPECT_EQ(label(CReportDeliveriesDlg::IdcTaxableTotal),
              (u" Облаг. ст-ст:"_s + totals[0].section(u'|', 0, 0) + u' ').toStdString());
    EXPECT_EQ(label(CReportDeliveriesDlg::IdcVatTotal),
              (u" ДДС:"_s + totals[0].section(u'|', 1, 1) + u' ').toStdString());
    EXPECT_EQ(label(CReportDeliveriesDlg::IdcGrandTotal),
              (u" Всичко:"_s + totals[0].section(u'|', 2, 2) + u' ').toStdString());
}

namespace {

// A report of item lines (production, consumption, transfers) in its summary: one row per code with
// its quantity and value, and the two totals, against the query's rows (code, quantity, value).
void ExpectSummary(CReportViewFrame* view, const QStringList& expected, int quantityTotal, int valueTotal,
                   int costDecimals) {
    EXPECT_EQ(ListRows(view->List(), {0, 4}), Canonical([&] {
                  QStringList codes;
                  for (const QString& row : expected)
                      codes.append(row.section(u'|', 0, 1));
                  return codes;
              }()));
    double quantity = 0;
    double value = 0;
    for (const QString& row : expected) {
        quantity += row.section(u'|', 1, 1).toDouble();
        value += row.section(u'|', 2, 2).toDouble();
    }
    const auto label = [view](int id) {
        return Shown(view->findChild<QLabel*>(QString::number(id))).toStdString();
    };
    EXPECT_EQ(label(quantityTotal),
              (u" Количество:"_s + Canonical(QString::number(quantity, 'f', 5)) + u' ').toStdString());
    EXPECT_EQ(
        label(valueTotal),
        (u" Стойност:"_s + QString::number(value, 'f', std::max(costDecimals, 2)) + u' ').toStdString());
}

void ChooseSummary(CReportFilterPanel* panel) {
    MonthFixture::choose(panel->findChild<QRadioButton*>(QString::number(CReportFilterPanel::IdcSummary)));
}

} // namespace

void MonthFixture::ReadProductionReport() {
    auto* view =
        dynamic_cast<CReportProductionDlg*>(openReportFromMenu(u"Справка за произведените изделия"_s));
    ASSERT_NE(view, nullptr);
    CReportFilterPanel* panel = applyFilterPanel(view, ChooseSummary);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(view->IsSummary());
    const int p = view->CostPrecision();
    const QStringList expected =
        rows("SELECT code, ROUND(SUM(quantity), 5), ROUND(SUM(ROUND(quantity * ROUND(cost_price, " +
             QByteArray::number(p) + "), " + QByteArray::number(p) + ")), " + QByteArray::number(p) +
             ") FROM production_cmp WHERE " +
             InPeriod("doc_dt", panel->GetDateFrom().date(), panel->GetDateTo().date()) +
             OfStore("store_id", doc().GetActiveStore().id) + " GROUP BY code;");
    ExpectSummary(view, expected, CQuantityValueReportDlg::IdcQuantityTotal,
                  CQuantityValueReportDlg::IdcValueTotal, p);
}

void MonthFixture::ReadConsumptionReport() {
    auto* view = dynamic_cast<CReportConsumatives*>(
        openReportFromMenu(u"Справка за материалите, вложени в производство и услуги"_s));
    ASSERT_NE(view, nullptr);
    CReportFilterPanel* panel = applyFilterPanel(view, ChooseSummary);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(view->CurrentTab(), int(CReportConsumatives::SummaryTab));
    const int p = view->CostPrecision();
    const int store = doc().GetActiveStore().id;
    const QDate from = panel->GetDateFrom().date();
    const QDate to = panel->GetDateTo().date();
    // The materials of sold products at their lines' totals, and those production used at cost.
    const QStringList expected = rows(
        "SELECT code, ROUND(SUM(q), 5), ROUND(SUM(v), " + QByteArray::number(p) +
        ") FROM (SELECT code, quantity AS q, "
        "ROUND(total, " +
        QByteArray::number(p) + ") AS v FROM soldmat WHERE " + InPeriod("doc_dt", from, to) +
        OfStore("store_id", store) +
        " UNION ALL SELECT e.code, e.quantity, ROUND(ROUND(e.quantity, 5) * "
        "ROUND(e.cost_price, " +
        QByteArray::number(p) + "), " + QByteArray::number(p) +
        ") FROM production_cmp_entries AS e JOIN production_cmp AS m ON m.seq_id = e.owner_id AND m.doc_id = "
        "e.doc_id WHERE " +
        InPeriod("e.doc_dt", from, to) + OfStore("m.store_id", store) + ") GROUP BY code;");
    ExpectSummary(view, expected, CReportConsumatives::IdcQuantityTotal, CReportConsumatives::IdcValueTotal,
                  p);
}

void MonthFixture::ReadTransfersReport() {
    auto* view = dynamic_cast<CReportTransfersDlg*>(
        openReportFromMenu(u"Справка за стоките, прехвърлени към други обекти"_s));
    ASSERT_NE(view, nullptr);
    CReportFilterPanel* panel = applyFilterPanel(view, ChooseSummary);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(view->IsSummary());
    const int p = view->CostPrecision();
    const int store = doc().GetActiveStore().id;
    // The lines that left the active store or came into it.
    const QByteArray ofStore = store < 0 ? QByteArray()
                                         : " AND (store_from = " + QByteArray::number(store) +
                                               " OR store_to = " + QByteArray::number(store) + ")";
    const QStringList expected =
        rows("SELECT item_code, ROUND(SUM(item_qtty), 5), ROUND(SUM(ROUND(ROUND(item_qtty, 5) * "
             "ROUND(item_costprice, " +
             QByteArray::number(p) + "), " + QByteArray::number(p) + ")), " + QByteArray::number(p) +
             ") FROM transfers_items WHERE " +
             InPeriod("doc_dt", panel->GetDateFrom().date(), panel->GetDateTo().date()) + ofStore +
             " GROUP BY item_code;");
    ExpectSummary(view, expected, CQuantityValueReportDlg::IdcQuantityTotal,
                  CQuantityValueReportDlg::IdcValueTotal, p);

    // The lines themselves with the stores they left and reached: F2 shows the conditions again,
    // the detailed report is chosen there.
    press(Qt::Key_F2);
    ASSERT_NE(applyFilterPanel(view,
                               [](CReportFilterPanel* shown) {
                                   choose(shown->findChild<QRadioButton*>(
                                       QString::number(CReportFilterPanel::IdcDetailed)));
                               }),
              nullptr);
    ASSERT_FALSE(view->IsSummary());
    using Columns = ItemLineColumns;
    EXPECT_EQ(
        ListRows(view->List(),
                 {Columns::DetCode, Columns::DetQuantity, Columns::DetFirstOwn, Columns::DetFirstOwn + 1}),
        Canonical(rows("SELECT ti.item_code, ROUND(ti.item_qtty, 5), COALESCE(sf.description, ''), "
                       "COALESCE(st.description, '') FROM transfers_items AS ti LEFT JOIN stores AS sf ON "
                       "sf.id = ti.store_from LEFT JOIN stores AS st ON st.id = ti.store_to WHERE " +
                       InPeriod("ti.doc_dt", panel->GetDateFrom().date(), panel->GetDateTo().date()) +
                       ofStore + ";")))
        << "code|quantity|from store|to store";
}

void MonthFixture::ReadMovementReport() {
    // The main store, every other store the frame's store list offers, and the whole firm.
    const int main = doc().GetActiveStore().id;
    QList<int> stores{main};
    for (int index = 0; index < storeCombo()->count(); ++index)
        if (const int id = storeCombo()->itemData(index).toInt(); id != main)
            stores.append(id);
    for (const int store : stores) {
        SCOPED_TRACE("store " + std::to_string(store));
        ASSERT_TRUE(ChooseByArrows(storeCombo(), storeCombo()->itemText(storeCombo()->findData(store))));
        ASSERT_EQ(doc().GetActiveStore().id, store);
        readMovementReportOfActiveStore();
        if (HasFatalFailure())
            break;
    }
    ASSERT_TRUE(ChooseByArrows(storeCombo(), storeCombo()->itemText(storeCombo()->findData(main))));
    // The reports change nothing.
    CheckInvariants("stock reports");
}

void MonthFixture::readMovementReportOfActiveStore() {
    // Once the report is open, F2 shows its conditions again for the store chosen since.
    auto* view = activeView<CReportStockMovementDlg>();
    if (view != nullptr)
        press(Qt::Key_F2);
    else
        view = dynamic_cast<CReportStockMovementDlg*>(
            openReportFromMenu(u"Обобщена количествена справка за движението на артикулите"_s));
    ASSERT_NE(view, nullptr);
    auto* panel = dynamic_cast<CFilterSummaryReportDlg*>(applyFilterPanel(view));
    ASSERT_NE(panel, nullptr);
    const int store = doc().GetActiveStore().id;
    const QDate from = panel->GetDateFrom().date();
    const QDate to = panel->GetDateTo().date();
    const QByteArray period = InPeriod("day", from, to);
    // A count of the first day belongs to the opening: the period's counts are those after it.
    const QByteArray opening =
        "date(day) < '" + Day(from) + "' OR (kind = 'corr' AND date(day) = '" + Day(from) + "')";
    const QByteArray counts = "kind = 'corr' AND date(day) > '" + Day(from) + "' AND " + period;
    const auto kinds = [&](const char* list, bool negate) {
        return "ROUND(TOTAL(CASE WHEN kind IN (" + QByteArray(list) + ") AND " + period + " THEN " +
               (negate ? "-q" : "q") + " END), 5)";
    };
    // Per item of the store: opening, delivered, produced, consumed, transferred out and in, sold,
    // counted over or under, closing; the whole firm without an active store.
    const QByteArray amounts =
        "ROUND(TOTAL(CASE WHEN " + opening + " THEN q END), 5), " + kinds("'do'", false) + ", " +
        kinds("'pr'", false) + ", " + kinds("'pc', 'sm'", true) + ", " + kinds("'out'", true) + ", " +
        kinds("'in'", false) + ", " + kinds("'sold'", true) + ", ROUND(TOTAL(CASE WHEN " + counts +
        " THEN q END), 5), ROUND(TOTAL(CASE WHEN date(day) <= '" + Day(to) + "' THEN q END), 5)";
    const QByteArray goods = "FROM (" + StockLedgerSql() +
                             ") AS l JOIN stocks AS s ON s.code = l.code AND "
                             "s.is_service = 0 WHERE 1 " +
                             OfStore("l.store", store);
    const QStringList expected = rows("SELECT l.code, " + amounts + ' ' + goods + " GROUP BY l.code;");
    QStringList codes;
    for (const QString& row : expected)
        codes.append(row.section(u'|', 0, 0));
    // The list's rows of those items (items that never moved show nothing but dashes).
    using Row = st_movement_report_row;
    QStringList shown;
    const CSortedListCtrl* list = view->List();
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (!codes.contains(list->GetItemText(row, 0)))
            continue;
        QStringList cells{list->GetItemText(row, 0)};
        for (int amount = 0; amount < Row::AmountCount; ++amount)
            cells.append(list->GetItemText(row, Row::TextCount + amount));
        shown.append(cells.join(u'|'));
    }
    EXPECT_EQ(Canonical(shown), Canonical(expected))
        << "code|opening|delivered|produced|consumed|out|in|sold|corrections|closing";
    // The totals row: every item's amounts, and the sales of services when the panel lists them.
    QStringList totals = rows("SELECT " + amounts + ' ' + goods + ';');
    ASSERT_EQ(totals.size(), 1);
    if (panel->IncludesServices()) {
        QStringList cells = totals[0].split(u'|');
        const double services = rows("SELECT TOTAL(-l.q) FROM (" + StockLedgerSql() +
                                     ") AS l JOIN stocks AS s ON s.code = l.code AND "
                                     "s.is_service <> 0 WHERE l.kind = 'sold' AND " +
                                     InPeriod("l.day", from, to) + OfStore("l.store", store) + ";")
                                    .value(0)
                                    .toDouble();
        cells[Row::Sold] = QString::number(cells[Row::Sold].toDouble() + services, 'g', 12);
        totals[0] = cells.join(u'|');
    }
    QStringList totalsShown{u"totals"_s};
    for (int amount = 0; amount < Row::AmountCount; ++amount) {
        totalsShown.append(view->TotalsList()->GetItemText(0, amount));
    }
    EXPECT_EQ(Canonical(QStringList{totalsShown.join(u'|')}),
              Canonical(QStringList{u"totals|"_s + totals[0]}));
}

void MonthFixture::ExportInvoicesList() {
    // The firm's desktop is Bulgarian: the export writes its amounts with a decimal comma.
    const ScopedDefaultLocale bulgarian(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    const QString path = tempPath() + u"/invoices.csv"_s;
    fileDialogs().push(path);
    drive<CReportExportInvoicesList>([](CReportExportInvoicesList* dialog) {
        choose(qobject_cast<QAbstractButton*>(dialog->Control(CReportExportInvoicesList::IdCsv)));
        choose(qobject_cast<QAbstractButton*>(dialog->Control(CReportExportInvoicesList::IdExport)));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    MenuDriving::ChooseFromMenu(frame(), u"Справки"_s,
                                u"Експорт на разширен опис на издадените фактури към външен файл"_s);
    EXPECT_EQ(recorder().last().text, u"Документите бяха експортирани успешно."_s) << messages();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF));
    // The separator is the operator's choice: the one after the first caption. With "," between
    // the fields the amounts keep their point.
    const QString first = u"\"фактура №\""_s;
    ASSERT_TRUE(text.startsWith(first)) << text.left(80).toStdString();
    const QString separator = text.mid(first.size(), 1);
    const QString point = separator == u","_s ? u"."_s : u","_s;
    QList<QStringList> records = SpreadsheetCsvReader::Records(text, separator);
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.takeFirst().mid(5, 3).join(u'|').toStdString(), "данъчна основа|ДДС|обща стойност");
    // Every invoice, debit and credit note of the month once: its number and its three amounts (an
    // annulled one with nothing), as written.
    QStringList shown;
    for (const QStringList& record : records)
        if (record.size() >= 8)
            shown.append(QStringList{record[0], record[5], record[6], record[7]}.join(u'|'));
    const QDate today = QDate::currentDate();
    QStringList stored =
        rows("SELECT printf('%010d', doc_id), printf('%.2f|%.2f|%.2f', CASE WHEN canceled = 1 "
             "THEN 0 ELSE oblagaema_sum END, CASE WHEN canceled = 1 THEN 0 ELSE vat_sum END, "
             "CASE WHEN canceled = 1 THEN 0 ELSE total_sum END) FROM invoices_main WHERE " +
             InPeriod("doc_dt", QDate(today.year(), today.month(), 1), today) + ";");
    for (QString& row : stored)
        row.replace(u'.', point);
    shown.sort();
    stored.sort();
    EXPECT_EQ(shown.join(u'\n').toStdString(), stored.join(u'\n').toStdString())
        << "number|tax base|VAT|total";
}
