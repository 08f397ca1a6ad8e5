/*
 * Builds test data as SQL INSERT statements. TestRow keeps ordered column/value pairs already
 * written as SQL literals; the item, store, partner and document builders fill one or more
 * TestRows and insert them in order. Every insert goes through ExecForTest, which reports a failed
 * statement as a test failure without stopping the test. A document spreads over tables named from
 * one prefix: _main for the head, _partners and _firmdata for the copies, and _items for the
 * lines, each row carrying the document's id.
 */
#include "tests/support/TestRecords.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// ---- TestRow ----

TestRow& TestRow::put(const char* column, QString literal) {
    // Setting a column a second time replaces its value in place, so the column keeps its first
    // position and is never listed twice in the INSERT.
    for (auto& cell : m_cells) {
        if (cell.first == column) {
            cell.second = std::move(literal);
            return *this;
        }
    }
    m_cells.append({QByteArray(column), std::move(literal)});
    return *this;
}

TestRow& TestRow::Set(const char* column, const QString& text) {
    QString quoted = text;
    // Single quotes are doubled as SQL requires, so it's is written 'it''s'.
    quoted.replace(u'\'', u"''"_s);
    return put(column, u'\'' + quoted + u'\'');
}

TestRow& TestRow::Set(const char* column, double number) {
    // QString::number ignores the locale and gives the shortest form that reads back exactly, so
    // 0.1 is written 0.1 and never with a decimal comma.
    return put(column, QString::number(number, 'g', QLocale::FloatingPointShortest));
}

TestRow& TestRow::Set(const char* column, qint64 number) {
    return put(column, QString::number(number));
}

TestRow& TestRow::SetNull(const char* column) {
    return put(column, u"NULL"_s);
}

bool TestRow::Has(const char* column) const {
    for (const auto& cell : m_cells)
        if (cell.first == column)
            return true;
    return false;
}

// Copies the cells into a row of another table; a document line becomes a row of the document's
// _items table this way.
TestRow TestRow::InTable(QByteArray table) const {
    TestRow row(std::move(table));
    row.m_cells = m_cells;
    return row;
}

QByteArray TestRow::Sql() const {
    QStringList columns;
    QStringList values;
    for (const auto& cell : m_cells) {
        columns.append(QString::fromLatin1(cell.first));
        values.append(cell.second);
    }
    // Columns and values are joined in the same order, so each value stays paired with its column.
    return ToAnsi(u"INSERT INTO %1 (%2) VALUES (%3);"_s.arg(QString::fromLatin1(m_table),
                                                            columns.join(u", "_s), values.join(u", "_s)));
}

void TestRow::Insert(sqlite* db) const {
    ExecForTest(db, Sql());
}

void TestRow::Insert(CBrinvastelDoc& doc) const {
    Insert(doc.GetDB(1));
}

void ExecForTest(sqlite* db, const QByteArray& sql) {
    // The failure is non-fatal, so the test goes on and later checks may fail as well; the message
    // shows the failing SQL with the error.
    const SqlOutcome outcome = SqlGateway::TryExec(db, sql);
    if (!outcome.ok())
        ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
}

// ---- Items ----

TestItem::TestItem(const QString& code) : m_code(code) {
    m_item.Set("code", code);
}

TestItem& TestItem::SecondaryUnit(const QString& unit, double coefficient) {
    m_item.Set("use_secondary_unit", 1);
    m_item.Set("secondary_unit", unit);
    m_item.Set("unit_conv_coef", coefficient);
    return *this;
}

// Extra rows wait in m_more and are inserted after the item's own row, in the order they were
// added.
TestItem& TestItem::InStore(int store, double quantity) {
    m_more.append(TestStoreQuantity(store, m_code, quantity));
    return *this;
}

TestItem& TestItem::InStoreNull(int store) {
    TestRow row("stores_qtty");
    row.Set("store_id", store).Set("code", m_code).SetNull("quantity");
    m_more.append(row);
    return *this;
}

TestItem& TestItem::PartnerCode(int partner, const QString& code) {
    TestRow row("stock_codes");
    row.Set("stock_code", m_code).Set("partner_id", partner).Set("partner_code", code);
    m_more.append(row);
    return *this;
}

TestItem& TestItem::Component(const QString& code, double quantity, double overage) {
    m_more.append(TestComponent(m_code, code, quantity, overage));
    return *this;
}

void TestItem::Insert(sqlite* db) const {
    m_item.Insert(db);
    for (const TestRow& row : m_more)
        row.Insert(db);
}

void TestItem::Insert(CBrinvastelDoc& doc) const {
    Insert(doc.GetDB(1));
}

TestRow TestComponent(const QString& owner, const QString& code, double quantity, double overage) {
    TestRow row("stocks_cmp");
    row.Set("owner_code", owner).Set("code", code).Set("quantity", quantity).Set("randeman", overage);
    return row;
}

TestRow TestStoreQuantity(int store, const QString& code, double quantity) {
    TestRow row("stores_qtty");
    row.Set("store_id", store).Set("code", code).Set("quantity", quantity);
    return row;
}

// ---- Stores and partners ----

TestStore::TestStore(int id, const QString& description) {
    m_row.Set("id", id).Set("description", description).Set("city", QString()).Set("mol", QString());
}

TestStore& TestStore::InvoiceRange(qint64 from, qint64 to) {
    m_row.Set("invoice_from", from).Set("invoice_to", to);
    return *this;
}

TestPartner::TestPartner(int id, const QString& name) {
    m_row.Set("partner_id", id).Set("partner_name", name);
}

TestPartner::TestPartner(const QString& name) {
    m_row.Set("partner_name", name);
}

// ---- Documents ----

TestDocumentLine::TestDocumentLine(const QString& itemCode) {
    m_row.Set("item_code", itemCode);
}

TestDocument::TestDocument(const QByteArray& prefix, qint64 id)
    : m_prefix(prefix), m_id(id), m_head(prefix + "_main") {
    m_head.Set("doc_id", id);
}

TestDocument& TestDocument::Date(const QString& date) {
    m_date = date;
    m_head.Set("doc_dt", date);
    return *this;
}

// Creates the partner or firm row on first use, already holding the document's id. Later calls add
// columns to that same row, and a copy that was never asked for is never inserted.
TestRow& TestDocument::copy(std::optional<TestRow>& row, const char* suffix) {
    if (!row) {
        row.emplace(m_prefix + suffix);
        row->Set("doc_id", m_id);
    }
    return *row;
}

TestDocument& TestDocument::PartnerName(const QString& name) {
    copy(m_partner, "_partners").Set("partner_name", name);
    return *this;
}

TestDocument& TestDocument::FirmName(const QString& name) {
    copy(m_firm, "_firmdata").Set("firm_name", name);
    return *this;
}

TestDocument& TestDocument::FirmVat(int registered, double rate) {
    copy(m_firm, "_firmdata").Set("firm_vat_reg", registered).Set("firm_vat_value", rate);
    return *this;
}

TestDocument& TestDocument::Line(const TestDocumentLine& line) {
    TestRow row = line.m_row.InTable(m_prefix + "_items");
    // Set after copying, so it overrides any doc_id the line already had.
    row.Set("doc_id", m_id);
    m_lines.append(row);
    return *this;
}

void TestDocument::Insert(sqlite* db) const {
    // The head goes first, then the partner and firm copies, then the lines. When m_withHead is
    // false, the head is left out.
    if (m_withHead)
        m_head.Insert(db);
    for (const std::optional<TestRow>* copy : {&m_partner, &m_firm})
        if (*copy)
            (*copy)->Insert(db);
    for (TestRow line : m_lines) {
        // Each line takes the document's date unless it set its own. The loop works on copies, so
        // the stored lines stay unchanged.
        if (!m_date.isEmpty() && !line.Has("doc_dt"))
            line.Set("doc_dt", m_date);
        line.Insert(db);
    }
}

void TestDocument::Insert(CBrinvastelDoc& doc) const {
    Insert(doc.GetDB(1));
}
