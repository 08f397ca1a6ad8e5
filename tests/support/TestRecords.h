#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class CBrinvastelDoc;
struct sqlite;

// Records a test puts into the database, each with the columns the test sets and the table's
// defaults for the rest:
//     TestItem(u"A1"_s).Name(u"Болт"_s).Quantity(5).Insert(db());
// Texts are written in the database's code page; a failed insert fails the test.

// One row of a table. The named setters of the records below come down to Set.
class TestRow {
public:
    explicit TestRow(QByteArray table) : m_table(std::move(table)) {}

    TestRow& Set(const char* column, const QString& text);
    TestRow& Set(const char* column, const char* text) { return Set(column, QString::fromUtf8(text)); }
    TestRow& Set(const char* column, double number);
    TestRow& Set(const char* column, int number) { return Set(column, static_cast<qint64>(number)); }
    TestRow& Set(const char* column, qint64 number);
    TestRow& SetNull(const char* column);
    bool Has(const char* column) const;
    // The same cells for another table.
    TestRow InTable(QByteArray table) const;

    // The statement that stores the row (code page 1251).
    QByteArray Sql() const;
    void Insert(sqlite* db) const;
    void Insert(CBrinvastelDoc& doc) const;

private:
    TestRow& put(const char* column, QString literal);

    QByteArray m_table;
    QList<std::pair<QByteArray, QString>> m_cells;
};

// Runs statements built by a test (code page 1251); a failure fails the test.
void ExecForTest(sqlite* db, const QByteArray& sql);

// An item (`stocks`), with its quantities in stores (`stores_qtty`) and its recipe's components
// (`stocks_cmp`) when the test gives them.
class TestItem {
public:
    explicit TestItem(const QString& code);

    TestItem& Name(const QString& name) { return set("stock_name", name); }
    TestItem& Group(int group) { return set("stock_group", group); }
    TestItem& Units(const QString& units) { return set("units", units); }
    TestItem& Quantity(double quantity) { return set("quantity", quantity); }
    TestItem& MinQuantity(double quantity) { return set("min_quantity", quantity); }
    TestItem& CostPrice(double price) { return set("cost_price", price); }
    TestItem& Price1(double price) { return set("price_1", price); }
    TestItem& Price2(double price) { return set("price_2", price); }
    TestItem& Price1Vat(int withVat = 1) { return set("price1_vat", withVat); }
    TestItem& Price2Vat(int withVat = 1) { return set("price2_vat", withVat); }
    TestItem& WorkCosts(double costs) { return set("work_costs", costs); }
    TestItem& LastPrice(double price) { return set("last_price", price); }
    TestItem& Material(int flag = 1) { return set("is_material", flag); }
    TestItem& Recipe(int flag = 1) { return set("is_recipe", flag); }
    TestItem& Service(int flag = 1) { return set("is_service", flag); }
    TestItem& Hidden(int flag = 1) { return set("is_hidden", flag); }
    TestItem& Dirty(int flag) { return set("is_dirty", flag); }
    TestItem& Barcode(const QString& barcode) { return set("barcode", barcode); }
    TestItem& Location(const QString& location) { return set("location", location); }
    TestItem& Description(const QString& description) { return set("description", description); }
    TestItem& SecondaryUnit(const QString& unit, double coefficient);
    // Any other column.
    template <typename Value> TestItem& Set(const char* column, const Value& value) {
        return set(column, value);
    }
    TestItem& SetNull(const char* column) {
        m_item.SetNull(column);
        return *this;
    }

    // The item's quantity in the store (a NULL quantity when `quantity` is null).
    TestItem& InStore(int store, double quantity);
    TestItem& InStoreNull(int store);
    // The partner's own code for the item (`stock_codes`).
    TestItem& PartnerCode(int partner, const QString& code);
    // A component of the item's recipe: `quantity` of `code` with the overage (randeman).
    TestItem& Component(const QString& code, double quantity, double overage = 0.0);

    void Insert(sqlite* db) const;
    void Insert(CBrinvastelDoc& doc) const;

private:
    template <typename Value> TestItem& set(const char* column, const Value& value) {
        m_item.Set(column, value);
        return *this;
    }

    QString m_code;
    TestRow m_item{"stocks"};
    QList<TestRow> m_more;
};

// A component row of a recipe on its own (`stocks_cmp`), for recipes whose owner the test stores
// apart or not at all.
TestRow TestComponent(const QString& owner, const QString& code, double quantity, double overage = 0.0);
// An item's quantity in a store on its own (`stores_qtty`).
TestRow TestStoreQuantity(int store, const QString& code, double quantity);

// A store (`stores`): its description, city and person in charge are empty unless set.
class TestStore {
public:
    explicit TestStore(int id, const QString& description = {});

    TestStore& Description(const QString& text) { return set("description", text); }
    TestStore& City(const QString& text) { return set("city", text); }
    TestStore& Mol(const QString& text) { return set("mol", text); }
    TestStore& InvoiceAuto(int flag) { return set("invoice_auto", flag); }
    TestStore& InvoiceRange(qint64 from, qint64 to);
    TestStore& Users(const QString& text) { return set("users", text); }
    TestStore& Hidden(int flag = 1) { return set("is_hidden", flag); }

    void Insert(sqlite* db) const { m_row.Insert(db); }
    void Insert(CBrinvastelDoc& doc) const { m_row.Insert(doc); }

private:
    template <typename Value> TestStore& set(const char* column, const Value& value) {
        m_row.Set(column, value);
        return *this;
    }

    TestRow m_row{"stores"};
};

// A partner (`partners`).
class TestPartner {
public:
    TestPartner(int id, const QString& name);
    // A partner numbered by the table.
    explicit TestPartner(const QString& name);

    TestPartner& City(const QString& text) { return set("partner_city", text); }
    TestPartner& Address(const QString& text) { return set("partner_address", text); }
    TestPartner& TaxId(const QString& text) { return set("partner_tax_id", text); }
    TestPartner& Bulstat(const QString& text) { return set("partner_bulstat", text); }
    TestPartner& Mol(const QString& text) { return set("partner_mol", text); }
    TestPartner& DefaultDiscount(double discount) { return set("default_discount", discount); }
    TestPartner& Hidden(int flag = 1) { return set("is_hidden", flag); }
    // Any other column.
    template <typename Value> TestPartner& Set(const char* column, const Value& value) {
        return set(column, value);
    }

    void Insert(sqlite* db) const { m_row.Insert(db); }
    void Insert(CBrinvastelDoc& doc) const { m_row.Insert(doc); }

private:
    template <typename Value> TestPartner& set(const char* column, const Value& value) {
        m_row.Set(column, value);
        return *this;
    }

    TestRow m_row{"partners"};
};

// One line of a document (its items table).
class TestDocumentLine {
public:
    explicit TestDocumentLine(const QString& itemCode);

    TestDocumentLine& Name(const QString& name) { return set("item_name", name); }
    TestDocumentLine& Group(int group) { return set("item_group", group); }
    TestDocumentLine& Quantity(double quantity) { return set("quantity", quantity); }
    TestDocumentLine& Price(double price) { return set("price", price); }
    TestDocumentLine& Discount(double discount) { return set("discount", discount); }
    TestDocumentLine& EndPrice(double price) { return set("end_price", price); }
    TestDocumentLine& CostPrice(double price) { return set("cost_price", price); }
    TestDocumentLine& Store(int store) { return set("store_id", store); }
    // Any other column.
    template <typename Value> TestDocumentLine& Set(const char* column, const Value& value) {
        return set(column, value);
    }

private:
    friend class TestDocument;
    template <typename Value> TestDocumentLine& set(const char* column, const Value& value) {
        m_row.Set(column, value);
        return *this;
    }

    TestRow m_row{{}};
};

// A document: its head row, the partner's and the firm's copies when the test gives them, and its
// lines, all under one number. The lines take the document's date unless they set their own.
class TestDocument {
public:
    // The kinds by their tables' prefix.
    static TestDocument StockNote(qint64 id) { return TestDocument("stokovi", id); }
    static TestDocument Delivery(qint64 id) { return TestDocument("supplies", id); }
    static TestDocument Invoice(qint64 id) { return TestDocument("invoices", id); }
    static TestDocument Proforma(qint64 id) { return TestDocument("proforms", id); }

    TestDocument(const QByteArray& prefix, qint64 id);

    TestDocument& Date(const QString& date);
    TestDocument& Type(int type) { return set("doc_type", type); }
    TestDocument& PartnerId(int id) { return set("partner_id", id); }
    TestDocument& Store(int store) { return set("store_id", store); }
    TestDocument& Discount(double discount) { return set("discount", discount); }
    TestDocument& VatSum(double sum) { return set("vat_sum", sum); }
    // Any other column of the head.
    template <typename Value> TestDocument& Set(const char* column, const Value& value) {
        return set(column, value);
    }
    // The partner's copy (`<prefix>_partners`) with its name.
    TestDocument& PartnerName(const QString& name);
    // The firm's copy (`<prefix>_firmdata`) with its name.
    TestDocument& FirmName(const QString& name);
    // The firm's copy with its VAT registration and rate.
    TestDocument& FirmVat(int registered, double rate);
    TestDocument& Line(const TestDocumentLine& line);
    // Stores the lines and copies without the head (a document some of whose rows are missing).
    TestDocument& WithoutHead() {
        m_withHead = false;
        return *this;
    }

    void Insert(sqlite* db) const;
    void Insert(CBrinvastelDoc& doc) const;

private:
    template <typename Value> TestDocument& set(const char* column, const Value& value) {
        m_head.Set(column, value);
        return *this;
    }
    // The partner's or the firm's copy, made on first use.
    TestRow& copy(std::optional<TestRow>& row, const char* suffix);

    QByteArray m_prefix;
    qint64 m_id;
    QString m_date;
    bool m_withHead = true;
    TestRow m_head;
    std::optional<TestRow> m_partner;
    std::optional<TestRow> m_firm;
    QList<TestRow> m_lines;
};
