#include "app/data/records/st_store.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CTransfersDlg.h"
#include "app/stockops/StockOpsModule.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The transfer view inside the main frame, as the operator reaches it, and the frame's command that
// deletes a stored transfer.
class TransferFrameTest : public FrameFixture {
protected:
    void SetUp() override {
        TestStore(1, u"Склад"_s).Insert(doc());
        TestStore(2, u"Магазин"_s).Insert(doc());
        TestItem(u"A1"_s).Name(u"Маса"_s).Quantity(10).CostPrice(2).InStore(1, 10).Insert(doc());
        exec("INSERT INTO supplies_items (doc_id, seq_id, item_code, item_group, quantity) VALUES "
             "(12, 1, 'A1', 0, 4);");
    }
    // The firm's quantity, then the two stores'.
    QString stock() {
        return value(
            "SELECT ROUND(quantity, 5) || ' / ' || COALESCE((SELECT ROUND(quantity, 5) FROM stores_qtty "
            "WHERE store_id = 1 AND code = 'A1'), '-') || ' / ' || COALESCE((SELECT ROUND(quantity, 5) "
            "FROM stores_qtty WHERE store_id = 2 AND code = 'A1'), '-') FROM stocks WHERE code = 'A1';");
    }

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
    for (int step = 0; step < storeCombo()->count() && storeCombo()->currentData().toInt() != 1; ++step)
        QTest::keyClick(storeCombo(), Qt::Key_Down);
    ASSERT_EQ(doc().GetActiveStore().id, 1);
    ASSERT_EQ(main.SwitchView(CTransfersDlg::ViewIdTransfers), 1);
    auto* view = qobject_cast<CTransfersDlg*>(main.ActiveView());
    ASSERT_NE(view, nullptr);

    m_browser.answer = ChosenDocument{12, QDateTime::currentDateTime(), -1};
    view->HandleCommand(CTransfersDlg::IdImportDelivery);
    auto* stores = view->findChild<QComboBox*>(QString::number(CTransfersDlg::IdcTargetStore));
    stores->setFocus();
    while (stores->currentText() != u"Магазин"_s && stores->currentIndex() < stores->count() - 1)
        QTest::keyClick(stores, Qt::Key_Down);
    QTest::keyClick(view->LineList(), Qt::Key_F9);
    ASSERT_FALSE(view->IsNew());
    EXPECT_EQ(stock(), u"10.0 / 6.0 / 4.0"_s);

    // The frame leaves the transfer view before the transfer goes.
    m_browser.requests.clear();
    m_browser.answer = ChosenDocument{1, QDateTime::currentDateTime(), -1};
    recorder().clear();
    recorder().pushAnswer(mb::IdYes);
    EXPECT_TRUE(main.HandleAdminCommand(cmd::DeleteTransfers));
    EXPECT_EQ(m_browser.described(), QStringList{u"17 0 0 "_s});
    EXPECT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли изтриването на този документ?"_s,
                                               u"Документът беше изтрит успешно."_s}));
    EXPECT_NE(qobject_cast<CTransfersDlg*>(main.ActiveView()), view);
    EXPECT_EQ(stock(), u"10.0 / 10.0 / 0.0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM transfers_main;"), 0);
}

} // namespace
