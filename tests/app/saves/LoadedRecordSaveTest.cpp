// A stored document saved again writes over the row its window loaded, and only in the fields its
// operator changed. Between the load and the save, this program or another copy (a second connection
// to the database file, storing while the save waits for it):
// - deleted the document and gave its number to a newcomer: the save is refused, the newcomer kept;
// - changed one field the window shows: a save that changed the same field is refused with nothing
//   stored; a save that changed another field stores it and keeps the change made meanwhile.
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/TransactionGuard.h"
#include "app/purchasing/DeliverySaveStatements.h"
#include "app/purchasing/OfferReader.h"
#include "app/purchasing/RequestReader.h"
#include "app/purchasing/RequestTotals.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/stockops/ProductionReader.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/DocumentSaves.h"
#include "tests/app/saves/LoadedDocuments.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One field a window shows: the change made meanwhile, the operator's change of the same field, and
// the query that reads it back.
struct ShownField {
    // Used in test names and matched by SomeOf and by each otherChange, so it must hold only
    // letters, digits and underscores and be unique within its save's fields.
    const char* name;
    // The test expects LoadedRecord::ChangedText of this caption as the one text recorded when the
    // save is refused.
    QString caption;                                           // the field as the refusal names it
    // Run through changeMeanwhile, either by this program or by another copy. It must set a value
    // that differs from the operator's change, so the two changes collide.
    QByteArray meanwhile;                                      // the statement another window or copy runs
    // Read with value() before and after the second save. quote() keeps a NULL apart from an empty
    // text, and a group_concat keeps several lines in one value.
    QByteArray readBack;                                       // a query reading the field's stored value
    // Applied to the fixture's loaded state after storeAndLoad and before the change made
    // meanwhile, just as an operator edits the window before saving.
    std::function<void(LoadedRecordSaveTest&)> operatorChange; // the window's change of the field
};

// One save again: how its document is stored and loaded, how a newcomer takes its number, its
// fields, a second field the operator may change instead, and the save.
struct SaveAgainCase {
    const char* name;
    // Selects the RewrittenRecord::ReplacedText the newcomer test expects as its single recorded
    // text.
    RewrittenRecord::Kind kind;
    // Must run first in every test. It stores the document and fills the fixture members that the
    // changes and the save then work on.
    std::function<void(LoadedRecordSaveTest&)> storeAndLoad;
    QByteArray newcomer;     // deletes the document and stores another under its number
    QByteArray newcomerRows; // a query whose rows show the newcomer
    // EveryField turns each of these into its own FieldCase, so every entry yields a refusal test
    // and a same-value test.
    QList<ShownField> fields;
    // exceptField names the field changed meanwhile, and the change made here must touch a
    // different field. An empty name is passed when nothing was changed meanwhile.
    std::function<void(LoadedRecordSaveTest&, const char* exceptField)> otherChange;
    // Returns false when the save is refused, in which case the recorder holds the refusal's text.
    std::function<bool(LoadedRecordSaveTest&)> save;
    // Compared whole through rowsOf. tablesAsTheyStand also takes each table name from the text
    // after " FROM ", so every query must name its table right there.
    QList<QByteArray> rows; // every table the save may write, read whole
};

// GoogleTest prints a parameter through this overload, so failures show the case's name instead of
// a byte dump.
void PrintTo(const SaveAgainCase& c, std::ostream* os) {
    *os << c.name;
}

using T = LoadedRecordSaveTest;

// The sale's fields, in the tables of the prefix.
QList<ShownField> SaleFields(const QByteArray& prefix) {
    // For a given prefix the header table is prefix + "_main", and every header field below reads
    // and writes it for document 20.
    const QByteArray main = prefix + "_main";
    // Builds a field of the header row. For the column notes it gives "UPDATE <prefix>_main SET
    // notes = ... WHERE doc_id = 20;". The change is captured by value so it outlives this call.
    const auto header = [&](const char* name, const QString& caption, const char* column,
                            const char* meanwhileValue, std::function<void(SaleSaveInput&)> change) {
        // Wraps a change of SaleSaveInput so that it acts on the fixture's m_sale.
        return ShownField{name, caption,
                          "UPDATE " + main + " SET " + column + " = " + meanwhileValue +
                              " WHERE doc_id = 20;",
                          "SELECT quote(" + QByteArray(column) + ") FROM " + main + " WHERE doc_id = 20;",
                          [change](T& t) { change(t.m_sale); }};
    };
    // An SQL literal with its quotes included, so it can be spliced straight into the meanwhile
    // statement. It differs from the operator's value.
    const char* text = "'Междувременно'";
    QList<ShownField> fields{
        header("date", u"Дата"_s, "doc_dt", "'2026-03-20'",
               [](SaleSaveInput& in) { in.docDate = T::NewDay(); }),
        header("given_by", u"Стоките са предадени от"_s, "given_by", text,
               [](SaleSaveInput& in) { in.givenBy = u"Оператор"_s; }),
        header("received_by", u"Стоките са предадени на"_s, "received_by", text,
               [](SaleSaveInput& in) { in.receivedBy = u"Оператор"_s; }),
        header("compiled_by", u"Съставил"_s, "compiled_by", text,
               [](SaleSaveInput& in) { in.compiledBy = u"Оператор"_s; }),
        header("transported_by", u"Превозвач"_s, "transported_by", text,
               [](SaleSaveInput& in) { in.transportedBy = u"Оператор"_s; }),
        header("client", u"Клиент"_s, "partner_id", "10",
               [](SaleSaveInput& in) {
                   // Meanwhile the header gets partner 10 while the operator picks partner 9, so
                   // the two changes of the client differ.
                   in.partner.partner_id = 9;
                   in.partner.partner_name = u"Друг клиент ЕООД"_s;
               }),
        header("ground", u"Основание за издаване на документа"_s, "osnovanie", text,
               [](SaleSaveInput& in) { in.osnovanie = u"Оператор"_s; }),
        header("place", u"Място на сделката"_s, "place", text,
               [](SaleSaveInput& in) { in.place = u"Оператор"_s; }),
        header("object", u"Обект"_s, "object", text, [](SaleSaveInput& in) { in.object = u"Оператор"_s; }),
        header("received_on", u"Дата на получаване"_s, "recv_dt", "'2026-03-20'",
               [](SaleSaveInput& in) { in.recvDate = T::NewDay(); }),
        header("paid_on", u"Платено на / Падеж"_s, "pay_dt", "'2026-03-20'",
               [](SaleSaveInput& in) { in.payDate = T::NewDay(); }),
        header("paid_by", u"Начин на плащане"_s, "pay_by", "2", [](SaleSaveInput& in) { in.payBy = 1; }),
        header("in_words", u"Словом"_s, "slovom", text,
               [](SaleSaveInput& in) { in.amountInWords = u"Оператор"_s; }),
        header("tax_event", u"Дата на данъчно събитие"_s, "tax_event_dt", "'2026-03-20'",
               [](SaleSaveInput& in) { in.taxEventDate = T::NewDay(); }),
        header("vat_ground", u"Основание за неначисляване на ДДС"_s, "osnovanie_vat", text,
               [](SaleSaveInput& in) { in.vatReason = u"Оператор"_s; }),
        header("new_vehicle", u"Ново МПС"_s, "new_vehicle", text,
               [](SaleSaveInput& in) { in.newVehicle = u"Оператор"_s; }),
        header("notes", u"Забележка"_s, "notes", text, [](SaleSaveInput& in) { in.notes = u"Оператор"_s; }),
        {"client_copy", u"Клиент"_s,
         "UPDATE " + prefix + "_partners SET partner_name = 'Междувременно' WHERE doc_id = 20;",
         "SELECT quote(partner_name) FROM " + prefix + "_partners WHERE doc_id = 20;",
         [](T& t) {
             // The operator changes the client just as for "client". A change of the partners copy
             // made meanwhile must therefore be refused under the same caption as the header's
             // client.
             t.m_sale.partner.partner_id = 9;
             t.m_sale.partner.partner_name = u"Друг клиент ЕООД"_s;
         }},
        {"firm_copy", u"Данни на фирмата"_s,
         "UPDATE " + prefix + "_firmdata SET firm_address = 'Междувременно' WHERE doc_id = 20;",
         "SELECT quote(firm_address) FROM " + prefix + "_firmdata WHERE doc_id = 20;",
         [](T& t) { t.m_sale.firm.address = u"Оператор"_s; }},
        {"bank_account", u"Банкова сметка"_s,
         "UPDATE " + prefix + "_firmdata SET firm_bank_id = 6 WHERE doc_id = 20;",
         "SELECT quote(firm_bank_id) FROM " + prefix + "_firmdata WHERE doc_id = 20;",
         [](T& t) { t.m_sale.bankAccountId = 0; }},
    };
    // Returned by value, so each case gets its own copy of the lambdas and statements.
    return fields;
}

// Keeps five of the sale's fields by name: one date, the client, the notes, the partners copy and
// the bank account. The other sale kinds are tested on these alone.
QList<ShownField> SomeOf(const QList<ShownField>& fields) {
    // Filled in the order of the input, so the order of the test names follows SaleFields.
    QList<ShownField> some;
    for (const ShownField& field : fields)
        if (QByteArray(field.name) == "date" || QByteArray(field.name) == "client" ||
            QByteArray(field.name) == "notes" || QByteArray(field.name) == "client_copy" ||
            QByteArray(field.name) == "bank_account")
            some.append(field);
    // If a name were renamed in SaleFields without being renamed here, that field would silently
    // drop out of the other sale kinds' tests.
    return some;
}

// Builds every document kind's case afresh on each call. Each instantiation and EveryField call it
// separately.
std::vector<SaveAgainCase> SavesAgain() {
    std::vector<SaveAgainCase> cases;
    // Pairs each sale case's name with its SaleKind. SaleKindTablePrefix and SaleKindOf derive the
    // tables and the document type from it.
    const struct {
        const char* name;
        int kind;
    } sales[] = {{"stock_note", SaleKind::StockNote},
                 {"invoice", SaleKind::Invoice},
                 {"debit_note", SaleKind::DebitNote},
                 {"credit_note", SaleKind::CreditNote},
                 {"proforma", SaleKind::Proforma}};
    // Five sale kinds, each with its own table prefix, all saved through saveSaleAgain.
    for (const auto& sale : sales) {
        // Copied so the storeAndLoad lambda can capture it by value.
        const int kind = sale.kind;
        // Every statement of this sale kind is built on this prefix.
        const QByteArray prefix(SaleKindTablePrefix(kind));
        // The tables with the prefix "proforms" get no doc_type or store_id in the newcomer's
        // insert. Every other prefix gets both columns.
        const QByteArray kindColumn = prefix == "proforms" ? "" : ", doc_type, store_id";
        // Pairs with kindColumn: the kind's mainDocType and store 3, or nothing for "proforms".
        const QByteArray kindValue =
            prefix == "proforms" ? "" : ", " + QByteArray::number(SaleKindOf(kind).mainDocType) + ", 3";
        // The newcomer replaces all four document tables for number 20. newcomerRows then reads
        // its day, its partner 10 and its total 36.
        cases.push_back({sale.name,
                         RewrittenRecord::Kind::Sale,
                         [kind](T& t) { t.storeAndLoadSale(kind); },
                         // the newcomer: another sale under the number, for client 10, of other sums
                         "DELETE FROM " + prefix + "_main WHERE doc_id = 20; DELETE FROM " + prefix +
                             "_partners WHERE doc_id = 20; DELETE FROM " + prefix +
                             "_firmdata WHERE doc_id = 20; " + "DELETE FROM " + prefix +
                             "_items WHERE doc_id = 20; INSERT INTO " + prefix +
                             "_main (doc_id, doc_dt, partner_id, discount, all_sum, discount_sum, "
                             "oblagaema_sum, vat_sum, "
                             "total_sum" +
                             kindColumn + ") VALUES (20, '2026-03-15', 10, 0, 30, 0, 30, 6, 36" + kindValue +
                             "); INSERT INTO " + prefix +
                             "_partners (doc_id, doc_dt, partner_name) VALUES (20, '2026-03-15', '" +
                             ToAnsi(u"Нов клиент"_s) + "');",
                         "SELECT doc_dt || ':' || partner_id || ':' || total_sum FROM " + prefix +
                             "_main WHERE doc_id = 20;",
                         // Every field for the stock note; the other kinds share its one update, checked in
                         // the fields of each of their tables.
                         kind == SaleKind::StockNote ? SaleFields(prefix) : SomeOf(SaleFields(prefix)),
                         [](T& t, const char* exceptField) {
                             // The other change is givenBy when notes was changed meanwhile, and
                             // notes otherwise, so it never collides with the field under test.
                             if (QByteArray(exceptField) == "notes")
                                 t.m_sale.givenBy = u"Оператор"_s;
                             else
                                 t.m_sale.notes = u"Оператор"_s;
                         },
                         [](T& t) { return t.saveSaleAgain(); },
                         {"SELECT * FROM " + prefix + "_main ORDER BY doc_id;",
                          "SELECT * FROM " + prefix + "_partners;", "SELECT * FROM " + prefix + "_firmdata;",
                          "SELECT * FROM " + prefix + "_items;", "SELECT * FROM soldmat;"}});
    }
    // The warranty card's header fields all live in gk_main under document 11, and their changes
    // act on m_card.
    const auto card = [](const char* name, const QString& caption, const char* column,
                         const char* meanwhileValue, std::function<void(WarrantyCard&)> change) {
        return ShownField{name, caption,
                          "UPDATE gk_main SET " + QByteArray(column) + " = " + meanwhileValue +
                              " WHERE doc_id = 11;",
                          "SELECT quote(" + QByteArray(column) + ") FROM gk_main WHERE doc_id = 11;",
                          [change](T& t) { change(t.m_card); }};
    };
    // The same quoted literal as the sales use, scoped to the rest of the cases.
    const char* text = "'Междувременно'";
    // The newcomer goes through ToAnsi because its literals hold non-ASCII text. Its rows are read
    // back as customer and document number.
    cases.push_back(
        {"warranty_card",
         RewrittenRecord::Kind::WarrantyCard,
         [](T& t) { t.storeAndLoadCard(); },
         // the newcomer: a card of another invoice, for client 10
         ToAnsi(
             u"DELETE FROM gk_main WHERE doc_id = 11; DELETE FROM gk_items WHERE doc_id = 11; INSERT INTO "
             u"gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, to_doc_id, "
             u"gk_term, cond_placement, cond_text, created_by) VALUES (11, '2026-03-15', 10, 'Нов клиент', "
             u"'Христо', 2, 555, 6, 0, '', ''); INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, "
             u"item_code, item_name, item_units, item_qtty) VALUES (11, '2026-03-15', 10, 0, 'B', 'Стока B', "
             u"'бр.', 2);"_s),
         "SELECT customer_id || ':' || to_doc_id FROM gk_main WHERE doc_id = 11;",
         {card("date", u"Дата"_s, "doc_dt", "'2026-03-20'", [](WarrantyCard& c) { c.date = T::NewDay(); }),
          card("customer", u"Клиент"_s, "customer_id", "10",
               [](WarrantyCard& c) {
                   // Meanwhile the customer becomes 10 while the operator picks 9, so the two
                   // differ.
                   c.customerId = 9;
                   c.customerName = u"Друг клиент ЕООД"_s;
               }),
          card("received_by", u"Получил"_s, "received_by", text,
               [](WarrantyCard& c) { c.receivedBy = u"Оператор"_s; }),
          card("compiled_by", u"Съставил"_s, "created_by", text,
               [](WarrantyCard& c) { c.compiledBy = u"Оператор"_s; }),
          card("term", u"Гаранционен срок"_s, "gk_term", "24", [](WarrantyCard& c) { c.termMonths = 36; }),
          card("conditions", u"Гаранционни условия"_s, "cond_text", text,
               [](WarrantyCard& c) { c.conditions.text = u"Оператор"_s; }),
          {"lines", u"Артикули"_s, "UPDATE gk_items SET item_serial = 'SN-9' WHERE doc_id = 11;",
           "SELECT quote(item_serial) FROM gk_items WHERE doc_id = 11;",
           [](T& t) { t.m_card.lines[0].serial = u"SN-2"_s; }}},
         [](T& t, const char* exceptField) {
             // Uses compiledBy when received_by is under test, and receivedBy otherwise.
             if (QByteArray(exceptField) == "received_by")
                 t.m_card.compiledBy = u"Оператор"_s;
             else
                 t.m_card.receivedBy = u"Оператор"_s;
         },
         [](T& t) { return t.saveCardAgain(); },
         {"SELECT * FROM gk_main;", "SELECT * FROM gk_items;"}});

    // Takes the table as an argument, because the delivery's fields span supplies_main,
    // supplies_partners and supplies_firmdata. The change gets the whole fixture, since the
    // invoice number and the VAT rate live outside heldDelivery.
    const auto delivery = [](const char* name, const QString& caption, const char* table, const char* column,
                             const char* meanwhileValue, std::function<void(T&)> change) {
        return ShownField{name, caption,
                          "UPDATE " + QByteArray(table) + " SET " + column + " = " + meanwhileValue +
                              " WHERE doc_id = 5;",
                          "SELECT quote(" + QByteArray(column) + ") FROM " + table + " WHERE doc_id = 5;",
                          std::move(change)};
    };
    // Document 5. The newcomer's rows in supplies_main, supplies_partners and supplies_firmdata
    // are replaced, and supplies_items is only emptied.
    cases.push_back(
        {"delivery",
         RewrittenRecord::Kind::Delivery,
         [](T& t) { t.storeAndLoadDelivery(); },
         // the newcomer: another delivery under the number, from supplier 10, of other sums
         ToAnsi(
             u"DELETE FROM supplies_main WHERE doc_id = 5; DELETE FROM supplies_partners WHERE doc_id = 5; "
             u"DELETE FROM supplies_firmdata WHERE doc_id = 5; DELETE FROM supplies_items WHERE doc_id = 5; "
             u"INSERT INTO supplies_main (doc_id, doc_dt, partner_id, pay_dt, discount, all_sum, "
             u"discount_sum, "
             u"oblagaema_sum, vat_sum, total_sum, store_id) VALUES (5, '2026-03-15', 10, '2026-03-15', 0, "
             u"30, "
             u"0, 30, 6, 36, 3); INSERT INTO supplies_partners (doc_id, doc_dt, partner_name) VALUES (5, "
             u"'2026-03-15', 'Нов клиент'); INSERT INTO supplies_firmdata (doc_id, doc_dt, firm_name) VALUES "
             u"(5, '2026-03-15', 'Фирма');"_s),
         "SELECT doc_dt || ':' || partner_id || ':' || total_sum FROM supplies_main WHERE doc_id = 5;",
         {delivery("date", u"Дата"_s, "supplies_main", "doc_dt", "'2026-03-20'",
                   [](T& t) { t.heldDelivery().doc_dt = T::NewDay(); }),
          delivery("given_by", u"Предал"_s, "supplies_main", "given_by", text,
                   [](T& t) { t.heldDelivery().given_by = u"Оператор"_s; }),
          delivery("received_by", u"Приел"_s, "supplies_main", "received_by", text,
                   [](T& t) { t.heldDelivery().received_by = u"Оператор"_s; }),
          delivery("supplier", u"Доставчик"_s, "supplies_main", "partner_id", "10",
                   [](T& t) {
                       // Meanwhile the supplier becomes 10 while the operator picks 9.
                       t.heldDelivery().partner.partner_id = 9;
                       t.heldDelivery().partner.partner_name = u"Друг клиент ЕООД"_s;
                   }),
          delivery("paid_on", u"Падеж"_s, "supplies_main", "pay_dt", "'2026-03-20'",
                   [](T& t) { t.heldDelivery().pay_dt = T::NewDay(); }),
          delivery("invoice", u"Фактура №"_s, "supplies_main", "invoice_no", text,
                   [](T& t) { t.m_deliveryInvoice = u"Оператор"_s; }),
          delivery("carrier", u"Превозвач"_s, "supplies_main", "transported_by", text,
                   [](T& t) { t.heldDelivery().transported_by = u"Оператор"_s; }),
          delivery("supplier_copy", u"Доставчик"_s, "supplies_partners", "partner_name", text,
                   [](T& t) {
                       // The same change as the supplier field, so a change of the partners copy
                       // made meanwhile is refused under the supplier's caption.
                       t.heldDelivery().partner.partner_id = 9;
                       t.heldDelivery().partner.partner_name = u"Друг клиент ЕООД"_s;
                   }),
          delivery("firm_copy", u"Данни на фирмата"_s, "supplies_firmdata", "firm_address", text,
                   [](T& t) { t.heldDelivery().firm.address = u"Оператор"_s; }),
          delivery("vat_rate", u"ДДС"_s, "supplies_firmdata", "firm_vat_value", "7",
                   [](T& t) { t.m_deliveryVatRate = 9; })},
         [](T& t, const char* exceptField) {
             // Uses received_by when given_by is under test, and given_by otherwise.
             if (QByteArray(exceptField) == "given_by")
                 t.heldDelivery().received_by = u"Оператор"_s;
             else
                 t.heldDelivery().given_by = u"Оператор"_s;
         },
         [](T& t) { return t.saveDeliveryAgain(); },
         {"SELECT * FROM supplies_main;", "SELECT * FROM supplies_partners;",
          "SELECT * FROM supplies_firmdata;", "SELECT * FROM supplies_items;"}});

    // Document 9. The newcomer carries store 4, which newcomerRows reads together with the day.
    cases.push_back(
        {"stock_count",
         RewrittenRecord::Kind::StockCount,
         [](T& t) { t.storeAndLoadCount(); },
         // the newcomer: another count under the number, of another store, counting B alone
         ToAnsi(
             u"DELETE FROM revisions WHERE doc_id = 9; DELETE FROM revisions_cmp WHERE doc_id = 9; "
             u"INSERT INTO revisions VALUES (9, '2026-03-15', 'Нова', 4); INSERT INTO revisions_cmp "
             u"(doc_id, doc_dt, item_code, projected_quantity, actual_quantity, cost_price, store_id) VALUES "
             u"(9, '2026-03-15', 'B', 1, 1, 1, 4);"_s),
         "SELECT doc_dt || ':' || store_id FROM revisions WHERE doc_id = 9;",
         {{"date", u"Дата"_s, "UPDATE revisions SET doc_dt = '2026-03-20' WHERE doc_id = 9;",
           "SELECT quote(doc_dt) FROM revisions WHERE doc_id = 9;",
           [](T& t) { t.m_count.doc_dt = T::NewDay(); }},
          {"notes", u"Пояснение"_s, "UPDATE revisions SET notes = 'Междувременно' WHERE doc_id = 9;",
           "SELECT quote(notes) FROM revisions WHERE doc_id = 9;",
           [](T& t) { t.m_countNotes = u"Оператор"_s; }},
          {"lines", u"Артикули"_s,
           "UPDATE revisions_cmp SET actual_quantity = 11 WHERE doc_id = 9 AND item_code = 'A';",
           "SELECT group_concat(actual_quantity) FROM revisions_cmp WHERE doc_id = 9;",
           [](T& t) { t.m_count.components[1].actual_quantity = 13; }}},
         // lines counted again are reckoned at the count's day: beside a day changed meanwhile, the
         // notes are the other change
         [](T& t, const char* exceptField) {
             // Index 1 is the count's second line. The line made meanwhile is item 'A' at 11, and
             // the operator's value 13 differs from it.
             if (QByteArray(exceptField) == "lines" || QByteArray(exceptField) == "date")
                 t.m_countNotes = u"Оператор"_s;
             else
                 t.m_count.components[1].actual_quantity = 13;
         },
         [](T& t) { return t.saveCountAgain(); },
         {"SELECT * FROM revisions;", "SELECT * FROM revisions_cmp;",
          "SELECT * FROM stocks ORDER BY code;"}});

    // A stored operation's lines are never changed: its day and producer are all a save again writes.
    const auto production = [](const char* name, const QString& caption, const char* column,
                               const char* meanwhileValue, std::function<void(T&)> change) {
        // Both fields are columns of the production row for document 6. The change acts on the
        // fixture's separate date and producer members.
        return ShownField{
            name, caption,
            "UPDATE production SET " + QByteArray(column) + " = " + meanwhileValue + " WHERE doc_id = 6;",
            "SELECT quote(" + QByteArray(column) + ") FROM production WHERE doc_id = 6;", std::move(change)};
    };
    // The newcomer replaces the operation, its components and their entries under number 6.
    // newcomerRows reads its day and producer.
    cases.push_back(
        {"production",
         RewrittenRecord::Kind::Production,
         [](T& t) { t.storeAndLoadProduction(); },
         // the newcomer: another operation of the store under the number, producing 3 of P from 3 of M
         ToAnsi(
             u"DELETE FROM production WHERE doc_id = 6; DELETE FROM production_cmp WHERE doc_id = 6; "
             u"DELETE FROM production_cmp_entries WHERE doc_id = 6; INSERT INTO production VALUES (6, "
             u"'2026-03-15', 'Цех', 3); INSERT INTO production_cmp VALUES (6, '2026-03-15', 1, 'P', 'Маса', "
             u"0, 'бр.', 3, 2, 'Цех', 3); INSERT INTO production_cmp_entries VALUES (6, '2026-03-15', 1, "
             u"'M', 'Дъска', 0, 'м', 3, 2, 3);"_s),
         "SELECT doc_dt || ':' || produced_by FROM production WHERE doc_id = 6;",
         {production("date", u"Дата"_s, "doc_dt", "'2026-03-20'",
                     [](T& t) { t.m_productionDate = T::NewDay(); }),
          production("producer", u"Изработил"_s, "produced_by", text,
                     [](T& t) { t.m_producer = u"Оператор"_s; })},
         [](T& t, const char* exceptField) {
             // Uses the producer when the date is under test, and the date otherwise, since these
             // are the only two fields.
             if (QByteArray(exceptField) == "date")
                 t.m_producer = u"Оператор"_s;
             else
                 t.m_productionDate = T::NewDay();
         },
         [](T& t) { return t.saveProductionAgain(); },
         {"SELECT * FROM production;", "SELECT * FROM production_cmp;",
          "SELECT * FROM production_cmp_entries;", "SELECT * FROM stocks ORDER BY code;"}});

    // A flag (the request's "completed", the offer's VAT) changed meanwhile can only hold the value
    // the operator gives it, which is taken as his: the tables leave them out.
    const auto request = [](const char* name, const QString& caption, const char* column,
                            const char* meanwhileValue, std::function<void(T&)> change) {
        // Every request header field is a column of requests_main for document 8.
        return ShownField{name, caption,
                          "UPDATE requests_main SET " + QByteArray(column) + " = " + meanwhileValue +
                              " WHERE doc_id = 8;",
                          "SELECT quote(" + QByteArray(column) + ") FROM requests_main WHERE doc_id = 8;",
                          std::move(change)};
    };
    // Shared by supplier and supplier_name, so a change of either column made meanwhile collides
    // with the operator's one change of the supplier.
    const auto otherSupplier = [](T& t) {
        // Meanwhile the supplier becomes 10 while the operator picks 9.
        t.m_request.supplier.partner_id = 9;
        t.m_request.supplier.partner_name = u"Друг клиент ЕООД"_s;
    };
    // The newcomer's rowid comes from KeptLastId::NextIdExpression over kRequestRows and
    // requests_main.rowid, and a KeepLargestStatement follows the inserts.
    cases.push_back(
        {"request",
         RewrittenRecord::Kind::Request,
         [](T& t) { t.storeAndLoadRequest(); },
         // the newcomer: another request of the store with prices under the number, to supplier 10,
         // stored as this program stores a new one
         ToAnsi(u"DELETE FROM requests_main WHERE doc_id = 8; DELETE FROM requests_items WHERE doc_id = 8; "
                u"INSERT INTO requests_main (rowid, doc_id, doc_dt, partner_id, partner_name, prepared_by, "
                u"transported_by, notes, completed, has_prices, total, curr, store_id) VALUES ("_s) +
             KeptLastId::NextIdExpression(KeptLastId::kRequestRows, {{"requests_main", "rowid"}}) +
             ToAnsi(
                 u", 8, '2026-03-15', 10, 'Нов клиент', 'Мария', 'Куриер', 'Спешно', 0, 1, 4, 'BGN', 3); "
                 u"INSERT INTO requests_items VALUES (8, '2026-03-15', 10, 1, 'Стока B', 'B', '', 'бр.', 2, "
                 u"2, 4, '', 3); "_s) +
             KeptLastId::KeepLargestStatement(KeptLastId::kRequestRows, {"requests_main", "rowid"}),
         "SELECT doc_dt || ':' || partner_id || ':' || total FROM requests_main WHERE doc_id = 8;",
         {request("date", u"Дата"_s, "doc_dt", "'2026-03-20'", [](T& t) { t.m_request.date = T::NewDay(); }),
          request("supplier", u"Доставчик"_s, "partner_id", "10", otherSupplier),
          request("supplier_name", u"Доставчик"_s, "partner_name", text, otherSupplier),
          request("prepared_by", u"Съставил"_s, "prepared_by", text,
                  [](T& t) { t.m_request.preparedBy = u"Оператор"_s; }),
          request("carrier", u"Превозвач"_s, "transported_by", text,
                  [](T& t) { t.m_request.carrier = u"Оператор"_s; }),
          request("notes", u"Забележка"_s, "notes", text, [](T& t) { t.m_request.notes = u"Оператор"_s; }),
          request("total", u"Всичко"_s, "total", "99", [](T& t) { t.changeRequestLine(1, 4); }),
          {"lines", u"Артикули"_s, "UPDATE requests_items SET qtty = 11 WHERE doc_id = 8 AND code = 'A';",
           "SELECT group_concat(qtty) FROM requests_items WHERE doc_id = 8;",
           [](T& t) { t.changeRequestLine(1, 4); }}},
         [](T& t, const char* exceptField) {
             // Uses preparedBy when notes is under test, and notes otherwise.
             if (QByteArray(exceptField) == "notes")
                 t.m_request.preparedBy = u"Оператор"_s;
             else
                 t.m_request.notes = u"Оператор"_s;
         },
         [](T& t) { return t.saveRequestAgain(); },
         {"SELECT * FROM requests_main;", "SELECT * FROM requests_items;"}});

    // Every offer header field is a column of offers for document 11. The change acts on m_offer.
    const auto offer = [](const char* name, const QString& caption, const char* column,
                          const char* meanwhileValue, std::function<void(st_offer_header&)> change) {
        return ShownField{name, caption,
                          "UPDATE offers SET " + QByteArray(column) + " = " + meanwhileValue +
                              " WHERE doc_id = 11;",
                          "SELECT quote(" + QByteArray(column) + ") FROM offers WHERE doc_id = 11;",
                          [change](T& t) { change(t.m_offer); }};
    };
    // Shared by customer and customer_name, just as otherSupplier is for the request.
    const auto otherCustomer = [](st_offer_header& h) {
        // Meanwhile the customer becomes 10 while the operator picks 9.
        h.customerId = 9;
        h.customerName = u"Друг клиент ЕООД"_s;
    };
    // Like the request, the newcomer takes its rowid from NextIdExpression over kOfferRows and
    // ends with KeepLargestStatement.
    cases.push_back(
        {"offer",
         RewrittenRecord::Kind::Offer,
         [](T& t) { t.storeAndLoadOffer(); },
         // the newcomer: another offer under the number, to client 10, stored as this program stores
         // a new one
         ToAnsi(u"DELETE FROM offers WHERE doc_id = 11; DELETE FROM offers_cmp WHERE doc_id = 11; "
                u"INSERT INTO offers (rowid, doc_id, doc_dt, to_person, subtitle, note, validity, signed_by, "
                u"vat_used, discount, customer_id, customer_name) VALUES ("_s) +
             KeptLastId::NextIdExpression(KeptLastId::kOfferRows, {{"offers", "rowid"}}) +
             ToAnsi(u", 11, '2026-03-15', 'Петров', 'Уводен текст', 'Бележка', '30 дни', 'Мария', 1, 0, 10, "
                    u"'Нов клиент'); INSERT INTO offers_cmp VALUES (11, '2026-03-15', NULL, 'B', 'Стока B', "
                    u"'бр.', 2, 3, 0, ''); "_s) +
             KeptLastId::KeepLargestStatement(KeptLastId::kOfferRows, {"offers", "rowid"}),
         "SELECT doc_dt || ':' || customer_id FROM offers WHERE doc_id = 11;",
         {offer("date", u"Дата"_s, "doc_dt", "'2026-03-20'",
                [](st_offer_header& h) { h.date = T::NewDay(); }),
          offer("to_person", u"На вниманието на"_s, "to_person", text,
                [](st_offer_header& h) { h.toPerson = u"Оператор"_s; }),
          offer("subtitle", u"Текст в началото на офертата"_s, "subtitle", text,
                [](st_offer_header& h) { h.subtitle = u"Оператор"_s; }),
          offer("note", u"Забележка"_s, "note", text, [](st_offer_header& h) { h.note = u"Оператор"_s; }),
          offer("validity", u"Валидност"_s, "validity", text,
                [](st_offer_header& h) { h.otherValidity = u"Оператор"_s; }),
          offer("signed_by", u"Съставил"_s, "signed_by", text,
                [](st_offer_header& h) { h.signedBy = u"Оператор"_s; }),
          offer("discount", u"Търговска отстъпка (%)"_s, "discount", "7",
                [](st_offer_header& h) { h.discount = 5; }),
          offer("customer", u"Клиент"_s, "customer_id", "10", otherCustomer),
          offer("customer_name", u"Клиент"_s, "customer_name", text, otherCustomer),
          {"lines", u"Артикули"_s,
           "UPDATE offers_cmp SET quantity = 7 WHERE doc_id = 11 AND item_code = 'A';",
           "SELECT group_concat(quantity) FROM offers_cmp WHERE doc_id = 11;",
           [](T& t) {
               // Line index 1 is set to quantity "2". Meanwhile only item 'A' is set to 7, and
               // group_concat reads every quantity of the document.
               t.m_offerLines[1][st_offer_line::Quantity] = u"2"_s;
               // UpdateValue(2) runs after the cell is set, as the line's own update of its value.
               t.m_offerLines[1].UpdateValue(2);
           }}},
         [](T& t, const char* exceptField) {
             // Uses signedBy when note is under test, and note otherwise.
             if (QByteArray(exceptField) == "note")
                 t.m_offer.signedBy = u"Оператор"_s;
             else
                 t.m_offer.note = u"Оператор"_s;
         },
         [](T& t) { return t.saveOfferAgain(); },
         {"SELECT * FROM offers;", "SELECT * FROM offers_cmp;"}});
    // Eleven cases: five sale kinds, the warranty card, the delivery, the stock count, the
    // production, the request and the offer.
    return cases;
}

// Each instance pairs one save case with who made the change meanwhile.
class NumberGivenToANewcomerTest
    : public LoadedRecordSaveTest,
      public ::testing::WithParamInterface<std::tuple<SaveAgainCase, ChangedBy>> {};

// The document is deleted meanwhile and its number is given to another record, and the save must
// then refuse to write over it.
TEST_P(NumberGivenToANewcomerTest, TheSaveIsRefusedAndTheNewcomerKept) {
    // A structured binding over the parameter tuple. c and by refer into GetParam's storage.
    const auto& [c, by] = GetParam();
    // Every later step works on the state this load leaves in the fixture.
    c.storeAndLoad(*this);
    // A fatal assertion inside a helper only leaves its own function, so the test stops here
    // explicitly.
    ASSERT_FALSE(HasFatalFailure());
    // The operator has a real change, so the save has something to write when it meets the
    // newcomer.
    c.otherChange(*this, "");
    // Returns the tables of c.rows as they read after the newcomer is stored. The save must leave
    // them exactly so.
    const QStringList newcomer = changeMeanwhile(by, c.newcomer, c.rows);
    ASSERT_FALSE(HasFatalFailure());
    // Cleared, so only the texts of the save below are compared.
    recorder().clear();
    EXPECT_FALSE(c.save(*this));
    // With another copy, the fixture must report that the store happened while the save was
    // waiting on the database.
    if (by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    // Exactly one text: the refusal for this kind of record and nothing else.
    EXPECT_EQ(recorder().texts(), QStringList{RewrittenRecord::ReplacedText(c.kind)});
    // Nothing was written: every table the save may touch still reads as the newcomer left it.
    EXPECT_EQ(rowsOf(c.rows), newcomer);
    // One row under the number, which is the newcomer's.
    EXPECT_EQ(rows(c.newcomerRows).size(), 1);
}

// For example, the invoice changed by another copy is named "invoice_by_another_copy".
std::string NameOf(const SaveAgainCase& c, ChangedBy by) {
    return std::string(c.name) + (by == ChangedBy::ThisProgram ? "_here" : "_by_another_copy");
}

// Eleven cases by two ways of changing meanwhile gives twenty-two instances.
INSTANTIATE_TEST_SUITE_P(EverySaveAgain, NumberGivenToANewcomerTest,
                         ::testing::Combine(::testing::ValuesIn(SavesAgain()),
                                            ::testing::Values(ChangedBy::ThisProgram,
                                                              ChangedBy::AnotherCopy)),
                         [](const ::testing::TestParamInfo<std::tuple<SaveAgainCase, ChangedBy>>& info) {
                             // Must yield a unique, valid test name for each parameter, which
                             // NameOf does from the case name and the suffix.
                             return NameOf(std::get<0>(info.param), std::get<1>(info.param));
                         });

// Every field of every save again, changed meanwhile.
struct FieldCase {
    // Copied whole for each field, lambdas included, so a FieldCase stands on its own.
    SaveAgainCase save;
    ShownField field;
};
// Prints, for example, "invoice/date" in failure messages.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.save.name << "/" << c.field.name;
}

// A field case's test name: the save, who changed it meanwhile, and the field.
std::string NameOfFieldCase(const ::testing::TestParamInfo<std::tuple<FieldCase, ChangedBy>>& info) {
    // For example, "delivery_here_vat_rate".
    const FieldCase& c = std::get<0>(info.param);
    return NameOf(c.save, std::get<1>(info.param)) + "_" + c.field.name;
}

// Flattens every case's fields into one list. A sale kind other than the stock note contributes
// only the five SomeOf fields.
std::vector<FieldCase> EveryField() {
    std::vector<FieldCase> cases;
    for (const SaveAgainCase& save : SavesAgain())
        for (const ShownField& field : save.fields)
            cases.push_back({save, field});
    return cases;
}

// Shares its parameters with SameValueMeanwhileTest: one field of one save, by two ways of
// changing meanwhile.
class FieldChangedMeanwhileTest : public LoadedRecordSaveTest,
                                  public ::testing::WithParamInterface<std::tuple<FieldCase, ChangedBy>> {};

// Two saves from one load. The first changes the same field and is refused, and the second changes
// a different field and is stored.
TEST_P(FieldChangedMeanwhileTest, TheSameFieldIsRefusedAndAnotherFieldKeepsTheChange) {
    const auto& [c, by] = GetParam();
    c.save.storeAndLoad(*this);
    ASSERT_FALSE(HasFatalFailure());
    // The operator changes the same field: refused, nothing stored, the change made meanwhile kept.
    const SaleSaveInput loadedSale = m_sale;
    const WarrantyCard loadedCard = m_card;
    // Applied before the change made meanwhile, so the two saves differ only in which field the
    // operator touched.
    c.field.operatorChange(*this);
    // The rows after the meanwhile change, which the refused save must leave untouched and the
    // later save must alter.
    const QStringList changed = changeMeanwhile(by, c.field.meanwhile, c.save.rows);
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    // Refused because the field the operator changed was also changed meanwhile.
    EXPECT_FALSE(c.save.save(*this));
    if (by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    // The refusal names the field's caption and nothing else.
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(c.field.caption)});
    EXPECT_EQ(rowsOf(c.save.rows), changed);
    // The stored value of the field after the change made meanwhile. The second save must keep it.
    const QString meanwhile = value(c.field.readBack);

    // The same window, the field as loaded and another field changed: stored beside the change made
    // meanwhile.
    m_sale = loadedSale;
    // The members below put every kind's window back to what was loaded, because operatorChange
    // may have touched any of them.
    m_card = loadedCard;
    restoreDelivery();
    restoreRequestAndOffer();
    // Only a loaded production sets kept, so the production members are restored only then.
    if (m_loadedProduction.kept) {
        m_productionDate = m_loadedProduction.date;
        m_producer = m_loadedProduction.producer;
    }
    // IsRead only holds after a count was loaded, so the count is restored only then.
    if (m_loadedCount.row.IsRead()) {
        m_count.doc_dt = m_loadedCount.date;
        m_count.components = m_loadedCount.lines;
        m_countNotes = m_loadedCount.notes;
    }
    // Passing the field's name makes the other change avoid it, as each case's otherChange
    // requires.
    c.save.otherChange(*this, c.field.name);
    recorder().clear();
    // Accepted, because the field the operator changed was left alone meanwhile.
    EXPECT_TRUE(c.save.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList());
    // The change made meanwhile survives beside the operator's other change.
    EXPECT_EQ(value(c.field.readBack), meanwhile);
    // The operator's other change was written: the tables no longer read as they did right after
    // the change made meanwhile.
    EXPECT_NE(rowsOf(c.save.rows), changed);
}

// Built from FieldCase, so every field of every save is tried with the same value stored
// meanwhile.
class SameValueMeanwhileTest : public LoadedRecordSaveTest,
                               public ::testing::WithParamInterface<std::tuple<FieldCase, ChangedBy>> {
public:
    // Statements that store the whole tables the queries read as they stand now, under their row
    // ids: another window or copy storing exactly what the operator's save stores.
    QByteArray tablesAsTheyStand(const QList<QByteArray>& queries) {
        // Holds, for each table, a DELETE followed by one INSERT per row.
        QByteArray sql;
        // Tables already written out. A table named by two queries is written only once.
        QList<QByteArray> done;
        // Each query names its table right after " FROM ", as the rows of every case do.
        for (const QByteArray& query : queries) {
            // Adds 6, the length of " FROM ". In "SELECT * FROM soldmat;" the next space is not
            // found, so mid takes the rest, and the ';' is then removed to leave "soldmat".
            const qsizetype from = query.indexOf(" FROM ") + 6;
            // In "SELECT * FROM stocks ORDER BY code;" the table ends at the next space and gives
            // "stocks".
            const QByteArray table = query.mid(from, query.indexOf(' ', from) - from).replace(';', "");
            if (done.contains(table))
                continue;
            done.append(table);
            // The rowid is included so that every row is stored again under its own id.
            QByteArray columns = "rowid";
            // quote() turns each value into an SQL literal, so text, numbers and NULL come back
            // the same.
            QByteArray values = "quote(rowid)";
            for (const QString& column : rows("PRAGMA table_info(" + table + ");")) {
                // Column names go straight into SQL text, which toLatin1 is enough for when the
                // names are ASCII.
                const QByteArray name = column.section(u'|', 1, 1).toLatin1();
                columns += ", " + name;
                values += " || ', ' || quote(" + name + ")";
            }
            // Emptying the table first makes the statements that follow leave it exactly as it
            // reads now.
            sql += "DELETE FROM " + table + ";\n";
            // Builds the INSERT text inside SQLite, one row per table row, in rowid order.
            for (const QString& row :
                 rows("SELECT 'INSERT INTO " + table + " (" + columns + ") VALUES (' || " + values +
                      " || ');' FROM " + table + " ORDER BY rowid;"))
                sql += ToAnsi(row) + "\n";
        }
        // Run later as the change made meanwhile, it stores exactly what the operator's save
        // stored in the trial.
        return sql;
    }
};

// Another window or copy stored in the field exactly the value the operator typed (with all the
// operator's save writes): the save is no refusal and stores what it would have stored alone.
TEST_P(SameValueMeanwhileTest, AFieldChangedMeanwhileToTheOperatorsValueIsStored) {
    // The save must go through without a refusal when the value stored meanwhile equals the one
    // the operator typed.
    const auto& [c, by] = GetParam();
    // What the operator's save stores when nothing happens meanwhile, tried and undone.
    QStringList typed;
    QByteArray meanwhile;
    {
        // The trial's writes are undone when the guard leaves its scope. The assertion after the
        // block depends on that.
        TransactionGuard trial(db());
        // Without an open transaction the trial's writes would stay and spoil the load below.
        ASSERT_TRUE(trial.IsOpen());
        c.save.storeAndLoad(*this);
        ASSERT_FALSE(HasFatalFailure());
        c.field.operatorChange(*this);
        // The trial save must succeed, or typed and meanwhile would not show the save's own
        // result.
        ASSERT_TRUE(c.save.save(*this));
        typed = rowsOf(c.save.rows);
        // Captured before the guard ends, while the tables still hold the trial save's result.
        meanwhile = tablesAsTheyStand(c.save.rows);
    }
    // Confirms the trial was undone: the tables no longer read as the save left them.
    ASSERT_NE(rowsOf(c.save.rows), typed);

    // A fresh load, so the window holds the document as stored before any change.
    c.save.storeAndLoad(*this);
    ASSERT_FALSE(HasFatalFailure());
    // The same change the trial made, so this save would write exactly what it wrote there.
    c.field.operatorChange(*this);
    // After the meanwhile statements run, the tables already read as the trial save left them.
    EXPECT_EQ(changeMeanwhile(by, meanwhile, c.save.rows), typed);
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    // Accepted, since the field now holds the very value the operator gave it.
    EXPECT_TRUE(c.save.save(*this));
    if (by == ChangedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(), QStringList());
    // The save stores nothing beyond what it would have stored alone.
    EXPECT_EQ(rowsOf(c.save.rows), typed);
}

// Every field of every save, by two ways of changing meanwhile.
INSTANTIATE_TEST_SUITE_P(EverySaveAgain, SameValueMeanwhileTest,
                         ::testing::Combine(::testing::ValuesIn(EveryField()),
                                            ::testing::Values(ChangedBy::ThisProgram,
                                                              ChangedBy::AnotherCopy)),
                         NameOfFieldCase);

// Saved again with nothing changed, a document stores nothing new: every table its save may write
// reads as before. Saved again after the items of its lines were renamed on their cards, with one
// change, it stores that change alone, as it would have without the renames: a renamed item is still
// the item its lines were begun with, and the lines keep the names they show.
class SavedAgainAsLoadedTest : public LoadedRecordSaveTest,
                               public ::testing::WithParamInterface<SaveAgainCase> {};

// The renames are made on the items' cards and must never count as a change made meanwhile.
TEST_P(SavedAgainAsLoadedTest, NothingChangedStoresNothingAndRenamedItemsRefuseNothing) {
    // A plain case: the tests need no field and no way of changing meanwhile.
    const SaveAgainCase& c = GetParam();
    // What the save with its one change stores after the renames, tried and undone.
    QStringList changed;
    {
        // The trial below is undone when this scope ends.
        TransactionGuard trial(db());
        ASSERT_TRUE(trial.IsOpen());
        c.storeAndLoad(*this);
        ASSERT_FALSE(HasFatalFailure());
        // Runs after the load, so the window still holds the line names from before the renames.
        renameEveryLineItem();
        ASSERT_FALSE(HasFatalFailure());
        // An empty name lets the case pick its default other change.
        c.otherChange(*this, "");
        // On failure, shows the texts the refused save recorded.
        ASSERT_TRUE(c.save(*this)) << recorder().texts().join(u'\n').toStdString();
        // The expected result of one change after the renames, which the real run below must
        // match.
        changed = rowsOf(c.rows);
    }
    // Loads again from scratch, since the trial was undone.
    c.storeAndLoad(*this);
    ASSERT_FALSE(HasFatalFailure());
    // The tables as loaded, which a save with nothing changed must leave as they are.
    const QStringList stored = rowsOf(c.rows);
    recorder().clear();
    // With nothing changed the save must still succeed and record no text.
    EXPECT_TRUE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(rowsOf(c.rows), stored);

    // Outside the trial this time, so the renames stay for the save that follows.
    renameEveryLineItem();
    ASSERT_FALSE(HasFatalFailure());
    // The same change as in the trial, so the result must match changed.
    c.otherChange(*this, "");
    recorder().clear();
    EXPECT_TRUE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList());
    // The renames altered nothing in the save's result.
    EXPECT_EQ(rowsOf(c.rows), changed);
    // Guards against a case whose other change writes nothing, which would make the comparison
    // above prove nothing.
    EXPECT_NE(changed, stored);
}

// Named by the case alone, such as "warranty_card".
INSTANTIATE_TEST_SUITE_P(EverySaveAgain, SavedAgainAsLoadedTest, ::testing::ValuesIn(SavesAgain()),
                         [](const ::testing::TestParamInfo<SaveAgainCase>& info) { return info.param.name; });

// The operator counts a line again while another window moved the count to another day: the lines
// would be stored apart from their header's day, so the save is refused naming the day.
TEST_F(LoadedRecordSaveTest, ACountsLinesAreNotCountedAgainBesideADayChangedMeanwhile) {
    // Loads count 9, whose lines and header the test changes.
    storeAndLoadCount();
    ASSERT_FALSE(HasFatalFailure());
    // Line index 1, counted again as 13 by the operator.
    m_count.components[1].actual_quantity = 13;
    // The tables the count's save may write, the stock levels included.
    const QList<QByteArray> rows = {"SELECT * FROM revisions;", "SELECT * FROM revisions_cmp;",
                                    "SELECT * FROM stocks ORDER BY code;"};
    // The day is moved in this program, while the operator changed only a line, and never the day.
    const QStringList changed = changeMeanwhile(
        ChangedBy::ThisProgram, "UPDATE revisions SET doc_dt = '2026-03-20' WHERE doc_id = 9;", rows);
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    // Refused although the operator never changed the day.
    EXPECT_FALSE(saveCountAgain());
    // The refusal names the day's caption, which is the header field that was changed meanwhile.
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Дата"_s)});
    // Nothing stored: every table reads as it did after the change made meanwhile.
    EXPECT_EQ(rowsOf(rows), changed);
}

// The operator changes a request's or an offer's lines while another window changed the day or the
// supplier their rows carry: the lines would be stored apart from their header, so the save is
// refused naming the header's field.
TEST_F(LoadedRecordSaveTest, LinesWrittenAgainAreNotStoredApartFromTheirHeader) {
    // Two request cases (the day and the supplier) and one offer case (the day), each with the
    // caption its refusal must name.
    const struct {
        const char* name;
        bool offer;
        QByteArray meanwhile;
        QString caption;
    } cases[] = {
        {"request_day", false, "UPDATE requests_main SET doc_dt = '2026-03-20' WHERE doc_id = 8;", u"Дата"_s},
        {"request_supplier", false, "UPDATE requests_main SET partner_id = 10 WHERE doc_id = 8;",
         u"Доставчик"_s},
        {"offer_day", true, "UPDATE offers SET doc_dt = '2026-03-20' WHERE doc_id = 11;", u"Дата"_s},
    };
    // The same fixture serves every case, so each pass clears the tables first.
    for (const auto& c : cases) {
        // Failures inside the loop are reported with the case's name.
        SCOPED_TRACE(c.name);
        // The offer's tables or the request's, whichever this case saves.
        const QList<QByteArray> stored =
            c.offer ? QList<QByteArray>{"SELECT * FROM offers;", "SELECT * FROM offers_cmp;"}
                    : QList<QByteArray>{"SELECT * FROM requests_main;", "SELECT * FROM requests_items;"};
        // Clears both documents' tables, so each pass stores and loads its document fresh.
        exec("DELETE FROM requests_main; DELETE FROM requests_items; DELETE FROM offers; DELETE FROM "
             "offers_cmp;");
        // The offer's line index 1 is set to quantity 2, as in the offer's "lines" field.
        if (c.offer) {
            storeAndLoadOffer();
            m_offerLines[1][st_offer_line::Quantity] = u"2"_s;
            m_offerLines[1].UpdateValue(2);
        } else {
            storeAndLoadRequest();
            // The request's line is changed the same way as in its "lines" field.
            changeRequestLine(1, 4);
        }
        ASSERT_FALSE(HasFatalFailure());
        // Changed directly through exec, as this program's other window would change it.
        exec(c.meanwhile);
        // The rows after the change made meanwhile, which the refused save must not alter.
        const QStringList changed = rowsOf(stored);
        recorder().clear();
        // Only the lines were changed by the operator, yet the save is refused.
        EXPECT_FALSE(c.offer ? saveOfferAgain() : saveRequestAgain());
        // The refusal names the header field that was changed meanwhile.
        EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(c.caption)});
        EXPECT_EQ(rowsOf(stored), changed);
    }
}

// Lines the operator left alone are kept as another window stored them meanwhile, and follow the
// day and supplier the operator gave their header.
TEST_F(LoadedRecordSaveTest, LinesLeftAloneKeepTheirChangeAndFollowTheirHeader) {
    // Both documents are loaded into one fixture, and each is then saved on its own.
    storeAndLoadRequest();
    storeAndLoadOffer();
    ASSERT_FALSE(HasFatalFailure());
    // Item 'A' is changed meanwhile on both documents, and the operator leaves their lines alone.
    exec("UPDATE requests_items SET qtty = 11 WHERE doc_id = 8 AND code = 'A'; UPDATE offers_cmp SET "
         "quantity = 7 WHERE doc_id = 11 AND item_code = 'A';");
    // The request's day and supplier, and below the offer's day, are the header changes the lines
    // must follow.
    m_request.date = NewDay();
    m_request.supplier.partner_id = 9;
    m_request.supplier.partner_name = u"Друг клиент ЕООД"_s;
    m_offer.date = NewDay();
    recorder().clear();
    // Both saves succeed: the operator touched no field that was changed meanwhile.
    EXPECT_TRUE(saveRequestAgain());
    EXPECT_TRUE(saveOfferAgain());
    EXPECT_EQ(recorder().texts(), QStringList());
    // Both request lines carry the new day, supplier 9 and store 3. Line A keeps the quantity 11
    // stored meanwhile, and line B keeps 1.
    EXPECT_EQ(
        rows("SELECT doc_dt, partner_id, seq_id, code, qtty, store_id FROM requests_items ORDER BY seq_id;"),
        (QStringList{u"2026-03-16|9|1|A|11|3"_s, u"2026-03-16|9|2|B|1|3"_s}));
    // The header holds the operator's day, supplier and supplier name.
    EXPECT_EQ(rows("SELECT doc_dt, partner_id, partner_name FROM requests_main;"),
              QStringList{u"2026-03-16|9|Друг клиент ЕООД"_s});
    // Offer line A keeps the quantity 7 stored meanwhile. The second line has an empty item code
    // and quantity 1, and both carry the new day.
    EXPECT_EQ(rows("SELECT doc_dt, item_code, quantity FROM offers_cmp ORDER BY rec_id;"),
              (QStringList{u"2026-03-16|A|7"_s, u"2026-03-16||1"_s}));
    // The offer's header holds the operator's day.
    EXPECT_EQ(value("SELECT doc_dt FROM offers;"), u"2026-03-16"_s);
}

// The production view stays open after its save: a producer another window stored meanwhile is kept
// by the save of the date, is not taken as what the view shows, and the operator's later change of
// the producer is refused naming it.
TEST_F(LoadedRecordSaveTest, AProductionKeptAfterItsSaveKeepsTheProducerStoredMeanwhile) {
    // Loads production 6 with its day and producer.
    storeAndLoadProduction();
    ASSERT_FALSE(HasFatalFailure());
    // The producer is changed meanwhile, converted through ToAnsi because the literal holds
    // non-ASCII text.
    exec(ToAnsi(u"UPDATE production SET produced_by = 'Междувременно' WHERE doc_id = 6;"_s));
    m_productionDate = NewDay();
    // Accepted, since the operator changed the day alone.
    ASSERT_TRUE(saveProductionAgain());
    // Keeps the view's date and the producer it shows, which is still the loaded one and not the
    // producer stored meanwhile.
    ASSERT_TRUE(m_loadedProduction.KeepSaved(doc(), 6, m_productionDate, m_producer));
    // The operator now changes the producer the view shows.
    m_producer = u"Оператор"_s;
    recorder().clear();
    // Refused, since the stored producer is the one made meanwhile, not the one the view holds.
    EXPECT_FALSE(saveProductionAgain());
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Изработил"_s)});
    // The producer stored meanwhile is still in place.
    EXPECT_EQ(value("SELECT produced_by FROM production WHERE doc_id = 6;"), u"Междувременно"_s);
}

// Instantiates the refusal tests for every field of every save, by two ways of changing meanwhile.
INSTANTIATE_TEST_SUITE_P(EverySaveAgain, FieldChangedMeanwhileTest,
                         ::testing::Combine(::testing::ValuesIn(EveryField()),
                                            ::testing::Values(ChangedBy::ThisProgram,
                                                              ChangedBy::AnotherCopy)),
                         NameOfFieldCase);

// The refusals' own words.
TEST(LoadedRecordTexts, TheRefusalsNameTheRecordOrTheField) {
    // Pins the exact wording, so a change to the refusal's text fails here and not only in the
    // parameterized tests.
    EXPECT_EQ(RewrittenRecord::ReplacedText(RewrittenRecord::Kind::Sale),
              u"Документът вече не съществува в базата данни (изтрит е междувременно и номерът е даден на "
              u"друг запис).\n\nОперацията не е извършена."_s);
    // ChangedText puts the caption in quotes within its fixed wording.
    EXPECT_EQ(LoadedRecord::ChangedText(u"Дата"_s),
              u"Полето \"Дата\" на документа е променено междувременно (в друг прозорец или на друго работно "
              u"място).\n\nЗаредете данните отново. Операцията не е извършена."_s);
}

} // namespace
