// A stored document on screen whose stored state changes before it is saved again, annulled or
// corrected (another copy of the program, or another window of this one, commits while the save
// waits for the database): the refusal its rules give for that state is made on the state of the
// moment of writing, in the operator's words, and nothing of the save is stored, no stock moved. A document
// deleted meanwhile (the state every save again refuses) is the table of StoredRecordGoneTest.
#include "app/data/records/CDBRevisionEntry.h"
#include "app/sales/SaleDocKinds.h"
#include "app/shell/DocumentRemoval.h"
#include "app/stockops/RevisionSave.h"
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class StoredStateRefusalTest;

struct StateCase {
    const char* name;
    // Stores the document as the window loaded it.
    std::function<void(StoredStateRefusalTest&)> store;
    // What changes its state meanwhile, committed by another connection.
    QByteArray change;
    // The save of the document on screen (the window still holds the state it read).
    std::function<bool(StoredStateRefusalTest&)> saveAgain;
    // What the operator is told, and under which caption.
    QString refusal;
    QString caption;
    // The stored rows of the document, each query's rows joined: as the first save left them.
    QList<QByteArray> stored;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredStateRefusalTest : public DocumentSavesFixture, public ::testing::WithParamInterface<StateCase> {
public:
    // Count 9 of the store: item A expected 10, counted 11.
    CDBRevisionEntry m_count{StoredDay(), 9};
    bool saveCount(bool isNew, double counted) {
        if (isNew)
            m_count.components = {
                CDBRevisionComponent(u"A"_s, u"Стока A"_s, 1, u"Група"_s, u"бр."_s, 10, 11, 2.0, 0.0, 0.0)};
        m_count.components[0].actual_quantity = counted;
        RevisionSaveInput in;
        in.isNew = isNew;
        in.storeId = Store;
        return RevisionSave::Store(doc(), &m_count, in);
    }
    // A count of the store dated after count 9 that holds item A, stored by another copy.
    static QByteArray LaterCount() {
        return "INSERT INTO revisions VALUES (30, '2026-03-20', '', 3); INSERT INTO revisions_cmp (doc_id, "
               "doc_dt, item_code, projected_quantity, actual_quantity, store_id) VALUES (30, '2026-03-20', "
               "'A', 11, 11, 3);";
    }
};

const QString kAnnulled = u"Промяната на анулирани документи е забранена."_s;
// The refusal of a note whose invoice, chosen from the invoices not annulled, was annulled meanwhile.
const QString kCorrectedAnnulled =
    u"Фактурата 0000000120, която документът коригира, е анулирана междувременно.\n\nОперацията не е "
    u"извършена."_s;
const QString kCountedLater = u"вече е включен в друга ревизия, създадена след тази ревизия."_s;

std::vector<StateCase> RefusedStates() {
    using T = StoredStateRefusalTest;
    return {
        {"invoice_annulled",
         [](T& t) { t.storeSale(SaleKind::Invoice); },
         "UPDATE invoices_main SET canceled = '1' WHERE doc_id = 20; "
         "UPDATE invoices_items SET canceled = '1' WHERE doc_id = 20;",
         [](T& t) { return t.saveSaleAgain(SaleKind::Invoice); },
         kAnnulled,
         u"Забранено действие"_s,
         // the invoice, loaded not annulled
         {"SELECT doc_dt || ' ' || partner_id FROM invoices_main;",
          "SELECT doc_dt || ' ' || partner_name FROM invoices_partners;",
          "SELECT doc_dt || ' ' || firm_name FROM invoices_firmdata;", "SELECT doc_dt FROM invoices_items;"}},
        // The annulment of the invoice on the frame's browser, made again: its stock note stays.
        {"invoice_annulled_again",
         [](T& t) {
             t.storeSale(SaleKind::Invoice);
             t.exec(
                 "INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, invoice_id, doc_type, store_id) VALUES "
                 "(21, '2026-03-14', 1, 20, 0, 3);");
         },
         "UPDATE invoices_main SET canceled = '1' WHERE doc_id = 20; "
         "UPDATE invoices_items SET canceled = '1' WHERE doc_id = 20;",
         [](T& t) {
             return DocumentRemoval::AnnulInvoice(t.doc(), 20, DocumentRemoval::InvoiceType, 21,
                                                  DocumentRemoval::NoteAfterAnnulment::Delete) ==
                    DocumentRemoval::AnnulmentResult::Done;
         },
         kAnnulled,
         u"Забранено действие"_s,
         {"SELECT doc_id || ' ' || invoiced || ' ' || invoice_id FROM stokovi_main;"}},
        // A debit or credit note of an invoice chosen from the invoices not annulled.
        {"debit_note_of_an_invoice_annulled",
         [](T&) {},
         "UPDATE invoices_main SET canceled = '1' WHERE doc_id = 120;",
         [](T& t) { return t.saveSale(SaleKind::DebitNote, T::SaleLine(2, u"B"_s, 1)); },
         kCorrectedAnnulled,
         u"Забранено действие"_s,
         {"SELECT doc_id FROM invoices_main WHERE doc_id <> 120;", "SELECT doc_id FROM invoices_items;",
          "SELECT doc_id FROM stokovi_main;"}},
        {"credit_note_of_an_invoice_annulled",
         [](T&) {},
         "UPDATE invoices_main SET canceled = '1' WHERE doc_id = 120;",
         [](T& t) { return t.saveSale(SaleKind::CreditNote, T::SaleLine(2, u"B"_s, 1)); },
         kCorrectedAnnulled,
         u"Забранено действие"_s,
         {"SELECT doc_id FROM invoices_main WHERE doc_id <> 120;", "SELECT doc_id FROM invoices_items;",
          "SELECT doc_id FROM stokovi_main;"}},
        {"new_stock_count_item_counted_later",
         [](T&) {},
         T::LaterCount(),
         [](T& t) { return t.saveCount(true, 11); },
         u"Не можете да добавите артикула, тъй като той "_s + kCountedLater,
         u"Непозволено действие"_s,
         {"SELECT doc_id FROM revisions WHERE doc_id = 9;",
          "SELECT doc_id FROM revisions_cmp WHERE doc_id = 9;"}},
        {"stored_stock_count_item_counted_later",
         [](T& t) { ASSERT_TRUE(t.saveCount(true, 11)); },
         T::LaterCount(),
         [](T& t) { return t.saveCount(false, 13); },
         u"Не можете да промените наличността на артикула, тъй като той "_s + kCountedLater,
         u"Непозволено действие"_s,
         {"SELECT doc_dt FROM revisions WHERE doc_id = 9;",
          "SELECT ROUND(actual_quantity, 5) FROM revisions_cmp WHERE doc_id = 9;"}},
    };
}

TEST_P(StoredStateRefusalTest, TheStateOfTheMomentOfWritingIsRefusedAndNothingIsStored) {
    const StateCase& c = GetParam();
    c.store(*this);
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    const QStringList storedBefore = rowsOf(c.stored);
    const QString stockBefore = allStock();
    const QStringList rememberedBefore = rememberedNames();
    ASSERT_TRUE(storeMeanwhile(c.change));
    EXPECT_FALSE(c.saveAgain(*this));
    EXPECT_TRUE(storedMeanwhile());
    ASSERT_EQ(recorder().texts(), QStringList{c.refusal});
    EXPECT_EQ(recorder().last().caption, c.caption);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconInformation));
    EXPECT_EQ(rowsOf(c.stored), storedBefore);
    EXPECT_EQ(allStock(), stockBefore);
    EXPECT_EQ(rememberedNames(), rememberedBefore);
}

// Another workstation saved the count on screen meanwhile (item A counted 12 instead of 11, its
// stock corrected by 1): this save posts what its count differs from what is stored now, so that
// the stock ends at the quantity counted last.
TEST_F(StoredStateRefusalTest, ACountSavedMeanwhilePostsFromWhatItStores) {
    ASSERT_TRUE(saveCount(true, 11));
    const QByteArray stockOfA =
        "SELECT ROUND(quantity, 5) || '' FROM stocks WHERE code = 'A' UNION ALL SELECT "
        "ROUND(quantity, 5) || '' FROM stores_qtty WHERE code = 'A' AND store_id = 3;";
    ASSERT_EQ(rows(stockOfA), (QStringList{u"11.0"_s, u"11.0"_s}));
    recorder().clear();
    ASSERT_TRUE(
        storeMeanwhile("UPDATE revisions_cmp SET actual_quantity = 12 WHERE doc_id = 9; UPDATE stocks "
                       "SET quantity = quantity + 1 WHERE code = 'A'; UPDATE stores_qtty SET quantity = "
                       "quantity + 1 WHERE code = 'A' AND store_id = 3;"));
    EXPECT_TRUE(saveCount(false, 13));
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(rows(stockOfA), (QStringList{u"13.0"_s, u"13.0"_s}));
    EXPECT_EQ(rows("SELECT ROUND(actual_quantity, 5) || '' FROM revisions_cmp WHERE doc_id = 9;"),
              QStringList{u"13.0"_s});
}

INSTANTIATE_TEST_SUITE_P(EverySaveAgain, StoredStateRefusalTest, ::testing::ValuesIn(RefusedStates()),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
