/*
 * Drives the stock card view CReportKarton as an operator would, on the documents StockCardFixture
 * sets up. Each test opens the view with Open, types a period into the two date fields with Enter,
 * chooses an item with F2 through the picker, then reads the card list, the balance list, the tabs
 * and the buttons. RecordingHost stands in for the view's host and logs each view switch requested
 * of it. Tests that open the view once per case reset m_view between cases, so every case starts
 * with a fresh view and the active store set for it.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/reports/stock/CReportKarton.h"
#include "app/reports/stock/StockCardColumns.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintJob.h"
#include "tests/app/reports/stock/StockCardData.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/Waiting.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class StockCardViewTest : public StockCardFixture {
protected:
    class RecordingHost : public IViewHost {
    public:
        // Logs every view id asked for and answers 1, so the F10 test can count the switches.
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    void SetUp() override {
        AddDocuments();
        AddCardDetails();
    }

    // Builds the view on the fixture's document and host, runs OnInitialUpdate before showing it,
    // and waits for the window to be active so that key clicks reach it. Assigning m_view destroys
    // any view left from an earlier round.
    CReportKarton& Open() {
        m_view = std::make_unique<CReportKarton>(doc(), m_host);
        m_view->resize(1400, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }

    // Only the id is set; the tests use -1 for no active store and 1 for a store, and the SQL
    // check for the deliveries tab filters by store only for ids of 0 or more.
    void UseStore(int id) {
        st_store store;
        store.id = id;
        doc().SetActiveStore(store);
    }

    // F2 and the item chosen in the picker as the operator chooses it.
    void ChooseItem(const QString& code) {
        // The picker's answer is registered before F2, so the dialog is answered as soon as it
        // opens. The wait on Item().code covers loading that finishes after the key event.
        ChooseItemInPicker(code);
        QTest::keyClick(m_view.get(), Qt::Key_F2);
        ASSERT_TRUE(WaitUntil([&] { return m_view->Item().code == code; }));
    }

    // A date typed into a date field and confirmed with Enter.
    void TypeDate(QDateEdit* edit, const QDate& day) {
        // Focus comes first so that the Return lands in this field, which gives the view a
        // confirmed edit and not just a changed value.
        edit->setFocus();
        edit->setDate(day);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void SetPeriod(const QDate& from, const QDate& to) {
        TypeDate(m_view->FromEdit(), from);
        TypeDate(m_view->ToEdit(), to);
    }

    // Yields nullptr if the control with this id is not a QPushButton.
    QPushButton* Button(int id) { return qobject_cast<QPushButton*>(m_view->Control(id)); }

    RecordingHost m_host;
    std::unique_ptr<CReportKarton> m_view;
};

TEST_F(StockCardViewTest, OpensOnTheCurrentMonthWithoutAnItemAndWithDisabledButtons) {
    CReportKarton& view = Open();
    const QDate today = QDate::currentDate();
    // The default period runs from the first to the last day of the current month.
    EXPECT_EQ(view.From(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(view.To(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(view.FromEdit()->date(), view.From());
    EXPECT_EQ(view.ItemLabel()->text(),
              u"КАРТОН НА СТОКА: <span style=\"color: rgb(255, 0, 0)\">НЕ Е ИЗБРАН АРТИКУЛ</span>"_s);
    EXPECT_EQ(view.Tabs()->count(), 9);
    EXPECT_EQ(view.Tabs()->tabText(8), u"ревизии"_s);
    EXPECT_FALSE(Button(CReportKarton::IdPrint)->isEnabled());
    EXPECT_FALSE(Button(CReportKarton::IdItemCard)->isEnabled());
    EXPECT_EQ(Button(CReportKarton::IdChooseItem)->text(), u"ИЗБЕРИ АРТИКУЛ | F2"_s);
    ASSERT_EQ(view.BalanceList()->GetItemCount(), 3);
    EXPECT_EQ(view.BalanceList()->GetItemText(2, 0), u"Крайно салдо:"_s);
    EXPECT_EQ(view.CardList()->GetItemCount(), 0);
    // The item card's command does nothing without an item.
    view.HandleCommand(CReportKarton::IdItemCard);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(StockCardViewTest, AChosenItemsCardShowsItsMovementsAndClosesOnItsQuantity) {
    CReportKarton& view = Open();
    SetPeriod(From(), Day(40));
    ChooseItem(u"1001"_s);
    EXPECT_TRUE(view.ItemLabel()->text().contains(u"Брашно тип 500"_s));
    ASSERT_GT(view.CardList()->GetItemCount(), 0);
    EXPECT_EQ(view.CardList()->GetItemCount(), int(view.Rows().card.size()));
    EXPECT_EQ(view.CardList()->GetItemText(0, 1), view.Rows().Cell(0, 1));
    // The full tab's closing balance (row 2, column 9) must equal stocks.quantity formatted by
    // RoundNumberAsStr(quantity, 5, 0).
    const double quantity = value("SELECT quantity FROM stocks WHERE code = '1001';").toDouble();
    EXPECT_EQ(view.BalanceList()->GetItemText(2, 9), RoundNumberAsStr(quantity, 5, 0));
    EXPECT_TRUE(Button(CReportKarton::IdPrint)->isEnabled());
    EXPECT_TRUE(Button(CReportKarton::IdItemCard)->isEnabled());
    // The list is the view's focus widget (the window becomes active again after the picker).
    EXPECT_EQ(view.focusWidget(), view.CardList());
}

TEST_F(StockCardViewTest, AServiceHoldsNoStockItsBalancesAreZeroOnEveryTab) {
    // As the program keeps a service: its sales move only its recipe's materials.
    exec("UPDATE stocks SET quantity = 0 WHERE code = '3001';");
    exec("UPDATE stores_qtty SET quantity = 0 WHERE code = '3001';");
    CReportKarton& view = Open();
    SetPeriod(From(), To());
    ChooseItem(u"3001"_s);
    ASSERT_GT(view.CardList()->GetItemCount(), 0);
    const QString zero = RoundNumberAsStr(0, 5, 0);
    EXPECT_EQ(view.BalanceList()->GetItemText(0, 1), zero);
    EXPECT_EQ(view.BalanceList()->GetItemText(2, 9), zero);
    // Sales keeps its opening and closing balance in cell 1, so both must be zero there too.
    view.Tabs()->setCurrentIndex(StockCardColumns::Sales);
    ASSERT_GT(view.CardList()->GetItemCount(), 0);
    EXPECT_EQ(view.Rows().BalanceCell(0, 1), zero);
    EXPECT_EQ(view.Rows().BalanceCell(2, 1), zero);
}

// The balance list reads as a sum on every card with a period balance: the opening balance and
// the period's balance give the closing one, for a service (which holds no stock, so all three are
// 0 however often it was delivered or sold) as for goods.
TEST_F(StockCardViewTest, TheBalanceRowsOfEveryCardAddUp) {
    exec("UPDATE stocks SET quantity = 0 WHERE code = '3001';");
    exec("UPDATE stores_qtty SET quantity = 0 WHERE code = '3001';");
    // Where each tab keeps its period balance and its closing balance; on the two combined tabs
    // both are in column 1, and the opening balance is in column 1 on every tab.
    struct Tab {
        int tab;
        int balanceColumn; // "баланс за период" / "баланс"
        int closingColumn; // the opening balance is in column 1
    };
    const Tab full{StockCardColumns::Full, 2, 9};
    const Tab deliveriesAndSales{StockCardColumns::DeliveriesAndSales, 1, 1};
    const Tab productionAndSales{StockCardColumns::ProductionAndSales, 1, 1};
    const struct {
        const char* code;
        int store;
        std::vector<Tab> tabs;
    } cases[] = {
        {"3001", -1, {full, deliveriesAndSales, productionAndSales}},
        {"3001", 1, {full, deliveriesAndSales}},
        {"1001", -1, {full}},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        UseStore(c.store);
        CReportKarton& view = Open();
        SetPeriod(From(), To());
        ChooseItem(code);
        for (const Tab& t : c.tabs) {
            SCOPED_TRACE(c.code + std::string(" store ") + std::to_string(c.store) + " tab " +
                         std::to_string(t.tab));
            view.Tabs()->setCurrentIndex(t.tab);
            ASSERT_GT(view.CardList()->GetItemCount(), 0);
            const double opening = view.BalanceList()->GetItemText(0, 1).toDouble();
            const QString balance = view.BalanceList()->GetItemText(1, t.balanceColumn);
            const double closing = view.BalanceList()->GetItemText(2, t.closingColumn).toDouble();
            // The cells are parsed back into doubles, so a small tolerance absorbs parsing error.
            EXPECT_NEAR(opening + balance.toDouble(), closing, 1e-9) << balance.toStdString();
            if (code == u"3001"_s) {
                EXPECT_EQ(balance, RoundNumberAsStr(0, 5, 0));
            }
        }
        // Drops the view, so the next case opens a new one under its own active store.
        m_view.reset();
    }
}

// The view goes while the operator types a date of a shown card: the date box, losing the keyboard
// as its view is hidden and deleted, starts no load on the half-destroyed view.
TEST_F(StockCardViewTest, GoingWhileADateIsTypedLoadsNothing) {
    CReportKarton& view = Open();
    SetPeriod(From(), Day(40));
    ChooseItem(u"1001"_s);
    view.activateWindow();
    ASSERT_TRUE(WaitForActive(&view));
    QDateEdit* from = view.FromEdit();
    from->setFocus();
    // The date changes without Return, so the edit is still open when the view is destroyed.
    from->setDate(From().addDays(1));
    ASSERT_TRUE(from->hasFocus());
    int finished = 0;
    // The counter listens for editingFinished, which QDateEdit emits when it loses focus.
    QObject::connect(from, &QDateEdit::editingFinished, [&finished] { ++finished; });
    m_view.reset();
    // The test expects the destruction to emit no editingFinished at all, so no handler, load or
    // otherwise, runs on the half-destroyed view.
    EXPECT_EQ(finished, 0);
}

TEST_F(StockCardViewTest, ACancelledPickerKeepsTheItemAndItsCard) {
    CReportKarton& view = Open();
    SetPeriod(From(), To());
    ChooseItem(u"1001"_s);
    const QString label = view.ItemLabel()->text();
    const int rows = view.CardList()->GetItemCount();
    // The picker is set to be rejected before F2; the item, its label and its rows must stay as
    // they were.
    WhenDialog<CNomenclatureSelectionDlg>([](CNomenclatureSelectionDlg* picker) { picker->reject(); });
    QTest::keyClick(&view, Qt::Key_F2);
    EXPECT_EQ(view.Item().code, u"1001"_s);
    EXPECT_EQ(view.ItemLabel()->text(), label);
    EXPECT_EQ(view.CardList()->GetItemCount(), rows);
    // Both lists draw their captions in blue, and a caption click sorts nothing.
    for (CSortedListCtrl* list : {view.CardList(), view.BalanceList()}) {
        // The blue caption colour is checked in the header's style sheet, and unclickable sections
        // mean a caption click cannot sort.
        EXPECT_TRUE(list->horizontalHeader()->styleSheet().contains(u"#0064ff"_s));
        EXPECT_FALSE(list->horizontalHeader()->sectionsClickable());
    }
}

TEST_F(StockCardViewTest, ButtonsFollowTheCardAfterEveryLoad) {
    CReportKarton& view = Open();
    // The current month holds no document of the item: an empty card.
    SetPeriod(Day(-200), Day(-150));
    ChooseItem(u"1002"_s);
    EXPECT_EQ(view.CardList()->GetItemCount(), 0);
    EXPECT_FALSE(Button(CReportKarton::IdPrint)->isEnabled());
    EXPECT_TRUE(Button(CReportKarton::IdItemCard)->isEnabled());
    SetPeriod(From(), To());
    EXPECT_GT(view.CardList()->GetItemCount(), 0);
    EXPECT_TRUE(Button(CReportKarton::IdPrint)->isEnabled());
    // A tab without movements of the item in the period.
    view.Tabs()->setCurrentIndex(StockCardColumns::Production);
    EXPECT_EQ(view.CardList()->GetItemCount(), 0);
    EXPECT_FALSE(Button(CReportKarton::IdPrint)->isEnabled());
    view.Tabs()->setCurrentIndex(StockCardColumns::Sales);
    EXPECT_GT(view.CardList()->GetItemCount(), 0);
    EXPECT_TRUE(Button(CReportKarton::IdPrint)->isEnabled());
}

TEST_F(StockCardViewTest, ATabBringsItsColumnsAndItsRowsForTheActiveStore) {
    const struct {
        int store;
        int columns;
    } cases[] = {{-1, 15}, {1, 14}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.store);
        UseStore(entry.store);
        CReportKarton& view = Open();
        SetPeriod(From(), To());
        ChooseItem(u"1001"_s);
        view.Tabs()->setCurrentIndex(StockCardColumns::Deliveries);
        EXPECT_EQ(view.Mode(), StockCardColumns::Deliveries);
        EXPECT_EQ(view.CardList()->GetColumnCount(), entry.columns);
        EXPECT_EQ(view.CardList()->Model()->headerData(12, Qt::Horizontal).toString(), u"доставчик"_s);
        // The expected row count comes straight from supplies_items for the item and period, with
        // the store filter only when a store is active.
        QByteArray sql = "SELECT COUNT(*) FROM supplies_items WHERE item_code = '1001' AND doc_dt >= '" +
                         Sql(From()) + "' AND doc_dt <= '" + Sql(To()) + "'";
        if (entry.store >= 0)
            sql += " AND store_id = " + QByteArray::number(entry.store);
        EXPECT_EQ(view.CardList()->GetItemCount(), intValue(sql + ";"));
        EXPECT_EQ(view.CardList()->GetItemText(0, 12), u"Мелница О'Нийл"_s);
        ASSERT_EQ(view.BalanceList()->GetItemCount(), 3);
        EXPECT_EQ(view.BalanceList()->GetItemText(1, 0), u"За периода:"_s);
        // A width of 0 means the column is hidden.
        EXPECT_EQ(view.BalanceList()->GetColumnWidth(1), 0); // "налични" stays hidden
        // The full card keeps "от обект", hidden while a store is active.
        view.Tabs()->setCurrentIndex(StockCardColumns::Full);
        EXPECT_EQ(view.CardList()->GetColumnCount(), 11);
        // The full card's column 9 is hidden exactly when a store is active.
        EXPECT_EQ(view.CardList()->GetColumnWidth(9) == 0, entry.store >= 0);
        view.Tabs()->setCurrentIndex(StockCardColumns::Revisions);
        // On the revisions tab the balance list's label column is 365 wide.
        EXPECT_EQ(view.BalanceList()->GetColumnWidth(0), 365);
        m_view.reset();
    }
}

// The tabs take no focus: Ctrl+Tab and Ctrl+PgDn go to the next one from the card's list, Ctrl+Shift+Tab
// and Ctrl+PgUp to the one before, round at the ends.
TEST_F(StockCardViewTest, TheKeysMoveBetweenTheTabsFromTheList) {
    CReportKarton& view = Open();
    SetPeriod(From(), To());
    ChooseItem(u"1001"_s);
    view.activateWindow();
    ASSERT_TRUE(WaitForActive(&view));
    const int count = view.Tabs()->count();
    const struct {
        QKeyCombination keys;
        int step;
    } cases[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                 {Qt::CTRL | Qt::Key_PageDown, 1},
                 {Qt::CTRL | Qt::Key_PageUp, -1},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1}};
    for (const auto& c : cases) {
        // Starting at both ends tests the wrap: from the last tab a step of +1 gives 0, and from 0
        // a step of -1 gives (0 - 1 + count) % count, the last tab.
        for (const int start : {0, count - 1}) {
            view.Tabs()->setCurrentIndex(start);
            view.CardList()->setFocus();
            QTest::keyClick(view.CardList(), c.keys.key(), c.keys.keyboardModifiers());
            EXPECT_EQ(view.Tabs()->currentIndex(), (start + c.step + count) % count)
                << QKeySequence(c.keys).toString().toStdString() << " from " << start;
            // The view's mode must follow the tab the keys moved to.
            EXPECT_EQ(view.Mode(), view.Tabs()->currentIndex());
        }
    }
}

TEST_F(StockCardViewTest, EveryTabShowsItsCaptionsWhole) {
    CReportKarton& view = Open();
    for (int tab = 0; tab < view.Tabs()->count(); ++tab) {
        view.Tabs()->setCurrentIndex(tab);
        for (CSortedListCtrl* list : {view.CardList(), view.BalanceList()}) {
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                // Hidden columns are skipped; any column that is shown must be at least as wide as
                // its caption.
                if (list->GetColumnWidth(column) == 0)
                    continue;
                EXPECT_GE(list->GetColumnWidth(column), list->CaptionWidth(column))
                    << tab << ": " << list->Model()->ColumnCaption(column).toStdString();
            }
        }
    }
}

// The full card's operation names, "вложено в производство" the longest, are not cut.
TEST_F(StockCardViewTest, TheFullCardShowsItsOperationNamesWhole) {
    CReportKarton& view = Open();
    SetPeriod(From(), Day(40));
    ChooseItem(u"1001"_s);
    view.Tabs()->setCurrentIndex(StockCardColumns::Full);
    CSortedListCtrl* list = view.CardList();
    ASSERT_EQ(list->Model()->ColumnCaption(2), u"тип операция"_s);
    QStringList names;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        names.append(list->GetItemText(row, 2));
        // The extra 1 is the slack asked for beyond each operation name's size hint.
        const int needed = list->sizeHintForIndex(list->model()->index(row, 2)).width() + 1;
        EXPECT_GE(list->GetColumnWidth(2), needed) << list->GetItemText(row, 2).toStdString();
    }
    EXPECT_TRUE(names.contains(u"вложено в производство"_s)) << names.join(u", "_s).toStdString();
}

TEST_F(StockCardViewTest, F9ActsOnlyOnACardWithRows) {
    CReportKarton& view = Open();
    // Without an item F9 must do nothing, and nothing may be recorded.
    QTest::keyClick(&view, Qt::Key_F9);
    EXPECT_TRUE(recorder().texts().isEmpty());
    SetPeriod(From(), To());
    ChooseItem(u"1001"_s);
    int previews = 0;
    // The hook counts each print preview dialog and rejects it, so no real dialog blocks the test.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&view, Qt::Key_F9);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(recorder().texts().isEmpty());
    // F9 on the full tab sets the default print orientation to landscape; on tab 6 it sets
    // portrait.
    EXPECT_EQ(DefaultPrintOrientation(), QPageLayout::Landscape);
    // The tab of the item's use in production prints on portrait paper.
    view.Tabs()->setCurrentIndex(6);
    ASSERT_GT(view.CardList()->GetItemCount(), 0);
    QTest::keyClick(&view, Qt::Key_F9);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(DefaultPrintOrientation(), QPageLayout::Portrait);
}

TEST_F(StockCardViewTest, ThePeriodButtonsChoiceReloadsTheCard) {
    CReportKarton& view = Open();
    SetPeriod(Day(-200), Day(-150));
    ChooseItem(u"1001"_s);
    ASSERT_EQ(view.CardList()->GetItemCount(), 0);
    // What a period chosen from the button's menu does: both dates set, then the reload request.
    view.FromEdit()->setDate(From());
    view.ToEdit()->setDate(To());
    QMetaObject::invokeMethod(view.Control(CReportKarton::IdcPeriod), "periodChanged");
    EXPECT_EQ(view.From(), From());
    EXPECT_GT(view.CardList()->GetItemCount(), 0);
}

TEST_F(StockCardViewTest, TheItemCardOpensForViewingByTheItemsKind) {
    CReportKarton& view = Open();
    // Item 2001 opens its card as a CNewRecipe, and item 1001 as a CNewStockDlg; each is rejected
    // once seen.
    ChooseItem(u"2001"_s);
    bool recipeCard = false;
    WhenDialog<CNewRecipe>([&](CNewRecipe* card) {
        recipeCard = true;
        card->reject();
    });
    Button(CReportKarton::IdItemCard)->click();
    EXPECT_TRUE(recipeCard);
    ChooseItem(u"1001"_s);
    bool itemCard = false;
    WhenDialog<CNewStockDlg>([&](CNewStockDlg* card) {
        itemCard = true;
        card->reject();
    });
    Button(CReportKarton::IdItemCard)->click();
    EXPECT_TRUE(itemCard);
    (void)view;
}

TEST_F(StockCardViewTest, F10AndClosingTheWindowReturnHome) {
    CReportKarton& view = Open();
    // F10 asks the host for view 1, closing the window asks for it again, and IdBack adds a third
    // request.
    QTest::keyClick(&view, Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return m_host.switches.size() == 1; }));
    view.close();
    EXPECT_EQ(m_host.switches, (QList<int>{1, 1}));
    view.HandleCommand(CReportKarton::IdBack);
    EXPECT_EQ(m_host.switches.size(), 3);
}

} // namespace
