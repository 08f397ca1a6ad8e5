#include "app/browser/BrowserModule.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/sales/SaleDocKinds.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/SaleDocumentRows.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A stored sale chosen in the real browser opens in the sale view: the row the operator picks, of
// the documents sharing a number, is the one shown.
class SaleReopenThroughBrowserTest : public SaleViewFixture {
protected:
    SaleReopenThroughBrowserTest() {
        UseStore();
        TestItem(u"A"_s).Name(u"Стока A"_s).Quantity(9).InStore(1, 9).Insert(db());
        // An invoice with its stock note and, later, a credit note of the same number with its own.
        AddSaleWithStockNote(db(), 8, 0, 500, u"A"_s, 2, 1, 40, u"2026-02-12"_s);
        AddSaleWithStockNote(db(), 8, 2, 501, u"A"_s, -1, 1, 41, u"2026-02-20"_s);
        ShellModules modules;
        AddBrowserModule(modules);
    }
    ~SaleReopenThroughBrowserTest() override { DocumentBrowserHook::Install({}); }

    // The loading command by its key; in the browser the operator moves by the keys and chooses with
    // F9 (the newest row is selected when the list opens).
    void LoadChosenRow(QKeyCombination command, std::initializer_list<Qt::Key> keys) {
        WhenDialog<CSelectOldDocumentDlg>([keys](CSelectOldDocumentDlg* browser) {
            EXPECT_TRUE(WaitUntil([&] { return browser->IsIdle(); }));
            EXPECT_EQ(browser->Rows().RowCount(), 2);
            if (browser->Rows().RowCount() != 2)
                return browser->reject();
            for (const Qt::Key key : keys)
                QTest::keyClick(browser->focusWidget(), key);
            QTest::keyClick(browser->focusWidget(), Qt::Key_F9);
        });
        QTest::keyClick(m_view->LineList(), command.key(), command.keyboardModifiers());
    }
};

} // namespace

TEST_F(SaleReopenThroughBrowserTest, TheChosenRowOpensAsStored) {
    const struct {
        const char* name;
        QKeyCombination command;
        std::initializer_list<Qt::Key> keys;
        int kind;
        qint64 number;
        QString quantity;
    } cases[] = {
        {"credit note", Qt::ALT | Qt::Key_F6, {}, SaleKind::CreditNote, 8, u"1"_s},
        {"invoice of the same number", Qt::ALT | Qt::Key_F6, {Qt::Key_Up}, SaleKind::Invoice, 8, u"2"_s},
        {"returned goods", Qt::CTRL | Qt::Key_F6, {}, SaleKind::ReturnedGoods, 501, u"1"_s},
        {"stock note", Qt::CTRL | Qt::Key_F6, {Qt::Key_Up}, SaleKind::StockNote, 500, u"2"_s},
    };
    CSellDlg& view = Open();
    MessageRecorder messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadChosenRow(c.command, c.keys);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(view.m_docType, c.kind);
        EXPECT_EQ(view.m_isNew, 0);
        EXPECT_EQ(view.m_docId, c.number);
        ASSERT_EQ(view.m_lines.LineCount(), 1);
        EXPECT_EQ(view.m_lines.GetCell(0, 0), u"A"_s);
        EXPECT_EQ(view.m_lines.GetCell(0, 3), c.quantity);
    }
}
