// Converted documents saved through the sale view by F9: the invoice for a proforma leaves the
// proforma as stored, the invoice for a stock note links the stock note, and a credit note with the
// invoice's lines returns the goods.
#include "app/data/CBrinvastelDoc.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/SaleDocKinds.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/sales/SaleConversionTestSupport.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sale_conversion {

namespace {

// Lines of a stock note or invoice carry a cost price of 4, the same as item A's.
TestDocumentLine SoldLine(int seq, const QString& code, double quantity, double price) {
    return Line(seq, code, quantity, price).CostPrice(4);
}

} // namespace

class SaleConversionSaveTest : public SaleConversionFixture {
protected:
    void SetUp() override {
        // The firm name goes through ToAnsi because it is joined into a byte-string SQL statement;
        // the other values are plain ASCII.
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('" +
             ToAnsi(u"Фирма"_s) + "', '', 'Varna', 'ul. 1', '', '123456789', 1, 20);");
        // Item A holds 10 in store 1; each test reads that store's quantity back to see whether
        // the save moved stock.
        TestItem(u"A"_s)
            .Name(u"Болт"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(10)
            .CostPrice(4)
            .InStore(1, 10)
            .Insert(doc());
        TestPartner(7, u"Клиент ООД"_s)
            .Mol(u"Петър Иванов"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        UseStore();
        SetDefaultSellOp(0);
        Open();
    }
    // A stored source of the client, with the firm's current data as its firm copy.
    void StoreSource(TestDocument source, const char* prefix) {
        source.PartnerId(7)
            .PartnerName(u"Клиент ООД"_s)
            .Set("received_by", u"Петър Иванов"_s)
            .FirmName(m_view->m_firmCurrent.firm_name)
            .Insert(doc());
        // The source's own firm copy, in the table named by the prefix plus "_firmdata", gets the
        // same city, address, bulstat and VAT values that SetUp stored in firmdata.
        exec(QByteArray("UPDATE ") + prefix +
             "_firmdata SET firm_city = 'Varna', firm_address = 'ul. 1', "
             "firm_bulstat = '123456789', firm_tax_id = '', firm_mol = '', firm_vat_reg = 1, firm_vat_value "
             "= 20;");
    }

    // The compiler's name typed, F9; the next-step offer is cancelled.
    void Save() {
        m_view->activateWindow();
        Retype(control<QWidget>(CSellDlg::IdcCompiledBy), u"Иван Петров"_s);
        // Queued before F9, so the offer of a next step after saving is answered Cancel.
        m_recorder.pushAnswer(mb::IdCancel);
        QTest::keyClick(m_view->LineList(), Qt::Key_F9);
    }

    MessageRecorder m_recorder;
};

TEST_F(SaleConversionSaveTest, InvoiceForAProformaLeavesTheProformaAsStoredSoItMayBeChosenAgain) {
    StoreSource(
        TestDocument::Proforma(30).Set("invoiced", 0).Set("invoice_id", 0).Line(Line(1, u"A"_s, 2, 10)),
        "proforms");
    // Snapshot of the proforma's row, compared after each save to show the conversion leaves it
    // untouched.
    const QStringList proforma = rows("SELECT * FROM proforms_main WHERE doc_id = 30");
    Choose(30);
    QList<qint64> numbers;
    // The same proforma is converted and saved twice, and both passes must succeed with distinct
    // invoice numbers.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        m_recorder.clear();
        Convert(InvoiceForProforma);
        ASSERT_EQ(m_view->m_docType, SaleKind::Invoice) << m_recorder.texts().join(u'\n').toStdString();
        EXPECT_EQ(m_view->m_toInvoiceId, 30);
        EXPECT_EQ(m_view->m_lines.LineCount(), 1);
        numbers.append(m_view->m_docId);
        Save();
        EXPECT_EQ(m_view->m_isNew, 0) << m_recorder.texts().join(u'\n').toStdString();
        EXPECT_EQ(rows("SELECT * FROM proforms_main WHERE doc_id = 30"), proforma);
    }
    ASSERT_NE(numbers[0], numbers[1]);
    // 2 × 10 = 20, plus 20 % VAT, gives 24 on each invoice.
    EXPECT_EQ(rows("SELECT doc_id, doc_type, partner_id, total_sum FROM invoices_main ORDER BY doc_id"),
              (QStringList{QString::number(numbers[0]) + u"|0|7|24"_s,
                           QString::number(numbers[1]) + u"|0|7|24"_s}));
    // Each invoice takes two items out of store 1: 10 − 2 − 2 = 6.
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1"), QStringList{u"A|6"_s});
}

TEST_F(SaleConversionSaveTest, InvoiceForAStockNoteLinksItWithoutMovingStock) {
    StoreSource(
        TestDocument::StockNote(5).Set("invoiced", 0).Set("invoice_id", 0).Line(SoldLine(1, u"A"_s, 2, 10)),
        "stokovi");
    Choose(5);
    Convert(InvoiceForStockNote);
    ASSERT_EQ(m_view->m_docType, SaleKind::InvoiceForStockNote);
    const qint64 number = m_view->m_docId;
    Save();
    EXPECT_EQ(m_view->m_isNew, 0) << m_recorder.texts().join(u'\n').toStdString();
    // The stock note is marked invoiced and points at the new invoice's number.
    EXPECT_EQ(rows("SELECT invoiced, invoice_id FROM stokovi_main WHERE doc_id = 5"),
              QStringList{u"1|"_s + QString::number(number)});
    EXPECT_EQ(rows("SELECT doc_id, doc_type, total_sum FROM invoices_main"),
              QStringList{QString::number(number) + u"|0|24"_s});
    // The quantity stays 10, so saving the invoice moved no stock.
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1"), QStringList{u"A|10"_s});
}

TEST_F(SaleConversionSaveTest, CreditNoteWithTheInvoicesLinesReturnsTheGoodsAtTheInvoicesDiscount) {
    StoreSource(TestDocument::Invoice(20).Discount(10).Line(SoldLine(1, u"A"_s, 2, 10)), "invoices");
    m_recorder.pushAnswer(mb::IdYes); // from the list
    m_recorder.pushAnswer(mb::IdYes); // with the invoice's lines
    Choose(20, 0);
    Convert(CreditNote);
    ASSERT_EQ(m_view->m_docType, SaleKind::CreditNote);
    EXPECT_EQ(m_view->m_receivedBy, u"Петър Иванов"_s);
    EXPECT_EQ(m_view->m_partner.partner_id, 7);
    const qint64 number = m_view->m_docId;
    Save();
    EXPECT_EQ(m_view->m_isNew, 0) << m_recorder.texts().join(u'\n').toStdString();
    EXPECT_EQ(
        rows("SELECT doc_id, doc_type, to_invoice, discount, oblagaema_sum, total_sum FROM invoices_main "
             "WHERE doc_type = 2"),
        QStringList{QString::number(number) + u"|2|20|10|-18|-21.6"_s});
    // The two returned items go back into store 1: 10 + 2 = 12.
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1"), QStringList{u"A|12"_s});
}

} // namespace sale_conversion
