// Loading stored deliveries through the document browser: the header, the supplier's and firm's
// copies and the lines come back; a negative line makes it a return; without the right to see
// purchase prices the price cells read "скрито" and the totals come to 0.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/purchasing/CDeliveryDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/IViewHost.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;

namespace {

// Each test starts with store 1 active and two stored deliveries, both at 2.5: number 7 with a
// line of +20 and number 8 with a line of -4. The document browser is replaced by a hook that
// picks the number under test.
class DeliveryLoadTest : public DatabaseFixture {
protected:
    // Answers every SwitchView with 1.
    class RecordingHost : public IViewHost {
    public:
        int SwitchView(int) override { return 1; }
    };

    void SetUp() override {
        DatabaseFixture::SetUp();
        // The store row exists before SetActiveStore makes it the active one, so deliveries stored
        // under store_id 1 belong to it.
        exec("INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
             "is_hidden) VALUES (1, 'Склад', 'Варна', '', 1, 0, 0, '', 0);");
        st_store store;
        store.id = 1;
        store.description = u"Склад"_s;
        doc().SetActiveStore(store);
        StoreDelivery(7, 20, 2.5);
        StoreDelivery(8, -4, 2.5);
    }
    void TearDown() override {
        // Removes the installed browser hook, so the next test does not inherit it.
        DocumentBrowserHook::Install({});
        DatabaseFixture::TearDown();
    }

    // Writes a header, the supplier's copy, the firm's copy and one line under the same doc_id.
    // The stored sums of 999 differ from the line's quantity × price (50 for delivery 7), so a
    // test can tell which one the totals come from.
    void StoreDelivery(qint64 number, double quantity, double price) {
        TestRow("supplies_main")
            .Set("doc_id", number)
            .Set("doc_dt", "2026-12-01")
            .Set("given_by", "Петър Димов")
            .Set("received_by", "Иван Стоянов")
            .Set("partner_id", 3)
            .Set("pay_dt", "2026-12-10")
            .Set("discount", 0.0)
            .Set("all_sum", 999.0)
            .Set("vat_sum", 10.0)
            .Set("total_sum", 999.0)
            .Set("invoice_no", "4400123")
            .Set("transported_by", "Транс ЕООД")
            .Set("transport_costs", 0.0)
            .Set("store_id", 1)
            .Insert(doc());
        TestRow("supplies_partners")
            .Set("doc_id", number)
            .Set("partner_name", "Доставчик АД")
            .Set("partner_city", "Пловдив")
            .Set("partner_vat_registered", 1)
            .Insert(doc());
        TestRow("supplies_firmdata")
            .Set("doc_id", number)
            .Set("firm_name", "Моята фирма")
            .Set("firm_vat_value", 20.0)
            .Insert(doc());
        TestRow("supplies_items")
            .Set("doc_id", number)
            .Set("seq_id", 1)
            .Set("item_code", "B7")
            .Set("item_name", "Боя")
            .Set("item_units", "л")
            .Set("quantity", quantity)
            .Set("price", price)
            .Set("discount", 0.0)
            .Set("end_price", quantity * price)
            .Set("store_id", 1)
            .Insert(doc());
    }

    CDeliveryDlg& OpenAndLoad(qint64 number) {
        // The hook records the mode of each browser request and answers with the requested number
        // as the chosen document.
        DocumentBrowserHook::Install(
            [this, number](CBrinvastelDoc&, const DocumentBrowserRequest& request, QWidget*) {
                m_modes.append(request.mode);
                return QList<ChosenDocument>{{number, QDateTime(QDate(2026, 12, 1), QTime(10, 0)), -1}};
            });
        m_view = std::make_unique<CDeliveryDlg>(doc(), m_host);
        m_view->resize(1300, 700);
        // OnInitialUpdate runs before the view shows. The wait for activation ensures F6 reaches
        // the view.
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        QTest::keyClick(m_view.get(), Qt::Key_F6);
        return *m_view;
    }

    MessageRecorder m_messages;
    RecordingHost m_host;
    std::unique_ptr<CDeliveryDlg> m_view;
    QList<int> m_modes;
};

TEST_F(DeliveryLoadTest, F6LoadsTheChosenDeliveryWithItsCopiesHeaderAndLines) {
    CDeliveryDlg& view = OpenAndLoad(7);
    // The browser was asked exactly once, in mode 0.
    EXPECT_EQ(m_modes, QList<int>{0});
    // Any message raised during the load fails the test.
    for (const UserMessage& message : m_messages.messages())
        ADD_FAILURE() << message.text.toStdString();
    EXPECT_FALSE(view.IsNewDocument());
    EXPECT_FALSE(view.IsReturn());
    EXPECT_EQ(view.m_docId, 7);
    EXPECT_EQ(view.m_supplier.partner_name, u"Доставчик АД"_s);
    EXPECT_EQ(view.m_supplier.partner_id, 3);
    EXPECT_EQ(view.m_firmData.firm_name, u"Моята фирма"_s);
    EXPECT_EQ(view.m_givenBy, u"Петър Димов"_s);
    EXPECT_EQ(view.m_receivedBy, u"Иван Стоянов"_s);
    EXPECT_EQ(view.m_invoiceNumber, u"4400123"_s);
    EXPECT_EQ(view.m_carrier, u"Транс ЕООД"_s);
    EXPECT_EQ(view.m_vatCharged, 1);
    EXPECT_EQ(view.m_payDate.date(), QDate(2026, 12, 10));
    // Only the line stored under number 7 is loaded.
    ASSERT_EQ(view.Lines().LineCount(), 1);
    const st_supply_line_cells line = view.Lines().Line(0);
    EXPECT_EQ(line[Cell::SeqId], u"1"_s);
    EXPECT_EQ(line[Cell::Code], u"B7"_s);
    EXPECT_EQ(line[Cell::Quantity], u"20"_s);
    EXPECT_EQ(line[Cell::Price], u"2.50"_s);
    EXPECT_EQ(line[Cell::Value], u"50.00"_s);
    // The totals come from the lines, not from the stored ones.
    EXPECT_EQ(view.Totals().Sum(), 50.0);
}

TEST_F(DeliveryLoadTest, ADeliveryWithANegativeLineLoadsAsAReturn) {
    CDeliveryDlg& view = OpenAndLoad(8);
    EXPECT_TRUE(view.IsReturn());
    EXPECT_TRUE(view.TitleLabel()->text().startsWith(u"ВРЪЩАНЕ НА СТОКИ И МАТЕРИАЛИ КЪМ ДОСТАВЧИК"_s));
    ASSERT_EQ(view.Lines().LineCount(), 1);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Quantity), u"-4"_s);
}

TEST_F(DeliveryLoadTest, WithoutThePriceRightThePricesAreHiddenAndTheTotalsZero) {
    // The user's permission string is 170 characters of '1' with one position set to '0'. With
    // that user current, the loaded prices read "скрито".
    exec("INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         "('ivan', '', '', 0, '" +
         [] {
             QByteArray rights(170, '1');
             rights[4 - 1] = '0';
             return rights;
         }() +
         "', 0);");
    doc().SetCurrentUser(u"ivan"_s);
    CDeliveryDlg& view = OpenAndLoad(7);
    ASSERT_EQ(view.Lines().LineCount(), 1);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Price), u"скрито"_s);
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Value), u"скрито"_s);
    // Hidden prices add nothing, so the total is 0.
    EXPECT_EQ(view.Totals().Sum(), 0.0);
}

TEST_F(DeliveryLoadTest, ACancelledBrowserKeepsTheNewDocument) {
    // An empty list stands for a closed browser with nothing chosen.
    DocumentBrowserHook::Install(
        [](CBrinvastelDoc&, const DocumentBrowserRequest&, QWidget*) { return QList<ChosenDocument>{}; });
    m_view = std::make_unique<CDeliveryDlg>(doc(), m_host);
    m_view->OnInitialUpdate();
    m_view->show();
    ASSERT_TRUE(WaitForActive(m_view.get()));
    // The load command is sent directly, without F6. With nothing chosen, the view keeps its new
    // document.
    m_view->HandleCommand(CDeliveryDlg::IdLoad);
    EXPECT_TRUE(m_view->IsNewDocument());
}

} // namespace
