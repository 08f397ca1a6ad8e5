/*
 * Builds number 2 as three documents in the shared invoice tables (an invoice, a debit note and a
 * credit note) and checks that every reader and every change keeps each document to its own lines.
 * Store writes the three documents through Document, which takes each header's sums from the
 * lines' values, and the seq pointer decides whether a document's lines begin a new numbered run
 * or continue the one before. The first test reads each document through six readers under two
 * credit-note sign cases. The second test deletes, annuls and re-dates the debit note. The third
 * test stores runs and sums that cannot be split, and expects every change to be refused with one
 * recorded message.
 */
#include "app/browser/DocPreviewRows.h"
#include "app/browser/InvoiceListExport.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocumentReader.h"
#include "app/sales/SaleSourceDocuments.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/shell/DocumentRemoval.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardBase.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LoadedSale.h"
#include "tests/support/TestRecords.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One line as the test feeds it in: quantity and price go in unchanged, and Value derives the
// stored value from them.
struct StoredLine {
    const char* code;
    double quantity;
    double price; // the value is quantity x price, both stored with the document's sign
};

// An older database's invoice 2 (H1, F1: 20.00), its debit note 2 (G2 x 3: 6.00) and its credit
// note 2 stored as saves store them: each document's header and copies, then its lines numbered
// from 1, one save after another. The credit note stores its numbers negative: F2 x 1 returned,
// and either F4 typed with the quantity 0 or a correction line F3 typed negative (stored
// positive).
class InvoiceFamilyReadersTest : public DatabaseFixture {
protected:
    // The invoice, the debit note and the credit note are stored in that order, and the first two
    // fall back to their default lines when none are given. With numberedOn the debit note's line
    // numbers carry on from the invoice's, so the two read as one save's run. The credit note
    // always restarts at 1.
    void Store(const QList<StoredLine>& creditLines, const QList<StoredLine>& invoiceLines = {},
               const QList<StoredLine>& debitLines = {}, bool numberedOn = false) {
        // Every header and line below names store 0. INSERT OR REPLACE lets a loop call Store
        // again without failing on the existing id.
        exec("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES (0, 'Склад', '', '');");
        int seq = 0;
        // The default invoice is H1 1 x 12 plus F1 2 x 4, which gives the sum 20.
        Document(0, u"Първи"_s,
                 invoiceLines.isEmpty() ? QList<StoredLine>{{"H1", 1, 12}, {"F1", 2, 4}} : invoiceLines,
                 &seq);
        if (!numberedOn)
            seq = 0;
        Document(1, u"Втори"_s, debitLines.isEmpty() ? QList<StoredLine>{{"G2", 3, 2}} : debitLines, &seq);
        seq = 0;
        Document(2, u"Трети"_s, creditLines, &seq);
        // The copies get the same March date as the headers, so date-limited reads see all three
        // documents alike.
        for (const char* copies : {"invoices_partners", "invoices_firmdata"})
            exec(SqlGateway::Format("UPDATE %s SET doc_dt = '2024-03-15';", copies));
    }
    // For the credit note, F2 stores -1 x -5, so its value is -(-1 x -5) = -5, and F4 has the
    // value 0. That makes the header sum -5.
    static QList<StoredLine> ZeroLine() { return {{"F2", -1, -5}, {"F4", -0.0, -3}}; }
    // F3 stores 1 x -2, so its value is -(1 x -2) = +2, a positive line inside the credit note.
    // The header sum becomes -5 + 2 = -3.
    static QList<StoredLine> CorrectionLine() { return {{"F2", -1, -5}, {"F3", 1, -2}}; }

    // The header's three sums equal the total of its lines' values. PartnerId docType + 5 gives
    // each document its own partner, and seq is advanced across calls so the caller controls where
    // runs break.
    void Document(int docType, const QString& customer, const QList<StoredLine>& lines, int* seq) {
        double sum = 0;
        for (const StoredLine& line : lines)
            sum += Value(docType, line);
        // All three headers carry number 2, so only doc_type tells them apart and the readers must
        // split number 2's lines among them.
        TestDocument document = TestDocument::Invoice(2);
        document.Date(u"2024-03-15"_s)
            .Type(docType)
            .Store(0)
            .Discount(0)
            .PartnerId(docType + 5)
            .PartnerName(customer)
            .FirmVat(0, 20)
            .Set("canceled", 0)
            .Set("all_sum", sum)
            .Set("oblagaema_sum", sum)
            .Set("total_sum", sum);
        for (const StoredLine& line : lines)
            document.Line(TestDocumentLine(QString::fromLatin1(line.code))
                              .Name(QString::fromLatin1(line.code))
                              .Quantity(line.quantity)
                              .Price(line.price)
                              .EndPrice(Value(docType, line))
                              .CostPrice(1)
                              .Store(0)
                              .Set("canceled", 0)
                              .Set("sel_price", 1)
                              .Set("seq_id", ++*seq));
        document.Insert(db());
    }
    // The stored line value: a credit note stores every number of the line as typed negated, its
    // value too.
    static double Value(int docType, const StoredLine& line) {
        // The value is negated only for doc_type 2. For example, the debit note's G2 gives 3 x 2 =
        // 6.
        return (docType == 2 ? -1 : 1) * line.quantity * line.price;
    }

    // The codes of the lines the sale view loads for the kind, and the sum of their values.
    QString Loaded(int kind) {
        // A read that gives nothing yields "failed", so the case fails with that text rather than
        // stopping the test.
        const std::optional<StoredSaleDocument> stored = SaleDocumentReader::Read(doc(), kind, 2, 2);
        if (!stored)
            return u"failed"_s;
        QStringList codes;
        double sum = 0;
        // Cell 0 is taken as the code and cell 6 as the value. The invoice, for example, gives
        // "H1,F1 = 20.00".
        for (const st_sell_line_cells& line : stored->lines) {
            codes.append(line.cells[0]);
            sum += line.cells[6].toDouble();
        }
        return codes.join(u',') + u" = "_s + QString::number(sum, 'f', 2);
    }
    QString Previewed(int docType) {
        QStringList codes;
        // Only rows whose first cell is an item code count, so the preview's other rows drop out.
        for (const QStringList& row : DocPreviewRows::Load(doc(), DocPreviewKind::Invoice, 2, docType, true))
            if (DocPreviewRows::IsItemCode(row[0]))
                codes.append(row[0]);
        return codes.join(u',');
    }
    QString WarrantyLines(int docType) {
        QList<WarrantyCardLine> lines;
        // The trailing docType chooses which of number 2's documents supplies the lines.
        if (!WarrantyCardBase::LoadLines(doc(), WarrantyBase::Invoice, 2, &lines, docType))
            return u"failed"_s;
        QStringList codes;
        for (const WarrantyCardLine& line : lines)
            codes.append(line.code);
        return codes.join(u',');
    }
    QString Source(int docType) {
        // The invoice (docType 0) is loaded as a source document, and its lines must be H1 and F1
        // alone.
        const std::optional<SaleSourceDocument> source =
            SaleSourceDocuments::LoadInvoice(doc(), 2, docType, SaleSourceSettings());
        if (!source)
            return u"failed"_s;
        QStringList codes;
        for (const CDBStockSellEntry& line : source->document->GetLines())
            codes.append(line.GetItemCode());
        return codes.join(u',');
    }
    // The sales report's lines of number 2: code and customer.
    QString Reported() {
        SalesReportConditions conditions;
        conditions.from = QDate(2024, 3, 1);
        conditions.to = QDate(2024, 3, 31);
        conditions.dataSource = SellReportPanelRules::Invoices;
        SqlTable table;
        // Line owners for March are prepared before the statement is queried on the same database.
        // If either step fails the answer is "failed".
        if (!InvoiceFamilyLines::PrepareLineOwners(doc().GetDB(), "2024-03-01", "2024-03-31") ||
            !SqlGateway::Query(db(), SalesReportStatements::Build(conditions), &table))
            return u"failed"_s;
        QStringList lines;
        // Table rows start at 1, and columns 2 and 14 are read as code and customer. Sorting makes
        // the answer independent of the statement's row order.
        for (int row = 1; row <= table.rows(); ++row)
            lines.append(table.text(row, 2) + u':' + table.text(row, 14));
        lines.sort();
        return lines.join(u',');
    }
    // The invoice list export's cost of each document of number 2 (its own lines' cost).
    QString ExportedCosts() {
        InvoiceExportOptions options;
        options.from = QDate(2024, 3, 1);
        options.to = QDate(2024, 3, 31);
        options.showCost = true;
        options.showPayment = false;
        QList<QStringList> rows;
        if (!InvoiceListExport::LoadRows(doc(), options, &rows))
            return u"failed"_s;
        QStringList costs;
        for (const QStringList& row : rows)
            costs.append(row.last());
        return costs.join(u',');
    }
    // The codes of number 2's lines the condition keeps.
    QString Lines(const QByteArray& condition = {}) {
        // The condition is pasted into the WHERE clause, so it must begin with " AND". Ordering by
        // rowid gives the lines in the order they were saved.
        return value(
            "SELECT group_concat(item_code, ',') FROM (SELECT item_code FROM invoices_items WHERE doc_id "
            "= 2" +
            condition + " ORDER BY rowid);");
    }
    // Moves an existing document of number 2 to 2 April, with every date set to that moment. It
    // returns the lines that now carry the new date.
    QString Redated(int kind) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = 2;
        in.isNew = false;
        in.docDate = QDateTime(QDate(2024, 4, 2), QTime(9, 0));
        in.recvDate = in.payDate = in.taxEventDate = in.docDate;
        const SaleSaveStatementList list =
            SaleUpdateStatements::Build(doc(), in, LoadedSale(doc(), in.docType, in.docId));
        // When the statement list is not ok, nothing is executed and the answer is "refused".
        if (!list.ok)
            return u"refused"_s;
        for (const QByteArray& statement : list.statements)
            exec(statement);
        return Lines(" AND doc_dt = '2024-04-02'");
    }
};

} // namespace

// Each reader of a document of the number gives the document its own lines, whatever their sign:
// the sale view's load, the preview, the warranty card's base, a conversion's source, the sales
// report and the invoice list export.
TEST_F(InvoiceFamilyReadersTest, EveryReaderGivesEachDocumentItsOwnLines) {
    // The whole check runs twice, once for each credit-note sign case, with the trace naming the
    // pass.
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "a positive correction line" : "a line typed with the quantity 0");
        // The tables are emptied so that each pass sees only the number it stores.
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "invoices_firmdata;");
        Store(correction ? CorrectionLine() : ZeroLine());
        // The loaded credit note sums to 5.00 for the zero line and to 3.00 with the correction
        // line, matching the stored sums -5 and -3.
        const QString credit = correction ? u"F2,F3"_s : u"F2,F4"_s;
        const struct {
            const char* reader;
            std::function<QString()> answer;
            QString expected;
        } cases[] = {
            {"load of the invoice", [&] { return Loaded(SaleKind::Invoice); }, u"H1,F1 = 20.00"_s},
            {"load of the debit note", [&] { return Loaded(SaleKind::DebitNote); }, u"G2 = 6.00"_s},
            {"load of the credit note", [&] { return Loaded(SaleKind::CreditNote); },
             credit + (correction ? u" = 3.00"_s : u" = 5.00"_s)},
            {"preview of the invoice", [&] { return Previewed(0); }, u"H1,F1"_s},
            {"preview of the debit note", [&] { return Previewed(1); }, u"G2"_s},
            {"preview of the credit note", [&] { return Previewed(2); }, credit},
            {"warranty base of the invoice", [&] { return WarrantyLines(0); }, u"H1,F1"_s},
            {"warranty base of the debit note", [&] { return WarrantyLines(1); }, u"G2"_s},
            {"source of a credit note", [&] { return Source(0); }, u"H1,F1"_s},
            {"sales report", [&] { return Reported(); },
             (correction ? u"F1:Първи,F2:Трети,F3:Трети,G2:Втори,H1:Първи"_s
                         : u"F1:Първи,F2:Трети,F4:Трети,G2:Втори,H1:Първи"_s)},
            {"export costs of invoice, debit and credit note", [&] { return ExportedCosts(); },
             correction ? u"3.00,3.00,0.00"_s : u"3.00,3.00,-1.00"_s},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.answer(), c.expected) << c.reader;
        // A clean pass leaves nothing in the recorder.
        EXPECT_EQ(recorder().count(), 0);
    }
}

// Deleting, annulling or re-dating the debit note touches its own line alone.
TEST_F(InvoiceFamilyReadersTest, ChangesOfTheDebitNoteTouchItsOwnLineAlone) {
    const struct {
        const char* change;
        std::function<QString()> touched;
        QString expected;
    } cases[] = {
        {"deletion, then of its stock note",
         [&] {
             // Each code starts with 10 in stock so that the expected quantities show which stock
             // moved.
             for (const char* code : {"H1", "F1", "G2", "F2", "F4"}) {
                 TestItem(QString::fromLatin1(code)).Quantity(10).Insert(db());
                 TestStoreQuantity(0, QString::fromLatin1(code), 10).Insert(db());
             }
             // Stock note 702 is invoiced to number 2 and carries G2 x 3, the debit note's own
             // line.
             TestDocument::StockNote(702)
                 .Date(u"2024-03-15"_s)
                 .Type(1)
                 .Store(0)
                 .Set("invoiced", 1)
                 .Set("invoice_id", 2)
                 .Line(TestDocumentLine(u"G2"_s).Quantity(3).Store(0))
                 .Insert(db());
             bool gone = false;
             // The stock note deletion must report 1. The expected G2|13 is the 10 in stock plus
             // the 3 returned, while every other code stays at 10.
             if (!DocumentRemoval::DeleteInvoiceDocument(doc(), 2, 1, 702, &gone) ||
                 doc().DeleteStockNote(702, -1) != 1)
                 return u"refused"_s;
             return Lines() + u' ' + rows("SELECT code, quantity FROM stocks ORDER BY code;").join(u',');
         },
         u"H1,F1,F2,F4 F1|10,F2|10,F4|10,G2|13,H1|10"_s},
        {"annulment",
         [&] {
             // Only G2, the debit note's line, may end up with canceled = '1'.
             if (DocumentRemoval::AnnulInvoice(doc(), 2, 1, 0,
                                               DocumentRemoval::NoteAfterAnnulment::Release) !=
                 DocumentRemoval::AnnulmentResult::Done)
                 return u"refused"_s;
             return Lines(" AND canceled = '1'");
         },
         u"G2"_s},
        {"re-dating", [&] { return Redated(SaleKind::DebitNote); }, u"G2"_s},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "invoices_firmdata;");
        // Every change starts from freshly stored documents.
        Store(ZeroLine());
        EXPECT_EQ(c.touched(), c.expected) << c.change;
    }
    EXPECT_EQ(recorder().count(), 0);
}

// Where neither the runs nor the stored sums tell the lines apart (the invoice and the debit note
// saved as one run, the debit note's stored sum matching no cut), the documents are still shown,
// but no change touches their lines: it is refused in words, and nothing changes.
TEST_F(InvoiceFamilyReadersTest, LinesThatCannotBeToldApartAreNeverChanged) {
    // H1 and G2 are saved as one numbered run, and the debit note's sum is set to 7. The only cut
    // giving the invoice H1 makes the sums 12 and 6, not 12 and 7, so no cut matches.
    const auto store = [&] {
        exec("DELETE FROM invoices_main; DELETE FROM invoices_items; DELETE FROM invoices_partners; DELETE "
             "FROM "
             "invoices_firmdata;");
        Store(ZeroLine(), {{"H1", 1, 12}}, {{"G2", 3, 2}}, true);
        exec("UPDATE invoices_main SET all_sum = 7, oblagaema_sum = 7, total_sum = 7 WHERE doc_id = 2 AND "
             "doc_type = 1;");
    };
    const struct {
        const char* change;
        std::function<QString()> touched;
    } cases[] = {
        {"deletion",
         [&] {
             bool gone = false;
             // Whatever the result, the answer lists the lines left and the number of headers
             // left.
             const bool deleted = DocumentRemoval::DeleteInvoiceDocument(doc(), 2, 1, 0, &gone);
             return (deleted ? u"deleted "_s : u"refused "_s) + Lines() +
                    u" %1"_s.arg(intValue("SELECT COUNT(*) FROM invoices_main WHERE doc_id = 2;"));
         }},
        {"annulment",
         [&] {
             const bool done = DocumentRemoval::AnnulInvoice(doc(), 2, 1, 0,
                                                             DocumentRemoval::NoteAfterAnnulment::Release) ==
                               DocumentRemoval::AnnulmentResult::Done;
             return (done ? u"deleted "_s : u"refused "_s) + Lines() +
                    u" %1"_s.arg(intValue("SELECT COUNT(*) FROM invoices_main WHERE canceled = '0';"));
         }},
        {"re-dating", [&] { return Redated(SaleKind::DebitNote) + u' ' + Lines() + u" 3"_s; }},
    };
    for (const auto& c : cases) {
        store();
        // The recorder is cleared after storing, so only this change's messages are checked.
        recorder().clear();
        // Each change must report refused, leave all four lines in place, and leave three headers.
        // Re-dating appends its own 3 to fit this form.
        EXPECT_EQ(c.touched(), u"refused H1,G2,F2,F4 3"_s) << c.change;
        EXPECT_EQ(recorder().texts(), QStringList{InvoiceFamilyLines::RefusalText()}) << c.change;
        // No line was re-dated or canceled by the refused change.
        EXPECT_EQ(Lines(" AND doc_dt = '2024-03-15' AND canceled = '0'"), u"H1,G2,F2,F4"_s) << c.change;
    }
    // Shown, each document has lines, the cuts on the runs and the signs.
    store();
    // Even undecided, each document's preview still shows lines: H1 for the invoice, G2 for the
    // debit note, and F2,F4 for the credit note.
    EXPECT_EQ(Previewed(0) + u'|' + Previewed(1) + u'|' + Previewed(2), u"H1|G2|F2,F4"_s);
}
