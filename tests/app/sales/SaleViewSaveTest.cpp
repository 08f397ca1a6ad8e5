// The sale view's save by keys: F9 stores each kind with its stock, cost and materials, a saved
// document saved again changes its header only, a failed save leaves the document new, the wait
// for another workstation's save can be cancelled, and the date typed is the date stored.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/sales/CSellOtherDetails.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveLock.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/DateKeys.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PartnerPickerChoice.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Id of the store that UseStore makes active; InStore puts each item's quantity there, and stock()
// reads the rows where store_id is 1.
constexpr int Store = 1;

// Every test here starts from the same state: one firm record, items A, M and S, client 7, store 1
// active, default sale operation 0, and the view open on them. Each test then composes and saves
// its own documents.
class SaleViewSaveTest : public SaleViewFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, because every exec and Insert below writes to the test
        // database it prepares.
        SaleViewFixture::SetUp();
        // VAT 20 on the firm record sets the totals the tests expect. The default lines are 2×10 +
        // 3×5 = 35, VAT 7, total 42.
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        // Item A starts with 10 in stock at cost 4. Selling 2 leaves "A|8|4" in stocks and "A|8"
        // in store 1.
        TestItem(u"A"_s)
            .Name(u"Болт"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(10)
            .CostPrice(4)
            .InStore(Store, 10)
            .Insert(doc());
        // M is the material that service S uses: 10 in stock at cost 2.
        TestItem(u"M"_s)
            .Name(u"Боя"_s)
            .Group(1)
            .Units(u"л"_s)
            .Quantity(10)
            .CostPrice(2)
            .InStore(Store, 10)
            .Insert(doc());
        // S is a service with a recipe of 0.5 M per unit. Selling 3 S records 1.5 M in soldmat and
        // leaves M at 8.5. Its stored line cost of 1 matches 0.5 × 2.
        TestItem(u"S"_s)
            .Name(u"Боядисване"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Service()
            .Recipe()
            .Dirty(1)
            .Component(u"M"_s, 0.5)
            .Insert(doc());
        // Client 7, whom compose loads into the view's partner unless it is told not to.
        TestPartner(7, u"Клиент ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        // The store, the default operation and the records are all in place before Open builds the
        // view, so the view starts on them.
        UseStore();
        SetDefaultSellOp(0);
        Open();
    }

    // A new document of the kind with the client, the people and two lines: 2 of item A at 10.00
    // and 3 of service S at 5.00 (1.5 of material M); other lines when given, and no client when
    // asked (the save asks for one).
    void compose(int kind, qint64 source = 0,
                 const QList<SaleLineTestRows::Row>& lines = {{u"A"_s, 2.0, 10.0}, {u"S"_s, 3.0, 5.0}},
                 bool withClient = true) {
        // Debit notes, credit notes and invoices for a stock note take the invoice branch.
        // m_docType is then overwritten with the real kind.
        if (kind == SaleKind::Proforma)
            m_view->OnNewProforma();
        else if (kind == SaleKind::StockNote)
            m_view->OnNewStockNoteSale();
        else
            m_view->OnNewInvoiceSale();
        // Debit and credit notes take the invoice sequence; they correct a stored invoice. An
        // invoice for a stock note names the stock note.
        m_view->m_docType = kind;
        // These kinds point at a source document: invoice 900 for notes, or the stock note number
        // for InvoiceForStockNote. They also get a fixed source date, which the debit-note case
        // reads back as 2026-11-02.
        if (kind == SaleKind::DebitNote || kind == SaleKind::CreditNote ||
            kind == SaleKind::InvoiceForStockNote) {
            m_view->m_toInvoiceId = source;
            m_view->m_toInvoiceDate = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
        }
        // With withClient false, m_partner stays empty (partner_id 0), so the save has to ask for
        // a client.
        if (withClient) {
            ASSERT_EQ(doc().LoadPartner(7, &m_view->m_partner), 1);
        }
        m_view->m_compiledBy = u"Иван Петров"_s;
        m_view->m_receivedBy = u"Петър Иванов"_s;
        // Header members are pushed to their controls before the lines are filled, so the F9 that
        // reads the controls back gets these values.
        m_view->UpdateData(false);
        // Fill writes only the line model. SetItemCount then tells the list how many rows to show,
        // and UpdateControlStates refreshes the buttons for a new document.
        SaleLineTestRows::Fill(m_view->m_lines, lines, doc());
        m_view->LineList()->SetItemCount(m_view->m_lines.LineCount());
        m_view->UpdateControlStates(1, 0);
        m_view->UpdateTitle();
    }

    // F9, the next-step question answered with `answer`.
    void save(int answer = mb::IdCancel) {
        // The answer is queued before the key, so the recorder hands it to the next-step question
        // that a successful save asks. The Cancel default leaves the view on the saved document.
        recorder.pushAnswer(answer);
        QTest::keyClick(m_view->LineList(), Qt::Key_F9);
    }

    // Returns the stocks rows for A and M (code, quantity, cost), then every item row of store 1.
    // After the default sale this gives A|8|4, M|8.5|2, A|8, M|8.5.
    QStringList stock() {
        return rows("SELECT code, quantity, cost_price FROM stocks WHERE code IN ('A', 'M') ORDER BY code;") +
               rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1 ORDER BY code;");
    }
    // Only task dialogs are kept, as caption|instruction|text. The next-step question after a
    // stored document is one of them, so the count shows how many saves reached it.
    QStringList taskDialogs() {
        QStringList texts;
        for (const UserMessage& message : recorder.messages()) {
            if (message.kind == UserMessage::Kind::TaskDialog)
                texts << message.caption + u'|' + message.instruction + u'|' + message.text;
        }
        return texts;
    }

    MessageRecorder recorder;
};

// One kind to save: a trace name, the kind, and pairs of SQL text with the rows that query must
// return afterwards.
struct SavedKindCase {
    const char* name;
    int kind;
    QList<std::pair<QByteArray, QStringList>> expected;
};

TEST_F(SaleViewSaveTest, F9StoresEveryKindWithItsStockCostAndMaterials) {
    // Stock after a sale of the default lines: A 10−2 = 8 at cost 4, and M 10−1.5 = 8.5 at cost 2.
    // The store rows follow in the same order.
    const QString sold[] = {u"A|8|4"_s, u"M|8.5|2"_s, u"A|8"_s, u"M|8.5"_s};
    // Stock with nothing taken, which the proforma case expects.
    const QString unchanged[] = {u"A|10|4"_s, u"M|10|2"_s, u"A|10"_s, u"M|10"_s};
    // The expected rows check the totals: 42 = 35 + 7 VAT. Line end prices are 2×10 = 20 and 3×5 =
    // 15. A credit note stores all of these negated.
    const QList<SavedKindCase> cases{
        {"stock note",
         SaleKind::StockNote,
         {{"SELECT doc_id, partner_id, invoiced, doc_type, total_sum, store_id FROM stokovi_main",
           {u"1|7|0|0|42|1"_s}},
          {"SELECT partner_name FROM stokovi_partners", {u"Клиент ООД"_s}},
          {"SELECT doc_id, firm_bank_id FROM stokovi_firmdata", {u"1|0"_s}},
          {"SELECT seq_id, item_code, quantity, end_price, cost_price FROM stokovi_items ORDER BY seq_id",
           {u"1|A|2|20|4"_s, u"2|S|3|15|1"_s}},
          {"SELECT doc_id, part_of_code, code, quantity, store_id FROM soldmat", {u"1|S|M|1.5|1"_s}}}},
        {"invoice with stock note",
         SaleKind::Invoice,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, total_sum FROM stokovi_main", {u"1|1|1|0|42"_s}},
          {"SELECT doc_id, doc_type, to_invoice, canceled, total_sum, store_id FROM invoices_main",
           {u"1|0|0|0|42|1"_s}},
          {"SELECT doc_id FROM invoices_partners UNION ALL SELECT doc_id FROM invoices_firmdata",
           {u"1"_s, u"1"_s}},
          {"SELECT seq_id, item_code, quantity, end_price, cost_price, canceled FROM invoices_items ORDER BY "
           "seq_id",
           {u"1|A|2|20|4|0"_s, u"2|S|3|15|1|0"_s}},
          {"SELECT seq_id, invoiced, invoice_id FROM stokovi_items ORDER BY seq_id",
           {u"1|1|1"_s, u"2|1|1"_s}},
          {"SELECT doc_id, part_of_code, code, quantity FROM soldmat", {u"1|S|M|1.5"_s}}}},
        {"proforma",
         SaleKind::Proforma,
         {{"SELECT doc_id, invoiced, total_sum FROM proforms_main", {u"1|0|42"_s}},
          {"SELECT doc_id FROM proforms_partners UNION ALL SELECT doc_id FROM proforms_firmdata",
           {u"1"_s, u"1"_s}},
          {"SELECT seq_id, item_code, quantity, end_price FROM proforms_items ORDER BY seq_id",
           {u"1|A|2|20"_s, u"2|S|3|15"_s}},
          {"SELECT COUNT(*) FROM stokovi_main", {u"0"_s}},
          {"SELECT COUNT(*) FROM soldmat", {u"0"_s}}}},
        {"debit note",
         SaleKind::DebitNote,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, total_sum FROM stokovi_main", {u"1|1|1|1|42"_s}},
          {"SELECT doc_id, doc_type, to_invoice, to_invoice_dt, total_sum FROM invoices_main WHERE doc_id <> "
           "900",
           {u"1|1|900|2026-11-02|42"_s}},
          {"SELECT seq_id, quantity, cost_price FROM invoices_items ORDER BY seq_id",
           {u"1|2|4"_s, u"2|3|1"_s}},
          {"SELECT doc_id, code, quantity FROM soldmat", {u"1|M|1.5"_s}}}},
        {"credit note",
         SaleKind::CreditNote,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, total_sum FROM stokovi_main", {u"1|1|1|2|-42"_s}},
          {"SELECT doc_id, doc_type, to_invoice, all_sum, vat_sum, total_sum FROM invoices_main WHERE doc_id "
           "<> 900",
           {u"1|2|900|-35|-7|-42"_s}},
          {"SELECT seq_id, quantity, price, end_price, cost_price FROM invoices_items ORDER BY seq_id",
           {u"1|-2|-10|-20|-4"_s, u"2|-3|-5|-15|-1"_s}},
          {"SELECT seq_id, quantity, cost_price FROM stokovi_items ORDER BY seq_id",
           {u"1|-2|-4"_s, u"2|-3|-1"_s}},
          {"SELECT doc_id, code, quantity FROM soldmat", {u"1|M|-1.5"_s}}}},
    };
    // All cases share one view and one database, so each pass first empties the document tables
    // and puts A and M back to 10.
    for (const SavedKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM stokovi_main; DELETE FROM stokovi_partners; DELETE FROM stokovi_firmdata; DELETE "
             "FROM "
             "stokovi_items; DELETE FROM invoices_main; DELETE FROM invoices_partners; DELETE FROM "
             "invoices_firmdata; DELETE FROM invoices_items; DELETE FROM proforms_main; DELETE FROM "
             "proforms_partners; DELETE FROM proforms_firmdata; DELETE FROM proforms_items; DELETE FROM "
             "soldmat; "
             "UPDATE stocks SET quantity = 10 WHERE code IN ('A', 'M'); UPDATE stores_qtty SET quantity = "
             "10;");
        // Cleared so that taskDialogs counts only this case's question.
        recorder.clear();
        // Source 900 matters only to the notes; the other kinds ignore it.
        compose(c.kind, 900);
        // The emptied tables make the number taken at compose time 1 for every kind.
        ASSERT_EQ(m_view->m_docId, 1);
        // The invoice 900 a note corrects, stored after the note took its number.
        if (c.kind == SaleKind::DebitNote || c.kind == SaleKind::CreditNote)
            exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type) VALUES (900, '2026-10-01', 0);");
        save();
        // Exactly one next-step question means the save went through without any other dialog
        // stopping it.
        ASSERT_EQ(taskDialogs().size(), 1) << recorder.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(m_view->m_isNew, 0);
        // Each query of the case is compared with its expected rows; the SQL text is printed on a
        // mismatch.
        for (const auto& [sql, expected] : c.expected)
            EXPECT_EQ(rows(sql), expected) << sql.constData();
        QStringList expectedStock;
        // Proformas take no stock, credit notes return it, and every other kind sells it.
        if (c.kind == SaleKind::Proforma)
            expectedStock = QStringList(std::begin(unchanged), std::end(unchanged));
        else if (c.kind == SaleKind::CreditNote)
            // The goods come back at their stored cost; the material returns too.
            expectedStock = {u"A|12|4"_s, u"M|11.5|2"_s, u"A|12"_s, u"M|11.5"_s};
        else
            expectedStock = QStringList(std::begin(sold), std::end(sold));
        EXPECT_EQ(stock(), expectedStock);
    }
}

// Stock note 1 is stored first, then invoiced through InvoiceForStockNote, then invoiced a second
// time.
TEST_F(SaleViewSaveTest, AnInvoiceForAStoredStockNoteLinksItMovesNoStockAndShowsTheSavedInvoice) {
    compose(SaleKind::StockNote);
    save();
    ASSERT_EQ(rows("SELECT doc_id, invoiced FROM stokovi_main;"), QStringList{u"1|0"_s});
    // The stock as the stock note left it, which the invoice must not move again.
    const QStringList stockOfTheNote = stock();

    // Source 1 is the stock note just stored.
    compose(SaleKind::InvoiceForStockNote, 1);
    save();
    EXPECT_EQ(rows("SELECT doc_id, doc_type, total_sum FROM invoices_main;"), QStringList{u"1|0|42"_s});
    EXPECT_EQ(rows("SELECT seq_id, item_code, quantity FROM invoices_items ORDER BY seq_id;"),
              (QStringList{u"1|A|2"_s, u"2|S|3"_s}));
    // The invoice marks the note and each of its lines as invoiced by invoice 1.
    EXPECT_EQ(rows("SELECT doc_id, invoiced, invoice_id FROM stokovi_main;"), QStringList{u"1|1|1"_s});
    EXPECT_EQ(rows("SELECT DISTINCT invoiced, invoice_id FROM stokovi_items;"), QStringList{u"1|1"_s});
    // The goods left with the note, so the invoice leaves stock as it was.
    EXPECT_EQ(stock(), stockOfTheNote);
    // The single soldmat row is still the note's; the invoice adds no materials.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM soldmat;"), 1);
    // The view shows the stored invoice.
    EXPECT_EQ(m_view->m_docType, SaleKind::Invoice);
    EXPECT_EQ(m_view->m_isNew, 0);
    EXPECT_EQ(m_view->m_docId, 1);
    EXPECT_EQ(m_view->m_lines.LineCount(), 2);

    // The same stock note cannot be invoiced twice.
    recorder.clear();
    // The same note again: the refusal names it by its ten-digit number, no question is asked,
    // nothing is stored and the view stays new.
    compose(SaleKind::InvoiceForStockNote, 1);
    save();
    EXPECT_TRUE(taskDialogs().isEmpty());
    EXPECT_TRUE(
        recorder.texts().contains(u"Стоковата разписка 0000000001 вече е фактурирана или не съществува."_s))
        << recorder.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), 1);
    EXPECT_EQ(m_view->m_isNew, 1);
}

// One save per kind. The question's instruction and text differ for stock notes, invoices and
// proformas, in that order.
TEST_F(SaleViewSaveTest, TheNextStepIsAskedByTheDocumentsClass) {
    compose(SaleKind::StockNote);
    save();
    compose(SaleKind::Invoice);
    save();
    compose(SaleKind::Proforma);
    save();
    EXPECT_EQ(
        taskDialogs(),
        (QStringList{u"Запис|Продажбата е съхранена|Продажбата беше съхранена успешно. Как желаете да "
                     u"продължите?"_s,
                     u"Запис|Фактурата е съхранена|Фактурата беше съхранена успешно. Как желаете да "
                     u"продължите?"_s,
                     u"Запис|Проформата е съхранена|Проформа фактурата беше съхранена успешно. Как желаете "
                     u"да продължите?"_s}));
    const UserMessage question = recorder.messages().last();
    // The links and their ids of the last question, the proforma's, are compared as the recorder
    // received them.
    EXPECT_EQ(question.links, (QStringList{u"Отпечатай документа на принтер"_s, u"Започни нова продажба"_s}));
    EXPECT_EQ(question.linkIds, (QList<int>{47, 48}));
}

// Both passes answer StartNewSale. The new document's kind follows the default operation: 0 gives
// a stock note, 1 gives an invoice, and it starts with no lines.
TEST_F(SaleViewSaveTest, StartingANewSaleAfterTheSaveFollowsTheDefaultOperation) {
    for (const int defaultOp : {0, 1}) {
        SCOPED_TRACE(defaultOp);
        SetDefaultSellOp(defaultOp);
        compose(SaleKind::Proforma);
        save(int(ProgramString::StartNewSale));
        EXPECT_EQ(m_view->m_isNew, 1);
        EXPECT_EQ(m_view->m_docType, defaultOp == 0 ? SaleKind::StockNote : SaleKind::Invoice);
        EXPECT_EQ(m_view->m_lines.LineCount(), 0);
    }
    // One proforma is stored per pass.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM proforms_main;"), 2);
}

TEST_F(SaleViewSaveTest, ASavedDocumentSavedAgainChangesItsHeaderOnly) {
    compose(SaleKind::StockNote);
    save();
    ASSERT_EQ(m_view->m_isNew, 0);
    const QStringList stockAfterSave = stock();
    const QStringList linesAfterSave = rows("SELECT seq_id, item_code, quantity, price, end_price, "
                                            "cost_price FROM stokovi_items ORDER BY seq_id;");

    // The operator moves the date; lines changed behind the screen's back are not stored either.
    auto* date = control<QDateTimeEdit>(CSellDlg::IdcDocDate);
    // Only the date is changed through the screen.
    date->setDateTime(QDateTime(QDate(2026, 10, 5), QTime(9, 0)));
    // The model's lines are replaced behind the list (9 of A at 99). The check below shows that a
    // saved-again document keeps its stored lines.
    m_view->m_lines.ClearRows();
    SaleLineTestRows::Fill(m_view->m_lines, {{u"A"_s, 9.0, 99.0}}, doc());
    recorder.pushAnswer(mb::IdCancel);
    // The second save is sent with Ctrl+F9, with a Cancel queued for its question.
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::ControlModifier);

    // The new date reaches all three header tables of the stock note.
    EXPECT_EQ(rows("SELECT doc_dt FROM stokovi_main UNION ALL SELECT doc_dt FROM stokovi_partners UNION ALL "
                   "SELECT doc_dt FROM stokovi_firmdata;"),
              (QStringList{u"2026-10-05"_s, u"2026-10-05"_s, u"2026-10-05"_s}));
    // The stored lines and the materials rows take the new date as well.
    EXPECT_EQ(rows("SELECT DISTINCT doc_dt FROM stokovi_items UNION ALL SELECT doc_dt FROM soldmat;"),
              (QStringList{u"2026-10-05"_s, u"2026-10-05"_s}));
    EXPECT_EQ(
        rows("SELECT seq_id, item_code, quantity, price, end_price, cost_price FROM stokovi_items ORDER BY "
             "seq_id;"),
        linesAfterSave);
    // Stock and lines are as the first save left them, and there is still one document.
    EXPECT_EQ(stock(), stockAfterSave);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;"), 1);
    // Two questions, one for each save.
    EXPECT_EQ(taskDialogs().size(), 2);
}

// The invoice takes its new date; the companion stock note and its lines keep the day the goods
// left, and so do the materials the service consumed.
TEST_F(SaleViewSaveTest, ASavedInvoiceSavedAgainKeepsItsStockNotesDate) {
    // An invoice's save also stores a companion stock note, as the invoice case of the kinds test
    // shows.
    compose(SaleKind::Invoice);
    save();
    ASSERT_EQ(m_view->m_isNew, 0);
    // Rows across five tables: 1 main, 1 partner, 1 firm, 2 lines and 1 material, which makes the
    // 6 checked below.
    const QByteArray stockNoteRows =
        "SELECT doc_id, doc_dt, partner_id FROM stokovi_main UNION ALL SELECT doc_id, doc_dt, partner_name "
        "FROM stokovi_partners UNION ALL SELECT doc_id, doc_dt, firm_name FROM stokovi_firmdata UNION ALL "
        "SELECT doc_id, doc_dt, seq_id FROM stokovi_items UNION ALL SELECT doc_id, doc_dt, customer_id FROM "
        "soldmat;";
    const QStringList stockNote = rows(stockNoteRows);
    ASSERT_EQ(stockNote.size(), 6);
    // Guards that the note is not already dated 2026-10-06, or the comparison further down would
    // prove nothing.
    ASSERT_FALSE(stockNote.first().contains(u"2026-10-06"_s));

    control<QDateTimeEdit>(CSellDlg::IdcDocDate)->setDateTime(QDateTime(QDate(2026, 10, 6), QTime(9, 0)));
    save();
    // Four rows of the new date. DISTINCT folds the two invoice lines into one.
    EXPECT_EQ(
        rows("SELECT doc_dt FROM invoices_main UNION ALL SELECT doc_dt FROM invoices_partners UNION ALL "
             "SELECT doc_dt FROM invoices_firmdata UNION ALL SELECT DISTINCT doc_dt FROM invoices_items;"),
        QStringList(4, u"2026-10-06"_s));
    // The companion note and its material keep their date.
    EXPECT_EQ(rows(stockNoteRows), stockNote);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_items;"), 2);
    // Stock was taken once, at the first save.
    EXPECT_EQ(stock(), (QStringList{u"A|8|4"_s, u"M|8.5|2"_s, u"A|8"_s, u"M|8.5"_s}));
}

TEST_F(SaleViewSaveTest, ASavedInvoiceNamesItsStockNoteForThePrintWhenAllowed) {
    CBrinvastelDoc::SetAllowPrintingOfStockNoteNumber(1);
    // A stock note numbered 4 already exists, so the invoice's companion note takes 5.
    exec("INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, invoice_id, doc_type, store_id) VALUES (4, "
         "'2026-01-01', 0, 0, 0, 1);");
    compose(SaleKind::Invoice);
    save();
    // With the option set, the view keeps which note the invoice names, for the print.
    EXPECT_EQ(m_view->m_noteInfo.invoice_id, m_view->m_docId);
    EXPECT_EQ(m_view->m_noteInfo.doc_id, 5);
}

// The print offered after the save prints the original, for an invoice with "SellsPrintMode"
// copies after it, and asks nothing more.
TEST_F(SaleViewSaveTest, PrintingAfterTheSavePrintsTheOriginalWithItsCopiesWithoutAnotherChoice) {
    // Direct print with 2 copies, and both codes options set, so no codes question comes up during
    // the print.
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 2);
    CBrinvastelDoc::SetAllowStockNotesWithoutCodes(0);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    QStringList jobs;
    // Each job adds its title and the text of its first page, and the hook reports success.
    ScopedHook printer(ProgramPrinter::SetPrintHook, [&](PrintableView& view, const QString& title) {
        jobs << title + u'|' +
                    PdfText::PrintAndRead(view, tempPath() + u"/print%1.pdf"_s.arg(jobs.size())).value(0);
        return true;
    });
    // An invoice gives three jobs, its original and two copies; stock notes and proformas give
    // one.
    const struct Case {
        int kind;
        QStringList titles; // %1: the document's number
        QString heading;
    } cases[] = {
        {SaleKind::StockNote, {u"Untitled"_s}, u"СТОКОВА РАЗПИСКА"_s},
        {SaleKind::Invoice, {u"INVOICE %1 ORIGINAL"_s, u"INVOICE %1"_s, u"INVOICE %1"_s}, u"ФАКТУРА"_s},
        {SaleKind::Proforma, {u"PROFORMA INVOICE %1"_s}, u"ПРОФОРМА ФАКТУРА"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        jobs.clear();
        recorder.clear();
        compose(c.kind);
        // The next-step question is answered with the print link.
        save(int(ProgramString::PrintDocumentOnPrinter));
        ASSERT_EQ(m_view->m_isNew, 0);
        // The next-step question alone.
        EXPECT_EQ(recorder.count(), 1) << recorder.texts().join(u'|').toStdString();
        ASSERT_EQ(jobs.size(), c.titles.size());
        const QString number = GetDocIDAsString(m_view->m_docId, 0);
        for (qsizetype job = 0; job < jobs.size(); ++job) {
            // The document saved a moment ago is printed as it was stored.
            EXPECT_TRUE(jobs[job].startsWith(c.titles[job].arg(number) + u'|')) << jobs[job].toStdString();
            EXPECT_TRUE(jobs[job].contains(c.heading));
            EXPECT_TRUE(jobs[job].contains(u"Артикул A"_s));
            // Only the invoice's first job carries the original mark.
            EXPECT_EQ(jobs[job].contains(u"ОРИГИНАЛ"_s), c.kind == SaleKind::Invoice && job == 0);
        }
    }
}

// Items the CSV import stores have no group: such an item is sold like any other, its stock
// checked and taken.
TEST_F(SaleViewSaveTest, AnItemWithoutAGroupTakesAndChecksItsStockAsAnyItem) {
    // Item G has group 0, 5 in stock and cost 3.
    TestItem(u"G"_s)
        .Name(u"Внос"_s)
        .Group(0)
        .Units(u"бр."_s)
        .Quantity(5)
        .CostPrice(3)
        .InStore(Store, 5)
        .Insert(doc());
    const QByteArray stockOfG = "SELECT quantity FROM stocks WHERE code = 'G' UNION ALL SELECT quantity FROM "
                                "stores_qtty WHERE store_id = 1 AND code = 'G';";
    // One line of 2 of G at 10; the row's last two fields are given as 0.
    compose(SaleKind::StockNote, 0, {{u"G"_s, 2.0, 10.0, 0.0, 0}});
    save();
    ASSERT_EQ(m_view->m_isNew, 0) << recorder.texts().join(u'\n').toStdString();
    // 5−2 = 3 in both stocks and store 1.
    EXPECT_EQ(rows(stockOfG), (QStringList{u"3"_s, u"3"_s}));
    // The line's cost comes from G's card.
    EXPECT_EQ(value("SELECT cost_price FROM stokovi_items WHERE item_code = 'G';"), u"3"_s);

    // 50 of the 3 left is refused; nothing is stored.
    recorder.clear();
    // 50 of the 3 left. F9 is pressed directly, with no answer queued, because no next-step
    // question should follow.
    compose(SaleKind::StockNote, 0, {{u"G"_s, 50.0, 10.0, 0.0, 0}});
    QTest::keyClick(m_view->LineList(), Qt::Key_F9);
    EXPECT_EQ(
        recorder.texts(),
        QStringList{u"Не разполагате с достатъчна наличност от артикула с номенклатурен код G.\n\n"
                    u"Увеличете наличността на артикула или разрешете работата без достатъчна наличност "
                    u"в настройките на програмата."_s});
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;"), 1);
    // The refused save leaves G at 3 in both tables.
    EXPECT_EQ(rows(stockOfG), (QStringList{u"3"_s, u"3"_s}));
}

// A line picked by F2 knows its item: the item renamed on its card meanwhile (as the operator may,
// from the register or the picker), the first F9 stores the stock note, its line under the name it
// shows.
TEST_F(SaleViewSaveTest, ALinePickedByF2IsStoredAfterItsItemIsRenamedOnItsCard) {
    // A stock note with no lines; the line is added below through F2.
    compose(SaleKind::StockNote, 0, {});
    // The picker choice and the quantity dialog are arranged before F2 because both open modally
    // and the key click returns only after they close.
    ChooseItemInPicker(u"A"_s);
    WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
        QWidget* quantity = dialog->Control(CSellNewStockDlg::IdQuantity);
        Retype(quantity, u"2"_s);
        QTest::keyClick(quantity, Qt::Key_Return);
    });
    QTest::keyClick(m_view->LineList(), Qt::Key_F2);
    // The line exists only once every modal has closed.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(m_view->m_lines.LineCount(), 1);

    st_stock_item record;
    // Item A's card is opened in edit mode. Its driver is registered before DoModal, which blocks
    // until OK is clicked.
    CNewStockDlg card(&doc(), CardMode::Edit, &record, u"A"_s, 0, -1, -1);
    OnNextModal([&card](QWidget* dialog) {
        ASSERT_TRUE(WaitForActive(dialog));
        Retype(card.Control(CNewStockDlg::IdName), u"Болт М8"_s);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(card.Control(CNewStockDlg::IdOk)), Qt::LeftButton);
    });
    ASSERT_EQ(card.DoModal(), mb::IdOk);
    // The card stored the new name before the save.
    ASSERT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A';"), u"Болт М8"_s);

    recorder.clear();
    save();
    ASSERT_EQ(m_view->m_isNew, 0) << recorder.texts().join(u'\n').toStdString();
    // The line keeps the name it showed, "Болт", and 10−2 = 8 is left in store 1.
    EXPECT_EQ(rows("SELECT item_code, item_name, quantity FROM stokovi_items;"), QStringList{u"A|Болт|2"_s});
    EXPECT_EQ(rows("SELECT quantity FROM stores_qtty WHERE store_id = 1 AND code = 'A';"),
              QStringList{u"8"_s});
}

// A new stock note with lines of two items; F2, the first item chosen in the picker and its card
// opened by F6, its code unlocked and changed, OK, Esc; F9: the item's row is the line's item, so the
// line is stored under the item's new code with the name it shows, its stock moves under it, and the
// line shows it.
TEST_F(SaleViewSaveTest, ALineFollowsItsItemGivenANewCodeOnItsCardFromThePicker) {
    // Two lines, A and M, with 2 of each, added through the picker.
    compose(SaleKind::StockNote, 0, {});
    for (const QString& code : {u"A"_s, u"M"_s}) {
        ChooseItemInPicker(code);
        WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
            QWidget* quantity = dialog->Control(CSellNewStockDlg::IdQuantity);
            Retype(quantity, u"2"_s);
            QTest::keyClick(quantity, Qt::Key_Return);
        });
        QTest::keyClick(m_view->LineList(), Qt::Key_F2);
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    ASSERT_EQ(m_view->m_lines.LineCount(), 2);

    // On the third F2, the picker is driven to A's row, A's card is opened with F6, its code is
    // changed, and the picker is left with Escape without choosing anything.
    WhenDialog<CNomenclatureSelectionDlg>([this](CNomenclatureSelectionDlg* picker) {
        Retype(picker->SearchBox(), u"A"_s);
        const auto listedRow = [picker] {
            // While the list is loading or a search is pending, the row is reported as -1, so a
            // stale list is never used.
            if (picker->IsLoading() || picker->IsSearchPending())
                return -1;
            for (int row = 0; row < picker->List()->GetItemCount(); ++row)
                if (picker->List()->GetItemText(row, 0) == u"A"_s)
                    return row;
            return -1;
        };
        ASSERT_TRUE(WaitUntil([&] { return listedRow() >= 0; }));
        picker->List()->setFocus();
        // Home, then one Down per row, puts the selection on A.
        QTest::keyClick(picker->List(), Qt::Key_Home);
        for (int step = 0; step < listedRow(); ++step)
            QTest::keyClick(picker->List(), Qt::Key_Down);
        WhenDialog<CNewStockDlg>([this](CNewStockDlg* card) {
            // The code change asks for confirmation, which Yes accepts.
            recorder.pushAnswer(mb::IdYes); // "Промяна на номенклатурния код на този артикул?"
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdUnlockCode)),
                              Qt::LeftButton);
            Retype(card->Control(CNewStockDlg::IdCode), u"A-N"_s);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(card->Control(CNewStockDlg::IdOk)),
                              Qt::LeftButton);
        });
        QTest::keyClick(picker->List(), Qt::Key_F6);
        // Escape is sent only once the picker is the active modal again, so it closes the picker
        // and not the card.
        ASSERT_TRUE(WaitUntil([picker] { return QApplication::activeModalWidget() == picker; }));
        QTest::keyClick(picker->List(), Qt::Key_Escape);
    });
    QTest::keyClick(m_view->LineList(), Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    // The item row is renamed in place: a single row, code A-N, name unchanged.
    ASSERT_EQ(rows("SELECT code, stock_name FROM stocks WHERE code LIKE 'A%';"), QStringList{u"A-N|Болт"_s});
    ASSERT_EQ(m_view->m_lines.LineCount(), 2);

    recorder.clear();
    save();
    ASSERT_EQ(m_view->m_isNew, 0) << recorder.texts().join(u'\n').toStdString();
    // The line is stored under the item's new code. The stock moves under A-N as well, and the
    // line on screen shows A-N.
    EXPECT_EQ(rows("SELECT item_code, item_name, quantity FROM stokovi_items ORDER BY seq_id;"),
              (QStringList{u"A-N|Болт|2"_s, u"M|Боя|2"_s}));
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 1 ORDER BY code;"),
              (QStringList{u"A-N|8"_s, u"M|8"_s}));
    EXPECT_EQ(m_view->m_lines.GetCell(0, st_sell_line_cells::Code), u"A-N"_s);
    EXPECT_EQ(m_view->LineList()->GetItemText(0, st_sell_line_cells::Code), u"A-N"_s);
}

// The client the save asks for leaves the discount and the due date the operator set: the stored
// document carries what the screen showed.
TEST_F(SaleViewSaveTest, TheClientChosenAtTheSaveLeavesTheDiscountAndTheDueDate) {
    // The client's card brings its own discount of 20 and a payment delay of 15 days, which must
    // not replace what the operator set.
    exec("UPDATE partners SET partner_is_customer = 1, default_discount = 20, defer_payment = 15, "
         "partner_mol = '" +
         ToAnsi(u"Петър Иванов"_s) + "' WHERE partner_id = 7;");
    // No client, so the save asks for one.
    compose(SaleKind::StockNote, 0, {{u"A"_s, 2.0, 10.0}, {u"S"_s, 3.0, 5.0}}, false);
    ASSERT_EQ(m_view->m_partner.partner_id, 0);
    Retype(control<QLineEdit>(CSellDlg::IdcDiscount), u"10"_s);
    // The due date is set relative to today, so it does not depend on the day the test runs.
    const QDate due = QDate::currentDate().addDays(3);
    control<QDateTimeEdit>(CSellDlg::IdcPayDate)->setDate(due);
    // 35.00 less 10 % is 31.50; its VAT 6.30.
    ASSERT_EQ(m_view->GetTotal(), 37.8);
    // The picker choice is arranged for the client question the save asks.
    ChoosePartnerInPicker(u"Клиент ООД"_s);
    save();
    ASSERT_EQ(m_view->m_isNew, 0) << recorder.texts().join(u'\n').toStdString();
    // The stored document carries discount 10, the typed due date, and total 37.8 (31.50 + 6.30
    // VAT).
    EXPECT_EQ(rows("SELECT partner_id, discount, pay_dt, total_sum FROM stokovi_main;"),
              QStringList{u"7|10|"_s + due.toString(u"yyyy-MM-dd"_s) + u"|37.8"_s});
    EXPECT_EQ(control<QLineEdit>(CSellDlg::IdcDiscount)->text(), u"10"_s);
}

TEST_F(SaleViewSaveTest, ASavedDocumentRefusesLineChangesAndKeepsItsDiscount) {
    compose(SaleKind::StockNote);
    save();
    ASSERT_EQ(m_view->m_isNew, 0);
    recorder.clear();
    // The six line commands are all disabled on a saved document.
    for (const int id : {CSellDlg::IdAddItem, CSellDlg::IdChangeLine, CSellDlg::IdDeleteLines,
                         CSellDlg::IdAddByBarcode, CSellDlg::IdAddFreeLine, CSellDlg::IdNewItemLine})
        EXPECT_FALSE(m_view->Control(id)->isEnabled()) << id;
    EXPECT_TRUE(control<CNumericEdit>(CSellDlg::IdcDiscount)->isReadOnly());

    // F2 adds a line, F3 changes one, Delete removes one: each is refused with a word on the list.
    m_view->LineList()->setFocus();
    // A row is selected so that F3 and Delete have a line to act on.
    m_view->LineList()->selectRow(0);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_Delete})
        QTest::keyClick(m_view->LineList(), key);
    // Each of the three keys produces one balloon, and none of them reaches a dialog.
    ASSERT_EQ(recorder.count(), 3) << recorder.texts().join(u" / "_s).toStdString();
    for (const UserMessage& message : recorder.messages()) {
        EXPECT_EQ(message.kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(message.caption, u"Записан документ"_s);
        EXPECT_EQ(message.text,
                  u"Редовете, сумите и отстъпката на записан документ не могат да се променят."_s);
    }
    // The lines stay two, both on screen and in the database.
    EXPECT_EQ(m_view->m_lines.LineCount(), 2);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_items;"), 2);
}

TEST_F(SaleViewSaveTest, AFailedTransactionLeavesTheDocumentNewAndTheNextSaveStoresItOnce) {
    compose(SaleKind::Invoice);
    // A VAT reason is set so the test can check that it is remembered only by a save that stored
    // the document.
    m_view->m_vatReason = u"чл. 113"_s;
    // The trigger aborts every insert into invoices_items, so the save fails partway through its
    // transaction.
    exec("CREATE TRIGGER refuse_lines BEFORE INSERT ON invoices_items BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END;");
    save();
    EXPECT_TRUE(taskDialogs().isEmpty());
    // Nothing is remembered of a save that did not happen.
    EXPECT_EQ(Profile::GetString(Profile::SessionData, OptionKeys::kLastVATReason, u"-"_s), u"-"_s);
    ASSERT_GE(recorder.count(), 1);
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(m_view->m_lines.LineCount(), 2);
    // No row is left in any of the four tables, and the stock is untouched.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;") +
                  intValue("SELECT COUNT(*) FROM invoices_main;") +
                  intValue("SELECT COUNT(*) FROM stokovi_items;") + intValue("SELECT COUNT(*) FROM soldmat;"),
              0);
    EXPECT_EQ(stock(), (QStringList{u"A|10|4"_s, u"M|10|2"_s, u"A|10"_s, u"M|10"_s}));

    // With the trigger gone, the same view saves again.
    exec("DROP TRIGGER refuse_lines;");
    recorder.clear();
    save();
    EXPECT_EQ(taskDialogs().size(), 1);
    EXPECT_EQ(m_view->m_isNew, 0);
    // One invoice, numbered 1, with its two lines.
    EXPECT_EQ(rows("SELECT doc_id FROM invoices_main;"), QStringList{u"1"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_items;"), 2);
    // The reason is remembered only now, in the session and in the vat_reasons table.
    EXPECT_EQ(Profile::GetString(Profile::SessionData, OptionKeys::kLastVATReason), u"чл. 113"_s);
    EXPECT_EQ(rows("SELECT vat_reason FROM vat_reasons;"), QStringList{u"чл. 113"_s});
    EXPECT_EQ(stock(), (QStringList{u"A|8|4"_s, u"M|8.5|2"_s, u"A|8"_s, u"M|8.5"_s}));
}

// A negative total is warned of, and the document is stored all the same: the line of -2 brings
// the goods back into the stock at their cost, which leaves the item's cost of 4.00 as it was.
TEST_F(SaleViewSaveTest, ANegativeValueIsWarnedOfAndTheSaveGoesOn) {
    // −2 of A at 10 gives all_sum −20 and, with 20 % VAT, total −24.
    compose(SaleKind::StockNote, 0, {{u"A"_s, -2.0, 10.0}});
    save();
    ASSERT_GE(recorder.count(), 1);
    // The first message is the negative-value warning; the question that follows shows the save
    // went on.
    EXPECT_EQ(recorder.messages().first().text,
              u"Стойността на сделката не може да бъде отрицателна.\r\n\r\nИздайте кредитно известие или "
              u"използвайте функцията за връщане на стоки."_s);
    EXPECT_EQ(recorder.messages().first().caption, u"Недопустима стойност"_s);
    EXPECT_EQ(taskDialogs().size(), 1);
    EXPECT_EQ(m_view->m_isNew, 0);
    EXPECT_EQ(rows("SELECT all_sum, total_sum FROM stokovi_main;"), QStringList{u"-20|-24"_s});
    EXPECT_EQ(rows("SELECT item_code, quantity FROM stokovi_items;"), QStringList{u"A|-2"_s});
    // A returns to 12 at its cost of 4. M is untouched, since no service was sold.
    EXPECT_EQ(stock(), (QStringList{u"A|12|4"_s, u"M|10|2"_s, u"A|12"_s, u"M|10"_s}));
}

TEST_F(SaleViewSaveTest, ALineCostThatCannotBeWorkedOutStopsTheSave) {
    // A recipe sold as goods, whose stale cost needs its components, which cannot be read.
    TestItem(u"R"_s).Name(u"Комплект"_s).Group(1).Recipe().Dirty(1).Component(u"M"_s, 2).Insert(doc());
    // Sales on zero are allowed, so R's missing stock cannot be what stops the save.
    doc().SetSellsOnZero(1);
    compose(SaleKind::StockNote);
    m_view->m_lines.ClearRows();
    SaleLineTestRows::Fill(m_view->m_lines, {{u"R"_s, 1.0, 10.0}}, doc());
    m_view->LineList()->SetItemCount(m_view->m_lines.LineCount());
    m_view->UpdateControlStates(1, 0);
    // Renaming the components table makes reading R's components fail.
    exec("ALTER TABLE stocks_cmp RENAME TO stocks_cmp_away;");
    save();
    EXPECT_TRUE(taskDialogs().isEmpty());
    ASSERT_GE(recorder.count(), 1);
    // The first message carries the error icon, no question follows, and nothing is stored.
    EXPECT_EQ(recorder.messages().first().flags & mb::IconMask, unsigned(mb::IconError));
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;"), 0);
}

TEST_F(SaleViewSaveTest, AnInvoiceNumberOutsideTheStoresRangeIsRefusedBeforeTheChecks) {
    // Manual invoice numbers from 100 to 199. Both the stores row and the doc's active store are
    // changed.
    exec("UPDATE stores SET invoice_auto = 0, invoice_from = 100, invoice_to = 199 WHERE id = 1;");
    st_store store = doc().GetActiveStore();
    store.invoice_auto = 0;
    store.invoice_from = 100;
    store.invoice_to = 199;
    doc().SetActiveStore(store);
    compose(SaleKind::Invoice);
    // Number 200 is one past the range; the text field is set to match.
    m_view->m_docId = 200;
    m_view->m_docNumberText = u"0000000200"_s;
    m_view->UpdateData(false);
    save();
    // The refusal is the only message: it comes before any other check, and nothing is stored.
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().caption, u"Невалиден номер"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), 0);
}

TEST_F(SaleViewSaveTest, TheOperatorMayStopWaitingForAnotherWorkstationsSave) {
    compose(SaleKind::StockNote);
    // The lock on the data folder is taken here, as another workstation's save would hold it.
    SaleSaveLock other(dataFolder());
    ASSERT_TRUE(other.TryTake());
    // Cancel is pressed once the wait box shows.
    QTimer presser;
    // Every 20 ms the timer looks for a visible wait box with an enabled Cancel, clicks it, and
    // stops itself. It runs while F9 waits for the lock.
    presser.setInterval(20);
    QObject::connect(&presser, &QTimer::timeout, [&presser] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CWaitBoxDlg*>(widget);
            if (box != nullptr && box->isVisible() && box->CancelButton() != nullptr &&
                box->CancelButton()->isEnabled()) {
                QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
                presser.stop();
            }
        }
    });
    presser.start();
    save();
    // A stopped timer shows Cancel was clicked. The cancelled wait reports nothing, and nothing is
    // stored.
    EXPECT_FALSE(presser.isActive());
    EXPECT_TRUE(recorder.messages().isEmpty()) << recorder.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(m_view->m_isNew, 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;"), 0);
    // With the lock released, the next F9 stores the note and leaves no lock file behind.
    other.Release();

    recorder.clear();
    save();
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stokovi_main;"), 1);
    EXPECT_FALSE(QFile::exists(dataFolder() + SaleSaveLock::FileName()));
}

} // namespace

TEST_F(SaleViewSaveTest, DetailsTakenWithF5AreStoredWithTheInvoice) {
    using Dlg = CSellOtherDetails;
    // Bank 2, the bank the invoice's firm copy must name.
    exec(
        "INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES (2, 'Bank', 'Varna', 'BIC2', "
        "'BG02', 0, 0);");
    compose(SaleKind::Invoice);
    // Bank transfer is chosen before F5.
    QTest::mouseClick(control<QRadioButton>(CSellDlg::IdcPayBankTransfer), Qt::LeftButton);
    // The F5 dialog is filled: basis, place, object, given by, no VAT with its reason, vehicle and
    // notes.
    WhenDialog<Dlg>([](Dlg* d) {
        Retype(d->Control(Dlg::IdcOsnovanie), u"Договор 7"_s);
        Retype(d->Control(Dlg::IdcPlace), u"Варна"_s);
        Retype(d->Control(Dlg::IdcObject), u"Цех"_s);
        Retype(qobject_cast<QComboBox*>(d->Control(Dlg::IdcGivenBy))->lineEdit(), u"Стоян"_s);
        QTest::mouseClick(d->Control(Dlg::IdcNoVat), Qt::LeftButton);
        Retype(qobject_cast<QComboBox*>(d->Control(Dlg::IdcVatReason))->lineEdit(), u"чл.113 ал.9 от ЗДДС"_s);
        Retype(d->Control(Dlg::IdcNewVehicle), u"нов автомобил"_s);
        qobject_cast<QPlainTextEdit*>(d->Control(Dlg::IdcNotes))->setPlainText(u"Благодарим!"_s);
        QTest::mouseClick(d->Control(Dlg::IdOk), Qt::LeftButton);
    });
    QTest::keyClick(m_view->LineList(), Qt::Key_F5);
    save();

    // With no VAT, the taxable sum and the total are both 35, VAT is 0, and pay_by is 1.
    EXPECT_EQ(
        rows("SELECT osnovanie, place, object, given_by, pay_by, osnovanie_vat, new_vehicle, notes, "
             "oblagaema_sum, vat_sum, total_sum FROM invoices_main;"),
        QStringList{u"Договор 7|Варна|Цех|Стоян|1|чл.113 ал.9 от ЗДДС|нов автомобил|Благодарим!|35|0|35"_s});
    // The invoice's firm copy records VAT registration 0 and bank 2, while the firm card itself
    // stays registered (1).
    EXPECT_EQ(rows("SELECT firm_vat_reg, firm_bank_id FROM invoices_firmdata;"), QStringList{u"0|2"_s});
    EXPECT_EQ(value("SELECT vat_registered FROM firmdata;"), u"1"_s);
}

// The invoice's date typed by keys over the day of its box (the keypad's separators, '/' and '-',
// Backspace after a whole year or a full day, a slip, a paste), from a box on the 16th of a month
// of 28, 30 and 31 days, then F9: the date written is the date stored. A date not taken is told by
// the F9 that ended the typing, which saves nothing; the next F9 stores the box's date.
TEST_F(SaleViewSaveTest, TheDateTypedIntoTheHeaderIsTheDateStoredOrTheOperatorIsTold) {
    // Sales on zero are allowed because each pass sells 2 of A and 1.5 of M, and the passes
    // together would run the 10 in stock out.
    ASSERT_EQ(doc().SetSellsOnZero(1), 1);
    // The shown day is the 16th of February 2027, November 2026 and December 2026, months of 28,
    // 30 and 31 days.
    for (const QDate shown : {QDate(2027, 2, 16), QDate(2026, 11, 16), QDate(2026, 12, 16)})
        for (const DateKeysCase& keysCase : DateKeysCases()) {
            const std::string name = DateKeysName(keysCase, shown);
            compose(SaleKind::Invoice);
            auto* box = control<QDateTimeEdit>(CSellDlg::IdcDocDate);
            ASSERT_NE(box, nullptr);
            // The box is focused with its day section selected, so the typed keys start at the
            // day.
            box->setDate(shown);
            box->setFocus(Qt::TabFocusReason);
            box->setSelectedSection(QDateTimeEdit::DaySection);
            const int stored = intValue("SELECT COUNT(*) FROM invoices_main;");
            recorder.clear();
            TypeDateKeys(box, keysCase);
            // F9 as the operator presses it: to the widget that holds the keyboard.
            recorder.pushAnswer(mb::IdCancel);
            // F9 goes to whatever holds focus, which may still be the date box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            // A non-empty text means the keys leave a date that is not taken. That F9 shows the
            // text, stores nothing and leaves the shown date, and a second F9 stores it.
            const QString told = ToldAfterKeys(keysCase, shown);
            if (!told.isEmpty()) {
                EXPECT_EQ(recorder.texts().join(u" / "_s).toStdString(), told.toStdString()) << name;
                EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), stored) << name;
                EXPECT_EQ(box->date(), shown) << name;
                recorder.clear();
                recorder.pushAnswer(mb::IdCancel);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            }
            // Either way, exactly one more invoice is stored.
            EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), stored + 1)
                << name << " " << recorder.texts().join(u" / "_s).toStdString();
            // substr keeps the first ten characters of the newest invoice's doc_dt, the date
            // without any time part.
            EXPECT_EQ(value("SELECT substr(doc_dt, 1, 10) FROM invoices_main ORDER BY rowid DESC LIMIT 1;")
                          .toStdString(),
                      DateAfterKeys(keysCase, shown).toString(u"yyyy-MM-dd"_s).toStdString())
                << name;
        }
}
