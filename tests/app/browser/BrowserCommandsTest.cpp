// The browser's commands as the operator gives them: searching and clearing the search, the search
// outside the period, choosing without a row, the quick preview, the list printout and the
// warranty-card searches.
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_user.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Browser = CSelectOldDocumentDlg;

QDateTime LastDayOfMarch() {
    return QDateTime(QDate(2026, 3, 31), QTime(12, 0));
}

// Closes every modal window and pop-up that opens while it lives, counting them.
class ModalCounter {
public:
    ModalCounter() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++m_count;
                popup->close();
            }
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                modal != nullptr && modal != m_owner && modal->isVisible()) {
                ++m_count;
                m_names.append(modal->objectName());
                if (auto* list = modal->findChild<CSortedListCtrl*>())
                    for (int row = 0; row < list->Model()->rowCount(); ++row)
                        for (int column = 0; column < list->Model()->columnCount(); ++column)
                            m_texts.append(list->GetItemText(row, column));
                modal->reject();
            }
        });
        m_timer.start();
    }
    void ignore(QWidget* owner) { m_owner = owner; }
    int count() const { return m_count; }
    QStringList names() const { return m_names; }
    // The texts of the lists of the windows closed.
    QStringList texts() const { return m_texts; }

private:
    QTimer m_timer;
    QWidget* m_owner = nullptr;
    int m_count = 0;
    QStringList m_names;
    QStringList m_texts;
};

class BrowserCommandsTest : public DatabaseFixture {
protected:
    ~BrowserCommandsTest() override { Browser::SetClockForTests(nullptr); }

    void SetUp() override {
        Browser::SetClockForTests(&LastDayOfMarch);
        CBrinvastelDoc::SetDocListShowMode(2); // the period starts as this month
    }

    // An invoice-family document (docType 0 invoice, 2 credit note) with its partner copy.
    void addInvoice(qint64 number, const QString& date, const QString& partner, const QString& total,
                    int docType = 0) {
        exec(ToAnsi(u"INSERT INTO invoices_main (doc_id, doc_dt, doc_type, total_sum, store_id, partner_id, "
                    u"canceled, notes) VALUES (%1, '%2', %3, %4, 0, 1, 0, '');"_s.arg(number)
                        .arg(date)
                        .arg(docType)
                        .arg(total)));
        if (docType == 0)
            exec(ToAnsi(
                u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (%1, '%2', '%3');"_s
                    .arg(number)
                    .arg(date, partner)));
    }

    void addCard(int number, const QString& date, int targetMode, int target, const QString& serial) {
        exec(ToAnsi(
            u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
            u"to_doc_id) VALUES (%1, '%2', 1, 'Клиент %1', '', %3, %4);"_s.arg(number)
                .arg(date)
                .arg(targetMode)
                .arg(target)));
        exec(ToAnsi(
            u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
            u"item_serial) VALUES (%1, '%2', 1, 0, 'A', 'Артикул', 'бр.', '%3');"_s.arg(number)
                .arg(date, serial)));
    }

    Browser& open(int mode = 3) {
        m_browser = std::make_unique<Browser>(&doc(), mode, 0, 0, QString());
        m_browser->show();
        EXPECT_TRUE(WaitForActive(m_browser.get()));
        waitIdle();
        return *m_browser;
    }

    void waitIdle() {
        ASSERT_TRUE(WaitUntil([&] { return m_browser->IsIdle(); }));
    }

    // A key as the operator presses it in the browser.
    void press(Qt::Key key) {
        // Shortcuts reach only the active window; a closed prompt may leave another one active.
        if (!m_browser->isActiveWindow()) {
            m_browser->activateWindow();
            ASSERT_TRUE(WaitForActive(m_browser.get()));
        }
        QWidget* target = m_browser->focusWidget() != nullptr ? m_browser->focusWidget() : m_browser.get();
        QTest::keyClick(target, key);
    }

    // F3, then the text typed into the search prompt and Enter (or Escape: `accept` false).
    void search(const QString& text, bool accept = true) {
        WhenDialog<CEditValueDlg>([text, accept](CEditValueDlg* prompt) {
            QWidget* box = prompt->focusWidget();
            Retype(box, text);
            QTest::keyClick(box, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        press(Qt::Key_F3);
        waitIdle();
    }

    QStringList numbers() const {
        QStringList texts;
        for (int row = 0; row < m_browser->Rows().RowCount(); ++row)
            texts.append(m_browser->CellText(row, 0));
        return texts;
    }

    bool searchShown() const {
        return m_browser->findChild<QPushButton*>(u"1014"_s)->property("searchActive").toBool();
    }

    std::unique_ptr<Browser> m_browser;
};

// The search keeps the rows whose ten-digit number or partner contains the text, in any letter
// case; an empty text and the clear command show every row again.
TEST_F(BrowserCommandsTest, SearchKeepsMatchingRowsAndClearingShowsAll) {
    addInvoice(12, u"2026-03-01"_s, u"АЛФА ООД"_s, u"1"_s);
    addInvoice(112, u"2026-03-02"_s, u"Бета ЕТ"_s, u"2"_s);
    addInvoice(5, u"2026-03-03"_s, u"Гама АД"_s, u"3"_s);
    open();
    ASSERT_EQ(numbers().size(), 3);
    EXPECT_FALSE(searchShown());

    struct Case {
        QString text;
        QStringList expected;
        bool active;
    };
    const QList<Case> cases{
        {u"алфа"_s, {u"0000000012"_s}, true},
        {u"12"_s, {u"0000000012"_s, u"0000000112"_s}, true},
        {u"бета"_s, {u"0000000112"_s}, true},
        {QString(), {u"0000000012"_s, u"0000000112"_s, u"0000000005"_s}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        search(c.text);
        EXPECT_EQ(numbers(), c.expected);
        EXPECT_EQ(searchShown(), c.active);
        EXPECT_EQ(m_browser->SearchText(), c.text);
    }

    search(u"гама"_s);
    EXPECT_EQ(numbers(), QStringList{u"0000000005"_s});
    // Escape in the prompt changes nothing.
    search(u"бета"_s, false);
    EXPECT_EQ(numbers(), QStringList{u"0000000005"_s});
    press(Qt::Key_F4);
    waitIdle();
    EXPECT_EQ(numbers().size(), 3);
    EXPECT_FALSE(searchShown());
    EXPECT_EQ(m_browser->SearchText(), QString());
    EXPECT_EQ(recorder().count(), 0);
}

// A search that finds nothing in the period offers to look outside it: Yes lists what it finds
// once, and the period stays as it was for the next load; No leaves the list empty.
TEST_F(BrowserCommandsTest, EmptySearchInThePeriodOffersToSearchOutsideIt) {
    addInvoice(1, u"2026-03-05"_s, u"Алфа ООД"_s, u"1"_s);
    addInvoice(2, u"2026-01-10"_s, u"Бета ЕТ"_s, u"2"_s);
    open();
    ASSERT_TRUE(m_browser->findChild<QCheckBox*>(u"1454"_s)->isChecked());
    ASSERT_EQ(numbers(), QStringList{u"0000000001"_s});

    const QString question =
        u"Търсенето не върна резултат. Желаете ли програмата да потърси и извън зададения период?"_s;
    recorder().pushAnswer(mb::IdNo);
    search(u"бета"_s);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, question);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconQuestion);
    EXPECT_TRUE(numbers().isEmpty());

    recorder().pushAnswer(mb::IdYes);
    search(u"бета"_s);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(numbers(), QStringList{u"0000000002"_s});
    EXPECT_EQ(m_browser->m_searchOutsidePeriod, 0);
    EXPECT_TRUE(m_browser->findChild<QCheckBox*>(u"1454"_s)->isChecked());
    EXPECT_EQ(m_browser->findChild<QDateTimeEdit*>(u"1283"_s)->date(), QDate(2026, 3, 1));

    m_browser->LoadList();
    waitIdle();
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(recorder().count(), 2);
}

// The sales to a partner keep to their period whatever the search asks: the search outside it finds
// the same rows.
TEST_F(BrowserCommandsTest, SalesToAPartnerSearchOutsideThePeriodFindsTheSameRows) {
    for (const auto& [number, date, code] :
         {std::tuple{1, u"2026-03-05"_s, u"A1"_s}, std::tuple{2, u"2026-01-05"_s, u"B2"_s}})
        TestDocument::StockNote(number)
            .Date(date)
            .PartnerId(7)
            .PartnerName(u"Алфа ООД"_s)
            .FirmVat(1, 20)
            .Line(TestDocumentLine(code).Name(u"Болт"_s).Quantity(2).Price(1.5).EndPrice(3))
            .Insert(db());
    // The firm's copy is dated with its document, as a sale stores it.
    exec("UPDATE stokovi_firmdata SET doc_dt = (SELECT doc_dt FROM stokovi_main AS m WHERE m.doc_id = "
         "stokovi_firmdata.doc_id);");
    m_browser = std::make_unique<Browser>(&doc(), 19, 7, 0, u"Алфа ООД"_s);
    m_browser->show();
    ASSERT_TRUE(WaitForActive(m_browser.get()));
    waitIdle();
    ASSERT_TRUE(m_browser->findChild<QCheckBox*>(u"1454"_s)->isChecked());
    ASSERT_EQ(m_browser->Rows().RowCount(), 1);
    EXPECT_EQ(m_browser->CellText(0, 2), u"A1"_s);

    recorder().pushAnswer(mb::IdYes);
    search(u"b2"_s);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(m_browser->Rows().RowCount(), 0);
    search(u"a1"_s);
    EXPECT_EQ(m_browser->Rows().RowCount(), 1);
    EXPECT_EQ(recorder().count(), 1);
}

// While a load runs only leaving and searching are possible; its end enables the rest again.
TEST_F(BrowserCommandsTest, ControlsWaitForTheLoad) {
    addInvoice(1, u"2026-03-05"_s, u"Алфа ООД"_s, u"1"_s);
    open();
    const QStringList rowActions{u"1"_s, u"1014"_s, u"1017"_s, u"1678"_s, u"1283"_s, u"1284"_s, u"1498"_s};
    for (const QString& id : rowActions)
        EXPECT_TRUE(m_browser->findChild<QWidget*>(id)->isEnabled()) << id.toStdString();
    m_browser->LoadList();
    ASSERT_TRUE(m_browser->IsLoading());
    for (const QString& id : rowActions)
        EXPECT_FALSE(m_browser->findChild<QWidget*>(id)->isEnabled()) << id.toStdString();
    EXPECT_TRUE(m_browser->findChild<QWidget*>(u"2"_s)->isEnabled());
    waitIdle();
    for (const QString& id : rowActions)
        EXPECT_TRUE(m_browser->findChild<QWidget*>(id)->isEnabled()) << id.toStdString();
}

// F9 with no row selected keeps the browser open and chooses nothing.
TEST_F(BrowserCommandsTest, ChoosingWithoutARowKeepsTheBrowserOpen) {
    addInvoice(1, u"2026-03-05"_s, u"Алфа ООД"_s, u"1"_s);
    open();
    m_browser->List()->clearSelection();
    m_browser->List()->setFocus();
    press(Qt::Key_F9);
    EXPECT_TRUE(m_browser->isVisible());
    EXPECT_EQ(m_browser->m_SelectedDocId, 0);
    EXPECT_EQ(m_browser->GetSelectedDateText(), QString());
}

// Choosing a stock count also answers its description; other modes answer none.
TEST_F(BrowserCommandsTest, ChoosingAStockCountAnswersItsDescription) {
    exec(ToAnsi(u"INSERT INTO revisions (doc_id, doc_dt, notes, store_id) VALUES (3, '2026-03-10', "
                u"'Годишна ревизия', 0), (4, '2026-03-12', 'Склад 2', 0);"_s));
    open(6);
    ASSERT_EQ(numbers(), (QStringList{u"0000000003"_s, u"0000000004"_s}));
    m_browser->List()->setFocus();
    QTest::keyClick(m_browser->List(), Qt::Key_Up);
    press(Qt::Key_F9);
    EXPECT_EQ(m_browser->result(), QDialog::Accepted);
    EXPECT_EQ(m_browser->m_SelectedDocId, 3);
    EXPECT_EQ(m_browser->GetSelectedDateText(), u"10.03.2026"_s);
    EXPECT_EQ(m_browser->m_SelectedDocDate.date(), QDate(2026, 3, 10));
    EXPECT_EQ(m_browser->GetSelectedRevisionNotes(), u"Годишна ревизия"_s);
}

// A double click chooses the row in a document list, and does nothing in a quick report.
TEST_F(BrowserCommandsTest, DoubleClickChoosesExceptInAQuickReport) {
    addInvoice(4, u"2026-03-05"_s, u"Алфа ООД"_s, u"1"_s);
    addInvoice(5, u"2026-03-06"_s, u"Бета ЕТ"_s, u"2"_s);
    exec(
        ToAnsi(u"INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, stock_name, quantity, cost_price, "
               u"produced_by, store_id) VALUES (9, '2026-03-07', 0, 'A1', 'Изделие', 2, 3, 'Иван', 0);"_s));
    const auto doubleClickFirstRow = [&] {
        QWidget* viewport = m_browser->List()->viewport();
        const QRect cell = m_browser->List()->visualRect(m_browser->List()->Model()->index(0, 0));
        // A double click arrives as a click followed by the double-click event.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell.center());
    };

    open(3);
    doubleClickFirstRow();
    EXPECT_EQ(m_browser->result(), QDialog::Accepted);
    EXPECT_EQ(m_browser->m_SelectedDocId, 4);
    EXPECT_EQ(m_browser->GetSelectedDateText(), u"05.03.2026"_s);

    m_browser = std::make_unique<Browser>(&doc(), 23, 0, 0, u"A1"_s);
    m_browser->show();
    ASSERT_TRUE(WaitForActive(m_browser.get()));
    waitIdle();
    ASSERT_EQ(m_browser->Rows().RowCount(), 1);
    doubleClickFirstRow();
    EXPECT_TRUE(m_browser->isVisible());
    EXPECT_EQ(m_browser->m_SelectedDocId, 0);
}

// The period box limits the list to the period or lists every document, and the date controls
// follow it.
TEST_F(BrowserCommandsTest, PeriodBoxReloadsAndEnablesTheDateControls) {
    addInvoice(1, u"2026-03-05"_s, u"Алфа ООД"_s, u"1"_s);
    addInvoice(2, u"2025-12-10"_s, u"Бета ЕТ"_s, u"2"_s);
    open();
    auto* box = m_browser->findChild<QCheckBox*>(u"1454"_s);
    const QList<QWidget*> dateControls{m_browser->findChild<QWidget*>(u"1283"_s),
                                       m_browser->findChild<QWidget*>(u"1284"_s),
                                       m_browser->findChild<QWidget*>(u"1498"_s)};
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(numbers(), QStringList{u"0000000001"_s});
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        waitIdle();
        EXPECT_EQ(box->isChecked(), ticked);
        EXPECT_EQ(numbers().size(), ticked ? 1 : 2);
        for (QWidget* control : dateControls)
            EXPECT_EQ(control->isEnabled(), ticked) << control->objectName().toStdString();
    }
}

// A right click previews the selected row in its own kind: the credit note, not the invoice of the
// same number; in a mode without a preview nothing opens.
TEST_F(BrowserCommandsTest, RightClickPreviewsTheSelectedRowOnlyInModesWithAPreview) {
    addInvoice(8, u"2026-03-05"_s, u"Алфа ООД"_s, u"100"_s);
    addInvoice(8, u"2026-03-06"_s, u"Алфа ООД"_s, u"-20"_s, 2);
    exec(ToAnsi(
        u"INSERT INTO offers (doc_id, doc_dt, to_person, customer_name) VALUES (4, '2026-03-07', 'Иван', "
        u"'Алфа ООД');"_s));
    // Right clicks on the first row with `selected` selected; answers the previews' list texts.
    const auto rightClick = [&](int selected) {
        m_browser->List()->SelectItem(selected);
        ModalCounter modals;
        modals.ignore(m_browser.get());
        QWidget* viewport = m_browser->List()->viewport();
        const QRect cell = m_browser->List()->visualRect(m_browser->List()->Model()->index(0, 0));
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                                viewport->mapToGlobal(cell.center()));
        QApplication::sendEvent(viewport, &click);
        EXPECT_EQ(modals.names().size(), modals.count());
        return std::pair{modals.names(), modals.texts().join(u"|"_s)};
    };

    open(3);
    ASSERT_EQ(m_browser->Rows().RowCount(), 2);
    auto [names, texts] = rightClick(1);
    EXPECT_EQ(names, QStringList{u"CDocPreviewDlg"_s});
    EXPECT_TRUE(texts.contains(u"№ 0000000008 / 06.03.2026"_s)) << texts.toStdString();
    EXPECT_TRUE(texts.contains(u"|-20|"_s));
    std::tie(names, texts) = rightClick(0);
    EXPECT_EQ(names, QStringList{u"CDocPreviewDlg"_s});
    EXPECT_TRUE(texts.contains(u"№ 0000000008 / 05.03.2026"_s)) << texts.toStdString();
    EXPECT_FALSE(texts.contains(u"|-20|"_s));
    {
        // The preview button shows the same.
        ModalCounter modals;
        modals.ignore(m_browser.get());
        QTest::mouseClick(m_browser->findChild<QPushButton*>(u"1678"_s), Qt::LeftButton);
        EXPECT_EQ(modals.names(), QStringList{u"CDocPreviewDlg"_s});
        EXPECT_TRUE(modals.texts().join(u"|"_s).contains(u"№ 0000000008 / 05.03.2026"_s));
    }
    m_browser->OnCancel();

    open(5);
    ASSERT_EQ(m_browser->Rows().RowCount(), 1);
    EXPECT_FALSE(m_browser->findChild<QPushButton*>(u"1678"_s)->isVisibleTo(m_browser.get()));
    std::tie(names, texts) = rightClick(0);
    EXPECT_TRUE(names.isEmpty());
}

// The print button prints the rows as the list shows them; a user without the list's right is
// refused.
TEST_F(BrowserCommandsTest, PrintButtonPrintsTheListedRows) {
    addInvoice(1, u"2026-03-05"_s, u"Алфа ООД"_s, u"10.5"_s);
    addInvoice(2, u"2026-03-06"_s, u"Бета ЕТ"_s, u"20"_s);
    open();
    const QString pdf = tempPath() + u"/list.pdf"_s;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        auto* printDialog = qobject_cast<QPrintDialog*>(&dialog);
        if (printDialog == nullptr)
            return int(QDialog::Rejected);
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    auto* print = m_browser->findChild<QPushButton*>(u"1017"_s);
    ASSERT_TRUE(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    const QStringList pages = PdfText::Pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"ИЗДАДЕНИ ФАКТУРИ ЗА ПЕРИОДА ОТ 01.03.2026 ДО 31.03.2026"_s));
    EXPECT_TRUE(pages[0].contains(u"Алфа ООД"_s));
    EXPECT_TRUE(pages[0].contains(u"Бета ЕТ"_s));
    EXPECT_TRUE(pages[0].contains(u"30.50"_s));
    EXPECT_LT(pages[0].indexOf(u"0000000001"_s), pages[0].indexOf(u"0000000002"_s));

    // The rows print in the order the list shows them, after a sort too.
    QHeaderView* header = m_browser->List()->horizontalHeader();
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    ASSERT_EQ(numbers(), (QStringList{u"0000000002"_s, u"0000000001"_s}));
    QTest::mouseClick(print, Qt::LeftButton);
    const QString sorted = PdfText::Page(pdf, 1);
    EXPECT_GT(sorted.indexOf(u"0000000001"_s), sorted.indexOf(u"0000000002"_s));

    QString rights(st_user::kRightsPositions, u'1');
    rights[74 - 1] = u'0';
    exec(ToAnsi(
        u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
            .arg(rights)));
    doc().SetCurrentUser(u"limited"_s);
    QFile::remove(pdf);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
}

// In the warranty-card list the search button opens the menu of searches; the number searches look
// over every card whatever the period, and a failing search leaves the list empty and usable.
TEST_F(BrowserCommandsTest, WarrantyCardSearchMenuFindsCardsOutsideThePeriod) {
    addCard(1, u"2026-03-05"_s, 1, 12, u"SN-1"_s);
    addCard(2, u"2025-11-05"_s, 1, 120, u"SN-2"_s);
    addCard(3, u"2025-10-05"_s, 2, 12, u"SN-3"_s);
    open(11);
    ASSERT_EQ(numbers(), QStringList{u"0000000001"_s});

    // The menu's fourth entry (after a separator) searches by stock-note number.
    QStringList entries;
    QTimer menuDriver;
    menuDriver.setInterval(10);
    QObject::connect(&menuDriver, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        menuDriver.stop();
        for (QAction* action : menu->actions())
            entries.append(action->isSeparator() ? u"-"_s : action->text());
        menu->setActiveAction(menu->actions().at(3));
        QTest::keyClick(menu, Qt::Key_Return);
        QCoreApplication::processEvents(); // the entry runs once the menu has returned
    });
    menuDriver.start();
    search(u"12"_s);
    EXPECT_EQ(entries, (QStringList{u"Търсене по номер на гаранционна карта или клиент..."_s,
                                    u"Търсене по сериен номер..."_s, u"-"_s,
                                    u"Търсене по номер на стокова разписка..."_s,
                                    u"Търсене по номер на фактура..."_s}));
    EXPECT_EQ(numbers(), (QStringList{u"0000000002"_s, u"0000000001"_s}));
    EXPECT_EQ(m_browser->CellText(0, 3), u"0000000120"_s);
    EXPECT_EQ(m_browser->CountText(), u"2 "_s);
    EXPECT_EQ(m_browser->List()->GetFirstSelectedItem(), 1);
    EXPECT_TRUE(searchShown());

    // A search asked for while the list loads replaces the load.
    const auto answerPrompt = [](const QString& text) {
        WhenDialog<CEditValueDlg>([text](CEditValueDlg* prompt) {
            QWidget* box = prompt->focusWidget();
            Retype(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    m_browser->LoadList();
    ASSERT_TRUE(m_browser->IsLoading());
    answerPrompt(u"SN-3"_s);
    m_browser->OnWarrantyCardSearch(Browser::IdSearchSerialNumber);
    waitIdle();
    EXPECT_EQ(numbers(), QStringList{u"0000000003"_s});
    EXPECT_EQ(m_browser->CellText(0, 4), u"0000000012"_s);

    exec("DROP TABLE gk_items;");
    answerPrompt(u"SN"_s);
    m_browser->OnWarrantyCardSearch(Browser::IdSearchSerialNumber);
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(m_browser->CountText(), u"0 "_s);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(m_browser->findChild<QPushButton*>(u"1016"_s)->isEnabled());
}

} // namespace
