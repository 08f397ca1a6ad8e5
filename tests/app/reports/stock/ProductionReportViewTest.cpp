/*
 * Opens the production and transfers report views through a recording host and drives their filter
 * panels like an operator, checking titles, columns, loaded rows, totals, clipboard, rights and
 * printed PDF output. Open builds the view, runs OnInitialUpdate, shows it and waits until the
 * panel exists. Apply clears the host's status pane 5 and clicks the panel's apply button.
 * WaitForLoad then waits until that pane ends in "сек." and the view is no longer busy. Because
 * the wait keys on pane 5, every test that changes tabs clears the pane first.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/reports/stock/CFilterReportProductionDlg.h"
#include "app/reports/stock/CFilterReportTransfersDlg.h"
#include "app/reports/stock/CReportProductionDlg.h"
#include "app/reports/stock/CReportTransfersDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/Clipboard.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/ProductionReportData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two reports as the operator opens them: the view, its panel on the first timer tick, the
// conditions applied with the panel's buttons.
class ProductionReportViewTest : public ProductionReportFixture {
protected:
    ProductionReportViewTest() { AddProductionDocuments(); }

    // The view goes into m_view before it initialises, so Control and the other helpers reach it.
    // The returned reference belongs to that view and lasts only until m_view is reset or
    // replaced.
    template <typename View> View& Open() {
        auto view = std::make_unique<View>(doc(), m_host);
        View& shown = *view;
        m_view = std::move(view);
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        // Panel() stays null until the panel is created, so the test must wait for it.
        EXPECT_TRUE(WaitUntil([&] { return m_view->Panel() != nullptr; }));
        return shown;
    }
    // Panel widgets are looked up by an object name equal to their numeric id.
    template <typename T> T* Control(int id) { return m_view->Panel()->findChild<T*>(QString::number(id)); }
    void SetPeriod(const QDate& from, const QDate& to) {
        // The period's from and to date edits.
        Control<QDateEdit>(1283)->setDate(from);
        Control<QDateEdit>(1284)->setDate(to);
    }
    void WaitForLoad() {
        ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
        ASSERT_FALSE(m_view->IsBusy());
    }
    // "Приложи"; waits for the end of the load.
    void Apply() {
        // The pane is cleared first so text left by a previous load cannot satisfy the wait.
        m_host.panes[5].clear();
        QTest::mouseClick(Control<QPushButton>(1721), Qt::LeftButton);
        WaitForLoad();
    }
    QStringList Captions() const {
        QStringList captions;
        for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
            captions << m_view->List()->Model()->ColumnCaption(column);
        return captions;
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    // The label text can carry markup, so callers search inside it rather than compare it whole.
    QString Total(int id) const { return m_view->findChild<QLabel*>(QString::number(id))->text(); }
    static QString Day(const QDate& day) { return day.toString(u"dd.MM.yyyy"_s); }

    // Records what the view writes to the host's status panes; pane 5 signals the end of a load.
    RecordingViewHost m_host;
    // Held through the common base, so either report view fits.
    std::unique_ptr<CQuantityValueReportDlg> m_view;
};

TEST_F(ProductionReportViewTest, ProductionListsThePeriodOfTheActiveStoreAndFollowsTheReportType) {
    // Store 1 is made active so only its lines load, and type 0 is remembered so the view opens on
    // the detailed tab.
    CBrinvastelDoc::SetReportLastTab(CFilterReportProductionDlg::ReportNumber, 0);
    st_store store;
    store.id = 1;
    doc().SetActiveStore(store);
    auto& view = Open<CReportProductionDlg>();
    EXPECT_EQ(view.windowTitle(), u"Brinvastel - СПРАВКА ЗА ПРОИЗВЕДЕНИТЕ ИЗДЕЛИЯ"_s);
    EXPECT_EQ(view.Panel()->windowTitle(), u"филтър - производство"_s);
    EXPECT_EQ(Captions().join(u'|'), u"дата|операция №|код|наименование|група|мярка|количество|ед. цена|"
                                     "стойност|произведено от|обект"_s);
    WaitForLoad(); // the first tick loads the panel's period
    SetPeriod(From(), To());
    Apply();
    EXPECT_EQ(view.BannerText(), u"ЗА ПЕРИОДА %1 - %2"_s.arg(Day(From()), Day(To())));
    // Store 1's bread on the period's three document days and the negative cake line.
    EXPECT_EQ(view.List()->GetItemCount(), 4);
    EXPECT_EQ(Column(10).join(u'|'), u"Склад Б|Склад Б|Склад Б|Склад Б"_s);
    const double quantity = value(SqlGateway::Format("SELECT TOTAL(quantity) FROM production_cmp WHERE "
                                                     "store_id = 1 AND doc_dt >= '%s' AND doc_dt <= '%s';",
                                                     Sql(From()).constData(), Sql(To()).constData()))
                                .toDouble();
    // The total label holds markup, so the formatted quantity is looked for inside its text.
    EXPECT_TRUE(Total(CQuantityValueReportDlg::IdcQuantityTotal).contains(RoundNumberAsStr(quantity, 5, 0)));
    EXPECT_TRUE(view.Control(CReportViewFrame::IdPrintPreview)->isEnabled());
    EXPECT_EQ(view.Control(CReportViewFrame::IdSearch)->toolTip(),
              u"F3 | Извършва търсене по въведена част от кода или наименованието"_s);
    // Ctrl+C in the list copies the chosen line's code.
    view.List()->SelectItem(1);
    QTest::keyClick(view.List(), Qt::Key_C, Qt::ControlModifier);
    // Column 2 holds the code.
    EXPECT_EQ(Clipboard::Text(), view.List()->GetItemText(1, 2));

    // The summary tab: its columns, and the panel's report type follows.
    m_host.panes[5].clear();
    // Switching tabs reloads the list on its own, without Apply.
    view.Tabs()->setCurrentIndex(1);
    WaitForLoad();
    EXPECT_EQ(Captions().join(u'|'), u"код|наименование|група|мярка|количество|ед. цена|стойност"_s);
    EXPECT_EQ(view.Panel()->GetReportType(), 1);
    EXPECT_EQ(Column(1).join(u'|'), u"Сладкиш|Хляб Добруджа"_s) << "ordered by name";
    EXPECT_EQ(Column(5).join(u'|'), u"3.00|0.45"_s);

    // Back to detailed through the panel's radio button.
    QTest::mouseClick(Control<QRadioButton>(CReportFilterPanel::IdcDetailed), Qt::LeftButton);
    Apply();
    EXPECT_EQ(view.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Captions().size(), 11);
    // The apply stores the detailed type back as remembered tab 0.
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterReportProductionDlg::ReportNumber), 0);
}

// The maker list is filled when the view opens, so makers inserted afterwards appear only after
// the view is reopened. In the SQL, the doubled apostrophe stores the single one in the name.
TEST_F(ProductionReportViewTest, AMakerWithAnApostropheIsChosenInThePanel) {
    auto& view = Open<CReportProductionDlg>();
    WaitForLoad();
    auto* makers = Control<QListWidget>(CFilterReportProductionDlg::IdcProducers);
    ASSERT_EQ(makers->count(), 0) << "the makers come from the production operations, none stored here";
    exec(ToAnsi(u"INSERT INTO production (doc_id, doc_dt, produced_by, store_id) VALUES (1, '2026-01-01', "
                "'Иван Петров', 0), (2, '2026-01-01', 'Мария О''Нийл', 1);"_s));
    m_view.reset();
    Open<CReportProductionDlg>();
    WaitForLoad();
    makers = Control<QListWidget>(CFilterReportProductionDlg::IdcProducers);
    ASSERT_EQ(makers->count(), 2);
    EXPECT_EQ(makers->item(1)->text(), QString::fromUtf8(MakerStore1));
    makers->item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(Control<QRadioButton>(CReportFilterPanel::IdcDetailed), Qt::LeftButton);
    SetPeriod(From(), To());
    Apply();
    (void)view;
    const QStringList makersListed = Column(9);
    ASSERT_FALSE(makersListed.isEmpty());
    // Every row's maker column (9) must hold the chosen maker.
    EXPECT_EQ(makersListed.count(QString::fromUtf8(MakerStore1)), makersListed.size());
}

// Transfers do not load on open: the list stays empty and preview stays disabled until Apply.
TEST_F(ProductionReportViewTest, TransfersLoadOnlyWhenAppliedAndKeepToTheChosenStoreAndDirection) {
    CBrinvastelDoc::SetReportLastTab(CFilterReportTransfersDlg::ReportNumber, 0);
    auto& view = Open<CReportTransfersDlg>();
    EXPECT_EQ(view.windowTitle(), u"Brinvastel - СПРАВКА ЗА ПРЕХВЪРЛЯНЕТО НА АРТИКУЛИ МЕЖДУ ОБЕКТИ"_s);
    EXPECT_EQ(view.BannerCaption(), u"  СПРАВКА ЗА ПРЕХВЪРЛЕНИТЕ АРТИКУЛИ "_s);
    EXPECT_EQ(view.Panel()->windowTitle(), u"филтър - трансфери"_s);
    EXPECT_EQ(view.List()->GetItemCount(), 0);
    EXPECT_FALSE(view.Control(CReportViewFrame::IdPrintPreview)->isEnabled());
    // Without an active store every store is shown first.
    EXPECT_TRUE(Control<QRadioButton>(CFilterReportTransfersDlg::IdcAllStores)->isChecked());
    EXPECT_FALSE(Control<QComboBox>(CFilterReportTransfersDlg::IdcStores)->isEnabled());
    SetPeriod(From(), To());
    Apply();
    const int all =
        intValue(SqlGateway::Format("SELECT COUNT(*) FROM transfers_items WHERE doc_dt >= '%s' AND "
                                    "doc_dt <= '%s';",
                                    Sql(From()).constData(), Sql(To()).constData()));
    EXPECT_EQ(view.List()->GetItemCount(), all);

    // One store without a store chosen is refused.
    QTest::mouseClick(Control<QRadioButton>(CFilterReportTransfersDlg::IdcOneStore), Qt::LeftButton);
    {
        // The recorder lives only in this block and catches the single refusal; no load runs.
        MessageRecorder recorder;
        QTest::mouseClick(Control<QPushButton>(1721), Qt::LeftButton);
        ASSERT_EQ(recorder.messages().size(), 1);
        EXPECT_EQ(recorder.last().text, u"Необходимо е да изберете обект от списъка."_s);
    }
    auto* stores = Control<QComboBox>(CFilterReportTransfersDlg::IdcStores);
    ASSERT_EQ(stores->count(), 2);
    stores->setCurrentIndex(stores->findText(u"Склад Б"_s));
    // Only the receives box is checked, so the rows are those received by store 1. Column 10 holds
    // the receiving store and column 9 the sending one.
    QTest::mouseClick(Control<QCheckBox>(CFilterReportTransfersDlg::IdcReceives), Qt::LeftButton);
    Apply();
    const int received =
        intValue(SqlGateway::Format("SELECT COUNT(*) FROM transfers_items WHERE store_to = 1 "
                                    "AND doc_dt >= '%s' AND doc_dt <= '%s';",
                                    Sql(From()).constData(), Sql(To()).constData()));
    EXPECT_EQ(view.List()->GetItemCount(), received);
    EXPECT_EQ(Column(10).count(u"Склад Б"_s), received);
    EXPECT_EQ(Column(9).count(u"Магазин А"_s), received);
}

TEST_F(ProductionReportViewTest, AnEmptyTransfersListOffersNoPreview) {
    // No Apply is made, so the list keeps its initial empty state.
    auto& view = Open<CReportTransfersDlg>();
    ASSERT_EQ(view.List()->GetItemCount(), 0);
    // Before any load both totals read "0.00 ".
    for (const int id : {CQuantityValueReportDlg::IdcQuantityTotal, CQuantityValueReportDlg::IdcValueTotal})
        EXPECT_TRUE(Total(id).endsWith(u">0.00 </span>"_s)) << Total(id).toStdString();
    // A preview would be a modal window; one that appears is closed and counted.
    bool previewed = false;
    // A 10 ms timer polls for a modal widget, because a modal preview would block the calls below
    // until it is closed.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewed = true;
            modal->close();
        }
    });
    watcher.start(10);
    QTest::keyClick(view.List(), Qt::Key_F9);
    // The command is tried directly as well as through F9; neither may open a preview.
    view.HandleCommand(CReportViewFrame::IdPrintPreview);
    watcher.stop();
    EXPECT_FALSE(previewed);
    EXPECT_FALSE(view.Control(CReportViewFrame::IdPrintPreview)->isEnabled());
}

TEST_F(ProductionReportViewTest, EveryStoreNeedsItsRightInTheTransfersPanel) {
    // The permission string is all '1' except AllStoresReports. Its position is the right's value
    // minus one, so right numbers are 1-based.
    QByteArray rights(170, '1');
    rights[int(UserRight::AllStoresReports) - 1] = '0';
    exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         "('limited', '', '', 0, '" +
         rights + "', 0);");
    doc().SetCurrentUser(u"limited"_s);
    auto& view = Open<CReportTransfersDlg>();
    (void)view;
    auto* all = Control<QRadioButton>(CFilterReportTransfersDlg::IdcAllStores);
    EXPECT_TRUE(Control<QRadioButton>(CFilterReportTransfersDlg::IdcOneStore)->isChecked())
        << "without the right a store is chosen even without an active store";
    EXPECT_FALSE(all->isEnabled());
    MessageRecorder recorder;
    all->setEnabled(true); // reached all the same: the panel refuses
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_EQ(recorder.last().text,
              u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази "
              u"част на програмата."_s);
    // After the refusal, the one-store choice and the disabled all-stores button are both
    // unchanged.
    EXPECT_TRUE(Control<QRadioButton>(CFilterReportTransfersDlg::IdcOneStore)->isChecked());
    EXPECT_FALSE(all->isEnabled());
}

TEST_F(ProductionReportViewTest, PrintsEitherLayoutWithItsColumnsPeriodAndTotals) {
    // The summary prints first: the remembered layout it writes keeps the detailed columns.
    CBrinvastelDoc::SetReportLastTab(CFilterReportProductionDlg::ReportNumber, 1);
    auto& view = Open<CReportProductionDlg>();
    WaitForLoad();
    SetPeriod(From(), To());
    Apply();
    // Remembered tab 1 makes the view open on the summary.
    ASSERT_TRUE(view.IsSummary());
    QStringList pages =
        PdfText::PrintAndRead(view, tempPath() + u"/production-summary.pdf"_s, QPageLayout::Landscape);
    ASSERT_FALSE(pages.isEmpty());
    QString text = pages.join(u'\n');
    EXPECT_TRUE(text.contains(u"СПРАВКА ЗА ПРОИЗВЕДЕНИТЕ ИЗДЕЛИЯ"_s));
    // The summary prints neither the document-number column nor the maker column.
    EXPECT_FALSE(text.contains(u"документ №"_s));
    EXPECT_FALSE(text.contains(u"произвел"_s));
    EXPECT_TRUE(text.contains(u"Хляб Добруджа"_s));
    EXPECT_TRUE(text.contains(u"ВСИЧКО:"_s));

    m_host.panes[5].clear();
    view.Tabs()->setCurrentIndex(0);
    WaitForLoad();
    pages = PdfText::PrintAndRead(view, tempPath() + u"/production.pdf"_s, QPageLayout::Landscape);
    ASSERT_FALSE(pages.isEmpty());
    text = pages.join(u'\n');
    EXPECT_TRUE(text.contains(u"от %1 до %2"_s.arg(Day(From()), Day(To()))));
    for (const QString& caption : {u"дата"_s, u"документ №"_s, u"мярка"_s, u"количество"_s, u"ед. цена"_s,
                                   u"стойност"_s, u"произвел"_s, u"обект"_s, u"ВСИЧКО:"_s})
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(MakerStore1)));
    const QString quantityTotal =
        view.QuantityTotalLabel()->text().section(u"pre;\">"_s, -1).section(u' ', 0, 0);
    ASSERT_FALSE(quantityTotal.isEmpty());
    EXPECT_TRUE(text.contains(quantityTotal));
    EXPECT_FALSE(text.contains(u"G502"_s)) << "the group never prints";
}

// With the value column left out but the unit-price column printed, the totals row has no cell
// over the unit-price column: the value total is not printed at all.
TEST_F(ProductionReportViewTest, WithoutTheValueColumnTheValueTotalIsNotPrinted) {
    // Written before Open so the view starts with this column layout.
    Profile::WriteString(Profile::Settings, u"RepProductionCols-v2"_s,
                         u"99=0x2;98=1x90;00=1x170;01=1x180;02=1x220;03=1x0;05=1x180;06=1x180;07=1x200;"
                         u"08=0x200;09=1x200;10=1x200;"_s);
    CBrinvastelDoc::SetReportLastTab(CFilterReportProductionDlg::ReportNumber, 0);
    auto& view = Open<CReportProductionDlg>();
    WaitForLoad();
    SetPeriod(From(), To());
    Apply();
    // The on-screen value total must be non-zero, so its absence from the PDF is meaningful.
    const QString valueTotal = view.ValueTotalLabel()->text().section(u"pre;\">"_s, -1).section(u' ', 0, 0);
    ASSERT_FALSE(valueTotal.isEmpty());
    ASSERT_NE(valueTotal, u"0.00"_s);
    const QStringList pages =
        PdfText::PrintAndRead(view, tempPath() + u"/production-no-value.pdf"_s, QPageLayout::Landscape);
    ASSERT_FALSE(pages.isEmpty());
    const QString text = pages.join(u'\n');
    EXPECT_TRUE(text.contains(u"ед. цена"_s));
    EXPECT_FALSE(text.contains(u"стойност"_s));
    EXPECT_TRUE(text.contains(u"ВСИЧКО:"_s));
    EXPECT_FALSE(text.contains(valueTotal)) << text.toStdString();
}

// The period line under the title is printed in a font 32 tenths of a millimetre high.
TEST_F(ProductionReportViewTest, ThePeriodLineIsPrintedThreePointTwoMillimetresHigh) {
    auto& view = Open<CReportProductionDlg>();
    WaitForLoad();
    SetPeriod(From(), To());
    Apply();
    const QString pdf = tempPath() + u"/production-period.pdf"_s;
    ASSERT_FALSE(PdfText::PrintAndRead(view, pdf, QPageLayout::Landscape).isEmpty());
    // Measures the printed height of "до", a word of the period line, on page 1 of the PDF, in
    // millimetres.
    const double height = PdfText::WordHeight(pdf, 1, u"до"_s);
    EXPECT_NEAR(height, 3.2, 0.15);
}

} // namespace
