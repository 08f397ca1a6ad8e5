// Opening a database gives a stock note left bound under a kind no document of its number has the
// kind of the invoice that holds it: an earlier version let a debit note's note keep the debit
// note's kind when an invoice was made for it. A note is rebound only where the one document of its
// number is an invoice of its partner made of its lines and holding no other note; every other note
// stays as it is, a note whose document was purged on purpose included. A second run changes nothing.
#include "app/data/StockNoteKindRepair.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_note_info.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int InvoiceKind = 0;
constexpr int DebitNoteKind = 1;
constexpr int CreditNoteKind = 2;

// The number the note is bound to, the note itself and a second note.
constexpr qint64 kNumber = 30;
constexpr qint64 kNote = 501;
constexpr qint64 kOtherNote = 502;
constexpr int kClient = 7;

struct Line {
    const char* code;
    double quantity;
};
const QList<Line> kLines{{"A", 2}, {"B", 1}};

class StockNoteKindRepairTest;

struct RepairCase {
    std::string name;
    std::function<void(StockNoteKindRepairTest&)> store;
    QString noteAfter; // invoiced|invoice_id|doc_type of the note once the database is opened
};

void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << c.name;
}

class StockNoteKindRepairTest : public DatabaseFixture, public ::testing::WithParamInterface<RepairCase> {
public:
    // A stock note bound to the number under the kind, its lines bound with it unless told.
    void note(qint64 id, qint64 number, int kind, const QList<Line>& lines = kLines, bool linesBound = true) {
        TestDocument note = TestDocument::StockNote(id)
                                .Date(u"2026-02-10"_s)
                                .PartnerId(kClient)
                                .Set("invoiced", number != 0 ? 1 : 0)
                                .Set("invoice_id", number)
                                .Type(kind);
        int seq = 1;
        for (const Line& line : lines)
            note.Line(TestDocumentLine(QString::fromLatin1(line.code))
                          .Quantity(line.quantity)
                          .Set("seq_id", seq++)
                          .Set("invoiced", linesBound && number != 0 ? 1 : 0)
                          .Set("invoice_id", linesBound ? number : 0));
        note.Insert(db());
    }
    // An invoice-family document of the number and kind.
    void document(int kind, const QList<Line>& lines = kLines, int partner = kClient, int canceled = 0) {
        TestDocument document = TestDocument::Invoice(kNumber)
                                    .Date(u"2026-02-12"_s)
                                    .PartnerId(partner)
                                    .Type(kind)
                                    .Set("canceled", canceled);
        int seq = 1;
        for (const Line& line : lines)
            document.Line(TestDocumentLine(QString::fromLatin1(line.code))
                              .Quantity(kind == CreditNoteKind ? -line.quantity : line.quantity)
                              .Set("seq_id", seq++));
        document.Insert(db());
    }

    QString noteRow() {
        return value(
            "SELECT invoiced || '|' || invoice_id || '|' || doc_type FROM stokovi_main WHERE doc_id = 501;");
    }
    QStringList everyRow() {
        QStringList all;
        for (const char* table : {"stokovi_main", "stokovi_items", "invoices_main", "invoices_items"})
            all += rows(QByteArray("SELECT * FROM ") + table + " ORDER BY rowid;");
        return all;
    }
};

using T = StockNoteKindRepairTest;

// The states an earlier version left, each with what opening makes of the note, and the states that
// are right as they are.
std::vector<RepairCase> EveryState() {
    const QString rebound = u"1|30|0"_s;
    const QString leftAsDebit = u"1|30|1"_s;
    return {
        // An invoice made for a note a debit note held and let go: the note kept the debit note's kind.
        {"invoice_made_for_a_debit_notes_note",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind);
         },
         rebound},
        // The same invoice annulled since, its note never released by the annulment.
        {"the_same_invoice_annulled",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind, kLines, kClient, 1);
         },
         rebound},
        // The invoice deleted and the note never released, or the invoice purged: no document says
        // which, and a purge leaves its notes bound on purpose.
        {"number_without_any_document", [](T& t) { t.note(kNote, kNumber, DebitNoteKind); }, leftAsDebit},
        {"invoice_holding_a_note_of_its_own",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.note(kOtherNote, kNumber, InvoiceKind);
             t.document(InvoiceKind);
         },
         leftAsDebit},
        {"invoice_of_other_quantities",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind, {{"A", 3}, {"B", 1}});
         },
         leftAsDebit},
        {"invoice_of_other_items",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind, {{"A", 2}, {"C", 1}});
         },
         leftAsDebit},
        {"invoice_of_a_line_more",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind, {{"A", 2}, {"B", 1}, {"C", 1}});
         },
         leftAsDebit},
        {"invoice_of_another_client",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind, kLines, 9);
         },
         leftAsDebit},
        {"invoice_beside_a_credit_note_of_the_number",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind);
             t.document(CreditNoteKind, {});
         },
         leftAsDebit},
        {"two_notes_left_under_the_number",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.note(kOtherNote, kNumber, DebitNoteKind);
             t.document(InvoiceKind);
         },
         leftAsDebit},
        {"note_whose_lines_are_not_bound",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind, kLines, false);
             t.document(InvoiceKind);
         },
         leftAsDebit},
        {"note_without_lines",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind, {});
             t.document(InvoiceKind, {});
         },
         leftAsDebit},
        // Returned goods are never invoiced.
        {"returned_goods_beside_an_invoice",
         [](T& t) {
             t.note(kNote, kNumber, CreditNoteKind);
             t.document(InvoiceKind);
         },
         u"1|30|2"_s},
        // Right as they are.
        {"debit_note_with_its_note",
         [](T& t) {
             t.note(kNote, kNumber, DebitNoteKind);
             t.document(DebitNoteKind);
         },
         leftAsDebit},
        {"invoice_with_its_note",
         [](T& t) {
             t.note(kNote, kNumber, InvoiceKind);
             t.document(InvoiceKind);
         },
         rebound},
        {"credit_note_with_its_returned_goods",
         [](T& t) {
             t.note(kNote, kNumber, CreditNoteKind);
             t.document(CreditNoteKind);
         },
         u"1|30|2"_s},
        {"invoice_purged_its_note_kept", [](T& t) { t.note(kNote, kNumber, InvoiceKind); }, rebound},
        {"debit_notes_note_released",
         [](T& t) {
             t.note(kNote, 0, DebitNoteKind);
             t.document(InvoiceKind);
         },
         u"0|0|1"_s},
    };
}

} // namespace

TEST_P(StockNoteKindRepairTest, OpeningRebindsOnlyANoteItsInvoiceProvablyHolds) {
    const RepairCase& c = GetParam();
    c.store(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList stored = everyRow();
    const bool rebinds = noteRow() != c.noteAfter;
    closeDoc();

    ASSERT_NE(doc().GetDB(1), nullptr);

    EXPECT_EQ(noteRow(), c.noteAfter);
    EXPECT_EQ(recorder().texts(), QStringList());
    // Nothing but the note's kind changes.
    const QStringList opened = everyRow();
    if (!rebinds) {
        EXPECT_EQ(opened, stored);
    }
    EXPECT_EQ(opened.size(), stored.size());
    // The invoice's lookup finds the rebound note, as its deletion and annulment do.
    if (rebinds) {
        st_stock_note_info info;
        info.invoice_id = kNumber;
        info.invoice_type = InvoiceKind;
        ASSERT_EQ(doc().GetStockNoteOfInvoice(&info), 1);
        EXPECT_EQ(info.doc_id, kNote);
    }

    // A second run changes nothing.
    EXPECT_TRUE(StockNoteKindRepair::RebindToHoldingInvoices(db()));
    EXPECT_EQ(everyRow(), opened);
}

INSTANTIATE_TEST_SUITE_P(EveryNoteState, StockNoteKindRepairTest, ::testing::ValuesIn(EveryState()),
                         [](const ::testing::TestParamInfo<RepairCase>& info) { return info.param.name; });
