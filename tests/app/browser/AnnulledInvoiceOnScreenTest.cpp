// An invoice open in the sale view is annulled from the frame's menu, which leaves the view as it
// is: the view still holds the invoice as it loaded it, not annulled, and F9 after a change of its
// date is refused in the operator's words, with nothing of the invoice rewritten.
#include "app/browser/BrowserModule.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/SalesModule.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ShellModules.h"
#include "helperfunc/Dates.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DocumentBrowserChoice.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the sale view: it seeds one stored invoice, number 8 of 2026-02-12 to partner 7,
// with its partner copy, firm copy, line and stock note 500. It then starts the frame with the
// sales and browser modules so the test can drive the view through keys and menus.
class AnnulledInvoiceOnScreenTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Emptying firmdata and stores first leaves the seeded firm and store 0 as the only rows;
        // the firm's VAT rate of 20 is the one the invoice totals use.
        exec(ToAnsi(u"DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, "
                    u"tax_id, bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', "
                    u"'123456789', 1, 20);"_s));
        exec(ToAnsi(u"DELETE FROM stores; INSERT INTO stores (id, description, city, mol, invoice_auto, "
                    u"invoice_from, invoice_to, users, is_hidden) VALUES (0, 'Склад', 'Варна', '', 1, 0, 0, "
                    u"'', 0);"_s));
        TestPartner(7, u"Клиент ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        // Item A starts with 8 in stock and 8 in store 0. The invoice line takes 2 at 10, giving
        // 20 net, 4 VAT at 20% and 24 in all, which matches the sums written into invoices_main
        // below.
        TestItem(u"A"_s).Name(u"Болт"_s).Units(u"бр."_s).Quantity(8).CostPrice(4).InStore(0, 8).Insert(doc());
        // Invoice 8 of 2 bolts at 10.00 with its stock note 500, as the sale view stored them.
        exec(
            ToAnsi(u"INSERT INTO invoices_main (doc_id, doc_dt, given_by, received_by, compiled_by, "
                   u"partner_id, recv_dt, pay_dt, pay_by, all_sum, oblagaema_sum, vat_sum, total_sum, "
                   u"tax_event_dt, doc_type, to_invoice, to_invoice_dt, canceled, store_id) VALUES (8, "
                   u"'2026-02-12', 'Иван', 'Петър', 'Иван', 7, '2026-02-12', '2026-02-12', 0, 20, 20, 4, 24, "
                   u"'2026-02-12', 0, 0, '2026-02-12', 0, 0);"_s));
        exec(
            ToAnsi(u"INSERT INTO invoices_partners (doc_id, doc_dt, partner_name, partner_city, "
                   u"partner_address, partner_mol, partner_tax_id, partner_bulstat) VALUES (8, '2026-02-12', "
                   u"'Клиент ООД', 'Варна', 'ул. Морска 1', '', '123', '');"_s));
        exec(ToAnsi(u"INSERT INTO invoices_firmdata (doc_id, doc_dt, firm_name, firm_city, firm_address, "
                    u"firm_vat_reg, firm_vat_value) VALUES (8, '2026-02-12', 'Фирма', 'Варна', 'ул. 1', 1, "
                    u"20);"_s));
        exec(
            ToAnsi(u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
                   u"quantity, price, end_price, cost_price, canceled, store_id) VALUES (8, '2026-02-12', 1, "
                   u"'A', 'Болт', 'бр.', 2, 10, 20, 4, 0, 0);"_s));
        // Stock note 500 is marked invoiced with invoice_id 8 in both its main row and its line,
        // tying it to the invoice the test annuls.
        exec("INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, total_sum, invoiced, invoice_id, "
             "doc_type, "
             "store_id) VALUES (500, '2026-02-12', 7, 24, 1, 8, 0, 0);");
        exec("INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, quantity, invoiced, invoice_id, "
             "store_id) VALUES (500, '2026-02-12', 1, 'A', 2, 1, 8, 0);");
        ShellModules modules;
        AddSalesModule(modules);
        AddBrowserModule(modules);
        startFrame(std::move(modules));
        frame().resize(1300, 760);
        frame().show();
        // Keys are pressed on the frame later, so it must be the active window before the test
        // starts.
        ASSERT_TRUE(WaitForActive(&frame()));
    }
    void TearDown() override {
        endFrame();
        // Installing an empty hook drops the document choice this test set, so it does not reach
        // the next test.
        DocumentBrowserHook::Install({});
    }

    // Every stored row of the invoice and its stock note, and the stock.
    QStringList invoiceRows() {
        // The rows come out as fields joined by '|'. The first row is always the invoices_main
        // one, which the test reads to see canceled turn to 1. The UNION ALL puts both stock
        // tables into one snapshot, so any change to quantities shows up when snapshots are
        // compared.
        return rows("SELECT doc_dt, partner_id, received_by, canceled FROM invoices_main;") +
               rows("SELECT doc_dt, partner_name FROM invoices_partners;") +
               rows("SELECT doc_dt, firm_name FROM invoices_firmdata;") +
               rows("SELECT doc_dt, quantity, canceled FROM invoices_items;") +
               rows("SELECT doc_dt, invoiced, invoice_id FROM stokovi_main;") +
               rows("SELECT doc_dt, invoiced, invoice_id FROM stokovi_items;") +
               rows("SELECT code, quantity FROM stocks UNION ALL SELECT code, quantity FROM stores_qtty;");
    }
};

TEST_F(AnnulledInvoiceOnScreenTest, AnInvoiceAnnulledFromTheMenuIsNotChangedByTheViewThatHoldsIt) {
    // Ctrl+F5 opens the sale view; if none opens, the failure message lists the messages recorded
    // on the way.
    press(Qt::CTRL | Qt::Key_F5);
    auto* view = qobject_cast<CSellDlg*>(frame().ActiveView());
    ASSERT_NE(view, nullptr) << recorder().texts().join(u" / ").toStdString();

    // The invoice loaded with Alt+F6.
    ChooseDocumentInBrowser(u"ФАКТУРИ"_s, u"0000000008"_s);
    // The browser choice is set before Alt+F6, so the browser answers invoice 8. The three asserts
    // then show it loaded as stored: an existing document that is not annulled.
    press(Qt::ALT | Qt::Key_F6);
    ASSERT_EQ(view->m_docId, 8);
    ASSERT_EQ(view->m_isNew, 0);
    ASSERT_EQ(view->m_canceled, 0);

    // Annulled from the frame's menu, its stock note kept; the view stays.
    recorder().clear();
    // Two Yes answers are queued: one confirms the annulment and one keeps the stock note,
    // matching the first two texts checked below. The third text is the success notice, which
    // needs no queued answer.
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdYes);
    ChooseDocumentInBrowser(u"ФАКТУРИ (БЕЗ АНУЛИРАНИТЕ)"_s, u"0000000008"_s);
    MenuDriving::ChooseFromMenu(frame(), u"Операции"_s, u"Анулиране на избрана фактура"_s);
    ASSERT_EQ(recorder().texts(), (QStringList{u"Потвърждавате ли анулирането на този документ?"_s,
                                               u"Желаете ли да запазите стоковата разписка към тази фактура, "
                                               u"за да можете да издадете нова фактура към нея?"_s,
                                               u"Фактурата беше анулирана успешно."_s}));
    ASSERT_EQ(frame().ActiveView(), view);
    const QStringList annulled = invoiceRows();
    // Only the stored invoice is annulled, with its date, partner 7 and received_by unchanged; the
    // view keeps its own loaded copy.
    ASSERT_EQ(annulled.first(), u"2026-02-12|7|Петър|1"_s) << annulled.join(u" / ").toStdString();

    // The day before, by the date box's keys, and F9.
    auto* date = view->findChild<QDateTimeEdit*>(QString::number(CSellDlg::IdcDocDate));
    ASSERT_NE(date, nullptr);
    date->setFocus();
    // Down on the day section steps the date back one day, from 12 to 11 February. This is the
    // change F9 would try to store.
    date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(date, Qt::Key_Down);
    ASSERT_EQ(date->date(), QDate(2026, 2, 11));
    recorder().clear();
    // Cancel answers the refusal message that F9 is expected to raise.
    recorder().pushAnswer(mb::IdCancel);
    press(Qt::Key_F9);
    EXPECT_EQ(recorder().texts(), QStringList{u"Промяната на анулирани документи е забранена."_s});
    EXPECT_EQ(recorder().last().caption, u"Забранено действие"_s);
    // Comparing against the snapshot taken after the annulment shows that F9 wrote nothing to any
    // invoice, stock-note or stock row.
    EXPECT_EQ(invoiceRows(), annulled);
    EXPECT_EQ(frame().ActiveView(), view);
}

} // namespace
