/*
 * Drives CTransfersDlg through keys, clicks, its menus and the modal dialogs it opens, on a test
 * database. It checks the lines and totals shown, the title and number labels, the rows written to
 * the transfer tables, the stock moved between the warehouse and the shop, browser listings and
 * the text of a printed preview's PDF. The fixture keeps one view, one host that records view
 * switches and one fake browser whose preset answer picks a document. Message boxes go to the
 * recorder, which also hands back queued answers. Each dialog-driving helper is armed before the
 * key or click that opens its dialog.
 */
#include "app/browser/BrowserModes.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_group.h"
#include "app/data/records/st_store.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/IViewHost.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "app/stockops/CTransfersDlg.h"
#include "app/stockops/StockOpsModule.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/PrintJob.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/GroupPickerChoice.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"
#include "tests/support/Waiting.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Store 3 is added hidden in SetUp, so only these two are offered.
constexpr int Warehouse = 1;
constexpr int Shop = 2;

class TransferViewTest : public DatabaseFixture {
protected:
    // Records each view switch the view asks for and reports success with 1.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int viewId) override {
            switches.append(viewId);
            return 1;
        }
        QList<int> switches;
    };

    // Both visible stores have a responsible person whose name fills the given-by and received-by
    // boxes. A1 and B2 are held only in the warehouse, which is made the active store.
    void SetUp() override {
        TestStore(Warehouse, u"Склад"_s).Mol(u"Иван Петров"_s).Insert(doc());
        TestStore(Shop, u"Магазин"_s).Mol(u"Мария Иванова"_s).Insert(doc());
        TestStore(3, u"Архив"_s).Hidden().Insert(doc());
        TestItem(u"A1"_s)
            .Name(u"Маса"_s)
            .Units(u"бр."_s)
            .Quantity(10)
            .CostPrice(2)
            .Price1(3.5)
            .Price2(3.2)
            .InStore(Warehouse, 10)
            .Insert(doc());
        TestItem(u"B2"_s)
            .Name(u"Стол"_s)
            .Units(u"бр."_s)
            .Quantity(4)
            .CostPrice(0.5)
            .Price1(1.25)
            .InStore(Warehouse, 4)
            .Insert(doc());
        UseStore(Warehouse);
    }
    // Destroys the view at the end of each test; Open only replaces it.
    void TearDown() override { m_view.reset(); }

    // Only id and description are set, and any id but Warehouse is described as the shop.
    void UseStore(int id) {
        st_store store;
        store.id = id;
        store.description = id == Warehouse ? u"Склад"_s : u"Магазин"_s;
        doc().SetActiveStore(store);
    }
    // Logs in a user who holds every right but the one withheld.
    void LogInWithout(UserRight withheld) {
        // Rights are 170 flags, and the right's number counted from 1 picks the one set to '0'.
        // The withheld right must therefore lie in 1..170.
        QByteArray rights(170, '1');
        rights[int(withheld) - 1] = '0';
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
             "('ivan', '', '', 0, '" +
             rights + "', 0);");
        doc().SetCurrentUser(u"ivan"_s);
    }

    // OnInitialUpdate runs before the view is shown, and the wait for activation lets later key
    // clicks reach it.
    CTransfersDlg& Open() {
        m_view = std::make_unique<CTransfersDlg>(doc(), m_host);
        m_view->resize(1300, 650);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // Controls are found by object name, which holds their numeric id.
    template <typename T> T* control(int id) { return m_view->findChild<T*>(QString::number(id)); }
    QWidget* list() { return m_view->LineList(); }

    // The key, the item chosen in the picker and its quantity typed into the prompt.
    void AddItem(const QString& code, const QString& quantity, Qt::Key key = Qt::Key_F2,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The picker's choice and the prompt's answer are armed before the key that opens them.
        // The answer is queued on a zero-time timer so it runs from the event loop.
        ChooseItemInPicker(code);
        QTimer::singleShot(0, [quantity] { TypeIntoPrompt(quantity); });
        QTest::keyClick(list(), key, modifiers);
    }
    static void TypeIntoPrompt(const QString& text) {
        // The box is retyped and confirmed with Return, as a user would.
        WhenDialog<CEditValueDlg>([text](CEditValueDlg* prompt) {
            Retype(prompt->findChild<CNumericEdit*>(), text);
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
    }
    // The "ДРУГИ ДЕЙСТВИЯ" menu's entry with the browser answering the document.
    void Import(int command, qint64 number) {
        // The browser's answer is set before the click, so the menu entry's pick returns this
        // document.
        m_browser.answer = ChosenDocument{number, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), -1};
        QTest::mouseClick(control<QWidget>(CTransfersDlg::IdOtherActions), Qt::LeftButton);
        QMenu* menu = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        // Entries are matched by object name, which holds the command id.
        for (QAction* action : menu->actions())
            if (action->objectName() == QString::number(command)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                QCoreApplication::processEvents(); // the entry runs once the menu has returned
                return;
            }
        ADD_FAILURE() << "no entry " << command;
    }
    // The receiving store chosen by the arrow keys in its list.
    void ChooseTargetStore(const QString& name) {
        auto* box = control<QComboBox>(CTransfersDlg::IdcTargetStore);
        box->setFocus();
        // Bounded by the entry count, so a missing name ends the loop and fails the check instead
        // of cycling.
        for (int step = 0; step < box->count() && box->currentText() != name; ++step)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), name);
    }
    // Reads every cell as the list shows it, so hidden markers and rounding are compared as the
    // user sees them.
    QStringList shownRows() {
        QStringList rows;
        const CSortedListCtrl* lines = m_view->LineList();
        for (int row = 0; row < lines->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < lines->GetColumnCount(); ++column)
                cells.append(lines->GetItemText(row, column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }
    QString totals() {
        return control<QLabel>(CTransfersDlg::IdcQuantityTotal)->text() + u'/' +
               control<QLabel>(CTransfersDlg::IdcValueTotal)->text();
    }
    // The firm's quantity, then the warehouse's and the shop's.
    QString stock(const char* code) {
        // COALESCE shows '-' where a store has no row for the item, as distinct from an existing
        // row at 0.
        return value(QByteArray("SELECT ROUND(quantity, 5) || ' / ' || "
                                "COALESCE((SELECT ROUND(quantity, 5) FROM stores_qtty WHERE store_id = 1 AND "
                                "code = s.code), '-') || ' / ' || "
                                "COALESCE((SELECT ROUND(quantity, 5) FROM stores_qtty WHERE store_id = 2 AND "
                                "code = s.code), '-') FROM stocks AS s WHERE code = '") +
                     code + "';");
    }
    // The print button, the price kind chosen in the task dialog, the preview printed to a PDF.
    QStringList printFromPreview(int priceKindCommand) {
        const QString path = tempPath() + u"/transfer.pdf"_s;
        int previews = 0;
        // The hook takes the preview's place. It sends the preview to a PDF file, prints it,
        // closes as rejected and counts the previews opened.
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++previews;
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            EXPECT_NE(preview, nullptr);
            if (preview != nullptr) {
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(path);
                preview->findChild<QPrintPreviewWidget*>()->print();
            }
            return int(QDialog::Rejected);
        });
        // The queued answer picks the price kind in the task dialog the print button opens.
        recorder().pushAnswer(priceKindCommand);
        QTest::mouseClick(control<QWidget>(CTransfersDlg::IdPrintMenu), Qt::LeftButton);
        // Pages are read only when exactly one preview opened. An empty list means printing was
        // refused before any preview.
        return previews == 1 ? PdfText::Pages(path) : QStringList();
    }
    QStringList listedInBrowser(int mode, int activeStore) {
        BrowserQueryInput query;
        query.mode = mode;
        query.activeStore = activeStore;
        return rows(BrowserModes::Statement(query));
    }

    RecordingHost m_host;
    FakeDocumentBrowser m_browser;
    std::unique_ptr<CTransfersDlg> m_view;
};

TEST_F(TransferViewTest, TransferFromItemsDeliveryAndRequestIsStoredListedPrintedAndReversedByDeletion) {
    // The delivery's A1 line has quantity 0 and is not taken, so only B2 × 2 comes from it. The
    // request adds A1 × 1.5.
    exec("INSERT INTO supplies_items (doc_id, seq_id, item_code, item_group, quantity) VALUES "
         "(12, 1, 'B2', 0, 2), (12, 2, 'A1', 0, 0);");
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) VALUES (7, 1, 'A1', 1.5);");
    CTransfersDlg& view = Open();
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000001 "_s);
    EXPECT_EQ(view.TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ СКЛАД "_s);
    EXPECT_EQ(control<QLineEdit>(CTransfersDlg::IdcGivenBy)->text(), u"Иван Петров"_s);
    auto* stores = control<QComboBox>(CTransfersDlg::IdcTargetStore);
    QStringList offered;
    for (int index = 0; index < stores->count(); ++index)
        offered.append(stores->itemText(index));
    // Neither the source store nor a hidden one receives goods.
    EXPECT_EQ(offered.first(), u"ИЗБЕРИ ОБЕКТ-ПОЛУЧАТЕЛ"_s);
    EXPECT_TRUE(offered.contains(u"Магазин"_s) && !offered.contains(u"Склад"_s) &&
                !offered.contains(u"Архив"_s))
        << offered.join(u',').toStdString();

    AddItem(u"A1"_s, u"3"_s);
    Import(CTransfersDlg::IdImportDelivery, 12);
    Import(CTransfersDlg::IdImportRequest, 7);
    EXPECT_EQ(m_browser.described(), (QStringList{u"0 0 0 "_s, u"8 0 0 "_s}));
    // At cost prices 2 and 0.5: 3 × 2 = 6, 2 × 0.5 = 1 and 1.5 × 2 = 3, totalling 10.00. The
    // quantities are 3 + 2 + 1.5 = 6.5.
    EXPECT_EQ(shownRows(), (QStringList{u"A1|Маса|бр.|3|2.00|6.00"_s, u"B2|Стол|бр.|2|0.50|1.00"_s,
                                        u"A1|Маса|бр.|1.5|2.00|3.00"_s}));
    EXPECT_EQ(totals(), u"6.5 /10.00 "_s);
    EXPECT_TRUE(view.HasUnsavedData());
    // Adding lines moves no stock, and the shop has no stock rows yet.
    EXPECT_EQ(stock("A1") + u", "_s + stock("B2"), u"10.0 / 10.0 / -, 4.0 / 4.0 / -"_s);

    // Without a receiving store nothing is stored.
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_EQ(recorder().last().text, u"Моля, изберете обект-получател."_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 0);

    ChooseTargetStore(u"Магазин"_s);
    // Choosing the shop fills received-by with its responsible person and names the shop in the
    // title.
    EXPECT_EQ(control<QLineEdit>(CTransfersDlg::IdcReceivedBy)->text(), u"Мария Иванова"_s);
    EXPECT_EQ(view.TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ СКЛАД КЪМ МАГАЗИН "_s);
    Retype(control<QLineEdit>(CTransfersDlg::IdcReason), u"Зареждане"_s);
    Retype(control<QLineEdit>(CTransfersDlg::IdcTransporter), u"Петър"_s);

    // Printing waits for the save.
    const QStringList unsavedPages = printFromPreview(CTransfersDlg::IdPrintQuantities);
    EXPECT_TRUE(unsavedPages.isEmpty());
    EXPECT_EQ(recorder().last().text, u"Необходимо е първо да запишете операцията."_s);
    EXPECT_EQ(recorder().last().caption, u"Не е записана"_s);

    recorder().clear();
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Операцията беше съхранена успешно."_s});
    EXPECT_FALSE(view.IsNew());
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_EQ(rows("SELECT doc_id, object_from, object_to, given_by, received_by, transported_by, reason, "
                   "total_value FROM transfers_main;"),
              QStringList{u"1|1|2|Иван Петров|Мария Иванова|Петър|Зареждане|10"_s});
    EXPECT_EQ(rows("SELECT id, item_code, item_qtty, item_costprice_total FROM transfers_items ORDER BY id;"),
              (QStringList{u"1|A1|3|6"_s, u"2|B2|2|1"_s, u"3|A1|1.5|3"_s}));
    // The warehouse gives 3 + 1.5 of A1 and 2 of B2, leaving 10 − 4.5 = 5.5 and 4 − 2 = 2. The
    // firm's totals stay.
    EXPECT_EQ(stock("A1") + u", "_s + stock("B2"), u"10.0 / 5.5 / 4.5, 4.0 / 2.0 / 2.0"_s);
    // A stored transfer takes no more lines, and the save leaves no sales lock file behind.
    EXPECT_FALSE(control<QWidget>(CTransfersDlg::IdAddItems)->isEnabled());
    EXPECT_FALSE(QFile::exists(CBrinvastelDoc::GetDBFolder(0) + u"modsales.lock"_s));

    for (const int mode : {CTransfersDlg::BrowserModeTransfers, CTransfersDlg::BrowserModeTransfersToOthers})
        EXPECT_EQ(listedInBrowser(mode, Warehouse).size(), 1) << mode;
    EXPECT_EQ(listedInBrowser(CTransfersDlg::BrowserModeTransfersToHere, Shop).size(), 1);

    // At the first price: 3 × 3.50 = 10.50, 2 × 1.25 = 2.50 and 1.5 × 3.50 = 5.25, totalling
    // 18.25.
    const QStringList pages = printFromPreview(CTransfersDlg::IdPrintPrice1);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& expected :
         {u"ПРОТОКОЛ ЗА ПРЕХВЪРЛЯНЕ"_s, u"№ 0000000001"_s, u"От обект: Склад"_s, u"Към обект: Магазин"_s,
          u"Маса"_s, u"3.50"_s, u"10.50"_s, u"1.25"_s, u"ОБЩА СТОЙНОСТ: 18.25"_s, u"Превозвач: Петър"_s})
        EXPECT_TRUE(pages[0].contains(expected)) << expected.toStdString() << "\n" << pages[0].toStdString();

    ASSERT_EQ(doc().DeleteTransfer(1), 1);
    // Deletion restores the warehouse, and the shop rows made by the save stay at 0.0.
    EXPECT_EQ(stock("A1") + u", "_s + stock("B2"), u"10.0 / 10.0 / 0.0, 4.0 / 4.0 / 0.0"_s);
}

TEST_F(TransferViewTest, OpeningAndClosingTheStoreListEntersNothing) {
    CTransfersDlg& view = Open();
    auto* stores = control<QComboBox>(CTransfersDlg::IdcTargetStore);
    // The list closed by Esc, by Enter on the entry already chosen, and by F4 again.
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_F4}) {
        stores->setFocus();
        QTest::keyClick(stores, Qt::Key_F4);
        // The popup opens and closes through events, so both states are waited for.
        ASSERT_TRUE(WaitUntil([stores] { return stores->view()->isVisible(); })) << closing;
        QTest::keyClick(stores->view(), closing);
        ASSERT_TRUE(WaitUntil([stores] { return !stores->view()->isVisible(); })) << closing;
        // No way of closing moves the choice off the placeholder at index 0, so nothing counts as
        // entered.
        EXPECT_EQ(stores->currentIndex(), 0) << closing;
        EXPECT_FALSE(view.HasUnsavedData()) << closing;
    }
    // A store chosen is something entered.
    ChooseTargetStore(u"Магазин"_s);
    EXPECT_TRUE(view.HasUnsavedData());
}

TEST_F(TransferViewTest, ARequestLineOfQuantityZeroIsImportedAndChangedBeforeTheSave) {
    // Unlike a delivery's zero line, a request line of 0 is imported.
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) VALUES (7, 1, 'B2', 1), (7, 2, 'A1', 0);");
    Open();
    Import(CTransfersDlg::IdImportRequest, 7);
    EXPECT_EQ(shownRows(), (QStringList{u"B2|Стол|бр.|1|0.50|0.50"_s, u"A1|Маса|бр.|0|2.00|0.00"_s}));
    ChooseTargetStore(u"Магазин"_s);

    // The line of 0 moves nothing: F9 points at it and stores nothing.
    recorder().clear();
    QTest::keyClick(list(), Qt::Key_F9);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Количеството трябва да бъде положително число, различно от 0."_s);
    EXPECT_EQ(recorder().last().caption, u"Невалидно количество"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 0);
    // The refusal selects the offending second line.
    EXPECT_EQ(m_view->LineList()->GetFirstSelectedItem(), 1);

    // Its quantity changed by F3, the transfer is stored.
    QTimer::singleShot(0, [] { TypeIntoPrompt(u"2"_s); });
    QTest::keyClick(list(), Qt::Key_F3);
    recorder().clear();
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Операцията беше съхранена успешно."_s});
    EXPECT_EQ(rows("SELECT item_code, item_qtty FROM transfers_items ORDER BY id;"),
              (QStringList{u"B2|1"_s, u"A1|2"_s}));
}

// A line taken from a request, its item moved to another group through the picker's card (F2, F6,
// F5) before F9: the stored line is in the item's group as it stands at the save.
TEST_F(TransferViewTest, ALineKeepsTheGroupItsItemHasWhenTheTransferIsStored) {
    // Groups 11 and 12 are deleted first, so InsertGroup can add them under these ids.
    exec("DELETE FROM groups WHERE id IN (11, 12);");
    for (st_group group : {st_group{11, u"Група Едно"_s, 0}, st_group{12, u"Група Две"_s, 0}})
        ASSERT_EQ(doc().InsertGroup(&group), 1);
    TestStore(4, u"Склад Втори"_s).Insert(doc());
    TestItem(u"T"_s)
        .Name(u"Тесла"_s)
        .Group(11)
        .Units(u"бр."_s)
        .Quantity(5)
        .CostPrice(1)
        .InStore(Warehouse, 5)
        .Insert(doc());
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) VALUES (7, 1, 'T', 2);");
    Open();
    Import(CTransfersDlg::IdImportRequest, 7);
    EXPECT_EQ(shownRows(), QStringList{u"T|Тесла|бр.|2|1.00|2.00"_s});
    ChooseTargetStore(u"Склад Втори"_s);

    // The picker: T found, F6 opens its card, F5 its group, "Съхрани" stores the card; Esc closes the picker.
    WhenDialog<CNomenclatureSelectionDlg>([](CNomenclatureSelectionDlg* picker) {
        Retype(picker->SearchBox(), u"T"_s);
        ASSERT_TRUE(
            WaitUntil([picker] { return !picker->IsLoading() && picker->List()->GetItemCount() == 1; }));
        picker->List()->setFocus();
        QTest::keyClick(picker->List(), Qt::Key_Home);
        // The card's handler is armed before F6 opens it. ChooseGroupInPicker arms the group
        // choice that F5 opens.
        WhenDialog<CNewStockDlg>([](CNewStockDlg* card) {
            ASSERT_TRUE(WaitUntil([card] { return card->isAncestorOf(QApplication::focusWidget()); }));
            ChooseGroupInPicker(u"Група Две"_s);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdOk)),
                              Qt::LeftButton);
        });
        QTest::keyClick(picker->List(), Qt::Key_F6);
        // The picker is reactivated and waited on, so Escape reaches it after the card has closed.
        picker->activateWindow();
        ASSERT_TRUE(WaitUntil([picker] { return picker->isAncestorOf(QApplication::focusWidget()); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(list(), Qt::Key_F2);
    // Waits until no modal dialog is left before reading the item's group.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(intValue("SELECT stock_group FROM stocks WHERE code = 'T';"), 12);
    // The shown line is unchanged by the new group. The group is taken at the save, as the stored
    // item_group 12 shows.
    EXPECT_EQ(shownRows(), QStringList{u"T|Тесла|бр.|2|1.00|2.00"_s});

    recorder().clear();
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Операцията беше съхранена успешно."_s});
    EXPECT_EQ(rows("SELECT item_code, item_name, item_group, item_units, item_qtty FROM transfers_items;"),
              QStringList{u"T|Тесла|12|бр.|2"_s});
}

TEST_F(TransferViewTest, StoredTransferOpensThroughTheBrowserAsStored) {
    // The transfer from the shop to the warehouse is written directly, its SQL passed through
    // ToAnsi first.
    exec(ToAnsi(u"INSERT INTO transfers_main (doc_id, doc_dt, object_from, object_to, given_by, received_by, "
                u"transported_by, reason, total_value) VALUES (4, '2026-12-01', 2, 1, 'Мария', 'Иван', '', "
                u"'Връщане', 4);"
                u"INSERT INTO transfers_items (doc_id, id, item_code, item_name, item_units, item_qtty, "
                u"item_costprice, item_costprice_total, store_from, store_to) VALUES "
                u"(4, 1, 'A1', 'Маса', 'бр.', 2, 2, 4, 2, 1);"_s));
    CTransfersDlg& view = Open();
    m_browser.answer = ChosenDocument{4, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), -1};
    // F6 asks the browser, whose preset answer loads transfer 4.
    QTest::keyClick(list(), Qt::Key_F6);
    EXPECT_EQ(m_browser.described(), QStringList{u"16 0 0 "_s});
    EXPECT_FALSE(view.IsNew());
    EXPECT_FALSE(view.HasUnsavedData());
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000004 "_s);
    EXPECT_EQ(view.TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ МАГАЗИН КЪМ СКЛАД "_s);
    EXPECT_EQ(shownRows(), QStringList{u"A1|Маса|бр.|2|2.00|4.00"_s});
    EXPECT_EQ(control<QLineEdit>(CTransfersDlg::IdcReason)->text(), u"Връщане"_s);

    // Its lines stay as stored: F2 and F9 change nothing.
    QTest::keyClick(list(), Qt::Key_F2);
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 1);
    EXPECT_EQ(view.LineList()->GetItemCount(), 1);

    // It prints without being saved again.
    const QStringList pages = printFromPreview(CTransfersDlg::IdPrintQuantities);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"№ 0000000004"_s)) << pages[0].toStdString();
    // Printed by quantities only, the page carries no total value.
    EXPECT_FALSE(pages[0].contains(u"ОБЩА СТОЙНОСТ"_s)) << pages[0].toStdString();
}

TEST_F(TransferViewTest, LineCommandsAreRefusedWithoutStoreRightOrInAnotherStore) {
    const struct Case {
        const char* name;
        int activeStore; // -2: the source store changed away after opening
        UserRight withheld;
        QString message;
    } cases[] = {
        {"no active store", -1, UserRight::FirmData, LoadMyString(ProgramString::NeedsActiveStore)},
        {"no right to make transfers", Warehouse, UserRight::CreateTransfers, NoRightMessage()},
        {"another store than the source", -2, UserRight::FirmData,
         u"Данните могат да бъдат променяни единствено в обекта-източник."_s},
    };
    // Each case logs the user in afresh, sets the active store and opens a new view. For -2 the
    // shop becomes active only after opening.
    for (const Case& c : cases) {
        exec("DELETE FROM users WHERE username = 'ivan';");
        LogInWithout(c.withheld);
        // A default st_store counts as no active store, and the title then names no store.
        if (c.activeStore == -1)
            doc().SetActiveStore(st_store());
        else
            UseStore(Warehouse);
        Open();
        if (c.activeStore == -1) {
            EXPECT_EQ(m_view->TitleLabel()->text(), u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: МЕЖДУ ВАШИ ОБЕКТИ"_s);
        }
        if (c.activeStore == -2)
            UseStore(Shop);
        recorder().clear();
        QTest::keyClick(list(), Qt::Key_F2);
        EXPECT_EQ(recorder().last().text, c.message) << c.name;
        EXPECT_EQ(m_view->LineList()->GetItemCount(), 0) << c.name;
        // The view is dropped before the next case opens its own.
        m_view.reset();
    }
}

TEST_F(TransferViewTest, QuantityChangeRoundsToFiveDecimalsAndNewTransferAsksFirst) {
    CTransfersDlg& view = Open();
    // The keypad plus adds an item as F2 does.
    AddItem(u"A1"_s, u"2"_s, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(shownRows(), QStringList{u"A1|Маса|бр.|2|2.00|4.00"_s});

    // 2.123456 is kept as 2.12346, and 2.12346 × 2.00 = 4.24692 shows as 4.25.
    TypeIntoPrompt(u"2.123456"_s);
    QTest::keyClick(list(), Qt::Key_F3);
    EXPECT_EQ(shownRows(), QStringList{u"A1|Маса|бр.|2.12346|2.00|4.25"_s});
    recorder().clear();
    TypeIntoPrompt(u"0"_s);
    // Return on the list opens the quantity prompt too. The 0 is refused and the line keeps its
    // quantity.
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() > 0; }));
    EXPECT_EQ(recorder().last().text, u"Количеството трябва да бъде положително число, различно от 0."_s);
    EXPECT_EQ(shownRows(), QStringList{u"A1|Маса|бр.|2.12346|2.00|4.25"_s});

    // F7 starts a new transfer but asks first while lines are unsaved. No keeps the lines, and Yes
    // clears them and the totals.
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(list(), Qt::Key_F7);
    EXPECT_EQ(recorder().last().text,
              u"Въведените данни не са съхранени и ще бъдат загубени. Желаете ли да продължите?"_s);
    EXPECT_EQ(view.LineList()->GetItemCount(), 1);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(list(), Qt::Key_F7);
    EXPECT_EQ(view.LineList()->GetItemCount(), 0);
    EXPECT_EQ(totals(), u"0 /0.00 "_s);
    EXPECT_FALSE(view.HasUnsavedData());
}

TEST_F(TransferViewTest, AQuantityItsColumnCannotHoldIsRefusedAtThePrompt) {
    Open();
    AddItem(u"A1"_s, u"2"_s);
    const QStringList before{u"A1|Маса|бр.|2|2.00|4.00"_s};
    ASSERT_EQ(shownRows(), before);
    // The quantity of a new line (F2) and of the selected one (F3): the balloon points at the box,
    // which keeps the number for a correction; Escape leaves the lines as they were.
    const TypedAmount typed[] = {{u"100000000000000000000"_s, u"100000000000000000000"_s},
                                 {u"123456789012345"_s, u"123456789012345"_s}};
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3}) {
        for (const TypedAmount& amount : typed) {
            recorder().clear();
            if (key == Qt::Key_F2)
                ChooseItemInPicker(u"B2"_s);
            bool refused = false;
            QTimer::singleShot(0, [&] {
                WhenDialog<CEditValueDlg>([&](CEditValueDlg* prompt) {
                    auto* box = prompt->findChild<CNumericEdit*>();
                    Retype(box, amount.typed);
                    QTest::keyClick(box, Qt::Key_Return);
                    // The refusal must leave the prompt open with focus on the box and exactly one
                    // message recorded. Escape then cancels the prompt.
                    refused = prompt->isVisible() && prompt->focusWidget() == box;
                    ASSERT_EQ(recorder().count(), 1) << recorder().texts().join(u" / "_s).toStdString();
                    EXPECT_EQ(recorder().last().caption, u"Недопустима стойност"_s);
                    EXPECT_EQ(recorder().last().text, TooLargeNumberMessage(amount.shown, 10));
                    QTest::keyClick(box, Qt::Key_Escape);
                });
            });
            QTest::keyClick(list(), key);
            EXPECT_TRUE(refused) << amount.typed.toStdString();
            EXPECT_EQ(shownRows(), before) << amount.typed.toStdString();
        }
    }
}

TEST_F(TransferViewTest, HiddenCostsShowHiddenAndTypedNumberOfElevenDigitsFallsBackToTheNextNumber) {
    // A stored transfer 41 makes 42 the next number.
    exec("INSERT INTO transfers_main (doc_id, object_from, object_to, given_by, received_by, transported_by, "
         "reason) VALUES (41, 1, 2, '', '', '', '');");
    // Without the cost-price right the value cells and the value total show hidden markers, while
    // quantities still show.
    LogInWithout(UserRight::CostPrices);
    CTransfersDlg& view = Open();
    AddItem(u"B2"_s, u"3"_s);
    EXPECT_EQ(shownRows(), QStringList{u"B2|Стол|бр.|3|скрито|скрито"_s});
    EXPECT_EQ(totals(), u"3 /скрита стойност "_s);

    recorder().pushAnswer(mb::IdYes);
    // Clicking the number label asks for confirmation, and the yes answer shows the number edit.
    QTest::mouseClick(view.NumberLabel(), Qt::LeftButton);
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    auto* edit = control<CNumericEdit>(CTransfersDlg::IdcNumberEdit);
    ASSERT_TRUE(edit->isVisible());
    Retype(edit, u"0000000077"_s);
    EXPECT_EQ(view.Number(), 77);
    // An eleventh digit is refused with a message, and the number falls back to the next free one,
    // 42, not to 77.
    QTest::keyClicks(edit, u"1"_s);
    EXPECT_EQ(recorder().last().text, u"Номерът на операцията не може да надвишава 10 цифри."_s);
    EXPECT_EQ(view.Number(), 42);
    EXPECT_EQ(view.NumberLabel()->text(), u" ОПЕРАЦИЯ: 0000000042 "_s);
}

TEST_F(TransferViewTest, SaveWaitsWhileAnotherWorkstationHoldsTheSalesSaveLock) {
    CTransfersDlg& view = Open();
    AddItem(u"A1"_s, u"4"_s);
    ChooseTargetStore(u"Магазин"_s);
    // Holds the lock file the save takes, as another workstation's save would.
    DocumentSaveLock other(dataFolder(), u"modsales.lock"_s);
    ASSERT_TRUE(other.TryTake());
    // The other save ends once this one is seen waiting for it.
    bool waited = false;
    QTimer release;
    release.setInterval(10);
    // Every 10 ms the timer looks for a visible wait box. Once the save shows one, the timer
    // releases the lock so the save can go on.
    QObject::connect(&release, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CWaitBoxDlg*>(window) != nullptr && window->isVisible()) {
                waited = true;
                other.Release();
                release.stop();
            }
    });
    release.start();
    QTest::keyClick(list(), Qt::Key_F9);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(view.IsNew());
    // The warehouse keeps 10 − 4 = 6 and the shop receives 4.
    EXPECT_EQ(stock("A1"), u"10.0 / 6.0 / 4.0"_s);
}

TEST_F(TransferViewTest, HeaderClicksSortTheLinesAndTypingFindsACode) {
    CTransfersDlg& view = Open();
    AddItem(u"B2"_s, u"1"_s);
    AddItem(u"A1"_s, u"3"_s);
    AddItem(u"B2"_s, u"2"_s);
    QHeaderView* header = view.LineList()->horizontalHeader();
    const auto clickQuantityHeader = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(TransferRows::Quantity) + 5, 5));
    };
    // Quantities 1, 3 and 2: the first click sorts ascending, the next descending and the third
    // ascending again.
    const QStringList orders[] = {
        {u"1"_s, u"2"_s, u"3"_s}, {u"3"_s, u"2"_s, u"1"_s}, {u"1"_s, u"2"_s, u"3"_s}};
    for (const QStringList& order : orders) {
        clickQuantityHeader();
        QStringList quantities;
        for (int row = 0; row < view.LineList()->GetItemCount(); ++row)
            quantities.append(view.LineList()->GetItemText(row, TransferRows::Quantity));
        EXPECT_EQ(quantities, order);
    }
    view.LineList()->SelectItem(0);
    // Typing a letter moves the selection to the line whose code starts with it.
    QTest::keyClick(list(), Qt::Key_A);
    EXPECT_EQ(view.LineList()->GetItemText(view.LineList()->GetFirstSelectedItem(), TransferRows::Code),
              u"A1"_s);
}

// A quantity changed on one line of many measures the figure columns by that line alone; they
// stay as wide as their widest figures, wider or narrower.
TEST_F(TransferViewTest, AQuantityChangedAmongManyLinesMeasuresOnlyItsLineAndTheColumnsFollowIt) {
    constexpr int Lines = 2000;
    // A recursive query makes 2000 request lines of 1 × B2. One A1 line of 10000 at cost 99999999
    // has the widest line value, 999999990000.00.
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM n WHERE i < " +
         QByteArray::number(Lines) + ") SELECT 7, i, 'B2', 1 FROM n;");
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) VALUES (7, 0, 'A1', 10000);");
    exec("UPDATE stocks SET cost_price = 99999999 WHERE code = 'A1';");
    CTransfersDlg& view = Open();
    Import(CTransfersDlg::IdImportRequest, 7);
    CSortedListCtrl* lines = view.LineList();
    ASSERT_EQ(lines->GetItemCount(), Lines + 1);
    int row = -1;
    for (int at = 0; at < lines->GetItemCount() && row < 0; ++at)
        if (lines->GetItemText(at, TransferRows::Code) == u"A1"_s)
            row = at;
    ASSERT_GE(row, 0);
    const int column = TransferRows::ShownLineValue;
    // Column widths settle after the import, so the test waits until the widest text fits.
    ASSERT_TRUE(WaitUntil(
        [&] { return lines->GetColumnWidth(column) >= lines->CellTextWidth(u"999999990000.00"_s); }));
    const int opened = lines->GetColumnWidth(column);

    // Wider than every other figure: the column widens, and only the changed texts were read.
    const qint64 readBefore = lines->FigureTextsRead();
    lines->SelectItem(row);
    TypeIntoPrompt(u"100000"_s);
    QTest::keyClick(list(), Qt::Key_F3);
    ASSERT_EQ(lines->GetItemText(row, column), u"9999999900000.00"_s);
    const int wider = lines->CellTextWidth(u"9999999900000.00"_s);
    ASSERT_GT(wider, opened);
    ASSERT_TRUE(WaitUntil([&] { return lines->GetColumnWidth(column) >= wider; }));
    EXPECT_LT(lines->FigureTextsRead() - readBefore, 100);

    // The widest made narrower again: the column narrows back.
    lines->SelectItem(row);
    // Back at 10000 the widest value shrinks, and the column returns to the width it opened with.
    TypeIntoPrompt(u"10000"_s);
    QTest::keyClick(list(), Qt::Key_F3);
    ASSERT_EQ(lines->GetItemText(row, column), u"999999990000.00"_s);
    EXPECT_TRUE(WaitUntil([&] { return lines->GetColumnWidth(column) == opened; }))
        << lines->GetColumnWidth(column) << " against " << opened;
}

// The totals under many lines follow each quantity changed by keys and each item added: the exact
// sum of the figures shown, as a fresh load of the same lines shows it, and a change reads the
// figures of its own line alone.
TEST_F(TransferViewTest, TheTotalsFollowEachChangeAmongManyLinesAsAFreshLoadOfTheLinesShowsThem) {
    constexpr int Lines = 2000;
    exec("UPDATE stocks SET cost_price = 0.33 WHERE code = 'B2';");
    exec("UPDATE stocks SET cost_price = 0.1 WHERE code = 'A1';");
    // Every third line is A1, and quantities (i % 7) × 0.1 + 0.33333 give many five-decimal
    // figures.
    exec("INSERT INTO requests_items (doc_id, seq_id, code, qtty) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM n WHERE i < " +
         QByteArray::number(Lines) +
         ") SELECT 7, i, CASE WHEN i % 3 = 0 THEN 'A1' ELSE 'B2' END, (i % 7) * 0.1 + 0.33333 FROM n;");
    CTransfersDlg& view = Open();
    Import(CTransfersDlg::IdImportRequest, 7);
    ASSERT_EQ(view.Rows().RowCount(), Lines);
    // The columns added up digit by digit, in hundred-thousandths.
    const auto exact = [&] {
        qint64 quantity = 0;
        qint64 value = 0;
        for (int row = 0; row < view.Rows().RowCount(); ++row) {
            for (auto [column, total] : {std::pair{int(TransferRows::Quantity), &quantity},
                                         std::pair{int(TransferRows::LineValue), &value}}) {
                // A cell such as "12.3" counts as 12 × 100000 + 30000, its decimals padded to five
                // digits, so the sum is exact integer arithmetic.
                const QStringList parts = view.Rows().Cell(row, column).split(u'.');
                *total += parts[0].toLongLong() * 100000 +
                          (parts.size() > 1 ? parts[1].leftJustified(5, u'0').toLongLong() : 0);
            }
        }
        return RoundNumberAsStr(double(quantity) / 100000.0, 5, 0) + u" /"_s +
               RoundNumberAsStr(double(value) / 100000.0, 2, 2) + u' ';
    };
    // The same lines loaded afresh.
    const auto fresh = [&] {
        TransferRows rows;
        for (const TransferLine& line : view.Rows().Lines())
            rows.Append(line, {});
        return rows.QuantityTotalText() + u'/' + rows.ValueTotalText({});
    };
    EXPECT_EQ(totals(), exact());
    EXPECT_EQ(totals(), fresh());

    // Rows 7 and 100 are changed twice and 0.00001 is the smallest step, so the totals must follow
    // replaced figures, not only added ones.
    const struct {
        int row;
        QString quantity;
    } changes[] = {{7, u"0.1"_s},        {100, u"0.2"_s},     {1234, u"0.33333"_s}, {1999, u"2.66667"_s},
                   {7, u"1234.56789"_s}, {500, u"0.00001"_s}, {100, u"0.3"_s}};
    CSortedListCtrl* lines = view.LineList();
    for (const auto& change : changes) {
        const qint64 readBefore = view.Rows().FiguresRead();
        lines->SelectItem(change.row);
        TypeIntoPrompt(change.quantity);
        QTest::keyClick(list(), Qt::Key_F3);
        ASSERT_EQ(lines->GetItemText(change.row, TransferRows::Quantity), change.quantity) << change.row;
        EXPECT_EQ(totals(), exact()) << change.row;
        EXPECT_EQ(totals(), fresh()) << change.row;
        // FiguresRead staying under 100 shows a change reads its own line, not all 2000.
        EXPECT_LT(view.Rows().FiguresRead() - readBefore, 100) << change.row;
    }
    const qint64 readBefore = view.Rows().FiguresRead();
    AddItem(u"B2"_s, u"0.7"_s);
    ASSERT_EQ(view.Rows().RowCount(), Lines + 1);
    EXPECT_EQ(totals(), exact());
    EXPECT_EQ(totals(), fresh());
    EXPECT_LT(view.Rows().FiguresRead() - readBefore, 100);
}

TEST_F(TransferViewTest, StoredTransfersOpenOnlyWithTheRightToLoadThem) {
    LogInWithout(UserRight::LoadTransfers);
    Open();
    m_browser.answer = ChosenDocument{4, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), -1};
    QTest::keyClick(list(), Qt::Key_F6);
    EXPECT_EQ(recorder().last().text, NoRightMessage());
    // Without the right the browser is never asked and the view stays new.
    EXPECT_TRUE(m_browser.requests.isEmpty());
    EXPECT_TRUE(m_view->IsNew());
}

TEST_F(TransferViewTest, TheFrameOpensTheTransferViewAsViewThirty) {
    ShellModules modules;
    AddStockOpsModule(modules);
    // The module registers exactly one factory under the transfer view's id, and the view it makes
    // reports id 30.
    ASSERT_EQ(modules.views.count(CTransfersDlg::ViewIdTransfers), 1u);
    std::unique_ptr<CModuleView> made(modules.views[CTransfersDlg::ViewIdTransfers](doc(), m_host, nullptr));
    EXPECT_NE(qobject_cast<CTransfersDlg*>(made.get()), nullptr);
    EXPECT_EQ(made->ViewId(), 30);
}

} // namespace
