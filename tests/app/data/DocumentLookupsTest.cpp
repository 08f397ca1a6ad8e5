/*
 * Checks the document's read-only lookups against a seeded test database. Each test inserts rows
 * through the TestDocument builders or raw SQL, calls one lookup on doc(), and compares its
 * outputs with a table of cases. recorder() counts reported database errors: a normal lookup must
 * leave it at 0, and after breakTable drops a table the first failing statement adds exactly one.
 * Several lookups take a bool* that is set false only on such a failure, which is how a real zero
 * is told from an error.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_stock_note_info.h"
#include "app/data/records/st_store.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QDate>
#include <array>

using namespace Qt::StringLiterals;

namespace {

class DocumentLookupsTest : public DatabaseFixture {
protected:
    // A stock note header with the columns the lookups read; the rest keep their defaults.
    void addStockNote(qint64 docId, const char* date, int partnerId, qint64 invoiceId, int docType,
                      int storeId, double taxable = 0.0) {
        // The invoiced flag follows invoiceId, so 0 gives an uninvoiced note; taxable goes to
        // oblagaema_sum, the amount the monthly turnover tests add up.
        TestDocument::StockNote(docId)
            .Date(QString::fromLatin1(date))
            .Set("recv_dt", "2024-03-16")
            .Set("pay_dt", "2024-03-30")
            .Set("tax_event_dt", "2024-03-17")
            .PartnerId(partnerId)
            .Set("invoiced", invoiceId != 0 ? 1 : 0)
            .Set("invoice_id", invoiceId)
            .Type(docType)
            .Store(storeId)
            .Set("oblagaema_sum", taxable)
            .Insert(db());
    }
    void addInvoice(qint64 docId, int docType, int partnerId) {
        TestDocument::Invoice(docId).Date(u"2024-03-15"_s).PartnerId(partnerId).Type(docType).Insert(db());
    }
    // Makes every later statement on the table fail.
    void breakTable(const char* table) { exec(QByteArray("DROP TABLE ") + table + ";"); }
};

// Lookups that find nothing set their dates to the current date, so tests compare with today
// rather than a fixed day.
const QDate kToday = QDate::currentDate();

} // namespace

// Invoice 500 has one note, so it is single and carries note 11 and its date; 600 has two notes,
// so single_note is 0 and no note is picked; 700 has none and still reads as single with doc_id 0.
// Both unpicked cases leave the date at today.
TEST_F(DocumentLookupsTest, StockNoteOfInvoiceByNumberOfNotesInvoiced) {
    addStockNote(11, "2024-03-15", 1, 500, 0, 1);
    addStockNote(12, "2024-03-18", 1, 600, 0, 1);
    addStockNote(13, "2024-03-19", 1, 600, 0, 1);
    struct Case {
        qint64 invoice;
        int single;
        qint64 note;
        QDate date;
    };
    for (const Case& c :
         {Case{500, 1, 11, QDate(2024, 3, 15)}, Case{600, 0, 0, kToday}, Case{700, 1, 0, kToday}}) {
        st_stock_note_info info;
        info.invoice_id = c.invoice;
        EXPECT_EQ(doc().GetStockNoteOfInvoice(&info), 1);
        EXPECT_EQ(info.single_note, c.single) << c.invoice;
        EXPECT_EQ(info.doc_id, c.note) << c.invoice;
        EXPECT_EQ(info.doc_dt.date(), c.date) << c.invoice;
    }
    EXPECT_EQ(recorder().count(), 0);
}

// A default info asks for invoice 0, which is answered without a query even though stokovi_main is
// gone: result 1, single_note 1, the preset doc_id 9 cleared to 0, and no error reported.
TEST_F(DocumentLookupsTest, StockNoteOfInvoiceZeroAsksNothing) {
    breakTable("stokovi_main");
    st_stock_note_info info;
    info.doc_id = 9;
    EXPECT_EQ(doc().GetStockNoteOfInvoice(&info), 1);
    EXPECT_EQ(info.single_note, 1);
    EXPECT_EQ(info.doc_id, 0);
    EXPECT_EQ(recorder().count(), 0);

    info.invoice_id = 5; // now the failing table is asked
    // A real number reaches the dropped table, so the result becomes 0 and one error is reported.
    EXPECT_EQ(doc().GetStockNoteOfInvoice(&info), 0);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(DocumentLookupsTest, StockNoteHeaderOfStoredAndMissingNote) {
    addStockNote(21, "2024-03-15", 3, 900, 2, 1);
    st_stock_note_info info;
    ASSERT_EQ(doc().LoadStockNoteHeader(21, &info), 1);
    EXPECT_EQ(info.doc_id, 21);
    EXPECT_EQ(info.invoice_id, 900);
    EXPECT_EQ(info.doc_type, 2);
    EXPECT_EQ(info.doc_dt.date(), QDate(2024, 3, 15));
    EXPECT_EQ(info.recv_dt.date(), QDate(2024, 3, 16));
    EXPECT_EQ(info.pay_dt.date(), QDate(2024, 3, 30));
    EXPECT_EQ(info.tax_event_dt.date(), QDate(2024, 3, 17));

    // A missing note still returns 1; it shows as doc_id 0, with the ids zeroed and every date set
    // to today.
    ASSERT_EQ(doc().LoadStockNoteHeader(22, &info), 1);
    EXPECT_EQ(info.doc_id, 0);
    EXPECT_EQ(info.invoice_id, 0);
    EXPECT_EQ(info.doc_type, 0);
    for (const QDateTime& date : {info.doc_dt, info.recv_dt, info.pay_dt, info.tax_event_dt})
        EXPECT_EQ(date.date(), kToday);
    EXPECT_EQ(recorder().count(), 0);
}

// Construction alone gives valid dates fixed at 1899-12-30, so the today values above come from
// the lookup.
TEST_F(DocumentLookupsTest, NewStockNoteInfoHoldsTheZeroDate) {
    const st_stock_note_info info;
    for (const QDateTime& date : {info.doc_dt, info.recv_dt, info.pay_dt, info.tax_event_dt}) {
        EXPECT_TRUE(date.isValid());
        EXPECT_EQ(date.date(), QDate(1899, 12, 30));
    }
}

// A missing document has an answer of its own, never store 0.
TEST_F(DocumentLookupsTest, DocumentStoreByKind) {
    TestDocument::Delivery(31).Date(u"2024-01-05"_s).Store(3).Insert(db());
    exec("INSERT INTO production (doc_id, doc_dt, store_id) VALUES (32, '2024-01-05', 4);");
    addStockNote(33, "2024-01-05", 1, 0, 0, 0);
    exec("INSERT INTO transfers_main VALUES (34, '2024-01-05', 2, 5, '', '', '', '', 0);");
    struct Case {
        int kind;
        qint64 docId;
        int store;
    };
    // Kind 1 reads deliveries, 2 production and 5 transfers; document 33 has store 0, which comes
    // back as 0, while a number not stored under its kind gives NoSuchDocument.
    for (const Case& c : {Case{1, 31, 3}, Case{2, 32, 4}, Case{3, 33, 0}, Case{4, 33, 0}, Case{1, 99, -2},
                          Case{2, 99, -2}, Case{3, 99, -2}, Case{5, 99, -2}}) {
        int from = 77;
        int to = 77;
        EXPECT_EQ(doc().GetDocumentStore(c.kind, c.docId, &from, &to), c.store) << c.kind << " " << c.docId;
        EXPECT_EQ(from, 77); // written only for a transfer found
        EXPECT_EQ(to, 77);
    }
    EXPECT_EQ(CBrinvastelDoc::NoSuchDocument, -2);

    int from = 0;
    int to = 0;
    // A found transfer returns its first store (2) and fills from and to with 2 and 5.
    EXPECT_EQ(doc().GetDocumentStore(5, 34, &from, &to), 2);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentLookupsTest, DocumentStoreFailureIsReportedAsMinusOne) {
    breakTable("supplies_main");
    // A failing query gives -1, kept apart from the -2 of a missing document.
    EXPECT_EQ(doc().GetDocumentStore(1, 31, nullptr, nullptr), -1);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(DocumentLookupsTest, DocumentPartnerTellsFailureFromNone) {
    addStockNote(41, "2024-01-05", 8, 0, 0, 1);
    // A credit note stored first under invoice 43's number: the invoice's partner is the answer.
    addInvoice(43, 2, 6);
    addInvoice(43, 0, 5);
    addInvoice(42, 0, 9);
    struct Case {
        qint64 docId;
        int kind;
        int partner;
    };
    // Kind 1 reads stock notes and kind 2 invoices; a number absent under the asked kind gives
    // partner 0 with ok still true. Number 43 answers 5, the invoice's partner, not 6.
    for (const Case& c : {Case{41, 1, 8}, Case{42, 2, 9}, Case{42, 1, 0}, Case{41, 3, 0}, Case{43, 2, 5}}) {
        bool ok = false;
        EXPECT_EQ(doc().GetDocumentPartner(c.docId, c.kind, &ok), c.partner) << c.docId << " " << c.kind;
        EXPECT_TRUE(ok);
    }
    breakTable("invoices_main");
    bool ok = true;
    // After the drop the same answer 0 comes with ok false and one reported error.
    EXPECT_EQ(doc().GetDocumentPartner(42, 2, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 1);
}

// One number may be stored once for each kind of the invoice family.
TEST_F(DocumentLookupsTest, CreditNoteAmongInvoicesOfOneNumber) {
    addInvoice(51, 0, 1);
    addInvoice(51, 2, 1);
    addInvoice(52, 1, 1);
    addStockNote(53, "2024-01-05", 1, 0, 2, 1);
    addStockNote(54, "2024-01-05", 1, 0, 0, 1);
    addInvoice(56, 2, 1);
    // A typed number names its invoice before a credit note of the number.
    EXPECT_EQ(doc().IsCreditNote(51, 1), 0);
    EXPECT_EQ(doc().IsCreditNote(56, 1), 1);
    EXPECT_EQ(doc().IsCreditNote(52, 1), 0);
    // Kind 0 looks at stock notes: note 53 has doc type 2 and counts as a credit note, 54 with
    // type 0 does not.
    EXPECT_EQ(doc().IsCreditNote(53, 0), 1);
    EXPECT_EQ(doc().IsCreditNote(54, 0), 0);
    EXPECT_EQ(doc().IsCreditNote(55, 1), 0);
    // A number holding both an invoice and a credit note gives the invoice's type 0; an unknown
    // number also gives 0.
    EXPECT_EQ(doc().GetInvoiceDocType(51), 0);
    EXPECT_EQ(doc().GetInvoiceDocType(56), 2);
    EXPECT_EQ(doc().GetInvoiceDocType(52), 1);
    EXPECT_EQ(doc().GetInvoiceDocType(55), 0);
    EXPECT_EQ(recorder().count(), 0);

    breakTable("invoices_main");
    bool ok = true;
    // Each failing call returns 0 with ok false and reports once, hence two errors in total.
    EXPECT_EQ(doc().IsCreditNote(51, 1, &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(doc().GetInvoiceDocType(51, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 2);
}

TEST_F(DocumentLookupsTest, LastSalePriceOfTheNewestNoteOfThePartner) {
    addStockNote(61, "2024-01-05", 7, 0, 0, 1);
    addStockNote(62, "2024-01-06", 7, 0, 0, 1);
    addStockNote(63, "2024-01-07", 8, 0, 0, 1);
    for (const auto& [docId, price] : {std::pair{61, 1.5}, std::pair{62, 1.256}, std::pair{63, 9.0}})
        TestDocument::StockNote(docId)
            .WithoutHead()
            .Line(TestDocumentLine(u"A1"_s).Price(price))
            .Insert(db());
    const int partner = 7;
    const int stranger = 9;
    // Partner 7's newest note is 62 (2024-01-06), so its price 1.256 is taken and rounded to two
    // places, 1.26; note 61 and partner 8's note 63 are not used.
    EXPECT_DOUBLE_EQ(doc().GetLastSalePrice(u"A1"_s, &partner, 0), 1.26);
    // Code B2 is on no note and partner 9 has no notes, so both give 0.0.
    EXPECT_DOUBLE_EQ(doc().GetLastSalePrice(u"B2"_s, &partner, 0), 0.0);
    EXPECT_DOUBLE_EQ(doc().GetLastSalePrice(u"A1"_s, &stranger, 0), 0.0);

    // These answer 0.0 without asking the database.
    breakTable("stokovi_items");
    const int none = 0;
    // A third argument of 1, partner 0 and an empty code each answer at once, as the dropped table
    // and the zero error count show.
    EXPECT_EQ(doc().GetLastSalePrice(u"A1"_s, &partner, 1), 0.0);
    EXPECT_EQ(doc().GetLastSalePrice(u"A1"_s, &none, 0), 0.0);
    EXPECT_EQ(doc().GetLastSalePrice(QString(), &partner, 0), 0.0);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(DocumentLookupsTest, LastRevisionID) {
    bool ok = false;
    // An empty revisions table answers 0 with ok true; with rows, the largest doc_id is the
    // answer, here 12.
    EXPECT_EQ(doc().GetLastRevisionID(&ok), 0);
    EXPECT_TRUE(ok);
    exec("INSERT INTO revisions (doc_id, doc_dt) VALUES (3, '2024-01-01');");
    exec("INSERT INTO revisions (doc_id, doc_dt) VALUES (12, '2024-01-02');");
    EXPECT_EQ(doc().GetLastRevisionID(), 12);

    breakTable("revisions");
    EXPECT_EQ(doc().GetLastRevisionID(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(DocumentLookupsTest, MonthlyTurnoverOfAYearWithoutDocuments) {
    // Prefilling 40 slots with 5.0 shows that the call clears every slot and returns 1 for a year
    // with no documents.
    std::array<double, 40> sums;
    sums.fill(5.0);
    EXPECT_EQ(doc().GetMonthlyTurnover(2023, sums.data()), 1);
    for (const double sum : sums)
        EXPECT_EQ(sum, 0.0);
}

TEST_F(DocumentLookupsTest, MonthlyTurnoverSumsEachKindByMonth) {
    addStockNote(71, "2024-03-15", 1, 0, 0, 1, 100.0);
    addStockNote(72, "2024-03-20", 1, 0, 0, 2, 20.5);
    addStockNote(73, "2023-03-20", 1, 0, 0, 1, 999.0); // another year
    TestDocument::Delivery(74)
        .Date(u"2024-07-01"_s)
        .Set("oblagaema_sum", 300.0)
        .Set("transport_costs", 12.5)
        .Store(1)
        .Insert(db());
    exec("INSERT INTO production_cmp (doc_id, doc_dt, code, quantity, cost_price, store_id) VALUES "
         "(75, '2024-12-31', 'P', 3, 1.3333, 2);");
    std::array<double, 40> sums{};
    // Slot 3*month+1 holds sales, 3*month+2 deliveries and 3*month+3 production, with slot 0 the
    // largest of them; slots 1 to 3 stay 0. March sales are 100.0 + 20.5 = 120.5 (note 73 is
    // 2023), July is 300.0 + 12.5 transport, and December production 3 * 1.3333 = 3.9999 reads
    // back as 4.0.
    ASSERT_EQ(doc().GetMonthlyTurnover(2024, sums.data()), 1);
    EXPECT_DOUBLE_EQ(sums[10], 120.5);        // March sales
    EXPECT_DOUBLE_EQ(sums[3 * 7 + 2], 312.5); // July deliveries with transport
    EXPECT_DOUBLE_EQ(sums[3 * 12 + 3], 4.0);  // December production, rounded by the engine
    EXPECT_DOUBLE_EQ(sums[0], 312.5);
    for (const int element : {1, 2, 3})
        EXPECT_EQ(sums[element], 0.0);

    st_store store;
    store.id = 1;
    // With store 1 active, note 72 and the production (both store 2) drop out: March falls to
    // 100.0, July stays 312.5 and slot 39 returns to 0.
    doc().SetActiveStore(store);
    ASSERT_EQ(doc().GetMonthlyTurnover(2024, sums.data()), 1);
    EXPECT_DOUBLE_EQ(sums[10], 100.0);
    EXPECT_DOUBLE_EQ(sums[23], 312.5);
    EXPECT_EQ(sums[39], 0.0);
}

TEST_F(DocumentLookupsTest, MonthlyTurnoverSingleNoteSetsTheMaximum) {
    addStockNote(81, "2024-03-15", 1, 0, 0, 1, 100.0);
    std::array<double, 40> sums{};
    ASSERT_EQ(doc().GetMonthlyTurnover(2024, sums.data()), 1);
    EXPECT_DOUBLE_EQ(sums[10], 100.0);
    EXPECT_DOUBLE_EQ(sums[0], 100.0);
}

TEST_F(DocumentLookupsTest, MonthlyTurnoverStopsAtAFailureKeepingTheSalesSummed) {
    addStockNote(91, "2024-02-10", 1, 0, 0, 1, 50.0);
    breakTable("supplies_main");
    std::array<double, 40> sums{};
    // Sales are summed first (February, slot 3*2+1 = 7, gets 50.0); the delivery query then fails,
    // so the call returns 0 before setting the maximum and reports one error.
    EXPECT_EQ(doc().GetMonthlyTurnover(2024, sums.data()), 0);
    EXPECT_DOUBLE_EQ(sums[7], 50.0);
    EXPECT_EQ(sums[0], 0.0);
    EXPECT_EQ(recorder().count(), 1);
}
