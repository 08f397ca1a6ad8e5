/*
 * Tests the statement lists a sale save builds. SaleSaveStatements::BuildNew turns a SaleSaveInput
 * into SQL statements, checked changes and remembered values, and hands each stock move to a
 * builder callback that appends its own statements. The fixture's run executes a list in one
 * transaction and rolls back when a checked statement changed another number of rows than
 * expected. The last test takes the full path instead: StockBuilder over SaleStockStatements,
 * ForTransaction and RunSaleTransaction. Refusals are expected as exactly one shown message with
 * an empty, not-ok list, for new saves and, through SaleUpdateStatements::Build, for updates of
 * saved documents.
 */
#include "app/sales/SaleSaveStatements.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/sales/SaleUpdateStatements.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LoadedSale.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a stock builder was asked to do, written as a statement the test can see in `stocks`.
bool MoveStock(const SaleStockMove& move, QList<QByteArray>* statements, QStringList*) {
    // Lowers the item's quantity in `stocks` by the moved amount, written with five decimals, so
    // each test can read from `stocks` which moves a save asked for. The item code goes through
    // ToAnsi before formatting. Returning true lets the save go on; the failing builder test shows
    // that false stops it.
    statements->append(SqlGateway::Format("UPDATE stocks SET quantity = (quantity - %.5f) WHERE code = '%q';",
                                          move.quantity, ToAnsi(move.itemCode).constData()));
    return true;
}

// Builds one sale line whose discount_sum follows from the other values: Line(1, "A", 2, 10, 10,
// 0) gives 2 × 10 × 10 / 100 = 2, and the stored end_price is 20 − 2 = 18. The expected rows show
// that a zero cost is stored as the item's own cost (4.5 for A), while a nonzero one (3 for B) is
// kept.
CDBStockSellEntry Line(int seq, const QString& code, double quantity, double price, double discount,
                       double cost, int group = 1) {
    CDBStockSellEntry line;
    line.seq_id = seq;
    line.sel_price = 1;
    line.item_code = code;
    line.item_name = u"Стока "_s + code;
    line.item_group = group;
    line.item_units = u"бр."_s;
    line.quantity = quantity;
    line.price = price;
    line.discount = discount;
    line.discount_sum = quantity * price * discount / 100.0;
    line.cost_price = cost;
    line.vis_code = code;
    line.item_description = u"описание"_s;
    return line;
}

class SaleSaveStatementsTest : public DatabaseFixture {
protected:
    // Leaves store 3 as the only store and makes it the active one, with manual numbering and the
    // invoice range 100 to 199. The range refusals below depend on these bounds, so the record
    // passed to SetActiveStore repeats the inserted ones.
    void SetUp() override {
        exec("DELETE FROM stores;");
        TestStore(3, u"Обект"_s).InvoiceAuto(0).InvoiceRange(100, 199).Insert(doc());
        st_store store;
        store.id = 3;
        store.invoice_auto = 0;
        store.invoice_from = 100;
        store.invoice_to = 199;
        doc().SetActiveStore(store);
        TestItem(u"A"_s).Quantity(10).CostPrice(4.5).Insert(doc());
        TestItem(u"B"_s).Quantity(10).CostPrice(2).Insert(doc());
        // The client and the firm's bank account the documents name.
        TestPartner(7, u"Клиент О'Нийл"_s).Insert(doc());
        // Bank 2 matches the input's bankAccountId, which the firm rows store as firm_bank_id.
        exec("INSERT INTO banks (id, name, hidden, defacc) VALUES (2, 'Bank', 0, 0);");
    }

    // A complete input that each test adjusts. The apostrophe in the client's name has to survive
    // being written into SQL, and the expected rows check that it comes back unchanged. Two lines
    // of A and B (2 × 10 less 10 % and 1 × 7) make the 25 before VAT and the 30 total.
    static SaleSaveInput Input(int kind, qint64 number) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = number;
        in.docDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        in.recvDate = in.docDate;
        in.payDate = QDateTime(QDate(2026, 12, 8), QTime(0, 0));
        in.taxEventDate = in.docDate;
        in.givenBy = u"Иван"_s;
        in.compiledBy = u"Мария"_s;
        in.transportedBy = u"Спиди"_s;
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Клиент О'Нийл"_s;
        in.partner.partner_city = u"Русе"_s;
        in.firm.firm_name = u"Фирма"_s;
        in.firm.city = u"София"_s;
        in.bankAccountId = 2;
        in.storeId = 3;
        in.vatReason = u"чл. 113"_s;
        in.notes = u"бележка"_s;
        in.sums = {25.0, 0.0, 25.0, 5.0, 30.0};
        in.lines = {Line(1, u"A"_s, 2, 10, 10, 0), Line(2, u"B"_s, 1, 7, 0, 3)};
        return in;
    }

    // Runs the list as the save's transaction does: whole, with its checked changes.
    bool run(const SaleSaveStatementList& list) {
        // Every statement runs inside this one guard, so a failed check or a failed statement
        // leaves none of the list committed.
        TransactionGuard transaction(db());
        for (int i = 0; i < list.statements.size(); ++i) {
            if (!transaction.Exec(list.statements[i]))
                return false;
            // sqlite_changes counts the rows changed by the statement just run, so each check is
            // compared right after its own statement index, before the next statement overwrites
            // the count.
            for (const SaleCheckedChange& check : list.checkedChanges) {
                if (check.statement == i && sqlite_changes(db()) != check.expectedChanges) {
                    transaction.Rollback();
                    return false;
                }
            }
        }
        return transaction.Commit();
    }

    MessageRecorder m_messages;
};

// One document kind: the queries to run after its save and the rows each must return, in order.
struct KindCase {
    const char* name;
    int kind;
    qint64 number;
    QList<std::pair<QByteArray, QStringList>> expected;
};

// Every kind is saved from the same input, with each number in the store's range; the stock
// figures start from 10 of A and 10 of B.
TEST_F(SaleSaveStatementsTest, EveryKindLeavesItsRows) {
    const QList<KindCase> cases{
        {"stock note",
         SaleKind::StockNote,
         12,
         {{"SELECT doc_id, partner_id, invoiced, invoice_id, doc_type, total_sum, store_id, notes, pay_dt "
           "FROM "
           "stokovi_main",
           {u"12|7|0|0|0|30|3|бележка|2026-12-08"_s}},
          {"SELECT doc_id, partner_name, partner_city FROM stokovi_partners", {u"12|Клиент О'Нийл|Русе"_s}},
          {"SELECT doc_id, firm_name, firm_bank_id FROM stokovi_firmdata", {u"12|Фирма|2"_s}},
          {"SELECT doc_id, seq_id, item_code, quantity, price, discount, discount_sum, end_price, invoiced, "
           "invoice_id, cost_price, store_id FROM stokovi_items ORDER BY seq_id",
           {u"12|1|A|2|10|10|2|18|0|0|4.5|3"_s, u"12|2|B|1|7|0|0|7|0|0|3|3"_s}},
          {"SELECT code, quantity FROM stocks ORDER BY code", {u"A|8"_s, u"B|9"_s}},
          {"SELECT COUNT(*) FROM invoices_main", {u"0"_s}}}},
        {"invoice with stock note",
         SaleKind::Invoice,
         150,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, total_sum FROM stokovi_main", {u"5|1|150|0|30"_s}},
          {"SELECT doc_id, doc_type, to_invoice, to_invoice_dt, canceled, total_sum, store_id FROM "
           "invoices_main",
           {u"150|0|0|2026-12-01|0|30|3"_s}},
          {"SELECT doc_id FROM stokovi_partners UNION ALL SELECT doc_id FROM invoices_partners",
           {u"5"_s, u"150"_s}},
          {"SELECT doc_id FROM stokovi_firmdata UNION ALL SELECT doc_id FROM invoices_firmdata",
           {u"5"_s, u"150"_s}},
          {"SELECT doc_id, seq_id, quantity, end_price, invoiced, invoice_id, cost_price FROM stokovi_items",
           {u"5|1|2|18|1|150|4.5"_s, u"5|2|1|7|1|150|3"_s}},
          {"SELECT doc_id, seq_id, quantity, end_price, cost_price, canceled, store_id FROM invoices_items",
           {u"150|1|2|18|4.5|0|3"_s, u"150|2|1|7|3|0|3"_s}},
          {"SELECT code, quantity FROM stocks ORDER BY code", {u"A|8"_s, u"B|9"_s}}}},
        {"debit note",
         SaleKind::DebitNote,
         300,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, total_sum FROM stokovi_main", {u"5|1|300|1|30"_s}},
          {"SELECT doc_id, doc_type, to_invoice, to_invoice_dt, total_sum FROM invoices_main",
           {u"300|1|150|2026-11-20|30"_s}},
          {"SELECT doc_id, quantity, price, end_price FROM invoices_items",
           {u"300|2|10|18"_s, u"300|1|7|7"_s}},
          {"SELECT code, quantity FROM stocks ORDER BY code", {u"A|8"_s, u"B|9"_s}}}},
        {"credit note",
         SaleKind::CreditNote,
         301,
         {{"SELECT doc_id, invoiced, invoice_id, doc_type, all_sum, vat_sum, total_sum FROM stokovi_main",
           {u"5|1|301|2|-25|-5|-30"_s}},
          {"SELECT doc_id, doc_type, to_invoice, total_sum FROM invoices_main", {u"301|2|150|-30"_s}},
          {"SELECT doc_id, quantity, price, discount, discount_sum, end_price, cost_price FROM stokovi_items",
           {u"5|-2|-10|-10|-2|-18|-4.5"_s, u"5|-1|-7|0|0|-7|-3"_s}},
          {"SELECT doc_id, quantity, end_price, cost_price FROM invoices_items",
           {u"301|-2|-18|-4.5"_s, u"301|-1|-7|-3"_s}},
          {"SELECT code, quantity FROM stocks ORDER BY code", {u"A|12"_s, u"B|11"_s}}}},
        {"proforma",
         SaleKind::Proforma,
         40,
         {{"SELECT doc_id, invoiced, invoice_id, total_sum, notes FROM proforms_main",
           {u"40|0|0|30|бележка"_s}},
          {"SELECT doc_id, partner_name FROM proforms_partners", {u"40|Клиент О'Нийл"_s}},
          {"SELECT doc_id, firm_bank_id FROM proforms_firmdata", {u"40|2"_s}},
          {"SELECT doc_id, seq_id, quantity, discount_sum, end_price, item_description FROM proforms_items",
           {u"40|1|2|2|18|описание"_s, u"40|2|1|0|7|описание"_s}},
          {"SELECT code, quantity FROM stocks ORDER BY code", {u"A|10"_s, u"B|10"_s}}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the document tables and resets stock before each kind. The value lists
        // (vat_reasons, personnel, transporters) are kept, so their single-row expectations after
        // five saves show that a repeated value is not stored twice.
        exec("DELETE FROM stokovi_main; DELETE FROM stokovi_partners; DELETE FROM stokovi_firmdata; "
             "DELETE FROM stokovi_items; DELETE FROM invoices_main; DELETE FROM invoices_partners; "
             "DELETE FROM invoices_firmdata; DELETE FROM invoices_items; DELETE FROM proforms_main; "
             "DELETE FROM proforms_partners; DELETE FROM proforms_firmdata; DELETE FROM proforms_items; "
             "UPDATE stocks SET quantity = 10;");
        // A stock note numbered 4 makes the kinds that create a stock note of their own take the
        // next number, 5, as the invoice, debit and credit rows expect. It is removed after the
        // save so it does not show up in the expected rows.
        exec("INSERT INTO stokovi_main (doc_id, doc_type) VALUES (4, 0);");
        SaleSaveInput in = Input(c.kind, c.number);
        // Debit and credit notes store these as to_invoice and to_invoice_dt (150, 2026-11-20).
        // The stock note's rows show invoice_id 0, so it ignores them.
        in.toInvoiceId = 150;
        in.toInvoiceDate = QDateTime(QDate(2026, 11, 20), QTime(0, 0));
        const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, MoveStock);
        ASSERT_TRUE(list.ok);
        ASSERT_TRUE(run(list));
        exec("DELETE FROM stokovi_main WHERE doc_id = 4;");
        for (const auto& [sql, rowsWanted] : c.expected)
            EXPECT_EQ(rows(sql), rowsWanted) << sql.constData();
        EXPECT_EQ(rows("SELECT vat_reason FROM vat_reasons"), QStringList{u"чл. 113"_s});
        EXPECT_EQ(rows("SELECT full_name FROM personnel ORDER BY full_name"),
                  (QStringList{u"Иван"_s, u"Мария"_s}));
        EXPECT_EQ(rows("SELECT transporter FROM transporters"), QStringList{u"Спиди"_s});
    }
    // None of the five saves may show a message.
    EXPECT_EQ(m_messages.count(), 0);
}

// Stock note 3 has one line and a cash register entry based on it. Invoicing it has to mark the
// note, its line and the cash entry with invoice 120, and write the invoice's two lines from the
// input. Stock stays at 10 because the note already moved it.
TEST_F(SaleSaveStatementsTest, AnInvoiceForAStockNoteLinksItOnceAndMovesNoStock) {
    exec("INSERT INTO stokovi_main (doc_id, invoiced, invoice_id, doc_type) VALUES (3, 0, 0, 0);");
    exec("INSERT INTO stokovi_items (doc_id, seq_id, item_code, invoiced, invoice_id) VALUES (3, 1, 'A', 0, "
         "0);");
    exec("INSERT INTO cash_register (op_type, osnovanie, doc_dt, pay_to_dt, description, based_on_doc_id) "
         "VALUES (0, '', '2026-12-01', '2026-12-01', '', 3);");
    SaleSaveInput in = Input(SaleKind::InvoiceForStockNote, 120);
    in.toInvoiceId = 3;
    const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, MoveStock);
    ASSERT_TRUE(list.ok);
    ASSERT_TRUE(run(list));
    EXPECT_EQ(rows("SELECT doc_id, invoiced, invoice_id FROM stokovi_main"), QStringList{u"3|1|120"_s});
    EXPECT_EQ(rows("SELECT invoiced, invoice_id FROM stokovi_items"), QStringList{u"1|120"_s});
    EXPECT_EQ(rows("SELECT invoice_id FROM cash_register"), QStringList{u"120"_s});
    EXPECT_EQ(rows("SELECT doc_id, doc_type FROM invoices_main"), QStringList{u"120|0"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_items WHERE doc_id = 120"), 2);
    EXPECT_EQ(rows("SELECT code, quantity FROM stocks ORDER BY code"), (QStringList{u"A|10"_s, u"B|10"_s}));

    // The same stock note a second time: the link changes no row, so nothing of the second
    // invoice stays.
    SaleSaveInput again = Input(SaleKind::InvoiceForStockNote, 121);
    again.toInvoiceId = 3;
    const SaleSaveStatementList second = SaleSaveStatements::BuildNew(doc(), again, MoveStock);
    ASSERT_TRUE(second.ok);
    // The single checked change is the link to the stock note. Since the note is already invoiced,
    // the link matches no row, the count differs from the expected one and run rolls the whole
    // second invoice back.
    ASSERT_EQ(second.checkedChanges.size(), 1);
    EXPECT_FALSE(run(second));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main WHERE doc_id = 121"), 0);
    EXPECT_EQ(rows("SELECT doc_id, invoiced, invoice_id FROM stokovi_main"), QStringList{u"3|1|120"_s});
}

// Each case must show exactly one message and build no statements. A cancelled input is refused
// for an invoice and for a credit note alike. Numbers 200 and 99 lie just outside the store's 100
// to 199 range.
TEST_F(SaleSaveStatementsTest, RefusalsAreShownAndBuildNothing) {
    const struct Case {
        const char* name;
        int kind;
        qint64 number;
        bool canceled;
        QString message;
    } cases[] = {
        {"cancelled invoice", SaleKind::Invoice, 150, true,
         u"Промяната на анулирани документи е забранена."_s},
        {"cancelled credit note", SaleKind::CreditNote, 150, true,
         u"Промяната на анулирани документи е забранена."_s},
        {"invoice outside the range", SaleKind::Invoice, 200, false,
         u"Номерът на фактурата е извън диапазона, определен за активния търговски обект.\r\n\r\nКоригирайте "
         u"номера на документа или променете зададения диапазон за този обект."_s},
        {"invoice for a stock note outside the range", SaleKind::InvoiceForStockNote, 99, false,
         u"Номерът на фактурата е извън диапазона, определен за активния търговски обект.\r\n\r\nКоригирайте "
         u"номера на документа или променете зададения диапазон за този обект."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleSaveInput in = Input(c.kind, c.number);
        in.canceled = c.canceled;
        // Messages pile up across the cases, so the count is taken before each build.
        const int before = int(m_messages.count());
        const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, MoveStock);
        EXPECT_FALSE(list.ok);
        EXPECT_TRUE(list.statements.isEmpty());
        ASSERT_EQ(m_messages.count(), before + 1);
        EXPECT_EQ(m_messages.texts().last(), c.message);
    }
    // A debit note is not range-checked.
    EXPECT_TRUE(SaleSaveStatements::BuildNew(doc(), Input(SaleKind::DebitNote, 900), MoveStock).ok);
}

// Each field is tried with every unstorable value of its type against six saves. Four of them are
// new saves through BuildNew, and two are updates through SaleUpdateStatements::Build of the
// loaded document. The decimals select the number limits: two for money and quantities, five for
// the cost price.
TEST_F(SaleSaveStatementsTest, ValuesTheDatabaseCannotHoldAreRefusedByEveryKindsSaveAndUpdate) {
    using Field = std::function<void(SaleSaveInput&, const UnstorableValue&)>;
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"client", -1, [](SaleSaveInput& in, const UnstorableValue& v) { in.partner.partner_name = v.text; }},
        {"firm's address", -1, [](SaleSaveInput& in, const UnstorableValue& v) { in.firm.address = v.text; }},
        {"notes", -1, [](SaleSaveInput& in, const UnstorableValue& v) { in.notes = v.text; }},
        {"line's name", -1,
         [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[1].item_name = v.text; }},
        {"line's description", -1,
         [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[0].item_description = v.text; }},
        {"price", 2, [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[1].price = v.number; }},
        {"quantity", 2, [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[0].quantity = v.number; }},
        {"line discount", 2,
         [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[0].discount = v.number; }},
        {"cost price", 5,
         [](SaleSaveInput& in, const UnstorableValue& v) { in.lines[1].cost_price = v.number; }},
        {"total", 2, [](SaleSaveInput& in, const UnstorableValue& v) { in.sums.total = v.number; }},
    };
    const struct {
        const char* name;
        int kind;
        qint64 number;
        bool isNew;
    } saves[] = {
        {"stock note", SaleKind::StockNote, 12, true},
        {"invoice", SaleKind::Invoice, 150, true},
        {"proforma", SaleKind::Proforma, 5, true},
        {"credit note", SaleKind::CreditNote, 150, true},
        {"saved invoice", SaleKind::Invoice, 150, false},
        {"saved stock note", SaleKind::StockNote, 12, false},
    };
    for (const auto& field : fields) {
        // A field marked with −1 decimals is a text and is tried with the unstorable texts; any
        // other field is tried with numbers at its own decimals.
        for (const UnstorableValue& value :
             field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
            for (const auto& save : saves) {
                SCOPED_TRACE(std::string(save.name) + ", " + field.name + ", " + value.name);
                SaleSaveInput in = Input(save.kind, save.number);
                in.isNew = save.isNew;
                field.set(in, value);
                const SaleSaveStatementList list =
                    save.isNew
                        ? SaleSaveStatements::BuildNew(doc(), in, MoveStock)
                        : SaleUpdateStatements::Build(doc(), in, LoadedSale(doc(), in.docType, in.docId));
                EXPECT_FALSE(list.ok);
                EXPECT_TRUE(list.statements.isEmpty());
                ExpectRefusal(m_messages, value.message);
            }
        }
    }
    // The largest numbers the columns hold are stored.
    SaleSaveInput largest = Input(SaleKind::StockNote, 12);
    // The edge values: a price of eleven integer digits with two decimals and a cost of eight
    // integer digits with five decimals. They must build without a refusal.
    largest.lines = {Line(1, u"A"_s, 1, 99999999999.99, 0, 99999999.99999)};
    largest.sums = {99999999999.99, 0, 99999999999.99, 0, 99999999999.99};
    EXPECT_TRUE(SaleSaveStatements::BuildNew(doc(), largest, MoveStock).ok);
    EXPECT_EQ(m_messages.count(), 0);
}

// A document discount of 5 % stays on stokovi_main only. The line keeps discount 0, discount_sum 0
// and the undiscounted end price 3 × 2.5 = 7.5.
TEST_F(SaleSaveStatementsTest, ADocumentDiscountStoresUndiscountedLines) {
    SaleSaveInput in = Input(SaleKind::StockNote, 12);
    in.discountPercent = 5;
    in.lines = {Line(1, u"A"_s, 3, 2.5, 0, 1)};
    const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, MoveStock);
    ASSERT_TRUE(list.ok);
    ASSERT_TRUE(run(list));
    EXPECT_EQ(rows("SELECT discount, discount_sum, end_price FROM stokovi_items"), QStringList{u"0|0|7.5"_s});
    EXPECT_EQ(value("SELECT discount FROM stokovi_main"), u"5"_s);
}

// The real stock builder must move G from 5 to 3 in both `stocks` and store 3's quantities, take
// G's cost of 1.25 for its zero-cost line, and leave X with cost 0 and no store row.
TEST_F(SaleSaveStatementsTest, OnlyALineWhoseCodeNamesNoItemMovesNoStock) {
    // G has no group, as the CSV import stores its items: it is sold like any item. X names no item.
    TestItem(u"G"_s).Group(0).Quantity(5).CostPrice(1.25).InStore(3, 5).Insert(doc());
    SaleSaveInput in = Input(SaleKind::StockNote, 12);
    in.lines = {Line(1, u"X"_s, 1, 3, 0, 0, 0), Line(2, u"G"_s, 2, 3, 0, 0, 0)};
    SaleStockStatements stock(doc(), 2);
    const SaleSaveStatementList list =
        SaleSaveStatements::BuildNew(doc(), in, SaleSaveStatements::StockBuilder(doc(), stock));
    ASSERT_TRUE(list.ok);
    ASSERT_TRUE(run(list));
    EXPECT_EQ(rows("SELECT item_code, cost_price FROM stokovi_items ORDER BY seq_id"),
              (QStringList{u"X|0"_s, u"G|1.25"_s}));
    EXPECT_EQ(value("SELECT quantity FROM stocks WHERE code = 'G'"), u"3"_s);
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE code IN ('G', 'X')"), QStringList{u"G|3"_s});
}

// A builder that refuses a move makes the whole list not ok, and no statement of the document is
// kept.
TEST_F(SaleSaveStatementsTest, AFailedStockBuilderStopsTheSave) {
    const SaleSaveStatementList list = SaleSaveStatements::BuildNew(
        doc(), Input(SaleKind::StockNote, 12),
        [](const SaleStockMove&, QList<QByteArray>*, QStringList*) { return false; });
    EXPECT_FALSE(list.ok);
    EXPECT_TRUE(list.statements.isEmpty());
}

// With both remembering settings on, BuildNew only collects the values in list.remembered. The
// session profile stays empty until WriteRememberedValues is called: the VAT reason, the
// compiler's name, the notes, the basis and the customer id.
TEST_F(SaleSaveStatementsTest, RememberedValuesAreWrittenOnlyWhenAsked) {
    SaleSaveInput in = Input(SaleKind::StockNote, 12);
    in.osnovanie = u"договор"_s;
    Profile::WriteInt(Profile::Settings, u"RememberLastSellNote"_s, 1);
    Profile::WriteInt(Profile::Settings, u"AutoCompleteOsnovanieMode"_s, 1);
    const SaleSaveStatementList list = SaleSaveStatements::BuildNew(doc(), in, MoveStock);
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastVATReason"_s), QString());
    SaleSaveStatements::WriteRememberedValues(list.remembered);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastVATReason"_s), u"чл. 113"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"SellsLastAutoCompleteCompName"_s), u"Мария"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastSellNote"_s), u"бележка"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastAutoCompleteOsnovanie"_s), u"договор"_s);
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"LastAutoSelectCustomerId"_s, 0), 7);
}

// Runs the real path three times on the same database, each save seeing the stock left by the one
// before.
TEST_F(SaleSaveStatementsTest, TheSavesStockStatementsAndRunnerStoreTheWholeDocument) {
    TestItem(u"C"_s).Quantity(8).CostPrice(10).InStore(3, 8).Insert(doc());
    TestItem(u"M"_s).Quantity(5).CostPrice(2).InStore(3, 5).Insert(doc());
    TestItem(u"S"_s).Service().Component(u"M"_s, 0.5, 10).Insert(doc());

    // A credit note of the invoice 150 brings 2 of C back at 13.00: the cost becomes (80 + 26) / 10.
    exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type) VALUES (150, '2026-01-05', 0);");
    SaleSaveInput credit = Input(SaleKind::CreditNote, 301);
    credit.toInvoiceId = 150;
    credit.lines = {Line(1, u"C"_s, 2, 15, 0, 13)};
    // Both `stocks` and store 3's quantity of C must rise from 8 to 10, along with the averaged
    // cost.
    SaleStockStatements creditStock(doc(), 2);
    const SaleSaveStatementList creditList =
        SaleSaveStatements::BuildNew(doc(), credit, SaleSaveStatements::StockBuilder(doc(), creditStock));
    ASSERT_TRUE(creditList.ok);
    // ForTransaction prepares the list for RunSaleTransaction, which runs it and, as the last case
    // shows, shows a message itself when a checked change fails.
    ASSERT_TRUE(RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(creditList)));
    EXPECT_EQ(rows("SELECT quantity, cost_price FROM stocks WHERE code = 'C'"), QStringList{u"10|10.6"_s});
    EXPECT_EQ(value("SELECT quantity FROM stores_qtty WHERE store_id = 3 AND code = 'C'"), u"10"_s);

    // A stock note selling 3 of the service S uses 3 x 0.55 of its material M.
    SaleSaveInput note = Input(SaleKind::StockNote, 12);
    note.lines = {Line(1, u"S"_s, 3, 20, 0, 1)};
    SaleStockStatements noteStock(doc(), 2);
    const SaleSaveStatementList noteList =
        SaleSaveStatements::BuildNew(doc(), note, SaleSaveStatements::StockBuilder(doc(), noteStock));
    ASSERT_TRUE(noteList.ok);
    ASSERT_TRUE(RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(noteList)));
    // 3 × 0.55 = 1.65 of M is used, so 5 − 1.65 leaves 3.35. soldmat records those 1.65 as part of
    // S, sold to customer 7 from store 3.
    EXPECT_EQ(value("SELECT quantity FROM stocks WHERE code = 'M'"), u"3.35"_s);
    EXPECT_EQ(rows("SELECT doc_id, customer_id, part_of_code, code, quantity, store_id FROM soldmat"),
              QStringList{u"12|7|S|M|1.65|3"_s});

    // An invoice for a stock note that is already invoiced: the runner undoes it with the message.
    exec("INSERT INTO stokovi_main (doc_id, invoiced, invoice_id, doc_type) VALUES (3, 1, 120, 0);");
    SaleSaveInput late = Input(SaleKind::InvoiceForStockNote, 121);
    late.toInvoiceId = 3;
    // An empty builder serves here, as an invoice for a stock note moves no stock.
    const SaleSaveStatementList lateList = SaleSaveStatements::BuildNew(doc(), late, {});
    ASSERT_TRUE(lateList.ok);
    // Stock note 3 is already marked invoiced, so the link check fails: nothing of invoice 121 is
    // kept, and the message names the note with its number padded to ten digits.
    EXPECT_FALSE(RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(lateList)));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main WHERE doc_id = 121"), 0);
    EXPECT_EQ(m_messages.texts().last(),
              u"Стоковата разписка 0000000003 вече е фактурирана или не съществува."_s);
}

} // namespace
