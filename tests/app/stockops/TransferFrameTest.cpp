/*
 * Drives the transfer view inside a started main frame the way an operator does, with keys, menus
 * and scripted dialog answers. After each step it checks the database directly. The first test
 * imports a delivery, saves it as a transfer between two stores, and then removes it with the
 * frame's delete command, which must restore the stock. The second test deletes the receiving
 * store through the stores register while the transfer is on screen. It then expects the save to
 * be refused with nothing written. Shared fixtures supply the frame, the message recorder and a
 * fake document browser that answers document choices.
 */
#include "app/data/records/st_store.h"
#include "app/partners/CStoresDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CTransfersDlg.h"
#include "app/stockops/StockOpsModule.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/ComboBoxChoice.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The transfer view inside the main frame, as the operator reaches it, and the frame's command that
// deletes a stored transfer.
class TransferFrameTest : public FrameFixture {
protected:
    // Both stores exist, and all 10 pieces of A1 sit in store 1. Delivery 12 has one line of 4
    // pieces of A1, which is what the import brings into the transfer.
    void SetUp() override {
        TestStore(1, u"Склад"_s).Insert(doc());
        TestStore(2, u"Магазин"_s).Insert(doc());
        TestItem(u"A1"_s).Name(u"Маса"_s).Quantity(10).CostPrice(2).InStore(1, 10).Insert(doc());
        exec("INSERT INTO supplies_items (doc_id, seq_id, item_code, item_group, quantity) VALUES "
             "(12, 1, 'A1', 0, 4);");
    }
    // The firm's quantity, then the two stores'.
    QString stock() {
        // The result reads "firm / store 1 / store 2", each rounded to 5 decimals, with "-" for a
        // store that has no quantity row for A1.
        return value(
            "SELECT ROUND(quantity, 5) || ' / ' || COALESCE((SELECT ROUND(quantity, 5) FROM stores_qtty "
            "WHERE store_id = 1 AND code = 'A1'), '-') || ' / ' || COALESCE((SELECT ROUND(quantity, 5) "
            "FROM stores_qtty WHERE store_id = 2 AND code = 'A1'), '-') FROM stocks WHERE code = 'A1';");
    }

    // Its answer is the document returned whenever the code asks for a document to be chosen. Its
    // requests record what was asked.
    FakeDocumentBrowser m_browser;
};

TEST_F(TransferFrameTest, TransferStoredInItsViewIsReversedByTheFramesDeletion) {
    ShellModules modules;
    AddStockOpsModule(modules);
    CMainFrame& main = startFrame(std::move(modules));
    main.resize(1300, 700);
    main.show();
    ASSERT_TRUE(WaitForActive(&main));
    // The warehouse chosen in the frame's store list.
    storeCombo()->setFocus();
    // The loop is bounded by the number of entries, so it ends even if store 1 is never reached.
    for (int step = 0; step < storeCombo()->count() && storeCombo()->currentData().toInt() != 1; ++step)
        QTest::keyClick(storeCombo(), Qt::Key_Down);
    ASSERT_EQ(doc().GetActiveStore().id, 1);
    // The test requires SwitchView to return 1 before it takes the active view as the transfer
    // view.
    ASSERT_EQ(main.SwitchView(CTransfersDlg::ViewIdTransfers), 1);
    auto* view = qobject_cast<CTransfersDlg*>(main.ActiveView());
    ASSERT_NE(view, nullptr);

    // The import asks the browser for a delivery and gets delivery 12, which holds 4 pieces of A1.
    m_browser.answer = ChosenDocument{12, QDateTime::currentDateTime(), -1};
    view->HandleCommand(CTransfersDlg::IdImportDelivery);
    auto* stores = view->findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore));
    stores->setFocus();
    // Stops at the target store or at the last entry, whichever comes first.
    while (stores->currentText() != u"Магазин"_s && stores->currentIndex() < stores->count() - 1)
        QTest::keyClick(stores, Qt::Key_Down);
    QTest::keyClick(view->LineList(), Qt::Key_F9);
    ASSERT_FALSE(view->IsNew());
    // The firm keeps 10. Store 1 drops from 10 to 6 and store 2 gains the 4 pieces.
    EXPECT_EQ(stock(), u"10.0 / 6.0 / 4.0"_s);

    // The frame leaves the transfer view before the transfer goes.
    m_browser.requests.clear();
    // The requests are cleared so that only the deletion's request is checked. The browser now
    // answers with document 1 as the transfer to delete.
    m_browser.answer = ChosenDocument{1, QDateTime::currentDateTime(), -1};
    recorder().clear();
    // This queued answer confirms the deletion prompt, which is the first of the two messages
    // expected below.
    recorder().pushAnswer(mb::IdYes);
    EXPECT_TRUE(main.HandleAdminCommand(cmd::DeleteTransfers));
    // The deletion must ask the browser exactly once, with this exact description.
    EXPECT_EQ(m_browser.described(), QStringList{u"17 0 0 "_s});
    EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли изтриването на този документ?"_s,
                                               u"Документът беше изтрит успешно."_s}));
    // The frame must have switched away from the transfer view before deleting.
    EXPECT_NE(qobject_cast<CTransfersDlg*>(main.ActiveView()), view);
    // The movement is reversed: all 10 pieces are back in store 1, and store 2 holds 0.
    EXPECT_EQ(stock(), u"10.0 / 10.0 / 0.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 0);
}

// A receiving store deleted from the stores register while the transfer to it is on screen: the
// save is refused in the operator's words and nothing of the transfer is written.
TEST_F(TransferFrameTest, ATransferIntoAStoreDeletedMeanwhileIsRefused) {
    // Store 3 and the item's rows in stores 0 to 3 are set up so that only the main store, 0,
    // holds G1's 10 pieces.
    TestStore(3, u"Склад Север"_s).Insert(doc());
    TestItem(u"G1"_s)
        .Name(u"Стол"_s)
        .Quantity(10)
        .InStore(0, 10)
        .InStore(1, 0)
        .InStore(2, 0)
        .InStore(3, 0)
        .Insert(doc());
    ShellModules modules;
    AddStockOpsModule(modules);
    AddPartnersModule(modules);
    CMainFrame& main = startFrame(std::move(modules));
    main.resize(1300, 700);
    main.show();
    ASSERT_TRUE(WaitForActive(&main));
    // The main store is the active one, as the program starts.
    ASSERT_EQ(doc().GetActiveStore().id, 0);

    // The transfer to the unused store: four pieces from the active store.
    MenuDriving::ChooseFromMenu(main, u"Операции"_s, u"Прехвърляне на стоки между обекти"_s);
    auto* view = qobject_cast<CTransfersDlg*>(main.ActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ChooseByArrows(view->findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore)),
                               u"Склад Север"_s));
    ChooseItemInPicker(u"G1"_s);
    // The quantity prompt is answered from a queued callback, which runs from the event loop while
    // F2's handling is still in progress.
    QTimer::singleShot(0, [] {
        WhenDialog<CEditValueDlg>([](CEditValueDlg* prompt) {
            Retype(prompt->findChild<CNumericEdit*>(), u"4"_s);
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
    });
    QTest::keyClick(view->LineList(), Qt::Key_F2);
    // On failure, the recorded messages are printed to show why no line was added.
    ASSERT_EQ(view->LineList()->GetItemCount(), 1) << recorder().texts().join(u" / ").toStdString();

    // The store, unused, is deleted in the stores register, which Escape closes.
    bool deleted = false;
    // The handler is armed here and runs when the menu below opens the stores register. The
    // deletion is checked in the database before Escape closes the dialog.
    WhenDialog<CStoresDlg>([this, &deleted](CStoresDlg* stores) {
        CSortedListCtrl* list = stores->List();
        list->setFocus();
        // Ctrl+Home selects the first row. The loop then moves down until the selected row's first
        // column is the store to delete, bounded by the row count.
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        for (int row = 0; row < list->GetItemCount() &&
                          list->GetItemText(list->GetFirstSelectedItem(), 0) != u"Склад Север"_s;
             ++row)
            QTest::keyClick(list, Qt::Key_Down);
        recorder().pushAnswer(mb::IdYes);
        stores->Button(CStoresDlg::IdcDelete)->setFocus();
        QTest::keyClick(stores->Button(CStoresDlg::IdcDelete), Qt::Key_Space);
        deleted = intValue("SELECT COUNT(*) FROM stores WHERE id = 3;") == 0;
        QTest::keyClick(list, Qt::Key_Escape);
    });
    MenuDriving::ChooseFromMenu(main, u"Номенклатури"_s, u"Складови и търговски обекти"_s);
    ASSERT_TRUE(deleted) << recorder().texts().join(u" / ").toStdString();
    // Closing the register must leave the same transfer view active.
    ASSERT_EQ(qobject_cast<CTransfersDlg*>(main.ActiveView()), view);

    recorder().clear();
    press(Qt::Key_F9);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Складовият обект на операцията вече не съществува в базата данни (изтрит е "
                          u"междувременно).\n\nОперацията не е извършена."_s})
        << recorder().texts().join(u" / ").toStdString();
    // After the refusal the view still holds an unsaved transfer, and no transfer header or line
    // rows exist.
    EXPECT_TRUE(view->IsNew());
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_items;"), 0);
    // Store 3's quantity row is no longer listed. The other stores and the firm total keep their
    // quantities unchanged.
    EXPECT_EQ(rows("SELECT store_id || ':' || ROUND(quantity, 5) FROM stores_qtty WHERE code = 'G1' ORDER BY "
                   "store_id;"),
              (QStringList{u"0:10.0"_s, u"1:0.0"_s, u"2:0.0"_s}));
    EXPECT_EQ(value("SELECT ROUND(quantity, 5) || '' FROM stocks WHERE code = 'G1';"), u"10.0"_s);
}

} // namespace
