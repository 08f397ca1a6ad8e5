// A stock note bound to an invoice, a debit note or a credit note carries the document's number
// and kind, whichever command bound it: a new invoice, debit or credit note with its stock note, or
// the invoice for an issued stock note, also for a note a debit note or an invoice held before and
// let go (deleted or annulled keeping its note). Every command that releases or deletes by the
// binding (the deletion and annulment of each kind, the deletion of the stock note offering its
// document) finds the note under that kind, and so do the lookups of the sale view, the frame's
// questions and the cash register's preview. Each number is shared with a document of another kind
// and its own stock note, which nothing touches.
#include "app/cash/CashOperationInvoice.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_stock_note_info.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/shell/CommandIds.h"
#include "app/shell/DocumentRemoval.h"
#include "helperfunc/Numbers.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/SaleDocumentRows.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int InvoiceKind = 0;
constexpr int DebitNoteKind = 1;
constexpr int CreditNoteKind = 2;

// The number the bound document takes, shared with a document of another kind and its note.
constexpr qint64 kNumber = 100;
constexpr qint64 kOtherNote = 700;
constexpr int kOtherCash = 70;
// The invoice the debit and credit notes correct.
constexpr qint64 kCorrected = 80;
// The number of the document a note was bound to before it was let go.
constexpr qint64 kEarlier = 90;
// The stock note's own cash operation (the sale's income).
constexpr int kNoteCash = 50;

// How the stock note is bound.
enum class Bind {
    InvoiceWithNote,      // a new invoice and its stock note
    DebitNote,            // a new debit note and its stock note
    CreditNote,           // a new credit note and the stock note of its returned goods
    InvoiceForIssuedNote, // the invoice for a stock note issued before
};

// What the note was before the invoice for an issued stock note bound it.
enum class Before {
    OwnStockNote,      // a stock note of its own
    InvoiceDeleted,    // an invoice's note, the invoice deleted keeping it
    DebitNoteDeleted,  // a debit note's note, the debit note deleted keeping it
    DebitNoteAnnulled, // a debit note's note, the debit note annulled keeping it
};

// How it is let go afterwards, by the frame's commands.
enum class Release {
    DeleteDocument,    // its document deleted (the note kept when asked)
    AnnulKeepingNote,  // its document annulled, the note kept to be invoiced again
    AnnulDeletingNote, // its document annulled, the note deleted
    DeleteStockNote,   // the note deleted, its document with it on request
};

struct BindingCase {
    std::string name;
    Bind bind;
    Before before;
    Release release;
};

void PrintTo(const BindingCase& c, std::ostream* os) {
    *os << c.name;
}

int KindOf(Bind bind) {
    switch (bind) {
    case Bind::DebitNote:
        return DebitNoteKind;
    case Bind::CreditNote:
        return CreditNoteKind;
    default:
        return InvoiceKind;
    }
}

std::vector<BindingCase> EveryBindingAndRelease() {
    const struct {
        const char* name;
        Bind bind;
        Before before;
    } binds[] = {
        {"invoice", Bind::InvoiceWithNote, Before::OwnStockNote},
        {"debit_note", Bind::DebitNote, Before::OwnStockNote},
        {"credit_note", Bind::CreditNote, Before::OwnStockNote},
        {"invoice_for_an_issued_note", Bind::InvoiceForIssuedNote, Before::OwnStockNote},
        {"invoice_for_a_note_of_a_deleted_invoice", Bind::InvoiceForIssuedNote, Before::InvoiceDeleted},
        {"invoice_for_a_note_of_a_deleted_debit_note", Bind::InvoiceForIssuedNote, Before::DebitNoteDeleted},
        {"invoice_for_a_note_of_an_annulled_debit_note", Bind::InvoiceForIssuedNote,
         Before::DebitNoteAnnulled},
    };
    const struct {
        const char* name;
        Release release;
    } releases[] = {
        {"deleted", Release::DeleteDocument},
        {"annulled_keeping_the_note", Release::AnnulKeepingNote},
        {"annulled_deleting_the_note", Release::AnnulDeletingNote},
        {"note_deleted_with_its_document", Release::DeleteStockNote},
    };
    std::vector<BindingCase> cases;
    for (const auto& b : binds)
        for (const auto& r : releases)
            cases.push_back({std::string(b.name) + "_then_" + r.name, b.bind, b.before, r.release});
    return cases;
}

class StockNoteBindingTest : public ShellCommandsTest, public ::testing::WithParamInterface<BindingCase> {
protected:
    StockNoteBindingTest() {
        CompleteFirmData();
        TestStore(1, u"Склад"_s).Insert(db());
        TestPartner(7, u"Клиент ООД"_s).Insert(doc());
        TestItem(u"A"_s).Name(u"A"_s).Group(1).Quantity(20).InStore(1, 20).Insert(db());
        st_store store;
        store.id = 1;
        doc().SetActiveStore(store);
        TestDocument::Invoice(kCorrected).Type(InvoiceKind).Store(1).Date(u"2024-05-01"_s).Insert(db());
        MakeFrame();
    }

    // A new sale of the kind under the number, one piece of A, as the sale view saves it; the
    // invoice for an issued stock note invoices `toInvoice`, a debit or credit note corrects it.
    // The stock note it made or bound.
    qint64 saveSale(int kind, qint64 number, qint64 toInvoice) {
        EXPECT_TRUE(trySale(kind, number, toInvoice)) << "kind " << kind;
        return kind == SaleKind::InvoiceForStockNote ? toInvoice
               : kind == SaleKind::StockNote         ? number
                                                     : m_stockNoteId;
    }
    // Whether the sale was stored.
    bool trySale(int kind, qint64 number, qint64 toInvoice) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = number;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = in.toInvoiceDate =
            QDateTime(QDate(2024, 5, 2), QTime(10, 0));
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Клиент ООД"_s;
        in.storeId = 1;
        in.toInvoiceId = toInvoice;
        in.sums = {5, 0, 5, 1, 6};
        CDBStockSellEntry line;
        line.seq_id = 1;
        line.sel_price = 1;
        line.item_code = u"A"_s;
        line.item_name = u"A"_s;
        line.item_group = 1;
        line.item_units = u"бр."_s;
        line.quantity = 1;
        line.price = 5;
        line.cost_price = 2;
        in.lines = {line};
        SaleStockStatements stock(doc(), 2);
        const SaleSaveStatementList list =
            SaleSaveStatements::BuildNew(doc(), in, SaleSaveStatements::StockBuilder(doc(), stock));
        m_stockNoteId = list.stockNoteId;
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    // The sale's cash income of the note, naming the invoice the note is bound to, as the cash
    // operation dialog stores it.
    void addCashOperation(int recId, qint64 note, qint64 invoice) {
        exec(SqlGateway::Format("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                                "description, based_on_doc_id, invoice_id) VALUES (%d, 0, '', '2024-05-02', "
                                "'2024-05-02', '', %lld, %lld);",
                                recId, static_cast<long long>(note), static_cast<long long>(invoice)));
    }

    // Runs the frame's command on the document the browser answers, with the operator's answers to
    // its messages in order.
    void run(int command, qint64 number, int docType, std::initializer_list<int> answers) {
        browser.answer = ChosenDocument{number, QDateTime::currentDateTime(), docType};
        recorder().clear();
        for (const int answer : answers)
            recorder().pushAnswer(answer);
        EXPECT_TRUE(frame->HandleAdminCommand(command));
    }

    // The note before the invoice for an issued stock note binds it.
    qint64 issueNote(Before before) {
        switch (before) {
        case Before::OwnStockNote: {
            const qint64 note = saveSale(SaleKind::StockNote, 500, 0);
            addCashOperation(kNoteCash, note, 0);
            return note;
        }
        case Before::InvoiceDeleted: {
            const qint64 note = saveSale(SaleKind::Invoice, kEarlier, 0);
            addCashOperation(kNoteCash, note, kEarlier);
            run(cmd::DeleteInvoices, kEarlier, InvoiceKind, {mb::IdYes, mb::IdOk, mb::IdNo});
            return note;
        }
        case Before::DebitNoteDeleted:
        case Before::DebitNoteAnnulled: {
            const qint64 note = saveSale(SaleKind::DebitNote, kEarlier, kCorrected);
            addCashOperation(kNoteCash, note, kEarlier);
            if (before == Before::DebitNoteDeleted)
                run(cmd::DeleteDebitNotes, kEarlier, DebitNoteKind, {mb::IdYes, mb::IdOk, mb::IdNo});
            else
                run(cmd::AnnulInvoice, kEarlier, DebitNoteKind, {mb::IdYes, mb::IdYes});
            return note;
        }
        }
        return 0;
    }

    // "invoiced/invoice_id/doc_type" of the note, empty when it is gone.
    QString binding(qint64 note) {
        return rows(SqlGateway::Format("SELECT invoiced || '/' || invoice_id || '/' || doc_type FROM "
                                       "stokovi_main WHERE doc_id = %lld;",
                                       static_cast<long long>(note)))
            .join(u',');
    }
    // "invoiced/invoice_id" of the note's lines.
    QString linesBinding(qint64 note) {
        return rows(SqlGateway::Format("SELECT invoiced || '/' || invoice_id FROM stokovi_items WHERE doc_id "
                                       "= %lld;",
                                       static_cast<long long>(note)))
            .join(u',');
    }
    // Whether the note is offered for a new invoice: among the stock notes not invoiced.
    bool offeredForInvoicing(qint64 note) {
        return intValue(
                   SqlGateway::Format("SELECT COUNT(*) FROM stokovi_main WHERE doc_id = %lld AND doc_id IN "
                                      "(SELECT doc_id FROM stokovi_items WHERE invoiced = 0);",
                                      static_cast<long long>(note))) == 1;
    }
    QStringList documents(qint64 number) {
        return rows(SqlGateway::Format("SELECT doc_type || ':' || canceled FROM invoices_main WHERE doc_id = "
                                       "%lld ORDER BY doc_type;",
                                       static_cast<long long>(number)));
    }
    QString cashInvoice(int recId) {
        return value(SqlGateway::Format("SELECT invoice_id FROM cash_register WHERE rec_id = %d;", recId));
    }

    // What the sale view (the invoice's note), the frame (the note it asks about, the document it
    // offers with the note) and the cash register (the kind of the invoice it previews) find for the
    // document of the number and kind: the note, in one text.
    QString lookups(qint64 number, int kind, qint64 note) {
        st_stock_note_info info;
        info.invoice_id = number;
        info.invoice_type = kind;
        EXPECT_EQ(doc().GetStockNoteOfInvoice(&info), 1);
        const std::optional<qint64> bound = DocumentRemoval::BoundStockNote(doc(), number, kind);
        st_stock_note_info header;
        EXPECT_EQ(doc().LoadStockNoteHeader(note, &header), 1);
        const std::optional<int> cashKind = CashOperationInvoice::DocType(doc(), note, number);
        return u"note %1, asked %2, offers %3:%4, cash previews %5"_s.arg(info.doc_id)
            .arg(bound ? *bound : -1)
            .arg(header.invoice_id)
            .arg(header.doc_type)
            .arg(cashKind ? *cashKind : -9);
    }

    FakeDocumentBrowser browser;

private:
    qint64 m_stockNoteId = 0;
};

TEST_P(StockNoteBindingTest, TheNoteIsFoundUnderTheKindItIsBoundTo) {
    const BindingCase& c = GetParam();
    const int kind = KindOf(c.bind);
    // The document of another kind sharing the number, with its own note and cash operation.
    const int otherKind = kind == InvoiceKind ? DebitNoteKind : InvoiceKind;
    AddSaleWithStockNote(db(), kNumber, otherKind, kOtherNote, u"A"_s, 1, 1, kOtherCash, u"2024-05-02"_s);
    const QString other = binding(kOtherNote);
    ASSERT_EQ(other, u"1/100/%1"_s.arg(otherKind));

    // Bound.
    qint64 note = 0;
    switch (c.bind) {
    case Bind::InvoiceWithNote:
        note = saveSale(SaleKind::Invoice, kNumber, 0);
        addCashOperation(kNoteCash, note, kNumber);
        break;
    case Bind::DebitNote:
        note = saveSale(SaleKind::DebitNote, kNumber, kCorrected);
        addCashOperation(kNoteCash, note, kNumber);
        break;
    case Bind::CreditNote:
        note = saveSale(SaleKind::CreditNote, kNumber, kCorrected);
        addCashOperation(kNoteCash, note, kNumber);
        break;
    case Bind::InvoiceForIssuedNote:
        note = issueNote(c.before);
        ASSERT_TRUE(offeredForInvoicing(note)) << binding(note).toStdString();
        ASSERT_EQ(saveSale(SaleKind::InvoiceForStockNote, kNumber, note), note);
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(note, 0);
    EXPECT_EQ(binding(note), u"1/100/%1"_s.arg(kind));
    EXPECT_EQ(linesBinding(note), u"1/100"_s);
    EXPECT_FALSE(offeredForInvoicing(note));
    EXPECT_EQ(cashInvoice(kNoteCash), u"100"_s);
    EXPECT_EQ(lookups(kNumber, kind, note),
              u"note %1, asked %1, offers 100:%2, cash previews %2"_s.arg(note).arg(kind));
    // The bare number names its invoice first, then its debit note: the note of that kind.
    const int firstKind = std::min(kind, otherKind);
    EXPECT_EQ(lookups(kNumber, -1, firstKind == kind ? note : kOtherNote).section(u',', 0, 0),
              u"note %1"_s.arg(firstKind == kind ? note : kOtherNote));

    // Let go.
    const QString noteNumber = GetDocIDAsString(note, 0);
    const bool credit = kind == CreditNoteKind;
    bool noteStays = false;
    switch (c.release) {
    case Release::DeleteDocument:
        run(kind == InvoiceKind     ? cmd::DeleteInvoices
            : kind == DebitNoteKind ? cmd::DeleteDebitNotes
                                    : cmd::DeleteCreditNotes,
            kNumber, kind, {mb::IdYes, mb::IdOk, mb::IdNo});
        EXPECT_EQ(documents(kNumber), QStringList{u"%1:0"_s.arg(otherKind)});
        noteStays = !credit;
        // An invoice or a debit note asks about its own note; a credit note takes it along.
        EXPECT_EQ(recorder().texts().filter(noteNumber).size(), credit ? 0 : 1)
            << recorder().texts().join(u'|').toStdString();
        break;
    case Release::AnnulKeepingNote:
    case Release::AnnulDeletingNote: {
        const bool keep = c.release == Release::AnnulKeepingNote;
        run(cmd::AnnulInvoice, kNumber, kind, {mb::IdYes, keep ? mb::IdYes : mb::IdNo});
        EXPECT_EQ(recorder().last().text, u"Фактурата беше анулирана успешно."_s);
        QStringList expected{u"%1:0"_s.arg(otherKind), u"%1:1"_s.arg(kind)};
        expected.sort();
        EXPECT_EQ(documents(kNumber), expected);
        noteStays = keep && !credit;
        // A credit note's note goes without a question; the others ask whether to keep it.
        EXPECT_EQ(recorder().count(), credit ? 2 : 3) << recorder().texts().join(u'|').toStdString();
        break;
    }
    case Release::DeleteStockNote:
        run(cmd::DeleteStockNotes, note, -1, {mb::IdYes, mb::IdOk, mb::IdYes, mb::IdOk});
        EXPECT_EQ(recorder().texts().filter(u"№0000000100"_s).size(), 1)
            << recorder().texts().join(u'|').toStdString();
        EXPECT_EQ(documents(kNumber), QStringList{u"%1:0"_s.arg(otherKind)});
        break;
    }
    if (noteStays) {
        EXPECT_EQ(binding(note).section(u'/', 0, 1), u"0/0"_s);
        EXPECT_EQ(linesBinding(note), u"0/0"_s);
        EXPECT_TRUE(offeredForInvoicing(note));
        // The cash operation still previews the document it paid while that is stored (annulled).
        const int paid = c.release == Release::AnnulKeepingNote ? kind : -1;
        EXPECT_EQ(lookups(kNumber, kind, note),
                  u"note 0, asked 0, offers 0:%1, cash previews %2"_s.arg(binding(note).section(u'/', 2, 2),
                                                                          QString::number(paid)));
    } else {
        EXPECT_EQ(binding(note), QString());
        EXPECT_EQ(rows(SqlGateway::Format("SELECT doc_id FROM stokovi_items WHERE doc_id = %lld;",
                                          static_cast<long long>(note))),
                  QStringList());
    }
    // A deletion takes the invoice off the note's cash operation; an annulment leaves it.
    if (noteStays) {
        EXPECT_EQ(cashInvoice(kNoteCash), c.release == Release::DeleteDocument ? u"0"_s : u"100"_s);
    }
    // The other kind's document, note and cash operation are as they were.
    EXPECT_EQ(binding(kOtherNote), other);
    EXPECT_EQ(cashInvoice(kOtherCash), u"100"_s);
    EXPECT_EQ(lookups(kNumber, otherKind, kOtherNote),
              u"note %1, asked %1, offers 100:%2, cash previews %2"_s.arg(kOtherNote).arg(otherKind));
}

INSTANTIATE_TEST_SUITE_P(EveryBindingAndRelease, StockNoteBindingTest,
                         ::testing::ValuesIn(EveryBindingAndRelease()),
                         [](const ::testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

// Returned goods are never invoiced: the invoice for an issued stock note refuses the stock note of
// a credit note that was left unbound, which keeps its kind.
TEST_F(StockNoteBindingTest, ReturnedGoodsAreNeverInvoiced) {
    AddSaleWithStockNote(db(), kNumber, CreditNoteKind, 501, u"A"_s, -1, 1, kNoteCash, u"2024-05-02"_s);
    exec("UPDATE stokovi_main SET invoiced = 0, invoice_id = 0 WHERE doc_id = 501; UPDATE stokovi_items SET "
         "invoiced = 0, invoice_id = 0 WHERE doc_id = 501;");
    recorder().clear();
    EXPECT_FALSE(trySale(SaleKind::InvoiceForStockNote, 101, 501));
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Стоковата разписка 0000000501 вече е фактурирана или не съществува."_s});
    EXPECT_EQ(binding(501), u"0/0/2"_s);
    EXPECT_EQ(documents(101), QStringList());
}

} // namespace
