/*
 * Runs the whole consumption report view, CReportConsumatives, on a RecordingViewHost over the
 * fixture's documents, with store 0 active unless a test changes it. Open builds the view, waits
 * until its filter panel exists and types the fixture period into the panel's date boxes. Apply
 * presses the panel's apply button and waits on status pane 5. Results are read from the list, the
 * total labels, the banner, the print setup and the printed PDF, and compared with ExpectedLines.
 * Each test writes RptLastSelectedTab4 before Open, because the view chooses its tab and the panel
 * its report type from it.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/reports/stock/CReportConsumatives.h"
#include "app/reports/stock/ConsumptionRowMaker.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/ConsumptionReportData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Maker = ConsumptionRowMaker;

// The report as the operator opens it in store 0: the view, its panel on the first timer tick, the
// conditions applied with the panel's buttons.
class ConsumptionReportViewTest : public ConsumptionReportFixture {
protected:
    // With store 0 active, a default apply lists only store 0's lines, which is what
    // ExpectedLines({"store 0", 0}) describes.
    ConsumptionReportViewTest() {
        AddConsumptionDocuments();
        st_store store;
        store.id = 0;
        doc().SetActiveStore(store);
    }

    // Replaces m_view on every call, so a loop that calls Open gets a fresh view and the previous
    // one is destroyed. The date boxes are found by their numeric object names.
    CReportConsumatives& Open() {
        m_view = std::make_unique<CReportConsumatives>(doc(), m_host);
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        // The panel does not exist right after show, so its controls can only be reached once this
        // wait succeeds.
        EXPECT_TRUE(WaitUntil([&] { return m_view->Panel() != nullptr; }));
        auto* fromBox = Panel().findChild<QDateEdit*>(u"1283"_s);
        auto* toBox = Panel().findChild<QDateEdit*>(u"1284"_s);
        EXPECT_TRUE(fromBox != nullptr && toBox != nullptr);
        // Guards the setDate calls, so a missing box is reported by the EXPECT above instead of
        // crashing the test.
        if (fromBox != nullptr && toBox != nullptr) {
            fromBox->setDate(From());
            toBox->setDate(To());
        }
        return *m_view;
    }
    CFilterReportConsumativesDlg& Panel() { return *m_view->Panel(); }
    // Controls are looked up by their id as object name. A miss is reported without stopping the
    // test and returns null.
    template <typename T = QWidget> T* PanelControl(int id) {
        auto* control = Panel().findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Clicks 6 pixels from the left edge at mid-height instead of the widget centre that QTest
    // uses by default.
    void ClickBox(int id) {
        auto* box = PanelControl<QCheckBox>(id);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // "Приложи": the view loads; waits for the end of the load.
    void Apply() {
        m_host.panes[5].clear(); // the end of a load writes its seconds there
        QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
        // An ASSERT failing here returns from Apply only, and the calling test goes on.
        ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
        ASSERT_FALSE(m_view->IsBusy());
    }
    // The texts of one column, top row first.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    QStringList Captions() const {
        QStringList captions;
        for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
            captions << m_view->List()->Model()->ColumnCaption(column);
        return captions;
    }
    // Returns an empty string when no label has that id, so the comparison fails instead of
    // crashing.
    QString TotalText(int id) const {
        auto* label = m_view->findChild<QLabel*>(QString::number(id));
        return label != nullptr ? label->text() : QString();
    }
    // The rich text of a total label: the caption in black and the value in red followed by one
    // space. For example, Shown(" Стойност:", "0.00").
    static QString Shown(const QString& prefix, const QString& value) {
        return u"<span style=\"color: black; white-space: pre;\">%1</span>"
               "<span style=\"color: red; white-space: pre;\">%2 </span>"_s.arg(prefix, value);
    }

    // Stands in for the main window. Tests read its status panes, and pane 5 marks the end of a
    // load.
    RecordingViewHost m_host;
    std::unique_ptr<CReportConsumatives> m_view;
};

// The session profile gets 0 before Open, so the view opens on the detailed tab with eleven
// captions.
TEST_F(ConsumptionReportViewTest, OpensEmptyAndListsTheAppliedConditionsWithTheirTotals) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    Open();
    EXPECT_EQ(m_view->window()->windowTitle(), u"Brinvastel - СПРАВКА ЗА ВЛОЖЕНИТЕ МАТЕРИАЛИ"_s);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().windowTitle(), u"филтър - вложени материали"_s);
    // Before any apply the list is empty and print preview stays disabled.
    EXPECT_EQ(m_view->List()->GetItemCount(), 0) << "nothing loads before the conditions are applied";
    // Both totals start as "0.00 ".
    EXPECT_EQ(TotalText(CReportConsumatives::IdcQuantityTotal), Shown(u" Количество:"_s, u"0.00"_s));
    EXPECT_EQ(TotalText(CReportConsumatives::IdcValueTotal), Shown(u" Стойност:"_s, u"0.00"_s));
    EXPECT_EQ(
        Captions().join(u'|'),
        u"дата|документ №|код|наименование|група|мярка|количество|ед. цена|стойност|код на рецепта|обект"_s);
    EXPECT_FALSE(m_view->Control(CReportViewFrame::IdPrintPreview)->isEnabled());

    Apply();
    // With store 0 active, the applied rows must be store 0's lines of the fixture period, and
    // both totals must equal the sums of those lines.
    const QStringList expected = ExpectedLines({"store 0", 0});
    EXPECT_EQ(m_view->List()->GetItemCount(), expected.size());
    EXPECT_EQ(m_view->BannerText(),
              u"ЗА ПЕРИОДА %1 - %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s)));
    double quantity = 0;
    double value = 0;
    for (const QString& line : expected) {
        quantity += line.section(u'|', 2, 2).toDouble();
        value += line.section(u'|', 3, 3).toDouble();
    }
    // The quantity and value totals are formatted through RoundNumberAsStr with different last
    // arguments, as the view's labels show them.
    EXPECT_EQ(TotalText(CReportConsumatives::IdcQuantityTotal),
              Shown(u" Количество:"_s, RoundNumberAsStr(quantity, 2, 0)));
    EXPECT_EQ(TotalText(CReportConsumatives::IdcValueTotal),
              Shown(u" Стойност:"_s, RoundNumberAsStr(value, 2, 2)));
    // Склад Б is store 1, so none of its lines may appear.
    EXPECT_TRUE(Column(Maker::DetStore).filter(u"Склад Б"_s).isEmpty()) << "only the active store";
    EXPECT_TRUE(m_view->List()->selectionModel()->selectedRows().isEmpty())
        << "a finished load selects no row";
    EXPECT_TRUE(m_view->Control(CReportViewFrame::IdPrintPreview)->isEnabled());
}

TEST_F(ConsumptionReportViewTest, ARefusedOrUnappliedPanelChangesNothingF4Reloads) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    Open();
    Apply();
    // The row count and banner of this first load are what the refused apply and the F4 reload
    // must leave unchanged.
    const int lines = int(ExpectedLines({"store 0", 0}).size());
    ASSERT_GT(lines, 0);
    ASSERT_EQ(m_view->List()->GetItemCount(), lines);
    const QString banner = m_view->BannerText();
    // Neither data set: refused; then a later period typed and not applied.
    ClickBox(CFilterReportConsumativesDlg::IdcSoldMaterials);
    ClickBox(CFilterReportConsumativesDlg::IdcProductionMaterials);
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_FALSE(m_view->IsBusy()) << "the view was not told";
    // A later start date is typed but not applied. F4 must reload with the applied conditions,
    // giving the same count and banner.
    PanelControl<QDateEdit>(CReportFilterPanel::IdcFrom)->setDate(To().addDays(1));

    m_host.panes[5].clear();
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    EXPECT_EQ(m_view->List()->GetItemCount(), lines);
    EXPECT_EQ(m_view->BannerText(), banner);
}

// The period line is printed in the body font, whose height the print-font size chooses.
TEST_F(ConsumptionReportViewTest, ThePeriodLineIsPrintedInTheBodyFontOfEachSize) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    Open();
    Apply();
    // Print-font size 0, 1 and 2 must give the word "до" a height of 2.8, 3.2 and 3.6 mm, each
    // within 0.15 mm.
    const struct {
        int size;
        double millimetres;
    } sizes[] = {{0, 2.8}, {1, 3.2}, {2, 3.6}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.size);
        // Written to Settings before each print, so each printout uses the size set on that pass.
        Profile::WriteInt(Profile::Settings, u"RepConsumativesFontSize"_s, size.size);
        const QString pdf = tempPath() + u"/consumption-period-%1.pdf"_s.arg(size.size);
        ASSERT_FALSE(PdfText::PrintAndRead(*m_view, pdf, QPageLayout::Landscape).isEmpty());
        // "до" belongs to the period line on page 1, so its height measures the body font.
        EXPECT_NEAR(PdfText::WordHeight(pdf, 1, u"до"_s), size.millimetres, 0.15);
    }
}

TEST_F(ConsumptionReportViewTest, ChosenCustomersLimitTheSoldMaterialsOnly) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    // Store -1 as the active store lets the report list every store.
    st_store store;
    store.id = -1;
    doc().SetActiveStore(store);
    Open();
    auto* customers = PanelControl<QListWidget>(CFilterReportConsumativesDlg::IdcCustomers);
    ASSERT_EQ(customers->count(), 2);
    const QList<QListWidgetItem*> second = customers->findItems(u"Клиент Две"_s, Qt::MatchExactly);
    ASSERT_EQ(second.size(), 1);
    second[0]->setCheckState(Qt::Checked);
    Apply();
    // The count must match sold lines of customer 2 plus all production lines of both stores.
    EXPECT_EQ(m_view->List()->GetItemCount(), ExpectedLines({"customer 2", -1, true, true, {2}}).size());
    // Recipe 2001 is store 0's, sold to customer 1: only production lists it now.
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
        if (m_view->List()->GetItemText(row, Maker::DetRecipeCode) == u"2001") {
            const QByteArray number =
                QByteArray::number(m_view->List()->GetItemText(row, Maker::DetDocument).toLongLong());
            EXPECT_GT(intValue("SELECT COUNT(*) FROM production_cmp WHERE doc_id = " + number + ";"), 0);
        }

    // Without the sold materials the customers are dropped and cannot be chosen.
    ClickBox(CFilterReportConsumativesDlg::IdcSoldMaterials);
    EXPECT_FALSE(customers->isEnabled());
    EXPECT_EQ(PanelControl<QPushButton>(PartnerCheckList::IdcShowChosen)->text(), u"0 избрани"_s);
    Apply();
    EXPECT_EQ(m_view->List()->GetItemCount(), ExpectedLines({"production", -1, false, true}).size());
}

TEST_F(ConsumptionReportViewTest, TheSummaryTabFollowsThePanelAndSortsWithItsSecondKey) {
    // 1 opens the view on the summary tab, with the panel's summary radio checked and the seven
    // summary captions.
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 1);
    Open();
    EXPECT_EQ(m_view->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(PanelControl<QAbstractButton>(CReportFilterPanel::IdcSummary)->isChecked());
    EXPECT_EQ(Captions().join(u'|'), u"код|наименование|група|мярка|количество|ед. цена|стойност"_s);
    Apply();
    // The loaded rows come ordered by name, ignoring case.
    const QStringList names = Column(Maker::SumName);
    ASSERT_FALSE(names.isEmpty());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
    // The load's order counts as sorted by name: a click on it sorts descending.
    m_view->SortByColumn(Maker::SumName);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(Column(Maker::SumName), sorted);

    // The detailed tab: the panel's report type follows and the rows load again.
    m_host.panes[5].clear();
    // Clicks the centre of tab 0. The view reloads, the panel's type follows, and 0 is written
    // back to the profile.
    QTest::mouseClick(m_view->Tabs(), Qt::LeftButton, {}, m_view->Tabs()->tabRect(0).center());
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    EXPECT_EQ(Panel().GetReportType(), 0);
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"RptLastSelectedTab4"_s, -1), 0);
    EXPECT_EQ(m_view->List()->GetItemCount(), ExpectedLines({"store 0", 0}).size());
    // Sorted by quantity twice: descending, equal quantities by document number descending.
    m_view->SortByColumn(Maker::DetQuantity);
    m_view->SortByColumn(Maker::DetQuantity);
    for (int row = 1; row < m_view->List()->GetItemCount(); ++row) {
        const double before = m_view->List()->GetItemText(row - 1, Maker::DetQuantity).toDouble();
        const double here = m_view->List()->GetItemText(row, Maker::DetQuantity).toDouble();
        ASSERT_GE(before, here);
        if (before == here) {
            EXPECT_GE(m_view->List()->GetItemText(row - 1, Maker::DetDocument).toLongLong(),
                      m_view->List()->GetItemText(row, Maker::DetDocument).toLongLong());
        }
    }
}

TEST_F(ConsumptionReportViewTest, WhileALoadRunsTheKeysWaitAndANewApplyReplacesIt) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    Open();
    // Another program holds the database: the load waits.
    exec("BEGIN EXCLUSIVE;");
    m_host.panes[5].clear();
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return m_view->IsBusy(); }));
    CWaitBoxDlg* box = nullptr;
    // Polls the top-level widgets until a visible wait box appears, then reads its label texts.
    ASSERT_TRUE(WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<CWaitBoxDlg*>(widget); wait != nullptr && wait->isVisible())
                box = wait;
        return box != nullptr;
    }));
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(u"Програмата генерира Вашата справка. Моля, почакайте..."_s))
        << texts.join(u'|').toStdString();
    // While loading, the conditions, search, clear-search and print-preview controls are disabled,
    // as are the tabs.
    for (const int id : {int(CReportViewFrame::IdConditions), int(CReportViewFrame::IdSearch),
                         int(CReportViewFrame::IdClearSearch), int(CReportViewFrame::IdPrintPreview)})
        EXPECT_FALSE(m_view->Control(id)->isEnabled()) << id;
    EXPECT_FALSE(m_view->Tabs()->isEnabled());
    // F2 leaves the hidden panel hidden while the rows are being made.
    Panel().hide();
    m_view->List()->setFocus();
    QTest::keyClick(m_view->List(), Qt::Key_F2);
    EXPECT_FALSE(Panel().isVisible());
    // Shows the panel again so its boxes can be clicked for the second apply.
    Panel().ShowPanel();

    // The operator asks for production materials only: that load replaces the running one.
    ClickBox(CFilterReportConsumativesDlg::IdcSoldMaterials);
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    // Delivers the new apply while the first load is still blocked. Only then does ROLLBACK free
    // the database, so the second load replaces the first before either can finish.
    QCoreApplication::sendPostedEvents();
    exec("ROLLBACK;");
    ASSERT_TRUE(WaitUntil([&] { return !m_view->IsBusy() && m_host.panes[5].endsWith(u"сек."_s); }));
    // Only production lines of store 0, the active store, are listed, and search is enabled again.
    EXPECT_EQ(m_view->List()->GetItemCount(), ExpectedLines({"production", 0, false, true}).size());
    EXPECT_TRUE(m_view->Control(CReportViewFrame::IdSearch)->isEnabled());
}

TEST_F(ConsumptionReportViewTest, WithoutTheCostPriceRightAmountsAreHiddenAndTheirTotalStaysNothing) {
    // 170 rights, all granted except the one at the 1-based position of UserRight::CostPrices.
    QByteArray rights(170, '1');
    rights[int(UserRight::CostPrices) - 1] = '0';
    exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         "('ivan', '', '', 0, '" +
         rights + "', 0);");
    doc().SetCurrentUser(u"ivan"_s);
    // On each tab, price and value read "скрито" in every row and the value total shows 0.00. The
    // quantity total is still a real sum.
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, tab);
        Open();
        Apply();
        ASSERT_GT(m_view->List()->GetItemCount(), 0);
        const int price = tab == 0 ? int(Maker::DetUnitPrice) : int(Maker::SumUnitPrice);
        for (const int column : {price, price + 1})
            EXPECT_EQ(Column(column).filter(u"скрито"_s).size(), m_view->List()->GetItemCount()) << column;
        EXPECT_EQ(TotalText(CReportConsumatives::IdcValueTotal), Shown(u" Стойност:"_s, u"0.00"_s));
        EXPECT_NE(TotalText(CReportConsumatives::IdcQuantityTotal), Shown(u" Количество:"_s, u"0"_s));
    }
}

// The summary tab keeps the detailed report's layout and offers its own columns under their captions.
TEST_F(ConsumptionReportViewTest, TheSummaryOffersItsColumnsOfTheWholeLayout) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 1);
    Open();
    // Even on the summary tab, the stored printed layout is compared as its serialised string.
    const QString expected = u"99=0x2;98=1x90;00=1x170;01=1x180;02=1x220;03=1x0;05=1x120;06=1x180;07=1x200;"
                             u"08=1x200;09=1x220;10=0x350;"_s;
    EXPECT_EQ(m_view->PrintedColumns().ToString(), expected);
    QStringList offered;
    // Records the offered captions, then toggles row 5, the sixth entry "ед. цена" (№ по ред, код,
    // наименование, мярка, количество, ед. цена), and presses the button named "1".
    OnNextModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line)
            offered << list->item(line)->text();
        // The operator leaves out the unit price.
        list->setFocus();
        list->setCurrentRow(5);
        QTest::keyClick(list, Qt::Key_Space);
        dialog->findChild<QPushButton*>(u"1"_s)->click();
    });
    m_view->HandleCommand(CReportViewFrame::IdPrintedColumns);
    EXPECT_EQ(offered.join(u'|'), u"№ по ред|код|наименование|мярка|количество|ед. цена|стойност"_s);
    CColumnInfoList stored;
    // The saved layout hides the detailed unit-price column, while date and recipe code keep their
    // visibility although the summary does not offer them.
    ASSERT_TRUE(stored.FromString(Profile::GetString(Profile::Settings, u"RepConsumativesCols-v2"_s)));
    EXPECT_EQ(stored.GetColumn(Maker::DetUnitPrice).visible, 0);
    EXPECT_EQ(stored.GetColumn(Maker::DetDate).visible, 1);
    EXPECT_EQ(stored.GetColumn(Maker::DetRecipeCode).visible, 1);
}

TEST_F(ConsumptionReportViewTest, PrintsTheDetailedAndTheSummaryColumnsWithTheTotalsRow) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    Open();
    Apply();
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/consumption.pdf"_s, QPageLayout::Landscape);
    // The detailed report fits on one landscape page with its title, period line, captions and
    // totals row.
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(u"СПРАВКА ЗА ВЛОЖЕНИТЕ МАТЕРИАЛИ И КОНСУМАТИВИ"_s));
    // The text of the PDF may close up the two blanks after "от".
    EXPECT_TRUE(page.contains(QRegularExpression(
        u"от +%1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s)))));
    // The print setup's condition line keeps two spaces after "от".
    EXPECT_EQ(m_view->PrintSetup().conditionLine,
              u"от  %1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s)));
    for (const QString& caption : {u"дата"_s, u"документ №"_s, u"код на рецепта"_s, u"к-во"_s, u"ед. цена"_s,
                                   u"стойност"_s, u"ВСИЧКО:"_s})
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
    EXPECT_FALSE(page.contains(u"G501"_s)) << "the group never prints";
    EXPECT_FALSE(page.contains(u"Магазин А"_s)) << "the store prints only when chosen";
    // The first row's document number must appear in the printed text.
    EXPECT_TRUE(page.contains(m_view->List()->GetItemText(0, Maker::DetDocument)));

    // The summary keeps the layout's numbers for the columns it has.
    m_host.panes[5].clear();
    // Switching to the summary tab reloads. Its portrait printout has no document or recipe
    // columns but prints every summary name and the totals row.
    QTest::mouseClick(m_view->Tabs(), Qt::LeftButton, {}, m_view->Tabs()->tabRect(1).center());
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    const QStringList summary =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/consumption-summary.pdf"_s, QPageLayout::Portrait);
    ASSERT_EQ(summary.size(), 1);
    EXPECT_FALSE(summary[0].contains(u"документ №"_s));
    EXPECT_FALSE(summary[0].contains(u"код на рецепта"_s));
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
        EXPECT_TRUE(summary[0].contains(m_view->List()->GetItemText(row, Maker::SumName)))
            << m_view->List()->GetItemText(row, Maker::SumName).toStdString();
    EXPECT_TRUE(summary[0].contains(u"ВСИЧКО:"_s));
}

// With the value column left out but the unit-price column printed, the totals row has no cell
// over the unit-price column: the value total is not printed.
TEST_F(ConsumptionReportViewTest, WithoutTheValueColumnTheValueTotalIsNotPrinted) {
    Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, 0);
    // Identical to the stored layout checked above except for the 08 entry.
    Profile::WriteString(Profile::Settings, u"RepConsumativesCols-v2"_s,
                         u"99=0x2;98=1x90;00=1x170;01=1x180;02=1x220;03=1x0;05=1x120;06=1x180;07=1x200;"
                         u"08=0x200;09=1x220;10=0x350;"_s);
    Open();
    Apply();
    QString valueTotal;
    // Finds the totals cell that spans the value column. It must hold a real amount, so its
    // absence from the page means something.
    for (const ReportPrintLayout::TotalsCell& cell : m_view->PrintSetup().totals)
        if (cell.printColumns.contains(Maker::DetValue))
            valueTotal = cell.text;
    ASSERT_FALSE(valueTotal.isEmpty());
    ASSERT_NE(valueTotal, u"0"_s);
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/consumption-no-value.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    // The unit-price caption is printed, while the value caption and the value total are not.
    EXPECT_TRUE(pages[0].contains(u"ед. цена"_s));
    EXPECT_FALSE(pages[0].contains(u"стойност"_s));
    EXPECT_FALSE(pages[0].contains(valueTotal)) << pages[0].toStdString();
}

} // namespace
