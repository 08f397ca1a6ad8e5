/*
 * Opens the cash view over a seeded database and drives it as the operator does: the filter
 * panel's controls and Apply buttons, the keys F2, F3, F4 and the tab keys, the command buttons,
 * and direct calls such as ShowOperation and RemoveOperation. CashViewTest adds three helpers to
 * CashMonthFixture: a reader for one summary row, a button state check and a keyboard toggle for
 * the payment method checks. Most tests call AddMonth and apply 1 to 30 November 2026. The list
 * then holds operations 2, 3, 4, 6 and 5, and later checks compare against that list and its
 * summary.
 */
#include "app/data/OptionKeys.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/app/cash/CashMonthData.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Headers of the operations tab in column order, so column 8 holds the expense and column 13 the
// count of payments.
const QStringList OperationCaptions = {u"оп. №"_s,      u"разписка №"_s, u"дата"_s,
                                       u"фактура №"_s,  u"плащане до"_s, u"описание на операцията"_s,
                                       u"контрагент"_s, u"приход"_s,     u"разход"_s,
                                       u"платени"_s,    u"остатък"_s,    u"основание"_s,
                                       u"плащане"_s,    u"бр. плащ."_s};
// Headers of the payments tab: fewer columns, with the payment date where the operations tab has
// the document date.
const QStringList PaymentCaptions = {
    u"оп. №"_s,      u"разписка №"_s, u"платено на"_s, u"фактура №"_s, u"описание на операцията"_s,
    u"контрагент"_s, u"приход"_s,     u"разход"_s,     u"основание"_s, u"плащане"_s};

class CashViewTest : public CashMonthFixture {
protected:
    // Reads cells 0 through CashSummary::ColumnCount with the bound included, so the caption comes
    // first and the amounts follow; the tests below expect six texts per row.
    QStringList summaryRow(int row) {
        QStringList texts;
        for (int column = 0; column <= CashSummary::ColumnCount; ++column)
            texts.append(view().SummaryList()->GetItemText(row, column));
        return texts;
    }
    // Looks up the view's button by its command id and reads whether it can be clicked.
    bool enabled(int id) { return control<QPushButton>(id)->isEnabled(); }
    // Ticks or unticks a payment method check of the panel from the keyboard.
    void toggle(int id) {
        // Space on the focused check flips it through the same key handling the operator uses; a
        // second call flips it back.
        auto* check = panelControl<QCheckBox>(id);
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
    }
};

TEST_F(CashViewTest, OpensOnThisMonthWithItsPanelAndTitle) {
    Open();
    // The panel starts at midnight on the month's first day and ends at midnight today, and the
    // title prints both dates as dd.MM.yyyy.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    EXPECT_EQ(panel().GetDateFrom(), QDateTime(first, QTime(0, 0)));
    EXPECT_EQ(panel().GetDateTo(), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(panel().windowTitle(), u"филтър - приходи и разходи"_s);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(view().TitleLabel()->text(),
              u"  ПРИХОДИ И РАЗХОДИ ЗА ПЕРИОДА %1 - %2 "_s.arg(first.toString(u"dd.MM.yyyy"_s),
                                                               today.toString(u"dd.MM.yyyy"_s)));
    EXPECT_EQ(view().window()->windowTitle(), u"Brinvastel - ПРИХОДИ И РАЗХОДИ"_s);
    EXPECT_EQ(view().SummaryList()->GetItemText(0, 0), u"Сума - документи"_s);
    EXPECT_EQ(view().SummaryList()->GetItemText(1, 0), u"Сума - платени"_s);
    EXPECT_EQ(view().SummaryList()->GetItemText(2, 0), u"Сума - задължения"_s);
}

TEST_F(CashViewTest, TheStoreColumnShowsOnlyWithoutAnActiveStoreInBothLists) {
    // Each pass opens its own view. Without a store, both headers end with the extra store
    // caption; after UseStore they do not.
    for (const bool withStore : {false, true}) {
        SCOPED_TRACE(withStore);
        if (withStore)
            UseStore();
        Open();
        const QStringList extra = withStore ? QStringList() : QStringList{u"обект"_s};
        EXPECT_EQ(captions(), OperationCaptions + extra);
        // The second tab loads the payments, so the wait is needed before Mode and the captions
        // change.
        view().Tabs()->setCurrentIndex(1);
        WaitForLoad();
        EXPECT_EQ(view().Mode(), CCaseDlg::ModePayments);
        EXPECT_EQ(captions(), PaymentCaptions + extra);
        // Closes the view, so the pass with the store opens a new one and builds its headers
        // again.
        m_view.reset();
    }
}

// The tabs take no focus: the keyboard moves between the operations and the payments from the
// list with Ctrl+Tab and Ctrl+PgDn, back with Ctrl+Shift+Tab and Ctrl+PgUp, round at the ends.
TEST_F(CashViewTest, TheKeysMoveBetweenTheTabsFromTheList) {
    Open();
    WaitForLoad();
    view().activateWindow();
    ASSERT_TRUE(WaitForActive(view().window()));
    // Each case starts from tab `from`. Ctrl+Shift+Tab arrives as Key_Backtab, so it is listed
    // with that key and goes from 0 round to 1.
    const struct {
        QKeyCombination keys;
        int from, to;
    } cases[] = {{Qt::CTRL | Qt::Key_Tab, 0, 1},
                 {Qt::CTRL | Qt::Key_Tab, 1, 0},
                 {Qt::CTRL | Qt::Key_PageDown, 0, 1},
                 {Qt::CTRL | Qt::Key_PageUp, 1, 0},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.keys).toString().toStdString());
        view().Tabs()->setCurrentIndex(c.from);
        WaitForLoad();
        // The key goes to the list with focus on it, since the tabs take none.
        view().List()->setFocus();
        QTest::keyClick(view().List(), c.keys.key(), c.keys.keyboardModifiers());
        WaitForLoad();
        EXPECT_EQ(view().Tabs()->currentIndex(), c.to);
        EXPECT_EQ(view().Mode(), c.to == 0 ? CCaseDlg::ModeOperations : CCaseDlg::ModePayments);
    }
}

TEST_F(CashViewTest, ATabChangeRebuildsTheColumnsBeforeAnyWidthIsRemembered) {
    // Widths stored under 12 show on the operations tab and those under 13 on the payments tab, as
    // the checks below show: column 5 gets 123 on one tab and 77 on the other.
    SaveColumnWidth(12, 5, 123, 1);
    SaveColumnWidth(13, 5, 77, 1);
    Open();
    EXPECT_EQ(view().List()->GetColumnWidth(5), 123);
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    EXPECT_EQ(view().List()->GetColumnWidth(5), 77);
    // Column 4 of the payments has no stored width, so it opens at 250.
    EXPECT_EQ(view().List()->GetColumnWidth(4), 250);
    view().Tabs()->setCurrentIndex(0);
    WaitForLoad();
    EXPECT_EQ(view().List()->GetColumnWidth(5), 123);
    // Neither list took the other's widths.
    EXPECT_EQ(LoadColumnWidth(12, 5, 0, 0), 123);
    EXPECT_EQ(LoadColumnWidth(13, 5, 0, 0), 77);
    // Showing 250 did not store it: column 4 under 13 still loads as 0.
    EXPECT_EQ(LoadColumnWidth(13, 4, 0, 0), 0);
}

TEST_F(CashViewTest, ThePanelsConditionsChooseTheListAndTheSummary) {
    // Seeds operations that ApplyPeriod then narrows to November 2026.
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    EXPECT_EQ(view().TitleLabel()->text(), u"  ПРИХОДИ И РАЗХОДИ ЗА ПЕРИОДА 01.11.2026 - 30.11.2026 "_s);
    // The rows keep the list's own order, not the numbers' order, so 6 comes before 5.
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"5"_s}));
    // Row 0 sums the documents of the period and row 2 what is still owed. Each row is its caption
    // followed by five amounts.
    EXPECT_EQ(summaryRow(0), QStringList({u"Сума - документи"_s, u"100.00"_s, u"350.00"_s, u"92.50"_s,
                                          u"257.50"_s, u"357.50"_s}));
    EXPECT_EQ(summaryRow(2), QStringList({u"Сума - задължения"_s, u"0.00"_s, u"100.00"_s, u"62.50"_s,
                                          u"37.50"_s, u"37.50"_s}));

    // Each Apply adds to the conditions before it: income keeps 2, 4 and 6, unpaid then drops 2,
    // and unticking cash drops 6.
    QTest::mouseClick(panelControl<QRadioButton>(CCaseFilterDlg::IdcTypeIncome), Qt::LeftButton);
    Apply();
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"4"_s, u"6"_s}));
    QTest::mouseClick(panelControl<QRadioButton>(CCaseFilterDlg::IdcStatusUnpaid), Qt::LeftButton);
    Apply();
    EXPECT_EQ(column(0), QStringList({u"4"_s, u"6"_s}));
    toggle(CCaseFilterDlg::IdcCash);
    Apply();
    EXPECT_EQ(column(0), QStringList({u"4"_s}));

    // The payments of the period, on their tab, for the same conditions.
    QTest::mouseClick(panelControl<QRadioButton>(CCaseFilterDlg::IdcTypeAll), Qt::LeftButton);
    QTest::mouseClick(panelControl<QRadioButton>(CCaseFilterDlg::IdcStatusAll), Qt::LeftButton);
    // Ticks cash again, which puts the methods back as the panel opened, so the payments below are
    // not narrowed by method.
    toggle(CCaseFilterDlg::IdcCash);
    Apply();
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    // Column 0 of this tab is the operation's number, so operation 2, with two payments in the
    // period, is listed twice, each payment on its own date.
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(column(2), QStringList({u"05.11.2026"_s, u"12.11.2026"_s, u"20.11.2026"_s}));
}

TEST_F(CashViewTest, ApplyAndCloseHidesThePanelAndF2ShowsItAgainAsItWas) {
    AddMonth();
    Open();
    panelControl<QDateEdit>(CCaseFilterDlg::IdcFrom)->setDate(QDate(2026, 11, 1));
    panelControl<QDateEdit>(CCaseFilterDlg::IdcTo)->setDate(QDate(2026, 11, 30));
    // Apply-and-close loads the period and hides the panel in one click.
    QTest::mouseClick(panelControl<QPushButton>(CCaseFilterDlg::IdcApplyAndClose), Qt::LeftButton);
    WaitForLoad();
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(column(0).size(), 5);
    view().activateWindow();
    ASSERT_TRUE(WaitForActive(m_view.get()));
    // F2 on the list shows the panel again with the dates it was closed with.
    QTest::keyClick(view().List(), Qt::Key_F2);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().GetDateFrom(), QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
}

TEST_F(CashViewTest, ApplyingWithoutAPaymentMethodIsRefusedAndChangesNothing) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Unticking all four payment methods leaves conditions that the panel must refuse.
    for (const int id : {CCaseFilterDlg::IdcCash, CCaseFilterDlg::IdcTransfer,
                         CCaseFilterDlg::IdcCashOnDelivery, CCaseFilterDlg::IdcCard})
        toggle(id);
    // Both apply buttons refuse in the same way: no load starts, the panel stays open, and each
    // click records the warning, so two messages are expected.
    for (const int id : {CCaseFilterDlg::IdcApply, CCaseFilterDlg::IdcApplyAndClose}) {
        QTest::mouseClick(panelControl<QPushButton>(id), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view().IsBusy());
        EXPECT_TRUE(panel().isVisible());
    }
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().text,
              u"Наборът от параметри на филтъра ще доведе до празен отчет.\r\n\r\nНеобходимо е да активирате "
              u"поне един от възможните начини на плащане."_s);
    // The list still holds the five operations applied before.
    EXPECT_EQ(column(0).size(), 5);

    // The refused conditions never reach the view: Esc, F4, another tab, a recomputed summary.
    const QStringList documents = {u"Сума - документи"_s, u"100.00"_s, u"350.00"_s, u"92.50"_s,
                                   u"257.50"_s,           u"357.50"_s};
    QTest::keyClick(&panel(), Qt::Key_Escape);
    EXPECT_FALSE(panel().isVisible());
    view().activateWindow();
    ASSERT_TRUE(WaitForActive(m_view.get()));
    // F4 reloads with the last applied conditions, so all five rows and the document sums come
    // back unchanged.
    QTest::keyClick(view().List(), Qt::Key_F4);
    WaitForLoad();
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"5"_s}));
    EXPECT_EQ(summaryRow(0), documents);
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"2"_s}));
    view().Tabs()->setCurrentIndex(0);
    WaitForLoad();
    // Blanking one summary cell and recomputing shows that the summary is rebuilt from the applied
    // conditions, not the refused ones.
    view().SummaryList()->SetItemText(0, 1, QString());
    view().RecalculateSummary();
    EXPECT_EQ(summaryRow(0), documents);
}

TEST_F(CashViewTest, ConditionsChangedButNotAppliedLeaveTheListAndTitleAsApplied) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // These edits stay in the panel: the date, the income type and the cash method change, but
    // none is applied.
    panelControl<QDateEdit>(CCaseFilterDlg::IdcFrom)->setDate(QDate(2020, 1, 1));
    QTest::mouseClick(panelControl<QRadioButton>(CCaseFilterDlg::IdcTypeIncome), Qt::LeftButton);
    toggle(CCaseFilterDlg::IdcCash);
    view().activateWindow();
    ASSERT_TRUE(WaitForActive(m_view.get()));
    // F4 reloads with what was applied, so the list, CurrentFilter and the title still show 1 to
    // 30 November.
    QTest::keyClick(view().List(), Qt::Key_F4);
    WaitForLoad();
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"5"_s}));
    EXPECT_EQ(view().CurrentFilter().from, QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    EXPECT_EQ(view().TitleLabel()->text(), u"  ПРИХОДИ И РАЗХОДИ ЗА ПЕРИОДА 01.11.2026 - 30.11.2026 "_s);
}

TEST_F(CashViewTest, ThePartnerTabsListPartnersByKindAndTheChoiceFiltersTheList) {
    AddMonth();
    // Adds a fourth partner, which every partner tab below lists.
    AddPartner(4, u"Делта"_s, 0, 0);
    Open();
    auto* list = panelControl<QListWidget>(CCaseFilterDlg::IdcPartners);
    auto* tabs = panelControl<QTabBar>(CCaseFilterDlg::IdcKindTabs);
    const auto listed = [&] {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->text());
        return names;
    };
    // Tab 0 lists all four partners, tab 1 leaves out Бета and tab 2 leaves out Алфа; Гама and
    // Делта appear on every tab.
    EXPECT_EQ(listed(), QStringList({u"Алфа ООД"_s, u"Бета ЕООД"_s, u"Гама АД"_s, u"Делта"_s}));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringList({u"Алфа ООД"_s, u"Гама АД"_s, u"Делта"_s}));
    tabs->setCurrentIndex(2);
    EXPECT_EQ(listed(), QStringList({u"Бета ЕООД"_s, u"Гама АД"_s, u"Делта"_s}));

    // Gama chosen by Space: the list shows its operations only; "1 избрани".
    list->setFocus();
    // On tab 2 the rows are Бета, Гама and Делта, so row 1 is Гама, whose id the panel reports as
    // 3.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(panelControl<QPushButton>(CCaseFilterDlg::IdcShowChosen)->text(), u"1 избрани"_s);
    EXPECT_EQ(panel().GetSelectedPartnerIds(), u"3"_s);
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Applying with Гама chosen keeps only its operations, 4 and 5.
    EXPECT_EQ(column(0), QStringList({u"4"_s, u"5"_s}));

    // A search drops the choice unless it is kept.
    auto* search = panelControl<CNumericEdit>(CCaseFilterDlg::IdcSearch);
    // One typed letter clears the choice, so the chosen count drops to 0 and the partner filter is
    // off.
    QTest::keyClicks(search, u"a"_s);
    EXPECT_EQ(panelControl<QPushButton>(CCaseFilterDlg::IdcShowChosen)->text(), u"0 избрани"_s);
    EXPECT_EQ(panel().IsPartnerFilterActive(), 0);
}

TEST_F(CashViewTest, F3SearchesTheListedRowsAndF4ClearsTheSearch) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The F3 prompt is modal, so its handler is queued before the key is sent. The keyClick
    // returns only after the handler closes the prompt with Return.
    OnNextModal([](QWidget* prompt) {
        QLineEdit* box = prompt->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        // Each Cyrillic letter is sent as text with Key_unknown, so the box receives the character
        // itself.
        for (const QChar c : u"бета"_s)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(view().List(), Qt::Key_F3);
    WaitForLoad();
    EXPECT_EQ(view().SearchText(), u"бета"_s);
    // Of the five listed rows, only operation 3 matches бета.
    EXPECT_EQ(column(0), QStringList({u"3"_s}));
    QTest::keyClick(view().List(), Qt::Key_F4);
    WaitForLoad();
    // F4 empties the search text, and all five rows come back.
    EXPECT_EQ(view().SearchText(), QString());
    EXPECT_EQ(column(0).size(), 5);
}

TEST_F(CashViewTest, CommandsFollowTheSelectionAndTheTab) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // With nothing selected, only a new operation can be made.
    EXPECT_TRUE(enabled(CCaseDlg::IdNewOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdEditOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdDeleteOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdDebtSummary));
    // Row 0 is operation 2, for which both preview commands are enabled.
    select({0});
    EXPECT_TRUE(enabled(CCaseDlg::IdEditOperation));
    EXPECT_TRUE(enabled(CCaseDlg::IdDeleteOperation));
    EXPECT_TRUE(enabled(CCaseDlg::IdDebtSummary));
    EXPECT_TRUE(view().IsCommandEnabled(CCaseDlg::IdPreviewBasedOn));
    EXPECT_TRUE(view().IsCommandEnabled(CCaseDlg::IdPreviewInvoice));
    EXPECT_EQ(view().SelectedOperationId(), 2);
    // Operation 3 has neither a receipt nor an invoice.
    select({1});
    EXPECT_FALSE(view().IsCommandEnabled(CCaseDlg::IdPreviewBasedOn));
    EXPECT_FALSE(view().IsCommandEnabled(CCaseDlg::IdPreviewInvoice));
    // With three rows selected (operations 2, 3 and 4), editing and the debt summary are off, a
    // quick settle is on and a quick payment is off.
    select({0, 1, 2});
    EXPECT_FALSE(enabled(CCaseDlg::IdEditOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdDebtSummary));
    EXPECT_TRUE(view().IsCommandEnabled(CCaseDlg::IdQuickSettle));
    EXPECT_FALSE(view().IsCommandEnabled(CCaseDlg::IdQuickPayment));
    EXPECT_EQ(view().SelectedOperationIds(), QList<int>({2, 3, 4}));

    // On the payments tab the new, edit and delete buttons are off, the debt summary stays on and
    // partner debts stay off.
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    select({0});
    EXPECT_FALSE(enabled(CCaseDlg::IdNewOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdEditOperation));
    EXPECT_FALSE(enabled(CCaseDlg::IdDeleteOperation));
    EXPECT_TRUE(enabled(CCaseDlg::IdDebtSummary));
    EXPECT_FALSE(view().IsCommandEnabled(CCaseDlg::IdPartnerDebts));
}

TEST_F(CashViewTest, SwitchingTheAutomaticBalanceOffShowsTheRecalculationButton) {
    AddMonth();
    Open();
    // The recalculation button is hidden while the automatic balance is on.
    auto* button = control<QPushButton>(CCaseDlg::IdRecalculate);
    EXPECT_FALSE(button->isVisible());
    // The command flips the setting and stores it under CashRegisterAutoSaldo. GetInt is given the
    // opposite of the expected value as its default, so each check proves that a value was
    // written.
    view().HandleCommand(CCaseDlg::IdAutoSaldo);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"CashRegisterAutoSaldo"_s, 1), 0);
    // Without it a load leaves the summary of this month (operation 7 of 1 December) as it was;
    // the button recalculates it.
    const QString before = view().SummaryList()->GetItemText(0, 2);
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // With the automatic balance off, the load leaves the summary cell as it was before the period
    // changed.
    EXPECT_EQ(view().SummaryList()->GetItemText(0, 2), before);
    QTest::mouseClick(button, Qt::LeftButton);
    // The button recomputes the cell for the period: 350.00, the same as in the November documents
    // row.
    EXPECT_EQ(view().SummaryList()->GetItemText(0, 2), u"350.00"_s);
    view().HandleCommand(CCaseDlg::IdAutoSaldo);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"CashRegisterAutoSaldo"_s, 0), 1);
}

TEST_F(CashViewTest, AStoredOperationGetsItsRowAndADeletedOneLosesIt) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Operation 8, of type 1 for 5.00, falls in the applied period; ShowOperation appends its row
    // and selects it.
    AddOperation({.recId = 8, .type = 1, .date = "2026-11-25", .amount = 5.0, .partnerId = 2});
    view().ShowOperation(8);
    EXPECT_EQ(column(0), QStringList({u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"5"_s, u"8"_s}));
    EXPECT_EQ(view().SelectedOperationId(), 8);
    // Column 8 is the expense column, so type 1 shows there, and summary cell (0, 3) grows by
    // 5.00, from 92.50 to 97.50.
    EXPECT_EQ(row(5)[8], u"5.00"_s);
    EXPECT_EQ(view().SummaryList()->GetItemText(0, 3), u"97.50"_s);
    // A payment stored later refreshes the row in place.
    AddPayment(8, "2026-11-26", 5.0);
    view().ShowOperation(8);
    EXPECT_EQ(column(0).size(), 6);
    // Still in row 5, column 9 now shows 5.00 paid and column 13 one payment.
    EXPECT_EQ(row(5)[9], u"5.00"_s);
    EXPECT_EQ(row(5)[13], u"1"_s);
    // The records are deleted first; RemoveOperation then takes the row out of the list, and the
    // summary falls back to 92.50.
    exec("DELETE FROM cash_register_cmp WHERE rec_id = 8; DELETE FROM cash_register WHERE rec_id = 8;");
    view().RemoveOperation(8);
    EXPECT_EQ(column(0).size(), 5);
    EXPECT_EQ(view().SummaryList()->GetItemText(0, 3), u"92.50"_s);
}

} // namespace
