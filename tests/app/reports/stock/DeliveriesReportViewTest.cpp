/*
 * Drives the deliveries report view the way an operator does, on the data the fixture adds. Each
 * test opens the view in a store and sets the panel's period. It clicks Apply and waits until pane
 * 5 of the recording host ends in the load's seconds. The checks read the list's cells, the HTML
 * of the totals labels, the tab, the sort state, the recorded messages and the text of printed
 * PDFs. StartApply clears pane 5 before each load, so WaitForLoad cannot match an earlier load's
 * ending; reloads started by the tab or F4 clear it in the test itself.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/st_store.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "app/reports/stock/CReportDeliveriesDlg.h"
#include "app/reports/stock/st_delivery_report_row.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/DeliveriesReportData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Det = st_delivery_report_row;
using Sum = st_delivery_summary_row;
using View = CReportDeliveriesDlg;

// The report as the operator opens it in store 0: the view, its panel on the first timer tick, the
// conditions applied with the panel's buttons.
class DeliveriesReportViewTest : public DeliveriesReportFixture {
protected:
    // The documents and the active store are set up before any test calls Open, so the first load
    // of the view already reads them.
    DeliveriesReportViewTest() {
        AddDeliveryDocuments();
        SetStore(0);
        // The detailed report unless a test chooses the summary.
        Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab2"_s, 0);
    }

    // Only the id is filled in; the rest of the store record stays default-constructed.
    void SetStore(int id) {
        st_store store;
        store.id = id;
        doc().SetActiveStore(store);
    }

    // The panel exists only after the view's first timer tick, so the dates can be set only once
    // the wait for Panel() has succeeded.
    View& Open() {
        m_view = std::make_unique<View>(doc(), m_host);
        m_view->resize(1400, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_view->Panel() != nullptr; }));
        // The dates are written straight into the editors and are not applied; they take effect on
        // the next Apply.
        PanelControl<QDateEdit>(CReportFilterPanel::IdcFrom)->setDate(From());
        PanelControl<QDateEdit>(CReportFilterPanel::IdcTo)->setDate(To());
        return *m_view;
    }
    CFilterReportSupplies& Panel() { return *m_view->Panel(); }
    template <typename T = QWidget> T* PanelControl(int id) {
        // Panel controls are found by an object name equal to their numeric id, and a missing one
        // fails the test but still returns null.
        auto* control = Panel().findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // "Приложи": the view starts its load (the panel's signal is delivered), which still runs.
    void StartApply() {
        // Without this clearing, WaitForLoad could match the seconds left in the pane by the
        // previous load and return before the new load has ended.
        m_host.panes[5].clear(); // the end of a load writes its seconds there
        QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
        // The panel posts its signal, so both event queues are flushed here; only then has the
        // view started the load, and a caller can test IsBusy() right away.
        QCoreApplication::sendPostedEvents(&Panel());
        QCoreApplication::sendPostedEvents(m_view.get());
    }
    void WaitForLoad() {
        // The load counts as ended only when the pane text ends in "сек.", and the view must no
        // longer be busy at that point.
        ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
        ASSERT_FALSE(m_view->IsBusy());
    }
    void Apply() {
        StartApply();
        WaitForLoad();
    }
    // The supplier is toggled with Space on the current item rather than clicked; the name must
    // match an item exactly, or the helper fails.
    void ChooseSupplier(const QString& name) {
        auto* list = PanelControl<QListWidget>(CFilterReportSupplies::IdcSuppliers);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setFocus();
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Space);
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    // This is the list's column count, which switches between the detailed and the summary
    // layouts.
    int ColumnCount() const { return m_view->List()->GetColumnCount(); }

    // Every shown column at least as wide as its caption ("облаг. ст-ст" was cut at 70 pixels).
    void ExpectCaptionsWhole() const {
        const CSortedListCtrl* list = m_view->List();
        for (int column = 0; column < ColumnCount(); ++column) {
            // A column of width zero is hidden, so its caption is not checked.
            if (list->GetColumnWidth(column) > 0) {
                EXPECT_GE(list->GetColumnWidth(column), list->CaptionWidth(column))
                    << list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
            }
        }
    }
    // A missing label gives an empty string, and any comparison against it then fails.
    QString TotalText(int id) const {
        auto* label = m_view->findChild<QLabel*>(QString::number(id));
        return label != nullptr ? label->text() : QString();
    }
    // Rebuilds a totals label's HTML: the caption in black, then the value in red followed by one
    // space inside the span.
    static QString Shown(const QString& caption, const QString& value) {
        return u"<span style=\"color: black; white-space: pre;\">%1</span>"
               "<span style=\"color: red; white-space: pre;\">%2 </span>"_s.arg(caption, value);
    }
    // The lines the list shows in ExpectedLines' form.
    QStringList ShownLines() const {
        QStringList lines;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row) {
            const auto cell = [&](int column) { return m_view->List()->GetItemText(row, column); };
            // The cells are normalised so the lines compare with ExpectedLines: a document
            // "0000000950" becomes "950", and a quantity gets 3 decimals. The sort on the next
            // lines makes the list's order irrelevant.
            lines.append(QStringList{QString::number(cell(Det::Document).toLongLong()), cell(Det::Code),
                                     QString::number(cell(Det::Quantity).toDouble(), 'f', 3),
                                     cell(Det::Store)}
                             .join(u'|'));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The column's texts are summed as doubles; a cell that does not parse adds 0.
    double ColumnTotal(int column) const {
        double sum = 0;
        for (const QString& text : Column(column))
            sum += text.toDouble();
        return sum;
    }

    RecordingViewHost m_host;
    std::unique_ptr<View> m_view;
};

TEST_F(DeliveriesReportViewTest, OpensEmptyAndListsTheAppliedPeriodsLinesOfTheActiveStoreWithSixTotals) {
    Open();
    EXPECT_EQ(m_view->window()->windowTitle(), u"Brinvastel - СПРАВКА ЗА ДОСТАВКИТЕ"_s);
    EXPECT_EQ(m_view->BannerCaption(), u"  СПРАВКА ЗА ДОСТАВКИТЕ "_s);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().windowTitle(), u"филтър - доставки"_s);
    // Opening the view shows only the panel, and the list stays empty until the first Apply.
    EXPECT_EQ(m_view->List()->GetItemCount(), 0) << "nothing loads before the conditions are applied";
    EXPECT_EQ(ColumnCount(), int(Det::ColumnCount));
    EXPECT_EQ(m_view->Control(View::IdConditions)->property("text").toString(), u"ФИЛТЪР | F2"_s);
    for (const int id :
         {View::IdcTransportTotal, View::IdcValueTotal, View::IdcVatTotal, View::IdcGrandTotal})
        EXPECT_TRUE(TotalText(id).endsWith(u">0.00 </span>"_s)) << id;
    EXPECT_EQ(TotalText(View::IdcTaxableTotal), Shown(u" Облаг. ст-ст:"_s, u"0.00"_s));
    EXPECT_FALSE(m_view->Control(View::IdPrintPreview)->isEnabled());

    Apply();
    const QStringList expected = ExpectedLines({"store 0", 0});
    // A non-empty expectation keeps the comparison below from passing on two empty lists.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ShownLines(), expected);
    EXPECT_EQ(m_view->BannerText(),
              u"ЗА ПЕРИОДА %1 - %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s)));
    const struct {
        int id;
        const char16_t* caption;
        int column;
    } totals[] = {
        {View::IdcTransportTotal, u" Транспорт:", Det::Transport},
        {View::IdcValueTotal, u" Сума:", Det::Value},
        {View::IdcDiscountTotal, u" Т.О.", Det::Discount},
        {View::IdcTaxableTotal, u" Облаг. ст-ст:", Det::Taxable},
        {View::IdcVatTotal, u" ДДС:", Det::Vat},
        {View::IdcGrandTotal, u" Всичко:", Det::Total},
    };
    // Each totals label must show its caption and the sum of its own column, rounded to 2 places
    // and written with 2 decimals.
    for (const auto& total : totals)
        EXPECT_EQ(TotalText(total.id),
                  Shown(QString::fromUtf16(total.caption),
                        RoundNumberAsStr(RoundNumber(ColumnTotal(total.column), 2), 2, 2)));
    EXPECT_TRUE(m_view->findChild<QLabel*>(QString::number(View::IdcGrandTotal))->font().bold());
    EXPECT_TRUE(m_view->List()->selectionModel()->selectedRows().isEmpty())
        << "a finished load selects no row";
    EXPECT_TRUE(m_view->Control(View::IdPrintPreview)->isEnabled());
    // The first click on the date sorts descending: the load left the rows ascending by date.
    EXPECT_EQ(m_view->SortColumn(), int(Det::Date));
    EXPECT_TRUE(m_view->SortAscending());
}

TEST_F(DeliveriesReportViewTest, TheSummaryTypeOfThePanelSwitchesTheTabAndTheTabSwitchesThePanel) {
    Open();
    // The click lands 6 pixels from the left edge, on the radio's box rather than its text.
    QTest::mouseClick(PanelControl<QRadioButton>(CReportFilterPanel::IdcSummary), Qt::LeftButton, {},
                      QPoint(6, PanelControl<QRadioButton>(CReportFilterPanel::IdcSummary)->height() / 2));
    Apply();
    EXPECT_EQ(m_view->Tabs()->currentIndex(), int(View::SummaryTab));
    EXPECT_EQ(ColumnCount(), int(Sum::ColumnCount));
    ExpectCaptionsWhole();
    EXPECT_TRUE(Panel().isVisible()) << "Приложи keeps the panel open";
    const QStringList codes = Column(Sum::Code);
    // A set with as many entries as the list means that no code appears twice.
    EXPECT_EQ(codes.size(), QSet<QString>(codes.begin(), codes.end()).size()) << "one row per code";
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterReportSupplies::ReportNumber), 1);

    m_host.panes[5].clear();
    // Changing the tab by itself starts a reload, so pane 5 is cleared before it and WaitForLoad
    // can wait for this load.
    m_view->Tabs()->setCurrentIndex(View::DetailedTab);
    WaitForLoad();
    EXPECT_EQ(ColumnCount(), int(Det::ColumnCount));
    ExpectCaptionsWhole();
    EXPECT_TRUE(PanelControl<QRadioButton>(CReportFilterPanel::IdcDetailed)->isChecked());
    EXPECT_EQ(ShownLines(), ExpectedLines({"store 0", 0}));
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterReportSupplies::ReportNumber), 0);
}

TEST_F(DeliveriesReportViewTest, F4ReloadsTheAppliedConditionsNotThoseChangedSince) {
    Open();
    Apply();
    const QStringList expected = ExpectedLines({"store 0", 0});
    ASSERT_FALSE(expected.isEmpty());
    const QString banner = m_view->BannerText();
    // The summed report, a period after the last delivery and a supplier, none applied.
    PanelControl<QRadioButton>(CReportFilterPanel::IdcSummary)->click();
    // The summary type, a later period and a supplier are all set on the panel without Apply, so
    // F4 must ignore them all.
    PanelControl<QDateEdit>(CReportFilterPanel::IdcFrom)->setDate(To().addDays(1));
    PanelControl<QDateEdit>(CReportFilterPanel::IdcTo)->setDate(To().addDays(2));
    ChooseSupplier(u"Доставчик О'Нийл"_s);
    m_host.panes[5].clear();
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    WaitForLoad();
    EXPECT_EQ(ShownLines(), expected);
    // The banner still shows the applied period, not the one edited since.
    EXPECT_EQ(m_view->BannerText(), banner);
}

TEST_F(DeliveriesReportViewTest, ANewApplyWhileALoadRunsReplacesItWithTheNewConditions) {
    SetStore(-1);
    Open();
    StartApply();
    // The first load must still be running when the second Apply arrives, or the test would not
    // cover a replaced load.
    ASSERT_TRUE(m_view->IsBusy());
    ChooseSupplier(u"Доставчик О'Нийл"_s);
    StartApply();
    ASSERT_TRUE(m_view->IsBusy()) << "the new request runs in place of the first";
    WaitForLoad();
    EXPECT_EQ(ShownLines(), ExpectedLines({"the plain supplier", -1, {PlainSupplier}}));
    // removeDuplicates returns how many entries it dropped; n rows losing n−1 means every row
    // shows the same supplier.
    EXPECT_EQ(Column(Det::Supplier).removeDuplicates(), Column(Det::Supplier).size() - 1);
}

TEST_F(DeliveriesReportViewTest, APrintAskedForDuringALoadWaitsForItsRows) {
    Open();
    QList<int> shownAtPreview;
    // The hook stands in for the preview dialog: it records how many rows the list holds when the
    // preview would appear, then answers Rejected.
    ScopedHook previews(PrintJob::SetDialogHook, [&](QDialog&) {
        shownAtPreview.append(m_view->List()->GetItemCount());
        return int(QDialog::Rejected);
    });
    StartApply();
    ASSERT_TRUE(m_view->IsBusy());
    QTest::keyClick(m_view->List(), Qt::Key_F9);
    // F9 during a load is held back as the pending print command, and no preview is shown yet.
    EXPECT_EQ(m_view->PendingPrint(), int(View::IdPrintPreview));
    EXPECT_TRUE(shownAtPreview.isEmpty());
    WaitForLoad();
    ASSERT_TRUE(WaitUntil([&] { return !shownAtPreview.isEmpty(); }));
    // The preview that was held back runs once, after the load, with every expected row present.
    EXPECT_EQ(shownAtPreview, QList<int>{int(ExpectedLines({"store 0", 0}).size())});
    EXPECT_EQ(m_view->PendingPrint(), 0);

    // F9 prints an empty report too.
    m_view->Panel()->findChild<QDateEdit*>(u"1283"_s)->setDate(Day(20));
    m_view->Panel()->findChild<QDateEdit*>(u"1284"_s)->setDate(Day(21));
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 0);
    QTest::keyClick(m_view->List(), Qt::Key_F9);
    // On an idle view F9 previews at once, without waiting for anything, so the second record is
    // already there.
    EXPECT_EQ(shownAtPreview.size(), 2);
    EXPECT_EQ(shownAtPreview.last(), 0);
}

TEST_F(DeliveriesReportViewTest, ADoubleClickSumsOnlyTheQuantityColumn) {
    Open();
    Apply();
    MessageRecorder recorder;
    const auto doubleClick = [&](int column) {
        const QRect cell = m_view->List()->visualRect(m_view->List()->model()->index(0, column));
        // A double click arrives as a click followed by the double-click event.
        QTest::mouseClick(m_view->List()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(m_view->List()->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // A double click on the value column must produce no message.
    doubleClick(Det::Value);
    EXPECT_TRUE(recorder.messages().isEmpty());
    doubleClick(Det::Quantity);
    ASSERT_EQ(recorder.messages().size(), 1);
    // The message gives the sum of the quantity column with two decimals.
    EXPECT_EQ(recorder.last().text,
              QString::asprintf("Сумата на артикулите в тази колона е: %.2f", ColumnTotal(Det::Quantity)));
    EXPECT_EQ(recorder.last().caption, u"Сумиране на колона"_s);
}

TEST_F(DeliveriesReportViewTest, TheDetailedPrintoutHasThePeriodTheRowsAndTheTotalsUnderTheirColumns) {
    // The stored layout is written before Open, which is where the view reads it.
    Profile::WriteString(Profile::Settings, OptionKeys::kRepSuppliesCols, u"00=1x170;99=2x0;"_s);
    Open();
    // A stored layout of another version is replaced by this report's default.
    EXPECT_EQ(m_view->PrintedColumns().GetColumn(99).width, 3);
    EXPECT_EQ(m_view->PrintedColumns().GetColumn(Det::Supplier).visible, 0);
    EXPECT_EQ(m_view->PrintedColumns().GetColumn(Det::Group).column, -1);
    Apply();
    // Printing goes to a landscape PDF whose text is read back page by page.
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/deliveries.pdf"_s, QPageLayout::Landscape);
    ASSERT_GE(pages.size(), 1);
    const QString first = pages[0];
    EXPECT_TRUE(first.contains(u"СПРАВКА ЗА ИЗВЪРШЕНИТЕ ДОСТАВКИ"_s));
    EXPECT_TRUE(first.contains(
        u"от %1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s))));
    for (const QString& caption :
         {u"дата"_s, u"документ"_s, u"мярка"_s, u"к-во"_s, u"облагаема"_s, u"всичко"_s})
        EXPECT_TRUE(first.contains(caption)) << caption.toStdString();
    EXPECT_FALSE(first.contains(u"доставчик"_s)) << "not printed by default";
    const QString all = pages.join(u'\n');
    // The document number is printed padded to ten digits.
    EXPECT_TRUE(all.contains(u"0000000950"_s));
    EXPECT_TRUE(pages.last().contains(u"ВСИЧКО:"_s));
    // The last page holds the grand total with 2 decimals and the quantity total rounded to 5
    // places.
    EXPECT_TRUE(pages.last().contains(RoundNumberAsStr(RoundNumber(ColumnTotal(Det::Total), 2), 2, 2)));
    EXPECT_TRUE(pages.last().contains(RoundNumberAsStr(RoundNumber(ColumnTotal(Det::Quantity), 5), 5, 0)));
}

TEST_F(DeliveriesReportViewTest, TheSummaryPrintsNoDocumentColumnsWhateverTheLayoutSays) {
    // Stores tab 1, so the view opens on the summary tab.
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab2"_s, 1);
    Open();
    ASSERT_EQ(m_view->Tabs()->currentIndex(), int(View::SummaryTab));
    // The supplier and the store marked printed.
    Profile::WriteString(Profile::Settings, OptionKeys::kRepSuppliesCols,
                         ReportPrintLayout::DefaultColumnsText(m_view->PrintSetup())
                             .replace(u"14=0x400"_s, u"14=1x400"_s)
                             .replace(u"16=0x350"_s, u"16=1x350"_s));
    Apply();
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/deliveries-summary.pdf"_s, QPageLayout::Landscape);
    // The summary of the test data fits on a single page.
    ASSERT_EQ(pages.size(), 1);
    for (const QString& caption : {u"дата"_s, u"документ"_s, u"доставчик"_s, u"фактура"_s, u"обект"_s})
        EXPECT_FALSE(pages[0].contains(caption)) << caption.toStdString();
    for (const QString& name : Column(Sum::Name))
        EXPECT_TRUE(pages[0].contains(name)) << name.toStdString();
    EXPECT_TRUE(pages[0].contains(u"ВСИЧКО:"_s));
}

TEST_F(DeliveriesReportViewTest, WithoutTheValuePrintedTheOtherTotalsKeepTheirColumns) {
    Open();
    Apply();
    // Renders the totals row of the print setup: the print columns of one cell joined by commas,
    // the cells joined by spaces.
    const auto totalsOf = [&] {
        QStringList cells;
        for (const ReportPrintLayout::TotalsCell& cell : m_view->PrintSetup().totals) {
            QStringList columns;
            for (const int column : cell.printColumns)
                columns.append(QString::number(column));
            cells.append(columns.join(u','));
        }
        return cells.join(u' ');
    };
    EXPECT_EQ(totalsOf(), u"6 7,8 9 10 11 12 13 14,15,16"_s);
    Profile::WriteString(
        Profile::Settings, OptionKeys::kRepSuppliesCols,
        ReportPrintLayout::DefaultColumnsText(m_view->PrintSetup()).replace(u"08=1x200"_s, u"08=0x200"_s));
    // The view is made to read the stored layout again after the change.
    m_view->ReadPrintedColumns();
    // The value total's cell keeps the unit price and shows the value total only with the value.
    EXPECT_EQ(totalsOf(), u"6 7,8 9 10 11 12 13 14,15,16"_s);
    for (const ReportPrintLayout::TotalsCell& cell : m_view->PrintSetup().totals)
        if (cell.printColumns.contains(Det::UnitPrice)) {
            EXPECT_EQ(cell.totalColumn, int(Det::Value));
            EXPECT_EQ(cell.withoutTotal, ReportPrintLayout::WithoutTotal::EmptyCell);
        }
    // Takes the value out of the label's HTML: everything after the last `pre;">` gives "12.50
    // </span>", and the part before its first space gives "12.50".
    const QString value = TotalText(View::IdcValueTotal).section(u"pre;\">"_s, -1).section(u' ', 0, 0);
    ASSERT_FALSE(value.isEmpty());
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/deliveries-no-value.pdf"_s, QPageLayout::Landscape);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.last().contains(u"ед. цена"_s));
    // The value total, bounded by spaces, must not appear on the last page, though the unit price
    // column is still printed.
    EXPECT_FALSE(pages.last().contains(u" "_s + value + u" "_s)) << pages.last().toStdString();
}

} // namespace
