// The month's corrections of its invoices: a debit note, a credit note bringing goods back and the
// returned goods opened as their stock note, each by the sale view's keys and the document browser.
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/DocumentBrowserChoice.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The heading of a note correcting the invoice, issued today.
QString NoteHeading(const QString& kind, qint64 invoice) {
    return u"ПРОДАЖБА: %1 КЪМ Ф-РА № %2 / %3"_s.arg(kind, GetDocIDAsString(invoice, 0),
                                                    QDate::currentDate().toString(u"dd.MM.yyyy"_s));
}

} // namespace

void MonthFixture::IssueDebitNote() {
    CSellDlg* view = openSaleView();
    ASSERT_NE(view, nullptr);
    const QByteArray customer = monthCustomerId();
    // The invoice of the month's proforma (which stays as stored): the customer's invoice with the
    // proforma's discount and total.
    const qint64 invoice =
        value("SELECT MAX(im.doc_id) FROM invoices_main AS im, proforms_main AS pm WHERE im.doc_type = 0 "
              "AND im.partner_id = " +
              customer +
              " AND pm.partner_id = im.partner_id AND pm.discount = im.discount AND pm.total_sum = "
              "im.total_sum;")
            .toLongLong();
    ASSERT_GT(invoice, 0);
    const qint64 note = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM invoices_main;").toLongLong();
    const qint64 companion = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM stokovi_main;").toLongLong();
    const double glasses = storeQuantity("101");
    const std::string cost = value("SELECT cost_price FROM stocks WHERE code = '101';").toStdString();

    ChooseDocumentInBrowser(u"ФАКТУРИ (БЕЗ АНУЛИРАНИТЕ)"_s, GetDocIDAsString(invoice, 0));
    runNewSaleOperation(u"Дебитно известие..."_s);
    EXPECT_EQ(view->TitleLabel()->text(), NoteHeading(u"ДЕБИТНО ИЗВЕСТИЕ"_s, invoice)) << messages();
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(note, 0) + u' ');
    EXPECT_EQ(view->ClientLabel()->text(), u"Клиент Алфа ЕООД"_s);
    EXPECT_EQ(saleLinesShown(view), "");
    // One more glass than the invoice had: 4.80, VAT 0.96, 5.76.
    addSaleLines({{u"101"_s, u"1"_s}});
    EXPECT_EQ(saleLinesShown(view), "101|1|4.80|0|4.80");
    EXPECT_EQ(saleTotalsShown(view), "4.80|0.00|4.80|0.96|5.76");
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcReceivedBy)), u"Ана Алфова"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdCancel);
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), kInvoiceSavedText);

    const QByteArray number = QByteArray::number(note);
    EXPECT_EQ(table("SELECT partner_id, all_sum, vat_sum, total_sum, to_invoice, to_invoice_dt = (SELECT "
                    "doc_dt FROM invoices_main WHERE doc_type = 0 AND doc_id = " +
                    QByteArray::number(invoice) +
                    ") FROM invoices_main WHERE doc_type = 1 AND doc_id = " + number + ";"),
              customer.toStdString() + "|4.8|0.96|5.76|" + std::to_string(invoice) + "|1")
        << messages();
    EXPECT_EQ(table("SELECT item_code, quantity, price, end_price FROM invoices_items WHERE doc_id = " +
                    number + " ORDER BY seq_id;"),
              "101|1|4.8|4.8");
    // Its stock note takes the glass out of the store.
    EXPECT_EQ(table("SELECT doc_id, doc_type, invoiced, total_sum FROM stokovi_main WHERE invoice_id = " +
                    number + ";"),
              std::to_string(companion) + "|1|1|5.76");
    EXPECT_EQ(table("SELECT item_code, quantity, cost_price FROM stokovi_items WHERE doc_id = " +
                    QByteArray::number(companion) + ";"),
              "101|1|" + cost);
    EXPECT_EQ(storeQuantity("101"), glasses - 1);
    CheckInvariants("debit note");
}

void MonthFixture::IssueCreditNote() {
    CSellDlg* view = openSaleView();
    ASSERT_NE(view, nullptr);
    const QByteArray customer = monthCustomerId();
    // The invoice of the month's stock note (10 glasses, 2 jugs).
    const qint64 invoice =
        value("SELECT invoice_id FROM stokovi_main WHERE doc_type = 0 AND invoiced = 1 AND "
              "partner_id = " +
              customer + " ORDER BY doc_id LIMIT 1;")
            .toLongLong();
    ASSERT_GT(invoice, 0);
    const qint64 note = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM invoices_main;").toLongLong();
    const qint64 returned = value("SELECT COALESCE(MAX(doc_id), 0) + 1 FROM stokovi_main;").toLongLong();
    const double glasses = storeQuantity("101");
    const double jugs = storeQuantity("102");
    const double firmGlasses = value("SELECT quantity FROM stocks WHERE code = '101';").toDouble();
    const double glassCost = value("SELECT cost_price FROM stocks WHERE code = '101';").toDouble();

    recorder().clear();
    recorder().pushAnswer(mb::IdYes); // the invoice chosen from the list
    recorder().pushAnswer(mb::IdYes); // its lines taken over
    ChooseDocumentInBrowser(u"ФАКТУРИ (БЕЗ АНУЛИРАНИТЕ)"_s, GetDocIDAsString(invoice, 0));
    runNewSaleOperation(u"Кредитно известие..."_s);
    EXPECT_EQ(messages(), "Желаете ли да изберете фактурата, към която ще издавате кредитното известие от "
                          "списъка на издадените фактури или ще въведете информацията ръчно?\n"
                          "Извличане и попълване на артикулите от оригиналната фактура?");
    EXPECT_EQ(view->TitleLabel()->text(), NoteHeading(u"КРЕДИТНО ИЗВЕСТИЕ"_s, invoice)) << messages();
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(note, 0) + u' ');
    EXPECT_EQ(view->ClientLabel()->text(), u"Клиент Алфа ЕООД"_s);
    ASSERT_EQ(saleLinesShown(view), "101|10|4.80|0|48.00\n"
                                    "102|2|18.00|0|36.00");

    // The customer keeps the jugs and brings back 3 of the 10 glasses: the jugs' line deleted, the
    // glasses' line reached by Home and its quantity changed in the line dialog.
    CSortedListCtrl* list = view->LineList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(saleLinesShown(view), "101|10|4.80|0|48.00") << messages();
    QTest::keyClick(list, Qt::Key_Home);
    drive<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
        type(dialog->Control(CSellNewStockDlg::IdQuantity), u"3"_s);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_Return); // the dialog opens once the key has been taken
    ASSERT_TRUE(WaitUntil([&] { return saleLinesShown(view) == "101|3|4.80|0|14.40"; }))
        << saleLinesShown(view) << "\n"
        << messages();
    // 3 x 4.80 = 14.40, VAT 2.88, 17.28 back to the customer.
    EXPECT_EQ(saleTotalsShown(view), "14.40|0.00|14.40|2.88|17.28");
    recorder().clear();
    type(view->findChild<QWidget*>(QString::number(CSellDlg::IdcReceivedBy)), u"Ана Алфова"_s);
    recorder().pushAnswer(mb::IdCancel);
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), kInvoiceSavedText);

    // Stored with a minus sign, the note and its returned goods.
    const QByteArray number = QByteArray::number(note);
    EXPECT_EQ(table("SELECT partner_id, all_sum, vat_sum, total_sum, to_invoice, to_invoice_dt = (SELECT "
                    "doc_dt FROM invoices_main WHERE doc_type = 0 AND doc_id = " +
                    QByteArray::number(invoice) +
                    ") FROM invoices_main WHERE doc_type = 2 AND doc_id = " + number + ";"),
              customer.toStdString() + "|-14.4|-2.88|-17.28|" + std::to_string(invoice) + "|1")
        << messages();
    EXPECT_EQ(
        table("SELECT item_code, quantity, price, end_price, cost_price FROM invoices_items WHERE doc_id = " +
              number + " ORDER BY seq_id;"),
        "101|-3|-4.8|-14.4|-2");
    EXPECT_EQ(table("SELECT doc_id, doc_type, invoiced, total_sum FROM stokovi_main WHERE invoice_id = " +
                    number + ";"),
              std::to_string(returned) + "|2|1|-17.28");
    EXPECT_EQ(table("SELECT item_code, quantity, cost_price FROM stokovi_items WHERE doc_id = " +
                    QByteArray::number(returned) + ";"),
              "101|-3|-2");
    // The glasses are back in the store, their cost the average of the stock and the returned ones.
    EXPECT_EQ(storeQuantity("101"), glasses + 3);
    EXPECT_EQ(storeQuantity("102"), jugs);
    const double averageCost = (firmGlasses * glassCost + 3 * 2.0) / (firmGlasses + 3);
    EXPECT_NEAR(value("SELECT cost_price FROM stocks WHERE code = '101';").toDouble(), averageCost, 0.005);
    CheckInvariants("credit note");
}

void MonthFixture::ReopenReturnedGoods() {
    CSellDlg* view = openSaleView();
    ASSERT_NE(view, nullptr);
    const QByteArray customer = monthCustomerId();
    // The stock note of the month's credit note.
    const qint64 returned =
        value("SELECT s.doc_id FROM stokovi_main AS s JOIN invoices_main AS i ON i.doc_id = s.invoice_id AND "
              "i.doc_type = 2 WHERE s.doc_type = 2 AND s.partner_id = " +
              customer + " ORDER BY s.doc_id DESC LIMIT 1;")
            .toLongLong();
    ASSERT_GT(returned, 0);

    recorder().clear();
    ChooseDocumentInBrowser(u"СТОКОВИ РАЗПИСКИ"_s, GetDocIDAsString(returned, 0));
    press(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(view->TitleLabel()->text(), u"ПРОДАЖБА: СТОКОВА РАЗПИСКА ЗА ВЪРНАТА СТОКА"_s) << messages();
    EXPECT_EQ(view->NumberLabel()->text(), GetDocIDAsString(returned, 0) + u' ');
    EXPECT_EQ(view->ClientLabel()->text(), u"Клиент Алфа ЕООД"_s);
    EXPECT_EQ(saleLinesShown(view), "101|3|4.80|0|14.40");
    EXPECT_EQ(saleTotalsShown(view), "14.40|0.00|14.40|2.88|17.28");
    EXPECT_EQ(messages(), "");
    CheckInvariants("returned goods");
}
