#include "app/browser/BrowserModule.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandIds.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ShellModules.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/SaleDocumentRows.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The frame's deletion commands with the real browser: the row the operator picks decides which
// of the documents sharing a number goes.
class DocumentRemovalThroughBrowserTest : public DatabaseFixture {
protected:
    DocumentRemovalThroughBrowserTest() {
        TestItem(u"A"_s).Name(u"A"_s).Quantity(9).InStore(0, 9).Insert(db());
        // An invoice and, later, a credit note of the same number (the newest row is selected).
        AddSaleWithStockNote(db(), 8, 0, 500, u"A"_s, 2, 0, 40, u"2026-02-12"_s);
        AddSaleWithStockNote(db(), 8, 2, 501, u"A"_s, -1, 0, 41, u"2026-02-20"_s);
        ShellModules modules;
        AddBrowserModule(modules);
        m_frame = std::make_unique<CMainFrame>(doc(), std::move(modules));
    }
    ~DocumentRemovalThroughBrowserTest() override {
        m_frame.reset();
        DocumentBrowserHook::Install({});
    }

    // Runs the command; in the browser the operator moves by the keys and chooses with F9, then
    // gives the answers to the messages in order.
    void deleteChosenRow(int command, std::initializer_list<Qt::Key> keys,
                         std::initializer_list<int> answers) {
        WhenDialog<CSelectOldDocumentDlg>([keys](CSelectOldDocumentDlg* browser) {
            EXPECT_TRUE(WaitUntil([&] { return browser->IsIdle(); }));
            EXPECT_EQ(browser->Rows().RowCount(), 2);
            if (browser->Rows().RowCount() != 2)
                return browser->reject();
            for (const Qt::Key key : keys)
                QTest::keyClick(browser->focusWidget(), key);
            QTest::keyClick(browser->focusWidget(), Qt::Key_F9);
        });
        for (const int answer : answers)
            recorder().pushAnswer(answer);
        m_frame->HandleAdminCommand(command);
    }
    QStringList kindsOf8() {
        return rows("SELECT doc_type FROM invoices_main WHERE doc_id = 8 ORDER BY doc_type;");
    }
    double stockOfA() {
        return value("SELECT quantity FROM stores_qtty WHERE code = 'A' AND store_id = 0;").toDouble();
    }

    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(DocumentRemovalThroughBrowserTest, TheCreditNoteChosenInTheInvoiceListGoesAlone) {
    deleteChosenRow(cmd::DeleteInvoices, {}, {mb::IdYes});
    EXPECT_EQ(recorder().last().text, u"Документът беше изтрит успешно."_s);
    EXPECT_EQ(kindsOf8(), QStringList{u"0"_s});
    EXPECT_EQ(rows("SELECT doc_id FROM stokovi_main ORDER BY doc_id;"), QStringList{u"500"_s});
    EXPECT_DOUBLE_EQ(stockOfA(), 8);
}

TEST_F(DocumentRemovalThroughBrowserTest, TheInvoiceChosenAboveItsCreditNoteGoesAlone) {
    // Confirmed; the question about its stock note answered No.
    deleteChosenRow(cmd::DeleteInvoices, {Qt::Key_Up}, {mb::IdYes, mb::IdOk, mb::IdNo});
    EXPECT_EQ(kindsOf8(), QStringList{u"2"_s});
    EXPECT_EQ(rows("SELECT doc_id || ':' || invoiced FROM stokovi_main ORDER BY doc_id;"),
              (QStringList{u"500:0"_s, u"501:1"_s}));
    EXPECT_DOUBLE_EQ(stockOfA(), 9);
}
