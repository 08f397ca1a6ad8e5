/*
 * Drives the summary report's filter panel through its fixture: each test opens the panel, clicks
 * its controls by id, and checks several things. These are the dates, boxes and enabled states the
 * panel shows, the values its getters return, the messages the recorder catches, and how often the
 * view was told to apply, counted in m_applied. Helpers write a store and a user with one right
 * withheld into the database, and make that store active or clear it. A FakeDocumentBrowser alive
 * on the stack answers the panel's stock-count choice. Applies reach the view later, so tests wait
 * on m_applied, or deliver posted events before checking that nothing was applied.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/FilterPanelFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Panel = CFilterSummaryReportDlg;

// Shared setup for the panel cases; m_today is read once, so every date a test compares is against
// the same day even if the test runs across midnight.
class MovementFilterPanelTest : public FilterPanelFixture<Panel> {
public:
    // The stock count the panel shows as chosen.
    QString RevisionShown() const { return Control<QLabel>(Panel::IdcRevisionLabel)->text(); }
    // INSERT OR REPLACE lets this run again in one test, as the per-case loops do, without failing
    // on store 3's key.
    void UseStore() {
        exec("INSERT OR REPLACE INTO stores (id, description, city, mol, invoice_auto, invoice_from, "
             "invoice_to, users, "
             "is_hidden) VALUES (3, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        // Only the id is filled in on the record handed to the document.
        st_store store;
        store.id = 3;
        doc().SetActiveStore(store);
    }
    // An id of -1 leaves no active store, which the panel answers by refusing the stock-count
    // choice.
    void NoStore() {
        st_store store;
        store.id = -1;
        doc().SetActiveStore(store);
    }
    // Every permission character starts as '1'; the withheld right's position is its enum value
    // less one, so the rights are numbered from one.
    void LogInWithout(UserRight withheld) {
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }
    // -1 is the default passed to the profile, so it shows the key was never written in this
    // session.
    int RememberedMovementOnly() const {
        return Profile::GetInt(Profile::SessionData, u"RptSummmaryItemsWithMovement"_s, -1);
    }

    const QDate m_today = QDate::currentDate();
};

// A panel opened with no active store and no earlier applies shows the defaults the other cases
// start from.
TEST_F(MovementFilterPanelTest, AFreshPanelOffersThisMonthEveryKindAndTheCurrentQuantityStart) {
    Panel& panel = Open();
    EXPECT_EQ(panel.windowTitle(), u"филтър - обобщена справка"_s);
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcFrom)->date(), QDate(m_today.year(), m_today.month(), 1));
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcTo)->date(), m_today);
    // The getters give midnight of each box's date, so a period shown from the 1st to the 17th
    // reads as the 1st 00:00 to the 17th 00:00.
    EXPECT_EQ(panel.GetDateFrom(), QDateTime(QDate(m_today.year(), m_today.month(), 1), QTime(0, 0)));
    EXPECT_EQ(panel.GetDateTo(), QDateTime(m_today, QTime(0, 0)));
    for (const int id : {Panel::IdcGoods, Panel::IdcProducts, Panel::IdcServices, Panel::IdcMovementOnly,
                         Panel::IdcFromCurrentQuantity})
        EXPECT_TRUE(IsChecked(id)) << id;
    EXPECT_FALSE(IsChecked(Panel::IdcRevisionLastOfDay));
    // Without an active store no stock count can start the period.
    EXPECT_FALSE(IsEnabled(Panel::IdcFromRevision));
    for (const int id : {Panel::IdcRevisions, Panel::IdcRevisionLabel, Panel::IdcRevisionLastOfDay})
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(Panel::IdcFrom));
    EXPECT_EQ(panel.GetRevisionDocId(), 0);
    // The three include getters are summed so one check covers all kinds: 3 means each is on.
    EXPECT_EQ(panel.IncludesGoods() + panel.IncludesProducts() + panel.IncludesServices(), 3);
}

// The movement-only box starts checked, so one click clears it before "Приложи", which applies but
// keeps the panel shown.
TEST_F(MovementFilterPanelTest, EveryApplyRemembersWhetherOnlyItemsWithMovementAreListed) {
    Open();
    Click(Panel::IdcMovementOnly);
    Click(Panel::IdcApply);
    // The apply reaches the view later, so the count is waited for rather than read at once.
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_EQ(m_panel->IsMovementOnly(), 0);
    // The profile now holds 0, which the next panel reads.
    EXPECT_EQ(RememberedMovementOnly(), 0);

    // The next view's panel starts with it; "Приложи и затвори" applies and hides.
    Open();
    EXPECT_FALSE(IsChecked(Panel::IdcMovementOnly));
    Click(Panel::IdcMovementOnly);
    Click(Panel::IdcApplyAndClose);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 2; }));
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_EQ(RememberedMovementOnly(), 1);
    EXPECT_EQ(m_panel->IsMovementOnly(), 1);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(MovementFilterPanelTest, RefusedConditionsAreExplainedAndTheViewIsNotTold) {
    // Each case sets up one condition the panel refuses and names the message text, flags and
    // caption expected for it.
    struct Case {
        const char* name;
        std::function<void(MovementFilterPanelTest&)> choose;
        QString text;
        unsigned flags;
        QString caption;
    };
    const Case cases[] = {
        {"period ends before it starts",
         [](MovementFilterPanelTest& test) {
             test.Control<QDateEdit>(Panel::IdcFrom)->setDate(test.m_today.addDays(1));
         },
         u"Началната дата на периода не може да бъде по-голяма от крайната."_s, mb::Ok | mb::IconInformation,
         u"Невалиден период"_s},
        {"stock count start without a stock count",
         [](MovementFilterPanelTest& test) {
             // The second case needs a store for the stock-count start to be enabled, so it
             // reopens the panel after setting one.
             test.UseStore();
             test.Open();
             // A browser with no answer is alive during the click, so the choice is left empty and
             // the start has no document.
             FakeDocumentBrowser cancelled;
             test.Click(Panel::IdcFromRevision);
         },
         u"Указали сте, че желаете началното салдо да се изчислява спрямо ревизия, но не сте я избрали от "
         u"списъка със записани ревизии."_s,
         mb::Ok | mb::IconError, u"Brinvastel"_s},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The store is cleared before each case's Open, so the first case never sees a store left
        // by an earlier one.
        NoStore();
        Open();
        test.choose(*this);
        // Messages raised while choosing are dropped, so only the apply's refusal is counted.
        recorder().clear();
        // Both apply buttons are tried in turn; each must show the message once and leave the
        // panel visible.
        for (const int button : {Panel::IdcApply, Panel::IdcApplyAndClose}) {
            Click(button);
            ASSERT_EQ(recorder().count(), 1);
            EXPECT_EQ(recorder().last().text, test.text);
            EXPECT_EQ(recorder().last().flags, test.flags);
            EXPECT_EQ(recorder().last().caption, test.caption);
            recorder().clear();
            EXPECT_TRUE(m_panel->isVisible());
        }
        // Posted events are delivered before the check so a deferred apply would already be
        // counted.
        DeliverPosted();
        EXPECT_EQ(m_applied, 0);
    }
}

// With every kind box cleared the report lists items of every kind: the apply goes through.
TEST_F(MovementFilterPanelTest, NoKindOfItemCheckedStillApplies) {
    Panel& panel = Open();
    // Each kind box starts checked, so one click each clears all three.
    for (const int id : {Panel::IdcGoods, Panel::IdcProducts, Panel::IdcServices})
        Click(id);
    Click(Panel::IdcApply);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(panel.IncludesGoods() + panel.IncludesProducts() + panel.IncludesServices(), 0);
}

TEST_F(MovementFilterPanelTest, AChosenStockCountStartsThePeriodOnItsDate) {
    UseStore();
    FakeDocumentBrowser browser;
    // The browser answers with document 12 dated 5 March 2026, one second past midnight.
    browser.answer = ChosenDocument{12, QDateTime(QDate(2026, 3, 5), QTime(0, 0, 1))};
    Panel& panel = Open();
    const QDate to = Control<QDateEdit>(Panel::IdcTo)->date();
    ASSERT_TRUE(IsEnabled(Panel::IdcFromRevision));
    Click(Panel::IdcFromRevision);
    EXPECT_EQ(browser.described(), QStringList{u"6 0 0 "_s});
    EXPECT_EQ(panel.GetRevisionDocId(), 0) << "the view has it from the apply";
    // The label shows the document number padded to ten digits, a slash and its date.
    EXPECT_TRUE(RevisionShown().contains(u"0000000012 / 05.03.2026 "_s));
    // The start date takes the count's day and is locked while the stock-count start is chosen;
    // the end date stays as it was.
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcFrom)->date(), QDate(2026, 3, 5));
    EXPECT_FALSE(IsEnabled(Panel::IdcFrom));
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcTo)->date(), to);
    for (const int id : {Panel::IdcRevisions, Panel::IdcRevisionLabel, Panel::IdcRevisionLastOfDay})
        EXPECT_TRUE(IsEnabled(id)) << id;
    Click(Panel::IdcRevisionLastOfDay);
    Click(Panel::IdcApply);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    // After the apply, the start is the count's day at midnight, without the second of its time.
    EXPECT_EQ(panel.GetDateFrom(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_EQ(panel.IsRevisionLastOfDay(), 1);
    EXPECT_EQ(panel.GetRevisionDocId(), 12);
    EXPECT_EQ(panel.GetRevisionText(), u"0000000012 / 05.03.2026 "_s);

    // The current-quantity start forgets the stock count; the stock-count start asks again at once.
    Click(Panel::IdcFromCurrentQuantity);
    EXPECT_FALSE(RevisionShown().contains(u"0000000012"_s));
    EXPECT_EQ(panel.GetRevisionDocId(), 12) << "until the next apply";
    EXPECT_TRUE(IsEnabled(Panel::IdcFrom));
    EXPECT_FALSE(IsEnabled(Panel::IdcRevisions));
    // A second click on the stock-count start asks the browser again at once, making two requests.
    browser.answer = ChosenDocument{7, QDateTime(QDate(2026, 1, 20), QTime(0, 0, 1))};
    Click(Panel::IdcFromRevision);
    EXPECT_EQ(browser.requests.size(), 2);
    EXPECT_TRUE(RevisionShown().contains(u"0000000007 / 20.01.2026 "_s));
    // A click on the label chooses again; leaving the browser keeps the choice.
    browser.answer.reset();
    // Clicking the label asks a third time; with no answer the label keeps document 7.
    QTest::mouseClick(Control(Panel::IdcRevisionLabel), Qt::LeftButton);
    EXPECT_EQ(browser.requests.size(), 3);
    EXPECT_TRUE(RevisionShown().contains(u"0000000007 / 20.01.2026 "_s));
    EXPECT_EQ(recorder().count(), 0);
}

// Each case chooses document 12 first, then breaks one condition, then asks to choose again with
// the browser ready to answer 13.
TEST_F(MovementFilterPanelTest, AStockCountIsChosenOnlyInAnActiveStoreAndWithTheRight) {
    struct Case {
        const char* name;
        std::function<void(MovementFilterPanelTest&)> then;
        QString text;
        unsigned flags;
    };
    const Case cases[] = {
        {"the active store was cleared", [](MovementFilterPanelTest& test) { test.NoStore(); },
         u"Тази функция изисква да изберете активен складов обект."_s, mb::Ok | mb::IconInformation},
        {"no right to the stock counts",
         [](MovementFilterPanelTest& test) { test.LogInWithout(UserRight::StockCountsModule); },
         u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s,
         mb::Ok | mb::IconError},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The store is set again for each case, since the first case clears it.
        UseStore();
        // A browser per case, so its request count restarts at zero and 1 means the refused click
        // never asked it.
        FakeDocumentBrowser browser;
        browser.answer = ChosenDocument{12, QDateTime(QDate(2026, 3, 5), QTime(0, 0, 1))};
        Open();
        Click(Panel::IdcFromRevision);
        ASSERT_TRUE(RevisionShown().contains(u"0000000012"_s));
        test.then(*this);
        browser.answer = ChosenDocument{13, QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1))};
        recorder().clear();
        Click(Panel::IdcRevisions);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, test.text);
        EXPECT_EQ(recorder().last().flags, test.flags);
        EXPECT_EQ(browser.requests.size(), 1);
        EXPECT_TRUE(RevisionShown().contains(u"0000000012"_s));
    }
}

TEST_F(MovementFilterPanelTest, APresetPeriodOrAGroupChoiceWaitsForTheApply) {
    Panel& panel = Open();
    // The period button opens a popup menu; the test finds it as the active popup and triggers the
    // previous-year entry by its text.
    QTest::mouseClick(Control<QAbstractButton>(Panel::IdcPeriodButton), Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == u"За предишната година"_s)
            action->trigger();
    menu->close();
    // For a current year Y the boxes become 1 January to 31 December of Y-1.
    const int year = m_today.year() - 1;
    ASSERT_TRUE(WaitUntil([&] { return Control<QDateEdit>(Panel::IdcFrom)->date() == QDate(year, 1, 1); }));
    EXPECT_EQ(Control<QDateEdit>(Panel::IdcTo)->date(), QDate(year, 12, 31));

    // The group filter's own apply only feeds the panel: after delivering posted events the view
    // has still not been told.
    Click(Panel::IdcGroups);
    CGroupFilterDlg* groups = panel.GetGroupFilter();
    ASSERT_TRUE(WaitUntil([&] { return groups->isVisible(); }));
    QTest::mouseClick(groups->ApplyButton(), Qt::LeftButton);
    DeliverPosted();
    EXPECT_EQ(m_applied, 0);

    // Only the panel's apply passes the preset period on, as midnight of each date.
    Click(Panel::IdcApply);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_EQ(panel.GetDateFrom(), QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    EXPECT_EQ(panel.GetDateTo(), QDateTime(QDate(year, 12, 31), QTime(0, 0)));
}

TEST_F(MovementFilterPanelTest, EscapeHidesThePanelWithItsChoicesAndEnterAppliesAndCloses) {
    Panel& panel = Open();
    Click(Panel::IdcServices);
    // The window must be active before a key is sent, or the key would not reach the panel.
    panel.activateWindow();
    ASSERT_TRUE(WaitForActive(&panel));
    // Escape hides the panel without applying; showing it again keeps the services box cleared.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    panel.ShowPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(IsChecked(Panel::IdcServices));
    DeliverPosted();
    EXPECT_EQ(m_applied, 0);

    // Enter is "Приложи и затвори".
    panel.activateWindow();
    ASSERT_TRUE(WaitForActive(&panel));
    // Return applies and hides, like "Приложи и затвори".
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_FALSE(panel.isVisible());
}

} // namespace
