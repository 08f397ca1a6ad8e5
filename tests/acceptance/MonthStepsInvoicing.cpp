// The month's invoices made from other documents: the stock note invoiced, and a proforma invoiced
// with its stock note, each by the sale view's conversions and the document browser.
#include "app/sales/CSellDlg.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/DocumentBrowserChoice.h"
#include "tests/support/PartnerPickerChoice.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// Invoices the customer's oldest uninvoiced stock note (type 0, invoiced = 0) through the document
// browser and the sale view. It then checks the stored invoice, the invoiced marks on the note and
// its lines, and that no goods move. ASSERT_GT stops the step when no such note is found.
void MonthFixture::InvoiceStockNote() {
    CSellDlg* view = openSaleView();
    ASSERT_NE(view, nullptr);
    const QByteArray customer = monthCustomerId();
    // The month's stock note to the customer: 10 glasses at 4.80 and 2 jugs at 18.00.
    const qint64 note = value("SELECT MIN(doc_id) FROM stokovi_main WHERE doc_type = 0 AND invoiced = 0 AND "
                              "partner_id = " +
                              customer + ";")
                            .toLongLong();
    ASSERT_GT(note, 0);
    // The expected invoice number is one past the highest stored, or 1 on an empty table. It is
    // read before the save so that the number label and the stored rows can be checked against it.
    const qint64 invoice = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM invoices_main;").toLongLong();
    const QByteArray lastStockNote = "SELECT MAX(doc_id) FROM stokovi_main;";
    // This snapshot of the newest stock note id is compared at the end to show that the invoice
    // adds no stock note.
    const std::string stockNotesBefore = table(lastStockNote);
    // The quantities before the step are compared exactly at the end, since the stock note has
    // already moved the goods.
    const double glasses = storeQuantity("101");
    const double jugs = storeQuantity("102");

    // The note is picked by its shown number in the list of stock notes without an invoice, and
    // the next operation converts the picked document.
    ChooseDocumentInBrowser(u"СТОКОВИ РАЗПИСКИ БЕЗ ФАКТУРА"_s, GetDocIDAsString(note, 0));
    runNewSaleOperation(u"Фактура към издадена стокова разписка..."_s);
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: ФАКТУРА"_s) << messages();
    // The number label carries a trailing space after the formatted number.
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(invoice, 0) + u' ');
    EXPECT_EQ(view->ClientLabel()->text(), u"Клиент Алфа ЕООД"_s);
    EXPECT_EQ(saleLinesShown(view), "101|10|4.80|0|48.00\n"
                                    "102|2|18.00|0|36.00");
    // 48.00 + 36.00 = 84.00; VAT 20 % = 16.80; 100.80 in all.
    EXPECT_EQ(saleTotalsShown(view), "84.00|0.00|84.00|16.80|100.80");
    // An invoice names who made it out; the stock note named nobody.
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcCompiledBy)), u"Лора Лирова"_s);
    // Clearing first leaves messages() holding only what the save reports.
    recorder().clear();
    recorder().pushAnswer(mb::IdCancel); // the next step after the save: stay
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), kInvoiceSavedText);
    // The view shows the invoice as stored.
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: ФАКТУРА"_s);
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(invoice, 0) + u' ');
    EXPECT_EQ(saleLinesShown(view), "101|10|4.80|0|48.00\n"
                                    "102|2|18.00|0|36.00");
    EXPECT_EQ(saleTotalsShown(view), "84.00|0.00|84.00|16.80|100.80");

    // The invoice number as text, used to build the queries below.
    const QByteArray number = QByteArray::number(invoice);
    // The stored sums show as plain numbers without trailing zeros: taxable 84, VAT 16.8, total
    // 100.8, with no discount.
    EXPECT_EQ(table("SELECT doc_type, partner_id, discount, all_sum, discount_sum, oblagaema_sum, vat_sum, "
                    "total_sum, to_invoice, compiled_by FROM invoices_main WHERE doc_id = " +
                    number + ";"),
              "0|" + customer.toStdString() + "|0|84|0|84|16.8|100.8|0|Лора Лирова")
        << messages();
    // The line costs 2 and 9 are the same costs the stock note's lines hold.
    EXPECT_EQ(table("SELECT item_code, quantity, price, end_price, cost_price FROM invoices_items WHERE "
                    "doc_id = " +
                    number + " ORDER BY seq_id;"),
              "101|10|4.8|48|2\n"
              "102|2|18|36|9");
    // The stock note and its lines are invoiced by it; its cash operations name it.
    EXPECT_EQ(table("SELECT invoiced, invoice_id FROM stokovi_main WHERE doc_id = " +
                    QByteArray::number(note) + ";"),
              "1|" + number.toStdString());
    EXPECT_EQ(table("SELECT item_code, invoiced, invoice_id FROM stokovi_items WHERE doc_id = " +
                    QByteArray::number(note) + " ORDER BY seq_id;"),
              "101|1|" + number.toStdString() + "\n102|1|" + number.toStdString());
    // This counts the note's cash operations of type 0 whose invoice_id is any other invoice. Zero
    // means each one names the new invoice, and it also holds when the note has none.
    EXPECT_EQ(table("SELECT COUNT(*) FROM cash_register WHERE op_type = 0 AND based_on_doc_id = " +
                    QByteArray::number(note) + " AND invoice_id <> " + number + ";"),
              "0");
    // The stock note moved the goods: the invoice makes no stock note and moves nothing.
    EXPECT_EQ(table(lastStockNote), stockNotesBefore);
    EXPECT_EQ(storeQuantity("101"), glasses);
    EXPECT_EQ(storeQuantity("102"), jugs);
    // The invariants are checked last, after the database has settled from the save.
    CheckInvariants("invoice for the stock note");
}

// Stores a proforma with a 10 % document discount and checks that it moves no stock. It then
// invoices the proforma from the browser, which stores an invoice and a companion stock note that
// takes the goods out.
void MonthFixture::InvoiceProforma() {
    CSellDlg* view = openSaleView();
    ASSERT_NE(view, nullptr);
    const QByteArray customer = monthCustomerId();
    // The expected proforma number is one past the highest stored, read before the save.
    const qint64 proforma = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM proforms_main;").toLongLong();
    const double glasses = storeQuantity("101");
    const double jugs = storeQuantity("102");

    // Shift+F7 starts a proforma; the ASSERT stops the step before any keying into the wrong kind
    // of document.
    press(Qt::SHIFT | Qt::Key_F7);
    ASSERT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: ПРОФОРМА ФАКТУРА"_s) << messages();
    ChoosePartnerInPicker(u"Клиент Алфа ЕООД"_s);
    press(Qt::Key_F8);
    // The 10 % goes in the document's discount box, so each line keeps discount 0 and its gross
    // amount.
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcDiscount)), u"10"_s);
    addSaleLines({{u"101"_s, u"5"_s}, {u"102"_s, u"1"_s}});
    // A document discount: the lines stay gross. 24.00 + 18.00 = 42.00, 10 % off 4.20, tax base
    // 37.80, VAT 7.56, total 45.36.
    const std::string lines = "101|5|4.80|0|24.00\n"
                              "102|1|18.00|0|18.00";
    const std::string totals = "42.00|4.20|37.80|7.56|45.36";
    EXPECT_EQ(saleLinesShown(view), lines);
    EXPECT_EQ(saleTotalsShown(view), totals);
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcReceivedBy)), u"Ана Алфова"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdCancel);
    press(Qt::Key_F9);
    // The proforma's own save message, unlike kInvoiceSavedText used for the invoices.
    EXPECT_EQ(messages(), "Проформа фактурата беше съхранена успешно. Как желаете да продължите?");
    EXPECT_EQ(table("SELECT partner_id, discount, all_sum, discount_sum, oblagaema_sum, vat_sum, total_sum, "
                    "invoiced FROM proforms_main WHERE doc_id = " +
                    QByteArray::number(proforma) + ";"),
              customer.toStdString() + "|10|42|4.2|37.8|7.56|45.36|0")
        << messages();
    EXPECT_EQ(
        table("SELECT item_code, quantity, price, discount, end_price FROM proforms_items WHERE doc_id = " +
              QByteArray::number(proforma) + " ORDER BY seq_id;"),
        "101|5|4.8|0|24\n"
        "102|1|18|0|18");
    // A proforma alone leaves the store quantities unchanged.
    EXPECT_EQ(storeQuantity("101"), glasses);
    EXPECT_EQ(storeQuantity("102"), jugs);

    // The proforma invoiced: an invoice with its stock note, the goods leaving at their cost price.
    const qint64 invoice = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM invoices_main;").toLongLong();
    // The companion stock note is expected to take the next free stock note number.
    const qint64 companion = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM stokovi_main;").toLongLong();
    // The stock card's costs are read before the conversion, ordered 101 then 102. They are what
    // the invoice lines and the companion's lines must carry.
    const QString costs =
        rows("SELECT cost_price FROM stocks WHERE code IN ('101', '102') ORDER BY code;").join(u'|');
    ChooseDocumentInBrowser(u"ПРОФОРМА ФАКТУРИ"_s, GetDocIDAsString(proforma, 0));
    runNewSaleOperation(u"Фактура и стокова разписка за издадена проформа..."_s);
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: ФАКТУРА"_s) << messages();
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(invoice, 0) + u' ');
    EXPECT_EQ(view->ClientLabel()->text(), u"Клиент Алфа ЕООД"_s);
    EXPECT_EQ(saleLinesShown(view), lines);
    EXPECT_EQ(saleTotalsShown(view), totals);
    recorder().clear();
    recorder().pushAnswer(mb::IdCancel);
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), kInvoiceSavedText);

    const QByteArray number = QByteArray::number(invoice);
    EXPECT_EQ(table("SELECT doc_type, partner_id, discount, all_sum, discount_sum, oblagaema_sum, vat_sum, "
                    "total_sum, to_invoice FROM invoices_main WHERE doc_id = " +
                    number + ";"),
              "0|" + customer.toStdString() + "|10|42|4.2|37.8|7.56|45.36|0")
        << messages();
    const QStringList costList = costs.split(u'|');
    // This guards the two indexed reads just below.
    ASSERT_EQ(costList.size(), 2);
    const std::string cost[] = {costList[0].toStdString(), costList[1].toStdString()};
    EXPECT_EQ(table("SELECT item_code, quantity, price, discount, end_price, cost_price FROM invoices_items "
                    "WHERE doc_id = " +
                    number + " ORDER BY seq_id;"),
              "101|5|4.8|0|24|" + cost[0] + "\n102|1|18|0|18|" + cost[1]);
    // The companion is found by its invoice_id. It is marked invoiced and carries the invoice's
    // discounted total, 45.36.
    EXPECT_EQ(table("SELECT doc_id, doc_type, invoiced, invoice_id, total_sum FROM stokovi_main WHERE "
                    "invoice_id = " +
                    number + ";"),
              std::to_string(companion) + "|0|1|" + number.toStdString() + "|45.36");
    EXPECT_EQ(table("SELECT item_code, quantity, cost_price, invoiced FROM stokovi_items WHERE doc_id = " +
                    QByteArray::number(companion) + " ORDER BY seq_id;"),
              "101|5|" + cost[0] + "|1\n102|1|" + cost[1] + "|1");
    // The proforma stays as it was stored, so that it may be invoiced again.
    EXPECT_EQ(table("SELECT invoiced, invoice_id FROM proforms_main WHERE doc_id = " +
                    QByteArray::number(proforma) + ";"),
              "0|0");
    // The store loses the proforma's quantities, 5 and 1, through the companion note.
    EXPECT_EQ(storeQuantity("101"), glasses - 5);
    EXPECT_EQ(storeQuantity("102"), jugs - 1);
    CheckInvariants("invoice for the proforma");
}
