/*
 * Tests of the document browser dialog against a real database. Each test inserts invoices with
 * raw SQL, opens the dialog and waits until its background load is idle, then checks the listed
 * columns, counters and buttons, how the list sorts and searches, how the first period widens, how
 * reloads merge and how a load is stopped. One parameterised test opens the browser through the
 * shell's DocumentBrowserHook with the browser module registered, and checks which document the
 * opener gets back. Tests that fix the browser's clock rely on the fixture destructor to reset it.
 */
#include "app/browser/BrowserModule.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/data/BackgroundWorker.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Browser = CSelectOldDocumentDlg;

// A fixed "now" at the end of March 2026 makes "this month" mean March 2026, so period
// expectations do not depend on the real date.
QDateTime EndOfMarch() {
    return QDateTime(QDate(2026, 3, 31), QTime(12, 0));
}

class DocumentBrowserDialogTest : public DatabaseFixture {
protected:
    // Resets the clock that some tests fix, so a fixed clock never carries over into later tests.
    ~DocumentBrowserDialogTest() override { Browser::SetClockForTests(nullptr); }

    // An invoice-family document (docType 0 invoice, 2 credit note) with its partner copy.
    void addInvoice(qint64 number, const QString& date, const QString& partner, const QString& total,
                    int docType = 0) {
        // Total is passed as text so an exact value such as "-12" reaches the row. Each value is
        // formatted straight into the SQL, so the partner name must contain no quote.
        exec(ToAnsi(u"INSERT INTO invoices_main (doc_id, doc_dt, doc_type, total_sum, store_id, partner_id, "
                    u"canceled, notes) VALUES (%1, '%2', %3, %4, 0, 1, 0, 'бележка');"_s.arg(number)
                        .arg(date)
                        .arg(docType)
                        .arg(total)));
        // Only invoices (docType 0) get a partner copy. A credit note added with docType 2 is
        // still listed, as the leave test's three rows show.
        if (docType == 0)
            exec(ToAnsi(
                u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (%1, '%2', '%3');"_s
                    .arg(number)
                    .arg(date, partner)));
    }

    // Mode 3 lists invoices, whose title is "ФАКТУРИ". Waiting for active and then idle makes sure
    // the first background load has filled the list before a test reads it.
    std::unique_ptr<Browser> open(int mode = 3) {
        auto browser = std::make_unique<Browser>(&doc(), mode, 0, 0, QString());
        browser->show();
        EXPECT_TRUE(WaitForActive(browser.get()));
        waitIdle(*browser);
        return browser;
    }

    static void waitIdle(const Browser& browser) {
        ASSERT_TRUE(WaitUntil([&] { return browser.IsIdle(); }));
    }

    // The row count comes from the browser's Rows() model and the texts from its list widget, so a
    // mismatch between the two shows up as wrong or empty texts.
    static QStringList column(const Browser& browser, int col) {
        QStringList texts;
        for (int row = 0; row < browser.Rows().RowCount(); ++row)
            texts.append(browser.List()->GetItemText(row, col));
        return texts;
    }
};

// The invoices are inserted out of order on purpose. The list must be in ascending number order
// with the last row (index 2) selected.
TEST_F(DocumentBrowserDialogTest, ListsTheInvoicesWithTheNewestSelected) {
    addInvoice(2, u"2026-03-05"_s, u"Бета ЕТ"_s, u"240.5"_s);
    addInvoice(1, u"2026-03-01"_s, u"Алфа ООД"_s, u"-12"_s);
    addInvoice(3, u"2026-03-09"_s, u"Гама АД"_s, u"10"_s);

    auto browser = open();
    EXPECT_EQ(browser->windowTitle(), u"избор на документ"_s);
    EXPECT_EQ(browser->TitleText(), u"ФАКТУРИ"_s);
    EXPECT_EQ(browser->List()->Model()->headerData(0, Qt::Horizontal).toString(), u"документ #"_s);
    EXPECT_EQ(column(*browser, 0), (QStringList{u"0000000001"_s, u"0000000002"_s, u"0000000003"_s}));
    EXPECT_EQ(column(*browser, 1), (QStringList{u"01.03.2026"_s, u"05.03.2026"_s, u"09.03.2026"_s}));
    EXPECT_EQ(column(*browser, 2), (QStringList{u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
    EXPECT_EQ(browser->CountText(), u"3 "_s);
    EXPECT_EQ(browser->List()->GetFirstSelectedItem(), 2);
    // ListedTotal sums the listed totals: 240.5 - 12 + 10 = 238.5.
    EXPECT_DOUBLE_EQ(browser->ListedTotal(), 238.5);
    // The button named "1" is enabled because rows are listed; the opening test checks that it is
    // disabled when the list is empty.
    EXPECT_TRUE(browser->findChild<QWidget*>(u"1"_s)->isEnabled());
}

// How the operator leaves the browser, and what the opener gets.
struct LeaveCase {
    const char* name;
    QList<Qt::Key> keys;
    qint64 number; // 0: nothing chosen
    QDate date;
    // Unused when number is 0, since then nothing is returned to compare it with.
    int docType;
};

class DocumentBrowserLeaveTest : public DocumentBrowserDialogTest,
                                 public ::testing::WithParamInterface<LeaveCase> {};

// The list holds invoice 7, invoice 8 and then the credit note 8, which is selected at first. F9
// with no movement returns that credit note (docType 2, 20.02). Up and Return return invoice 8 of
// 12.02. Escape and F10 return nothing.
TEST_P(DocumentBrowserLeaveTest, TheHookAnswersTheRowChosenByKeys) {
    const LeaveCase& c = GetParam();
    addInvoice(7, u"2026-02-11"_s, u"Алфа ООД"_s, u"100"_s);
    addInvoice(8, u"2026-02-12"_s, u"Бета ЕТ"_s, u"200"_s);
    // A credit note of the same number: the opener must know which of the two was chosen.
    addInvoice(8, u"2026-02-20"_s, u"Бета ЕТ"_s, u"-50"_s, 2);
    // Registering the browser module is what lets DocumentBrowserHook::ChooseOne open the browser;
    // ChooseOne blocks until the dialog closes, so the keys are sent from the WhenDialog callback.
    ShellModules modules;
    AddBrowserModule(modules);

    WhenDialog<Browser>([](Browser* browser) {
        waitIdle(*browser);
        ASSERT_EQ(browser->Rows().RowCount(), 3);
        // The lambda captures nothing, so it reads the keys through GetParam() again instead of
        // through c.
        for (const Qt::Key key : GetParam().keys)
            QTest::keyClick(browser->focusWidget(), key);
    });
    DocumentBrowserRequest request;
    request.mode = 3;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(doc(), request, nullptr);
    ASSERT_EQ(chosen.has_value(), c.number != 0);
    if (chosen) {
        EXPECT_EQ(chosen->number, c.number);
        EXPECT_EQ(chosen->date.date(), c.date);
        EXPECT_EQ(chosen->docType, c.docType);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DocumentBrowserLeaveTest,
    ::testing::Values(LeaveCase{"F9", {Qt::Key_F9}, 8, QDate(2026, 2, 20), 2},
                      LeaveCase{"Enter", {Qt::Key_Up, Qt::Key_Return}, 8, QDate(2026, 2, 12), 0},
                      LeaveCase{"Escape", {Qt::Key_Up, Qt::Key_Escape}, 0, QDate(), -1},
                      LeaveCase{"F10", {Qt::Key_F10}, 0, QDate(), -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks header-click sorting. A click on the same column flips it to descending, and a click on
// another column starts ascending again.
TEST_F(DocumentBrowserDialogTest, HeaderClicksSortAscendingThenDescending) {
    addInvoice(1, u"2026-03-05"_s, u"Бета ЕТ"_s, u"9"_s);
    addInvoice(2, u"2026-01-20"_s, u"алфа ООД"_s, u"100"_s);
    addInvoice(3, u"2026-02-10"_s, u"Гама АД"_s, u"20"_s);
    auto browser = open();
    QHeaderView* header = browser->List()->horizontalHeader();
    const auto click = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    };

    click(1);
    EXPECT_EQ(column(*browser, 1), (QStringList{u"20.01.2026"_s, u"10.02.2026"_s, u"05.03.2026"_s}));
    click(1);
    EXPECT_EQ(column(*browser, 1), (QStringList{u"05.03.2026"_s, u"10.02.2026"_s, u"20.01.2026"_s}));
    // Amounts sort by value: 9 < 20 < 100, although the text "100.00" would sort before "20.00".
    click(3); // amounts by value, ascending again
    EXPECT_EQ(column(*browser, 3), (QStringList{u"9.00"_s, u"20.00"_s, u"100.00"_s}));
    // The lowercase "алфа ООД" comes first, so letter case is ignored.
    click(2); // text without regard to case
    EXPECT_EQ(column(*browser, 2), (QStringList{u"алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}));
}

// The first load on an empty period widens it by a month, then drops it.
struct FirstLoadCase {
    const char* name;
    QString invoiceDate; // empty: no invoice at all
    // Whether the checkbox found in the test is expected to be checked.
    bool periodOn;
    QDate from;
    int rows;
};

class DocumentBrowserFirstLoadTest : public DocumentBrowserDialogTest,
                                     public ::testing::WithParamInterface<FirstLoadCase> {};

// With the clock at 31 March and "this month" mode, a March invoice keeps the period from 1 March.
// A February invoice widens it to 1 February and keeps it on. An older invoice or no invoice
// leaves the widened month empty too, so the period is switched off, with the start date left at 1
// February. With the period off, the 2025 invoice is listed.
TEST_P(DocumentBrowserFirstLoadTest, EmptyPeriodsWidenThenFall) {
    const FirstLoadCase& c = GetParam();
    Browser::SetClockForTests(&EndOfMarch);
    CBrinvastelDoc::SetDocListShowMode(2); // this month
    if (!c.invoiceDate.isEmpty())
        addInvoice(5, c.invoiceDate, u"Алфа ООД"_s, u"1"_s);
    auto browser = open();
    EXPECT_EQ(browser->findChild<QCheckBox*>(u"1454"_s)->isChecked(), c.periodOn);
    EXPECT_EQ(browser->findChild<QDateTimeEdit*>(u"1283"_s)->date(), c.from);
    EXPECT_EQ(browser->findChild<QDateTimeEdit*>(u"1284"_s)->date(), QDate(2026, 3, 31));
    EXPECT_EQ(browser->Rows().RowCount(), c.rows);
    EXPECT_EQ(browser->CountText(), QString::number(c.rows) + u" "_s);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, DocumentBrowserFirstLoadTest,
    ::testing::Values(FirstLoadCase{"ThisMonth", u"2026-03-02"_s, true, QDate(2026, 3, 1), 1},
                      FirstLoadCase{"MonthBefore", u"2026-02-10"_s, true, QDate(2026, 2, 1), 1},
                      FirstLoadCase{"Older", u"2025-06-01"_s, false, QDate(2026, 2, 1), 1},
                      FirstLoadCase{"None", QString(), false, QDate(2026, 2, 1), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// After the first load, a second invoice is added and three reloads are asked for at once. Only
// one loadFinished must follow, and it must already list both invoices.
TEST_F(DocumentBrowserDialogTest, ReloadsAskedDuringALoadMergeIntoOne) {
    addInvoice(1, u"2026-03-01"_s, u"Алфа ООД"_s, u"1"_s);
    auto browser = open();
    addInvoice(2, u"2026-03-02"_s, u"Бета ЕТ"_s, u"2"_s);
    QSignalSpy finished(browser.get(), &Browser::loadFinished);

    browser->LoadList();
    browser->LoadList();
    browser->LoadList();
    ASSERT_TRUE(WaitUntil([&] { return browser->IsIdle(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(column(*browser, 0), (QStringList{u"0000000001"_s, u"0000000002"_s}));
    EXPECT_EQ(browser->CountText(), u"2 "_s);
}

// Escape while a load runs must reject the dialog and end loading at once; the worker thread is
// then allowed time to finish, and the running-thread count must fall to zero.
TEST_F(DocumentBrowserDialogTest, LeavingDuringALoadStopsItsWorker) {
    addInvoice(1, u"2026-03-01"_s, u"Алфа ООД"_s, u"1"_s);
    auto browser = open();
    browser->LoadList();
    ASSERT_TRUE(browser->IsLoading());
    QTest::keyClick(browser.get(), Qt::Key_Escape);
    EXPECT_EQ(browser->result(), QDialog::Rejected);
    EXPECT_FALSE(browser->IsLoading());
    ASSERT_TRUE(WaitUntil([] { return BackgroundWorkerCore::RunningThreads() == 0; }));
}

TEST_F(DocumentBrowserDialogTest, AFailedLoadListsNothingAndSaysSo) {
    addInvoice(1, u"2026-03-01"_s, u"Алфа ООД"_s, u"1"_s);
    // Without the partner table the load query fails, so the list stays empty and the operator
    // gets exactly one message.
    exec("DROP TABLE invoices_partners;");
    MessageRecorder messages;
    auto browser = open();
    EXPECT_EQ(browser->Rows().RowCount(), 0);
    EXPECT_EQ(browser->CountText(), u"0 "_s);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(u"Списъкът с документи не е зареден"_s));
}

} // namespace

TEST_F(DocumentBrowserDialogTest, TypingANumberSelectsTheFirstRowBeginningWithIt) {
    for (const qint64 number : {1, 2, 10, 11})
        addInvoice(number, u"2026-03-%1"_s.arg(number, 2, 10, QChar(u'0')), u"Алфа ООД"_s, u"1"_s);
    auto browser = open();
    ASSERT_EQ(column(*browser, 0),
              (QStringList{u"0000000001"_s, u"0000000002"_s, u"0000000010"_s, u"0000000011"_s}));
    // Every key comes within the typing interval, however slow the machine.
    browser->List()->SetTypeAheadClock([] { return qint64(1000); });

    // "000000001" is nine characters. "0000000001" does not begin with it (its ninth character is
    // "0"), but "0000000010" does, so row 2 is selected.
    QTest::keyClicks(browser->List(), u"000000001"_s);
    EXPECT_EQ(browser->List()->GetFirstSelectedItem(), 2);
    // The prefix grows to "0000000001" plus "1", which first matches "0000000011" at row 3.
    QTest::keyClick(browser->List(), Qt::Key_1);
    EXPECT_EQ(browser->List()->GetFirstSelectedItem(), 3);
}

// The start date is 1 March, and two Up presses on the day section make it 3 March. The two quick
// edits must end in a single load, and that load lists nothing, since both invoices fall before
// the new start.
TEST_F(DocumentBrowserDialogTest, QuickChangesOfADateEndInOneLoad) {
    Browser::SetClockForTests(&EndOfMarch);
    CBrinvastelDoc::SetDocListShowMode(2);
    addInvoice(1, u"2026-03-01"_s, u"Алфа ООД"_s, u"1"_s);
    addInvoice(2, u"2026-03-02"_s, u"Бета ЕТ"_s, u"2"_s);
    auto browser = open();
    ASSERT_EQ(browser->Rows().RowCount(), 2);
    QSignalSpy finished(browser.get(), &Browser::loadFinished);

    auto* from = browser->findChild<QDateTimeEdit*>(u"1283"_s);
    from->setFocus();
    from->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(from, Qt::Key_Up);
    QTest::keyClick(from, Qt::Key_Up);
    ASSERT_TRUE(WaitUntil([&] { return finished.count() > 0 && browser->IsIdle(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(from->date(), QDate(2026, 3, 3));
    EXPECT_EQ(browser->Rows().RowCount(), 0);
    EXPECT_EQ(browser->CountText(), u"0 "_s);
}

// The search text keeps the rows whose ten-digit number or partner name holds it, in any letter case.
struct SearchCase {
    const char* name;
    QString text;
    QStringList numbers;
};

class DocumentBrowserSearchTest : public DocumentBrowserDialogTest,
                                  public ::testing::WithParamInterface<SearchCase> {};

TEST_P(DocumentBrowserSearchTest, KeepsTheRowsHoldingTheText) {
    addInvoice(12, u"2026-03-01"_s, u"АЛФА ООД"_s, u"1"_s);
    addInvoice(120, u"2026-03-02"_s, u"Бета ЕТ"_s, u"2"_s);
    addInvoice(31, u"2026-03-03"_s, u"Гама АД"_s, u"3"_s);
    auto browser = open();
    browser->SetSearchText(GetParam().text);
    browser->LoadList();
    ASSERT_TRUE(WaitUntil([&] { return browser->IsIdle(); }));
    QStringList numbers;
    for (const QString& number : column(*browser, 0))
        numbers.append(QString::number(number.toLongLong()));
    EXPECT_EQ(numbers, GetParam().numbers);
    EXPECT_EQ(browser->CountText(), QString::number(numbers.size()) + u" "_s);
}

// "12" is held by the numbers 12 and 120, and "0000000" by every ten-digit number. "алфа" matches
// "АЛФА ООД" regardless of case. "0031Гама" spans the number and the name, so it matches nothing.
// An empty text keeps every row.
INSTANTIATE_TEST_SUITE_P(
    Texts, DocumentBrowserSearchTest,
    ::testing::Values(SearchCase{"Digits", u"12"_s, {u"12"_s, u"120"_s}},
                      SearchCase{"LeadingZeros", u"0000000"_s, {u"12"_s, u"120"_s, u"31"_s}},
                      SearchCase{"NameInOtherCase", u"алфа"_s, {u"12"_s}},
                      SearchCase{"AcrossTwoFields", u"0031Гама"_s, {}}, SearchCase{"Nothing", u"Делта"_s, {}},
                      SearchCase{"Empty", QString(), {u"12"_s, u"120"_s, u"31"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the browser shows of its mode when it opens on a database without documents.
struct OpeningCase {
    const char* name;
    int mode;
    QString filterText;
    QString caption;
    QString title;
    bool previewShown;
};

class DocumentBrowserOpeningTest : public DocumentBrowserDialogTest,
                                   public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(DocumentBrowserOpeningTest, CaptionTitleAndButtonsFollowTheMode) {
    const OpeningCase& c = GetParam();
    // The browser is built directly with the mode and filter text under test, on a database with
    // no documents.
    Browser browser(&doc(), c.mode, 0, 0, c.filterText);
    browser.show();
    ASSERT_TRUE(WaitForActive(&browser));
    waitIdle(browser);
    EXPECT_EQ(browser.windowTitle(), c.caption);
    EXPECT_EQ(browser.TitleText(), c.title);
    // The widget named "1678" is expected visible only in mode 0 among these cases.
    EXPECT_EQ(browser.findChild<QWidget*>(u"1678"_s)->isVisible(), c.previewShown);
    // Nothing listed: nothing to choose or print.
    EXPECT_EQ(browser.CountText(), u"0 "_s);
    // With no rows, the widgets named "1" and "1017" must be disabled, while "1014" stays enabled.
    EXPECT_FALSE(browser.findChild<QWidget*>(u"1"_s)->isEnabled());
    EXPECT_FALSE(browser.findChild<QWidget*>(u"1017"_s)->isEnabled());
    EXPECT_TRUE(browser.findChild<QWidget*>(u"1014"_s)->isEnabled());
}

// The filter text appears in the title in upper case: "Алфа ООД" becomes "АЛФА ООД", and "A-1"
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, DocumentBrowserOpeningTest,
    ::testing::Values(OpeningCase{"Deliveries", 0, QString(), u"избор на документ"_s,
                                  u"СКЛАДОВИ РАЗПИСКИ ЗА ДОСТАВКИ"_s, true},
                      OpeningCase{"Offers", 5, QString(), u"избор на документ"_s, u"ОФЕРТИ"_s, false},
                      OpeningCase{"SalesToPartner", 19, u"Алфа ООД"_s,
                                  u"Бърз отчет за продажбите към избран клиент"_s,
                                  u"ПРОДАЖБИ КЪМ: АЛФА ООД"_s, false},
                      OpeningCase{"ProductionOfItem", 23, u"A-1"_s, u"избор на документ"_s,
                                  u"ПРОИЗВОДСТВО НА АРТИКУЛА С КОД: A-1"_s, false}),
    [](const auto& info) { return std::string(info.param.name); });
