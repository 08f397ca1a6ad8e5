/*
 * Loads a stored stock note, proforma or invoice-family document so that a new sale document can
 * be begun from it. Each kind is described by a SourceShape that names its four tables and the
 * columns it reads. Load runs four queries in a fixed order: the main row, the partner copy, the
 * firm copy, then the lines. The lines are read last because each line's discount and VAT amounts
 * are recomputed from the document's discount and the firm's VAT data. A failed query ends the
 * load with no document; a missing row only leaves the matching values at their defaults.
 */
#include "app/sales/SaleSourceDocuments.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_sell_doc_header.h"
#include "app/data/records/st_stock_sell_data.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

namespace SaleSourceDocuments {

namespace {

// How one kind of source is stored and read.
struct SourceShape {
    // Load and Table join this prefix with a suffix, so the four table names must share it.
    const char* prefix; // of the four tables: <prefix>_main, _partners, _firmdata, _items
    const char* mainColumns;
    const char* lineColumns;
    const char* lineFilter;        // appended to the line statement's condition
    bool proforma;                 // rounds its line figures; lines carry the document's invoiced flag
    bool lineDiscountFromDocument; // a line without a discount of its own takes the document's
};

// The name of the item under a line's code as the document is read: the line is begun with that item.
#define SALE_SOURCE_BEGUN_NAME                                                                               \
    "(SELECT COALESCE(stock_name, '') FROM stocks WHERE code = item_code LIMIT 1) AS begun_name, "           \
    "COALESCE((SELECT rowid FROM stocks WHERE code = item_code LIMIT 1), 0) AS begun_row"

// Stock-note lines already invoiced are filtered out, so only lines still to invoice are read.
const SourceShape kStockNote{
    "stokovi",
    "doc_id, doc_dt, given_by, received_by, compiled_by, transported_by, partner_id, osnovanie, place, "
    "object, recv_dt, pay_dt, pay_by, discount, slovom, invoiced, invoice_id, tax_event_dt, osnovanie_vat, "
    "new_vehicle, doc_type, notes",
    "seq_id, sel_price, item_code, item_name, item_group, item_units, quantity, price, discount, vis_code, "
    "invoiced, invoice_id, item_description, cost_price, " SALE_SOURCE_BEGUN_NAME,
    " AND invoiced = '0'",
    false,
    true,
};

// Proformas store no visual code or cost, so constants stand in under the same names and ReadLine
// reads one set of columns for every kind.
const SourceShape kProforma{
    "proforms",
    "doc_id, doc_dt, given_by, received_by, compiled_by, transported_by, partner_id, osnovanie, place, "
    "object, recv_dt, pay_dt, pay_by, discount, slovom, invoiced, invoice_id, notes",
    "seq_id, sel_price, item_code, item_name, item_group, item_units, quantity, price, discount, "
    "'' AS vis_code, item_description, 0 AS cost_price, " SALE_SOURCE_BEGUN_NAME,
    "",
    true,
    false,
};

// Invoice lines have no invoiced column, so ReadLine leaves those line fields unset for this kind.
const SourceShape kInvoice{
    "invoices",
    "doc_id, doc_dt, given_by, received_by, compiled_by, transported_by, partner_id, osnovanie, place, "
    "object, recv_dt, pay_dt, pay_by, discount, slovom, tax_event_dt, osnovanie_vat, new_vehicle, notes",
    "seq_id, sel_price, item_code, item_name, item_group, item_units, quantity, price, discount, vis_code, "
    "item_description, cost_price, " SALE_SOURCE_BEGUN_NAME,
    "",
    false,
    true,
};
#undef SALE_SOURCE_BEGUN_NAME

// One result row read by column name.
class RowReader {
public:
    // Keeps a reference to the table, so the table must outlive the reader and must not be
    // refilled while it is in use.
    RowReader(const SqlTable& table, int row) : m_table(table), m_row(row) {}

    QString Text(const char* name) const { return m_table.text(m_row, Column(name)); }
    int Int(const char* name) const { return m_table.toInt(m_row, Column(name)); }
    qint64 Int64(const char* name) const { return m_table.toInt64(m_row, Column(name)); }
    double Double(const char* name) const { return m_table.toDouble(m_row, Column(name)); }
    // Lets callers skip columns that one kind's statement does not select, such as invoiced or
    // doc_type.
    bool Has(const char* name) const { return Column(name) >= 0; }
    // A stored "YYYY-MM-DD" day.
    QDateTime Date(const char* name) const { return GetDateStrAsOleDate(ParseSQLDateString(Text(name))); }

private:
    // A linear search over the column names on every read; -1 means the statement has no such
    // column.
    int Column(const char* name) const {
        const QLatin1StringView wanted(name);
        for (int column = 0; column < m_table.columns(); ++column)
            if (m_table.columnName(column) == wanted)
                return column;
        return -1;
    }

    const SqlTable& m_table;
    int m_row;
};

QByteArray Table(const SourceShape& shape, const char* suffix) {
    return QByteArray(shape.prefix) + suffix;
}

// The condition that picks the main row: by number, and for the invoice family by kind (-1: the
// one the bare number names first).
QByteArray MainCondition(const SourceShape& shape, const QByteArray& number, int docType) {
    // Only the invoice family shares numbers across kinds, so for the other prefixes the number
    // alone picks the row and docType is ignored.
    if (qstrcmp(shape.prefix, "invoices") != 0)
        return SqlGateway::Format("doc_id = '%s'", number.constData());
    return SqlGateway::Format("doc_id = '%s' AND %s", number.constData(),
                              InvoiceFamilyCopies::KindOfNumberSql(number, docType).constData());
}

// Every source is read through database 1 of the document.
bool Query(CBrinvastelDoc& doc, const QByteArray& sql, SqlTable* table) {
    return SqlGateway::Query(doc.GetDB(1), sql, table);
}

// Fills only what the row holds: fields that the shape's columns lack keep the values Load set
// beforehand.
void ReadHeader(const RowReader& row, const SourceShape& shape, st_sell_doc_header* header, QString* notes) {
    header->doc_dt = row.Date("doc_dt");
    header->partner.partner_id = row.Int("partner_id");
    header->given_by = row.Text("given_by");
    header->received_by = row.Text("received_by");
    header->compiled_by = row.Text("compiled_by");
    header->transported_by = row.Text("transported_by");
    header->discount = row.Double("discount");
    header->recv_dt = row.Date("recv_dt");
    header->place = row.Text("place");
    header->object = row.Text("object");
    header->pay_by = row.Int("pay_by");
    header->slovom = row.Text("slovom");
    header->pay_dt = row.Date("pay_dt");
    header->osnovanie = row.Text("osnovanie");
    if (row.Has("invoiced")) {
        header->invoiced = row.Int("invoiced");
        header->invoice_id = row.Int64("invoice_id");
    }
    // Proformas hold no tax-event, VAT-ground or new-vehicle columns; Load fills these from the
    // settings instead.
    if (!shape.proforma) {
        header->tax_event_dt = row.Date("tax_event_dt");
        header->osnovanie_vat = row.Text("osnovanie_vat");
        header->new_vehicle = row.Text("new_vehicle");
    }
    if (row.Has("doc_type"))
        header->doc_type = row.Int("doc_type");
    *notes = row.Text("notes");
}

void ReadClient(const RowReader& row, st_partner* partner) {
    partner->partner_name = row.Text("partner_name");
    partner->partner_city = row.Text("partner_city");
    partner->partner_address = row.Text("partner_address");
    partner->partner_mol = row.Text("partner_mol");
    partner->partner_tax_id = row.Text("partner_tax_id");
    partner->partner_bulstat = row.Text("partner_bulstat");
}

// The firm copy; answers the stored bank account's id.
int ReadFirm(const RowReader& row, st_firm_data* firm) {
    firm->firm_name = row.Text("firm_name");
    firm->city = row.Text("firm_city");
    firm->address = row.Text("firm_address");
    firm->mol = row.Text("firm_mol");
    firm->tax_id = row.Text("firm_tax_id");
    firm->bulstat = row.Text("firm_bulstat");
    firm->vat_registered = row.Int("firm_vat_reg");
    firm->vat_value = row.Double("firm_vat_value");
    // Zero means no bank account was stored, and Load then loads none.
    return row.Int("firm_bank_id");
}

// One stored line, its discount and VAT amounts recomputed.
CDBStockSellEntry ReadLine(const RowReader& row, const SourceShape& shape, const CGenericSellDoc& document,
                           const st_firm_data& firm, int pricePrecision) {
    // Reads quantity, price and discount first, because both computed sums depend on them.
    double q = row.Double("quantity");
    double p = row.Double("price");
    double d = row.Double("discount");
    // For example, a stored quantity of 1.234567 becomes 1.23457, and the price is cut to the
    // precision from the settings.
    if (shape.proforma) {
        q = RoundNumber(q, 5);
        p = RoundNumber(p, pricePrecision);
        d = RoundNumber(d, 2);
    }
    const double documentDiscount = document.discount;
    // A document discount overrides the line's own discount and is rounded to 2 places. For
    // example, price 10, quantity 3 and a document discount of 5 give 1.50. A line discount alone
    // is rounded to the price precision instead.
    double discountSum = 0.0;
    if (documentDiscount > 0)
        discountSum = RoundNumber(p * q * documentDiscount / 100.0, 2);
    else if (d > 0)
        discountSum = RoundNumber(p * q * d / 100.0, pricePrecision);
    // VAT is charged on the net of the line: continuing the example at 20 %, (30 − 1.50) × 20 /
    // 100 gives 5.70. No VAT is computed for a firm that is not registered, for a zero rate, or
    // for a zero or negative price.
    double vatSum = 0.0;
    if (firm.vat_registered != 0 && firm.vat_value > 0 && p > 0)
        vatSum = RoundNumber((p * q - discountSum) * firm.vat_value / 100.0, 2);
    // Runs after both sums are computed, so it changes only the discount the line shows, not the
    // amounts. Proforma lines keep 0.
    if (shape.lineDiscountFromDocument && documentDiscount > 0 && d == 0)
        d = documentDiscount;

    st_stock_sell_data data;
    data.seq_id = row.Int("seq_id");
    data.item_code = row.Text("item_code");
    data.item_name = row.Text("item_name");
    data.item_description = row.Text("item_description");
    data.item_group = row.Int("item_group");
    data.quantity = q;
    data.item_units = row.Text("item_units");
    data.sel_price = row.Int("sel_price");
    data.price = p;
    data.discount = d;
    data.discount_sum = discountSum;
    data.vat_sum = vatSum;
    data.vis_code = row.Text("vis_code");
    // Proforma lines take their invoiced state from the document header, which ReadHeader filled
    // from the main row.
    if (shape.proforma) {
        data.invoiced = document.invoiced;
        data.invoice_id = document.invoice_id;
    } else if (row.Has("invoiced")) {
        data.invoiced = row.Int("invoiced");
        data.invoice_id = row.Int64("invoice_id");
    }
    data.cost_price = row.Double("cost_price");
    CDBStockSellEntry line;
    line.SetData(data);
    line.begun_name = row.Text("begun_name");
    line.begun_row = row.Int64("begun_row");
    return line;
}

// The header is prepared before any query so that a document with no main row still carries its
// number, precision and current time.
std::optional<SaleSourceDocument> Load(CBrinvastelDoc& doc, const SourceShape& shape, qint64 number,
                                       int docType, const SaleSourceSettings& settings) {
    const QByteArray id = DocIdSql(number);
    SaleSourceDocument source;
    st_sell_doc_header header;
    header.doc_id = number;
    header.precision = settings.pricePrecision;
    header.spare_dt = QDateTime::currentDateTime();
    // Proforma rows lack these three values, so they come from the settings; ReadHeader skips them
    // for proformas and therefore does not overwrite them.
    if (shape.proforma) {
        header.tax_event_dt = settings.taxEventDate;
        header.osnovanie_vat = settings.vatReason;
        header.new_vehicle = settings.newVehicle;
    }

    SqlTable table;
    if (!Query(doc,
               SqlGateway::Format("SELECT %s FROM %s WHERE %s LIMIT 0,1;", shape.mainColumns,
                                  Table(shape, "_main").constData(),
                                  MainCondition(shape, id, docType).constData()),
               &table))
        return std::nullopt;
    // The table's rows are read from 1, as the line loop below also does.
    if (table.rows() > 0)
        ReadHeader(RowReader(table, 1), shape, &header, &source.notes);

    // The kinds of the invoice family may share a number: each kind reads its own copies.
    const auto ownCopy = [&](const QByteArray& table) {
        // For stock notes and proformas the condition is empty, so the number alone selects the
        // copy.
        return qstrcmp(shape.prefix, "invoices") == 0
                   ? " AND " + InvoiceFamilyCopies::OwnCopyCondition(table.constData(), id, docType)
                   : QByteArray();
    };
    const QByteArray partners = Table(shape, "_partners");
    if (!Query(doc,
               SqlGateway::Format("SELECT partner_name, partner_city, partner_address, partner_mol, "
                                  "partner_tax_id, partner_bulstat FROM %s WHERE doc_id = '%s'%s LIMIT 0,1;",
                                  partners.constData(), id.constData(), ownCopy(partners).constData()),
               &table))
        return std::nullopt;
    if (table.rows() > 0)
        ReadClient(RowReader(table, 1), &header.partner);

    if (!Query(doc,
               SqlGateway::Format("SELECT firm_name, firm_city, firm_address, firm_mol, firm_tax_id, "
                                  "firm_bulstat, firm_vat_reg, firm_vat_value, firm_bank_id FROM %s WHERE "
                                  "doc_id = '%s'%s LIMIT 0,1;",
                                  Table(shape, "_firmdata").constData(), id.constData(),
                                  ownCopy(Table(shape, "_firmdata")).constData()),
               &table))
        return std::nullopt;
    if (table.rows() > 0) {
        // The bank account is loaded only when the firm copy exists and names one.
        const int bankId = ReadFirm(RowReader(table, 1), &source.firm);
        if (bankId != 0)
            doc.LoadBankAccount(bankId, &source.bankAccount);
    }
    // The document is created only after the firm copy is read, because it is built from a header
    // that holds the firm.
    header.firm = source.firm;
    source.document = std::make_unique<CGenericSellDoc>(header);

    // Where another kind of the invoice family shares the number, the kind's own lines.
    QByteArray kindLines;
    // A failure while working out the kind's line condition ends the load, like a failed query
    // would.
    if (qstrcmp(shape.prefix, "invoices") == 0) {
        const std::optional<QByteArray> condition =
            InvoiceFamilyLines::KindCondition(doc.GetDB(1), id, docType);
        if (!condition)
            return std::nullopt;
        kindLines = *condition;
    }
    if (!Query(doc,
               SqlGateway::Format("SELECT %s FROM %s WHERE doc_id = '%s'%s%s ORDER BY seq_id ASC;",
                                  shape.lineColumns, Table(shape, "_items").constData(), id.constData(),
                                  shape.lineFilter, kindLines.constData()),
               &table))
        return std::nullopt;
    // Each line is added to the document in seq_id order. ReadLine reads the document's discount,
    // which was fixed by the header before any line was added.
    for (int row = 1; row <= table.rows(); ++row) {
        const CDBStockSellEntry line =
            ReadLine(RowReader(table, row), shape, *source.document, source.firm, settings.pricePrecision);
        source.document->AddLine(&line);
    }
    return source;
}

} // namespace

// Stock notes are not numbered by kind, so -1 is passed.
std::optional<SaleSourceDocument> LoadStockNote(CBrinvastelDoc& doc, qint64 number,
                                                const SaleSourceSettings& settings) {
    return Load(doc, kStockNote, number, -1, settings);
}

std::optional<SaleSourceDocument> LoadProforma(CBrinvastelDoc& doc, qint64 number,
                                               const SaleSourceSettings& settings) {
    return Load(doc, kProforma, number, -1, settings);
}

std::optional<SaleSourceDocument> LoadInvoice(CBrinvastelDoc& doc, qint64 number, int docType,
                                              const SaleSourceSettings& settings) {
    return Load(doc, kInvoice, number, docType, settings);
}

// Reads only the discount of an invoice-family document, chosen by number and kind like the main
// row in Load.
double InvoiceDiscount(CBrinvastelDoc& doc, qint64 number, int docType, bool* ok) {
    if (ok)
        *ok = true;
    SqlTable table;
    if (!Query(doc,
               SqlGateway::Format("SELECT discount FROM invoices_main WHERE %s LIMIT 0,1;",
                                  MainCondition(kInvoice, DocIdSql(number), docType).constData()),
               &table)) {
        // A failed query answers 0 with ok false, so callers can tell it apart from a stored
        // discount of zero.
        if (ok)
            *ok = false;
        return 0.0;
    }
    // A missing row also answers 0, but ok stays true; the value is column 0 of the first row.
    return table.rows() > 0 ? table.toDouble(1, 0) : 0.0;
}

} // namespace SaleSourceDocuments
