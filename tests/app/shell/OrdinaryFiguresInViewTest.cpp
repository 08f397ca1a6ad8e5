// A normal day on a laptop's screen: with the firm's ordinary figures (amounts under 10,000) every
// report and line list shows the columns it showed before its figure columns were measured, and
// every figure whole. Each program that links this file runs it on its own screen (1024 x 600 or
// 1366 x 768); the table says which columns each window keeps in view there.

#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/COffersDlg.h"
#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/reports/stock/CFilterPanelReportView.h"
#include "app/reports/stock/CReportDeliveriesDlg.h"
#include "app/reports/stock/CReportQuantitiesDlg.h"
#include "app/reports/stock/CReportStockMovementDlg.h"
#include "app/reports/stock/CReportTransfersDlg.h"
#include "app/stockops/CRevisionDlg.h"
#include "tests/app/shell/FigureColumns.h"
#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/support/ControlInView.h"
#include "tests/support/TestScreen.h"

#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {

struct InViewCase {
    // The screen's width the case is for.
    int screenWidth;
    int viewId;
    // The report's tab (its filter panel's report type); -1: as it opens.
    int tab;
    // Columns the window's lists keep in view.
    QStringList columns;
    // The report lists rows of the month's documents.
    bool rows = false;
};

const QList<InViewCase>& Cases() {
    static const QList<InViewCase> cases = {
        {1366,
         CReportStockMovementDlg::ViewId,
         -1,
         {u"код"_s, u"наименование"_s, u"група"_s, u"мярка"_s, u"нач. салдо"_s, u"доставени"_s,
          u"произведени"_s, u"вложени"_s, u"трансфер от"_s, u"трансфер към"_s, u"реализирани"_s,
          u"корекции р-я"_s, u"налични"_s},
         true},
        {1366,
         CReportSellsByPartnerDlg::ViewId,
         1,
         {u"код"_s, u"наименование"_s, u"група"_s, u"мярка"_s, u"количество"_s, u"ед. цена"_s, u"стойност"_s,
          u"Т.О."_s, u"облагаема"_s, u"ДДС"_s, u"тотал"_s, u"об. себест-ст"_s, u"печалба"_s}},
        {1366, CDeliveryDlg::ViewIdDeliveries, -1, {u"коеф. на трансф."_s}},
        {1366, CRevisionDlg::ViewIdStockCounts, -1, {u"ст-ст цена 2"_s}},
        {1366, CReportOborotByMonthsAndCustomersDlg::ViewId, -1, {u"октомври"_s}, true},
        {1024, CReportQuantitiesDlg::ViewId, -1, {u"общо"_s}, true},
        {1024, CReportTransfersDlg::ViewId, -1, {u"стойност"_s}},
        {1024, CReportDeliveriesDlg::ViewId, 1, {u"облаг. ст-ст"_s, u"ДДС"_s}},
        {1024, COffersDlg::ViewIdOffers, -1, {u"допълнително описание"_s}},
        {1024, CRevisionDlg::ViewIdStockCounts, -1, {u"стойност"_s}},
        {1024, CReportOborotByMonthsAndCustomersDlg::ViewId, -1, {u"юли"_s}, true},
    };
    return cases;
}

class OrdinaryFiguresInViewTest : public ProgramWindowWalk {
protected:
    OrdinaryFiguresInViewTest() {
        // A normal month: deliveries, sales and stock of a few items at ordinary prices, the
        // largest amount 10,408.75 (a line of 12.5 at 832.70).
        const QDate day = QDate::currentDate().addDays(-1);
        const QString date = day.toString(u"yyyy-MM-dd"_s);
        TestItem(u"2001"_s)
            .Name(u"Цимент 25 кг"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(832.7)
            .Quantity(125.5)
            .InStore(0, 125.5)
            .Insert(doc());
        TestItem(u"2002"_s)
            .Name(u"Лепило за плочки"_s)
            .Group(1)
            .Units(u"кг"_s)
            .Price1(9.5)
            .Quantity(48)
            .InStore(0, 48)
            .Insert(doc());
        TestDocument::Delivery(700)
            .Date(date)
            .Store(0)
            .Line(TestDocumentLine(u"2001"_s).Quantity(12.5).Price(832.7).Store(0))
            .Line(TestDocumentLine(u"2002"_s).Quantity(60).Price(7.35).Store(0))
            .Insert(doc());
        TestDocument::StockNote(701)
            .Date(date)
            .Store(0)
            .PartnerId(1)
            .PartnerName(u"Контрагент 1"_s)
            .FirmVat(1, 20)
            .Discount(0)
            .Set("oblagaema_sum", 3134.52)
            .Line(TestDocumentLine(u"2001"_s).Quantity(3).Price(999.24).CostPrice(832.7).Store(0))
            .Line(TestDocumentLine(u"2002"_s).Quantity(12).Price(11.4).CostPrice(7.35).Store(0))
            .Insert(doc());
        TestDocument::Invoice(701)
            .Date(date)
            .Store(0)
            .PartnerId(1)
            .PartnerName(u"Контрагент 1"_s)
            .FirmVat(1, 20)
            .Discount(0)
            .Line(TestDocumentLine(u"2001"_s).Quantity(3).Price(999.24).CostPrice(832.7).Store(0))
            .Insert(doc());
        // The sales' copies of the partner and the firm carry the document's day, as a save writes.
        for (const char* table :
             {"stokovi_partners", "stokovi_firmdata", "invoices_partners", "invoices_firmdata"})
            exec(QByteArray("UPDATE ") + table + " SET doc_dt = '" + date.toLatin1() + "';");
        exec("UPDATE stokovi_main SET pay_by = 0; UPDATE invoices_main SET pay_by = 0, canceled = '0';");
    }

    // Opens the view, and loads a report for the last month on the tab asked.
    CModuleView* OpenView(const InViewCase& c) {
        OpenFrame();
        const ModuleCommand* command = nullptr;
        for (const ModuleCommand& row : ModuleCommands())
            if (row.viewId == c.viewId && command == nullptr)
                command = &row;
        if (command == nullptr || !frame->HandleModuleCommand(command->commandId))
            return nullptr;
        QPointer<CModuleView> view = frame->ActiveView();
        WaitForRows(view, command->menuText);
        if (view != nullptr && view->inherits("CFilterPanelReportView")) {
            QDialog* panel = nullptr;
            (void)WaitUntil([&view, &panel] {
                for (QDialog* dialog : view->findChildren<QDialog*>())
                    if (dialog->isVisible() && !dialog->isModal())
                        panel = dialog;
                return panel != nullptr;
            });
            if (panel == nullptr)
                return view;
            if (auto* from = panel->findChild<QDateEdit*>(u"1283"_s))
                from->setDate(QDate::currentDate().addMonths(-1));
            if (auto* to = panel->findChild<QDateEdit*>(u"1284"_s))
                to->setDate(QDate::currentDate());
            if (auto* apply = panel->findChild<QPushButton*>(u"1721"_s))
                QTest::mouseClick(apply, Qt::LeftButton);
            WaitForRows(view, command->menuText);
            panel->hide();
        }
        auto* report = qobject_cast<CReportViewFrame*>(view);
        if (report != nullptr && c.tab >= 0)
            report->Tabs()->setCurrentIndex(c.tab);
        // The rows come by a queued signal: the load has ended once they are shown.
        if (report != nullptr && c.rows &&
            !WaitUntil([report] { return !report->IsBusy() && report->List()->GetItemCount() > 0; }))
            ADD_FAILURE() << command->menuText.toStdString() << ": no rows";
        WaitForRows(view, command->menuText);
        QCoreApplication::processEvents();
        return view;
    }
};

// Where a column's caption is in view: its header section lies within the part of the window that
// shows the list.
QString ColumnOutOfView(const CSortedListCtrl* list, int column) {
    const QWidget* viewport = list->viewport();
    const ControlSight sight = SightOf(viewport);
    const QRect room = sight.room & sight.control;
    const int left = viewport->mapTo(viewport->window(), QPoint(list->columnViewportPosition(column), 0)).x();
    const int right = left + list->columnWidth(column);
    if (list->GetColumnWidth(column) > 0 && left >= room.left() && right <= room.right() + 1)
        return {};
    return u"from %1 to %2 px, the list shows %3 to %4"_s.arg(left)
        .arg(right)
        .arg(room.left())
        .arg(room.right());
}

TEST_F(OrdinaryFiguresInViewTest, EachWindowKeepsItsColumnsInViewAndEveryFigureWhole) {
    const int screenWidth = TestScreen::Declared().width();
    int cases = 0;
    for (const InViewCase& c : Cases()) {
        if (c.screenWidth != screenWidth)
            continue;
        ++cases;
        CModuleView* view = OpenView(c);
        ASSERT_NE(view, nullptr) << c.viewId;
        const QString where = u"view %1"_s.arg(c.viewId);
        QStringList faults = FigureColumnFaults(view, where);
        for (const QString& caption : c.columns) {
            const CSortedListCtrl* holder = nullptr;
            int column = -1;
            for (const CSortedListCtrl* list : view->findChildren<CSortedListCtrl*>()) {
                if (!list->isVisibleTo(view) || list->horizontalHeader()->isHidden() || holder != nullptr)
                    continue;
                for (int i = 0; i < list->GetColumnCount() && holder == nullptr; ++i)
                    if (list->model()->headerData(i, Qt::Horizontal).toString() == caption) {
                        holder = list;
                        column = i;
                    }
            }
            if (holder == nullptr) {
                faults << u"%1: no column \"%2\""_s.arg(where, caption);
                continue;
            }
            if (const QString out = ColumnOutOfView(holder, column); !out.isEmpty())
                faults << u"%1: \"%2\" out of view, %3"_s.arg(where, caption, out);
        }
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        CloseFrame();
    }
    EXPECT_GT(cases, 0);
}

} // namespace
