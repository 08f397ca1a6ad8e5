/*
 * Tests that SaleUpdateStatements::Build turns a saved sale and its edited input into statements
 * that rewrite only that document's own rows when run. storeDocument seeds a document's main,
 * partner, firm and two item rows under a table prefix. Input describes the edit, with a later day
 * and client 9. LoadedSale reads the stored document back so that Build has both sides. Each test
 * runs the built list and queries the tables to see which rows moved and which kept their old
 * values, or checks the refusal and its message when Build declines.
 */
#include "app/sales/SaleUpdateStatements.h"
#include "app/data/TransactionGuard.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocumentReader.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LoadedSale.h"
#include "tests/support/MessageRecorder.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SaleUpdateStatementsTest : public DatabaseFixture {
protected:
    // A saved document of the prefix's tables under the number, dated 2026-12-01 for client 7.
    // An invoice-family document carries its kind (`docType`).
    void storeDocument(const char* prefix, int number, int docType = -1) {
        // Only the main row gets a doc_type column, and only when docType is 0 or more. Otherwise
        // kind and kindValue stay empty and the insert names no such column.
        const QByteArray p(prefix);
        const QByteArray kind = docType >= 0 ? ", doc_type" : "";
        const QByteArray kindValue = docType >= 0 ? ", " + QByteArray::number(docType) : "";
        exec("INSERT INTO " + p + "_main (doc_id, doc_dt, partner_id, all_sum, total_sum, discount" + kind +
             ") VALUES (" + QByteArray::number(number) + ", '2026-12-01', 7, 25, 30, 0" + kindValue + ");");
        exec("INSERT INTO " + p + "_partners (doc_id, doc_dt, partner_name) VALUES (" +
             QByteArray::number(number) + ", '2026-12-01', 'Old');");
        exec("INSERT INTO " + p +
             "_firmdata (doc_id, doc_dt, firm_name, firm_vat_reg, firm_bank_id) VALUES (" +
             QByteArray::number(number) + ", '2026-12-01', 'Old', 1, 4);");
        // Two item lines, so dates() returns five rows for one document: main, partners, firmdata
        // and both items.
        for (int seq = 1; seq <= 2; ++seq)
            exec("INSERT INTO " + p + "_items (doc_id, doc_dt, seq_id, quantity, end_price) VALUES (" +
                 QByteArray::number(number) + ", '2026-12-01', " + QByteArray::number(seq) + ", 2, 18);");
    }

    // The sums and the 10 % discount differ from the stored 25, 30 and 0. The tests expect the
    // stored figures to survive, so an update rewrites the client, the compiler and the dates, not
    // the amounts.
    static SaleSaveInput Input(int kind, qint64 number) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = number;
        in.isNew = false;
        in.docDate = QDateTime(QDate(2026, 12, 5), QTime(9, 0));
        in.recvDate = in.payDate = in.taxEventDate = in.docDate;
        in.partner.partner_id = 9;
        in.partner.partner_name = u"Нов клиент"_s;
        in.firm.firm_name = u"Фирма"_s;
        in.compiledBy = u"Мария"_s;
        in.sums = {100, 0, 100, 20, 120};
        in.discountPercent = 10;
        return in;
    }

    // Passes the built statements to RunInTransaction and returns its result. The list's ok flag
    // is not read here, so tests assert it before calling run.
    bool run(const SaleSaveStatementList& list) { return RunInTransaction(db(), list.statements); }

    // UNION ALL keeps one doc_dt per row across the four tables, so a document with two lines
    // gives the five entries matched against kMoved or kKept.
    QStringList dates(const char* prefix, int number) {
        const QByteArray p(prefix);
        const QByteArray n = QByteArray::number(number);
        return rows("SELECT doc_dt FROM " + p + "_main WHERE doc_id = " + n +
                    " UNION ALL SELECT doc_dt FROM " + p + "_partners WHERE doc_id = " + n +
                    " UNION ALL SELECT doc_dt FROM " + p + "_firmdata WHERE doc_id = " + n +
                    " UNION ALL SELECT doc_dt FROM " + p + "_items WHERE doc_id = " + n);
    }

    MessageRecorder m_messages;
};

// Five copies of the input's new day and five of the stored day, one per row that dates() returns.
const QStringList kMoved(5, u"2026-12-05"_s);
const QStringList kKept(5, u"2026-12-01"_s);

TEST_F(SaleUpdateStatementsTest, EveryKindRewritesItsHeaderAndDatesOnly) {
    const struct Case {
        const char* name;
        int kind;
        const char* prefix;
    } cases[] = {
        {"stock note", SaleKind::StockNote, "stokovi"},  {"invoice", SaleKind::Invoice, "invoices"},
        {"debit note", SaleKind::DebitNote, "invoices"}, {"credit note", SaleKind::CreditNote, "invoices"},
        {"proforma", SaleKind::Proforma, "proforms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Invoice-family kinds share the invoices tables and are stored with their kind's main
        // doc_type. The other prefixes get -1 and so no doc_type column.
        storeDocument(c.prefix, 20, qstrcmp(c.prefix, "invoices") == 0 ? SaleKindOf(c.kind).mainDocType : -1);
        const SaleSaveStatementList list =
            SaleUpdateStatements::Build(doc(), Input(c.kind, 20), LoadedSale(doc(), c.kind, 20));
        ASSERT_TRUE(list.ok);
        ASSERT_TRUE(run(list));
        EXPECT_EQ(dates(c.prefix, 20), kMoved);
        const QByteArray p(c.prefix);
        // Client and compiler come from the input, while all_sum, total_sum and discount keep the
        // stored 25, 30 and 0.
        EXPECT_EQ(rows("SELECT partner_id, compiled_by, all_sum, total_sum, discount FROM " + p + "_main"),
                  QStringList{u"9|Мария|25|30|0"_s});
        EXPECT_EQ(value("SELECT partner_name FROM " + p + "_partners"), u"Нов клиент"_s);
        // firm_name comes from the input and firm_vat_reg keeps its stored 1, while firm_bank_id
        // ends as 0 rather than the stored 4.
        EXPECT_EQ(rows("SELECT firm_name, firm_vat_reg, firm_bank_id FROM " + p + "_firmdata"),
                  QStringList{u"Фирма|1|0"_s});
        EXPECT_EQ(rows("SELECT quantity, end_price FROM " + p + "_items"),
                  (QStringList{u"2|18"_s, u"2|18"_s}));
        // Empties the prefix's four tables so that the next case can store number 20 again.
        exec("DELETE FROM " + p + "_main; DELETE FROM " + p + "_partners; DELETE FROM " + p +
             "_firmdata; DELETE FROM " + p + "_items;");
    }
}

TEST_F(SaleUpdateStatementsTest, AStockNotesMaterialsFollowItsDateAndClient) {
    storeDocument("stokovi", 20);
    // Material rows of two stock notes. Only the row with doc_id 20 should take the new day and
    // client 9; the row for 21 must stay as stored.
    exec("INSERT INTO soldmat (doc_id, doc_dt, customer_id, code) VALUES (20, '2026-12-01', 7, 'M');");
    exec("INSERT INTO soldmat (doc_id, doc_dt, customer_id, code) VALUES (21, '2026-12-01', 7, 'M');");
    ASSERT_TRUE(run(SaleUpdateStatements::Build(doc(), Input(SaleKind::StockNote, 20),
                                                LoadedSale(doc(), SaleKind::StockNote, 20))));
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, customer_id FROM soldmat ORDER BY doc_id"),
              (QStringList{u"20|2026-12-05|9"_s, u"21|2026-12-01|7"_s}));
}

// Re-dating a saved invoice with stock note moves the invoice rows only: the stock note, its lines
// and its materials keep the day and the client of the goods' leaving.
TEST_F(SaleUpdateStatementsTest, AnInvoiceIsReDatedWithoutItsStockNote) {
    storeDocument("invoices", 150);
    storeDocument("stokovi", 150);
    // Links the stock note to invoice 150 under the same number, so an update keyed on doc_id
    // alone would also reach its rows.
    exec("UPDATE stokovi_main SET invoiced = 1, invoice_id = 150;");
    exec("INSERT INTO soldmat (doc_id, doc_dt, customer_id, code) VALUES (150, '2026-12-01', 7, 'M');");
    ASSERT_TRUE(run(SaleUpdateStatements::Build(doc(), Input(SaleKind::Invoice, 150),
                                                LoadedSale(doc(), SaleKind::Invoice, 150))));
    EXPECT_EQ(dates("invoices", 150), kMoved);
    EXPECT_EQ(value("SELECT partner_id FROM invoices_main"), u"9"_s);
    EXPECT_EQ(dates("stokovi", 150), kKept);
    EXPECT_EQ(rows("SELECT partner_id, invoiced, invoice_id FROM stokovi_main"), QStringList{u"7|1|150"_s});
    EXPECT_EQ(value("SELECT partner_name FROM stokovi_partners"), u"Old"_s);
    EXPECT_EQ(rows("SELECT doc_dt, customer_id FROM soldmat"), QStringList{u"2026-12-01|7"_s});
}

// An invoice and a credit note stored under one number: updating either rewrites its own header,
// copies and line dates, and leaves the other's as they were.
TEST_F(SaleUpdateStatementsTest, ADocumentSharingItsNumberRewritesOnlyItsOwnRows) {
    for (const int kind : {SaleKind::Invoice, SaleKind::CreditNote}) {
        SCOPED_TRACE(kind);
        // The invoice gets doc_type 0 on the stored day. The credit note below gets doc_type 2, a
        // second day, client 8, and one item of quantity -1 so that its line sorts first.
        storeDocument("invoices", 150, 0);
        exec("INSERT INTO invoices_main (doc_id, doc_dt, partner_id, doc_type) VALUES (150, '2026-12-02', 8, "
             "2); "
             "INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (150, '2026-12-02', "
             "'Other'); "
             "INSERT INTO invoices_firmdata (doc_id, doc_dt, firm_name) VALUES (150, '2026-12-02', 'Other'); "
             "INSERT INTO invoices_items (doc_id, doc_dt, seq_id, quantity) VALUES (150, '2026-12-02', 1, "
             "-1);");
        ASSERT_TRUE(run(SaleUpdateStatements::Build(doc(), Input(kind, 150), LoadedSale(doc(), kind, 150))));
        const bool credit = kind == SaleKind::CreditNote;
        const QString updated = u"2026-12-05|9|Нов клиент|Фирма"_s;
        // Partner and firm copies are paired with their main row by rowid. This works because each
        // kind's header rows were inserted in the same order. ORDER BY doc_type lists the invoice
        // (0) before the credit note (2).
        EXPECT_EQ(
            rows("SELECT m.doc_dt, m.partner_id, (SELECT partner_name FROM invoices_partners WHERE rowid = "
                 "m.rowid), (SELECT firm_name FROM invoices_firmdata WHERE rowid = m.rowid) FROM "
                 "invoices_main AS m ORDER BY m.doc_type;"),
            (QStringList{credit ? u"2026-12-01|7|Old|Old"_s : updated,
                         credit ? updated : u"2026-12-02|8|Other|Other"_s}));
        // Sorted by quantity, the credit note's -1 line comes first and the invoice's two lines of
        // 2 follow. Only the updated kind's lines take the new day.
        EXPECT_EQ(rows("SELECT doc_dt FROM invoices_items ORDER BY quantity;"),
                  (QStringList{credit ? u"2026-12-05"_s : u"2026-12-02"_s,
                               credit ? u"2026-12-01"_s : u"2026-12-05"_s,
                               credit ? u"2026-12-01"_s : u"2026-12-05"_s}));
        // Each kind reads back its own copies.
        for (const int read : {SaleKind::Invoice, SaleKind::CreditNote}) {
            // Reading each kind back by number shows that its partner and firm copies stay
            // attached to it after the other kind was rewritten.
            const std::optional<StoredSaleDocument> stored = SaleDocumentReader::Read(doc(), read, 150, 2);
            ASSERT_TRUE(stored.has_value());
            const bool rewritten = read == kind;
            const QString other = read == SaleKind::Invoice ? u"Old"_s : u"Other"_s;
            EXPECT_EQ(stored->partner.partner_name, rewritten ? u"Нов клиент"_s : other);
            ASSERT_TRUE(stored->firm.has_value());
            EXPECT_EQ(stored->firm->firm_name, rewritten ? u"Фирма"_s : other);
        }
        // Empties the invoices tables so that the second kind starts from the same two documents.
        exec(
            "DELETE FROM invoices_main; DELETE FROM invoices_partners; DELETE FROM invoices_firmdata; DELETE "
            "FROM invoices_items;");
    }
}

// An invoice and its debit note under one number, the debit note saved right after the invoice (its
// line numbered from 1 again): re-dating the debit note moves its own line alone, and each kind
// reads its own lines.
TEST_F(SaleUpdateStatementsTest, ADebitNoteSharingItsNumberReDatesAndReadsItsOwnLines) {
    // The invoice's items carry seq_id 1 and 2, and the debit note's single item repeats seq_id 1.
    // So seq_id and number alone cannot tell the two documents' lines apart.
    storeDocument("invoices", 160, 0);
    exec("INSERT INTO invoices_main (doc_id, doc_dt, partner_id, doc_type) VALUES (160, '2026-12-02', 8, 1); "
         "INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) VALUES (160, '2026-12-02', 'Other'); "
         "INSERT INTO invoices_firmdata (doc_id, doc_dt, firm_name) VALUES (160, '2026-12-02', 'Other'); "
         "INSERT INTO invoices_items (doc_id, doc_dt, seq_id, quantity, end_price) VALUES (160, "
         "'2026-12-02', 1, "
         "3, 9);");
    ASSERT_TRUE(run(SaleUpdateStatements::Build(doc(), Input(SaleKind::DebitNote, 160),
                                                LoadedSale(doc(), SaleKind::DebitNote, 160))));
    // In insertion order, the invoice's two lines keep the stored day and the debit note's third
    // line moves.
    EXPECT_EQ(rows("SELECT doc_dt FROM invoices_items ORDER BY rowid;"),
              (QStringList{u"2026-12-01"_s, u"2026-12-01"_s, u"2026-12-05"_s}));
    const struct {
        int kind;
        QStringList quantities;
    } reads[] = {{SaleKind::Invoice, {u"2"_s, u"2"_s}}, {SaleKind::DebitNote, {u"3"_s}}};
    for (const auto& read : reads) {
        const std::optional<StoredSaleDocument> stored = SaleDocumentReader::Read(doc(), read.kind, 160, 2);
        ASSERT_TRUE(stored.has_value());
        QStringList quantities;
        for (const st_sell_line_cells& line : stored->lines)
            quantities.append(line[st_sell_line_cells::Quantity]);
        EXPECT_EQ(quantities, read.quantities) << read.kind;
    }
}

TEST_F(SaleUpdateStatementsTest, ACancelledInvoiceIsRefusedButACancelledNoteIsSaved) {
    SaleSaveInput invoice = Input(SaleKind::Invoice, 150);
    invoice.canceled = true;
    // A cancelled invoice yields ok false, no statements and exactly one message. The cancelled
    // credit note after it records none, so the count stays 1.
    const SaleSaveStatementList refused =
        SaleUpdateStatements::Build(doc(), invoice, LoadedSale(doc(), invoice.docType, invoice.docId));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.statements.isEmpty());
    EXPECT_EQ(m_messages.texts(), QStringList{u"Промяната на анулирани документи е забранена."_s});

    SaleSaveInput note = Input(SaleKind::CreditNote, 151);
    note.canceled = true;
    EXPECT_TRUE(SaleUpdateStatements::Build(doc(), note, LoadedSale(doc(), note.docType, note.docId)).ok);
    EXPECT_EQ(m_messages.count(), 1);
}

TEST_F(SaleUpdateStatementsTest, ReturnedGoodsAndStockNoteInvoicesStoreOnlyTheTail) {
    for (int kind : {SaleKind::ReturnedGoods, SaleKind::InvoiceForStockNote}) {
        SCOPED_TRACE(kind);
        SaleSaveInput in = Input(kind, 20);
        // A VAT ground is set so that its statement is one of the two the list must hold.
        in.vatReason = u"чл. 113"_s;
        const SaleSaveStatementList list =
            SaleUpdateStatements::Build(doc(), in, LoadedSale(doc(), in.docType, in.docId));
        ASSERT_TRUE(list.ok);
        EXPECT_EQ(list.statements.size(), 2); // the VAT ground and the compiler's name
        ASSERT_TRUE(run(list));
        // After the run, vat_reasons holds the input's ground and personnel holds the compiler's
        // name, each as the only row.
        EXPECT_EQ(rows("SELECT vat_reason FROM vat_reasons"), QStringList{u"чл. 113"_s});
        EXPECT_EQ(rows("SELECT full_name FROM personnel"), QStringList{u"Мария"_s});
    }
}

} // namespace
