#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/records/st_stock_note_info.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// An older database: invoice 70, its debit note and its credit note all under number 70, each with
// its own stock note, copies and lines, stored as saves store them (header, copies, then the lines
// numbered from 1); the debit note was saved right after the invoice, another invoice (71) before
// the credit note. Invoice 80 is a collective invoice of two stock notes.
class InvoiceFamilyLookupsTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        Document(70, 0, 5, u"Фактура"_s, {{u"A1"_s, 2}, {u"A2"_s, 1}, {u"A3"_s, 4}});
        StockNote(701, 70, 0);
        Document(70, 1, 6, u"Дебит"_s, {{u"D1"_s, 1}, {u"D2"_s, 3}});
        StockNote(702, 70, 1);
        Document(71, 0, 8, u"Друга"_s, {{u"X1"_s, 1}});
        Document(70, 2, 7, u"Кредит"_s, {{u"C1"_s, -1}, {u"C2"_s, -2}});
        StockNote(703, 70, 2);
        Document(80, 0, 9, u"Сборна"_s, {{u"S1"_s, 1}});
        StockNote(801, 80, 0);
        StockNote(802, 80, 0);
    }

    void Document(qint64 number, int docType, int partnerId, const QString& partner,
                  std::initializer_list<std::pair<QString, double>> lines) {
        TestDocument document = TestDocument::Invoice(number);
        document.Date(u"2024-03-15"_s)
            .Type(docType)
            .PartnerId(partnerId)
            .PartnerName(partner)
            .FirmName(partner);
        int seq = 0;
        for (const auto& [code, quantity] : lines)
            document.Line(TestDocumentLine(code).Quantity(quantity).Set("seq_id", ++seq));
        document.Insert(db());
    }
    void StockNote(qint64 number, qint64 invoice, int docType) {
        TestDocument::StockNote(number)
            .Date(u"2024-03-15"_s)
            .Type(docType)
            .Set("invoiced", 1)
            .Set("invoice_id", invoice)
            .Insert(db());
    }
    // The item codes of the lines of number 70 that the condition gives the kind.
    QString OwnLines(const QByteArray& condition) {
        return value("SELECT group_concat(item_code, ',') FROM (SELECT item_code FROM invoices_items WHERE "
                     "doc_id = 70" +
                     condition + " ORDER BY seq_id, item_code);");
    }
    // The condition on the lines of number 70 that are the kind's own.
    QByteArray OwnOf(int docType) {
        return InvoiceFamilyLines::KindCondition(doc().GetDB(), "70", docType).value_or(" AND failed");
    }
    QString StockNoteOf(qint64 invoice, int docType) {
        st_stock_note_info info;
        info.invoice_id = invoice;
        info.invoice_type = docType;
        if (doc().GetStockNoteOfInvoice(&info) != 1)
            return u"failed"_s;
        return u"%1|%2"_s.arg(info.single_note).arg(info.doc_id);
    }
};

} // namespace

// Every lookup of an invoice-family document by number answers for the kind asked (or, for a
// bare number, the invoice): its stock note, its client, its copies, its lines.
TEST_F(InvoiceFamilyLookupsTest, EachLookupAnswersForItsOwnKind) {
    const struct {
        const char* name;
        std::function<QString()> answer;
        QString expected;
    } cases[] = {
        {"stock note of the invoice", [&] { return StockNoteOf(70, 0); }, u"1|701"_s},
        {"stock note of the debit note", [&] { return StockNoteOf(70, 1); }, u"1|702"_s},
        {"stock note of the credit note", [&] { return StockNoteOf(70, 2); }, u"1|703"_s},
        {"collective invoice", [&] { return StockNoteOf(80, 0); }, u"0|0"_s},
        {"client of the invoice",
         [&] { return QString::number(doc().GetDocumentPartner(70, 2, nullptr, 0)); }, u"5"_s},
        {"client of the debit note",
         [&] { return QString::number(doc().GetDocumentPartner(70, 2, nullptr, 1)); }, u"6"_s},
        {"client of the credit note",
         [&] { return QString::number(doc().GetDocumentPartner(70, 2, nullptr, 2)); }, u"7"_s},
        {"client of the bare number", [&] { return QString::number(doc().GetDocumentPartner(70, 2)); },
         u"5"_s},
        {"a typed number names its invoice", [&] { return QString::number(doc().IsCreditNote(70, 1)); },
         u"0"_s},
        {"kind of the bare number", [&] { return QString::number(doc().GetInvoiceDocType(70)); }, u"0"_s},
        {"partner copy of the debit note",
         [&] {
             return value("SELECT partner_name FROM invoices_partners WHERE doc_id = 70 AND " +
                          InvoiceFamilyCopies::OwnCopyCondition("invoices_partners", "70", 1) + ";");
         },
         u"Дебит"_s},
        {"lines of the invoice", [&] { return OwnLines(OwnOf(0)); }, u"A1,A2,A3"_s},
        {"lines of the debit note", [&] { return OwnLines(OwnOf(1)); }, u"D1,D2"_s},
        {"lines of the credit note", [&] { return OwnLines(OwnOf(2)); }, u"C1,C2"_s},
        {"lines of the bare number", [&] { return OwnLines(OwnOf(-1)); }, u"A1,A2,A3"_s},
        {"lines read for the debit note",
         [&] {
             return OwnLines(InvoiceFamilyLines::KindCondition(doc().GetDB(), "70", 1).value_or("failed"));
         },
         u"D1,D2"_s},
        {"lines of each header",
         [&] {
             if (!InvoiceFamilyLines::PrepareLineOwners(doc().GetDB(), "0000-01-01", "9999-12-31"))
                 return u"failed"_s;
             return rows("SELECT im.doc_type, group_concat(il.item_code, ',') FROM invoices_main AS im INNER "
                         "JOIN invoices_items AS il ON il.doc_id = im.doc_id AND " +
                         InvoiceFamilyLines::LineOfHeaderSql("il", "im") +
                         " WHERE im.doc_id = 70 GROUP BY im.doc_type ORDER BY im.doc_type;")
                 .join(u' ');
         },
         u"0|A1,A2,A3 1|D1,D2 2|C1,C2"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer(), c.expected) << c.name;
    EXPECT_EQ(recorder().count(), 0);
}

// Deleting the debit note takes its own copies and lines and leaves the invoice's and the credit
// note's whole.
TEST_F(InvoiceFamilyLookupsTest, DeletingTheDebitNoteTakesOnlyItsOwnLines) {
    ASSERT_EQ(doc().DeleteInvoice(70, 1), 1);
    EXPECT_EQ(OwnLines(""), u"A1,C1,A2,C2,A3"_s);
    EXPECT_EQ(rows("SELECT partner_name FROM invoices_partners WHERE doc_id = 70 ORDER BY rowid;"),
              (QStringList{u"Фактура"_s, u"Кредит"_s}));
    EXPECT_EQ(OwnLines(OwnOf(0)), u"A1,A2,A3"_s);
    EXPECT_EQ(recorder().count(), 0);
}
