/*
 * Saving an invoice made for a proforma must mark that proforma as invoiced exactly once. The
 * fixture makes store 1 active and inserts proforma 5, not yet invoiced. SaveInvoiceFor builds the
 * save statements for a one-line invoice and runs them in one transaction, returning false if
 * building or running fails. The tests then read the tables and the recorded messages directly.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleTransaction.h"
#include "helperfunc/Numbers.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SaleProformaLinkTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM stores;");
        TestStore(1, u"Склад"_s).Insert(doc());
        st_store store;
        store.id = 1;
        doc().SetActiveStore(store);
        // Proforma 5 starts with invoiced and invoice_id at 0. This is the state the first save
        // changes to "1|40".
        TestDocument::Proforma(5).Set("invoiced", 0).Set("invoice_id", 0).Insert(doc());
    }

    // An invoice of one free-text line (no stock moves) made for the proforma.
    bool SaveInvoiceFor(qint64 proforma, qint64 number) {
        // Proforma 0 means the invoice was not made for a proforma, as the last test relies on.
        SaleSaveInput in;
        in.docType = SaleKind::Invoice;
        in.docId = number;
        in.docDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        in.storeId = 1;
        in.sourceProformaId = proforma;
        CDBStockSellEntry line;
        line.seq_id = 1;
        line.item_name = u"Услуга"_s;
        line.quantity = 1;
        line.price = 10;
        in.lines = {line};
        const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, {});
        // The transaction runs only when the list was built; a failed build returns false without
        // touching the database.
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }
};

TEST_F(SaleProformaLinkTest, TheInvoicesSaveMarksTheProformaInvoicedOnce) {
    MessageRecorder recorder;
    ASSERT_TRUE(SaveInvoiceFor(5, 40));
    EXPECT_EQ(rows("SELECT invoiced, invoice_id FROM proforms_main WHERE doc_id = 5"),
              QStringList{u"1|40"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main WHERE doc_id = 40"), 1);
    EXPECT_EQ(recorder.count(), 0);

    // A second invoice for the same proforma, and one for a proforma that does not exist: nothing
    // of either stays.
    for (const auto& [proforma, number] : {std::pair<qint64, qint64>{5, 41}, {6, 42}}) {
        recorder.clear();
        EXPECT_FALSE(SaveInvoiceFor(proforma, number));
        EXPECT_EQ(recorder.texts(),
                  QStringList{u"Проформа фактура %1 вече е фактурирана или не съществува."_s.arg(
                      GetDocIDAsString(proforma, 0))});
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main WHERE doc_id = " + QByteArray::number(number)),
                  0);
        EXPECT_EQ(
            intValue("SELECT COUNT(*) FROM stokovi_main WHERE invoice_id = " + QByteArray::number(number)),
            0);
    }
    // The rejected saves left the proforma linked to invoice 40.
    EXPECT_EQ(rows("SELECT invoiced, invoice_id FROM proforms_main WHERE doc_id = 5"),
              QStringList{u"1|40"_s});
}

TEST_F(SaleProformaLinkTest, AnInvoiceNotMadeForAProformaLeavesTheProformasAlone) {
    ASSERT_TRUE(SaveInvoiceFor(0, 40));
    // With proforma 0, proforma 5 keeps its starting "0|0".
    EXPECT_EQ(rows("SELECT invoiced, invoice_id FROM proforms_main WHERE doc_id = 5"), QStringList{u"0|0"_s});
}

} // namespace
