/*
 * Loads one stored sale document of any kind into a StoredSaleDocument. Read chooses the table
 * family from the kind, then queries the partner copy, the firm copy, the header and the lines in
 * that order, each through QueryDocRows with a tail suited to the kind. For the invoice family the
 * tails narrow the rows to the kind's own doc_type, because several kinds may share a number.
 * ReadHeader maps header columns by HeaderColumn and undoes the stored minus sign of the sums.
 * LineCells turns each stored line into the view's cells and carries the negative-line flag from
 * one line to the next.
 */
#include "app/sales/SaleDocumentReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/sales/SaleDocKinds.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <cmath>

namespace {

// The tables and column lists of one family of documents.
struct StoredTables {
    const char* main;
    const char* partners;
    const char* firmData;
    const char* items;
    // The column lists are read back by position through HeaderColumn and the line cells, so
    // reordering a name here shifts every later index.
    const char* mainColumns;
    const char* lineColumns;
};

// The 22 header columns shared by every family, at HeaderColumn positions 0 to 21; each family
// appends its own columns from index 22.
#define SALE_HEADER_COLUMNS                                                                                  \
    "doc_dt, given_by, received_by, compiled_by, transported_by, partner_id, osnovanie, place, object, "     \
    "recv_dt, pay_dt, pay_by, discount, slovom, all_sum, oblagaema_sum, vat_sum, total_sum, "                \
    "tax_event_dt, osnovanie_vat, new_vehicle, notes"

// The name and row of the item under a line's code as the document is read: the save checks that the
// code still names that item.
#define SALE_LINE_ITEM_NAME                                                                                  \
    "(SELECT COALESCE(stock_name, '') FROM stocks WHERE code = item_code LIMIT 1), "                         \
    "COALESCE((SELECT rowid FROM stocks WHERE code = item_code LIMIT 1), 0)"

// Stock notes add invoice_id at index 22, and their lines return cost_price without its sign.
constexpr StoredTables StockNoteTables = {
    "stokovi_main",
    "stokovi_partners",
    "stokovi_firmdata",
    "stokovi_items",
    SALE_HEADER_COLUMNS ", invoice_id",
    "item_code, item_name, item_units, quantity, price, discount, end_price, vis_code, seq_id, sel_price, "
    "item_group, item_description, ABS(cost_price), " SALE_LINE_ITEM_NAME,
};

// Proformas add no header columns, and constants stand in for vis_code and cost price, so the line
// columns keep the same positions as in the other families.
constexpr StoredTables ProformaTables = {
    "proforms_main",
    "proforms_partners",
    "proforms_firmdata",
    "proforms_items",
    SALE_HEADER_COLUMNS,
    "item_code, item_name, item_units, quantity, price, discount, end_price, '' AS vis_code, seq_id, "
    "sel_price, item_group, item_description, '0', " SALE_LINE_ITEM_NAME,
};

// Invoices add to_invoice, to_invoice_dt and canceled at indices 22, 23 and 24.
constexpr StoredTables InvoiceTables = {
    "invoices_main",
    "invoices_partners",
    "invoices_firmdata",
    "invoices_items",
    SALE_HEADER_COLUMNS ", to_invoice, to_invoice_dt, canceled",
    "item_code, item_name, item_units, quantity, price, discount, end_price, vis_code, seq_id, sel_price, "
    "item_group, item_description, ABS(cost_price), " SALE_LINE_ITEM_NAME,
};

#undef SALE_HEADER_COLUMNS
#undef SALE_LINE_ITEM_NAME

// Kinds 1 and 18 read the stokovi tables and kind 5 the proforms tables; every other code,
// including codes outside the kinds table, reads the invoice tables.
const StoredTables& TablesOf(int kind) {
    if (IsStockNoteKind(kind))
        return StockNoteTables;
    return kind == SaleKind::Proforma ? ProformaTables : InvoiceTables;
}

// Header columns after the common ones.
enum HeaderColumn : int {
    DocDate = 0,
    GivenBy,
    ReceivedBy,
    CompiledBy,
    TransportedBy,
    PartnerId,
    Osnovanie,
    Place,
    Object,
    RecvDate,
    PayDate,
    PayBy,
    Discount,
    AmountInWords,
    AllSum,
    TaxBase,
    VatSum,
    TotalSum,
    TaxEventDate,
    VatReason,
    NewVehicle,
    Notes,
    // InvoiceId and ToInvoice share index 22: ReadHeader reads the first only for stock notes and
    // the second only for the invoice tables.
    InvoiceId = 22,
    ToInvoice = 22,
    ToInvoiceDate = 23,
    Canceled = 24,
};

// One row of the document's table: the first one for the copies and the header, every one in
// line order for the lines. False after a reported failure.
bool QueryDocRows(CBrinvastelDoc& doc, const char* columns, const char* table, const QByteArray& number,
                  const char* tail, SqlTable* rows) {
    // Builds, for example, SELECT <columns> FROM stokovi_main WHERE doc_id = '<id>' LIMIT 0,1; the
    // tail carries any kind filter, limit or order.
    return SqlGateway::Query(doc.GetDB(),
                             SqlGateway::Format("SELECT %s FROM %s WHERE doc_id = '%s' %s;", columns, table,
                                                number.constData(), tail),
                             rows);
}

// Parses the SQL date text in the given column of row 1 into the view's date value.
QDateTime StoredDate(const SqlTable& row, int column) {
    return GetDateStrAsOleDate(ParseSQLDateString(row.text(1, column)));
}

// Reads row 1 only; which trailing columns it reads follows the same kind test that TablesOf uses.
void ReadHeader(const SqlTable& row, int kind, StoredSaleDocument* out) {
    out->docDate = StoredDate(row, DocDate);
    out->givenBy = row.text(1, GivenBy);
    out->receivedBy = row.text(1, ReceivedBy);
    out->compiledBy = row.text(1, CompiledBy);
    out->transportedBy = row.text(1, TransportedBy);
    out->partner.partner_id = row.toInt(1, PartnerId);
    out->osnovanie = row.text(1, Osnovanie);
    out->place = row.text(1, Place);
    out->object = row.text(1, Object);
    out->recvDate = StoredDate(row, RecvDate);
    out->payDate = StoredDate(row, PayDate);
    out->payBy = row.toInt(1, PayBy);
    out->discountPercent = row.toDouble(1, Discount);
    out->amountInWords = row.text(1, AmountInWords);
    out->allSum = row.toDouble(1, AllSum);
    out->taxBase = row.toDouble(1, TaxBase);
    out->vatSum = row.toDouble(1, VatSum);
    out->totalSum = row.toDouble(1, TotalSum);
    out->taxEventDate = StoredDate(row, TaxEventDate);
    out->vatReason = row.text(1, VatReason);
    out->newVehicle = row.text(1, NewVehicle);
    out->notes = row.text(1, Notes);
    if (IsStockNoteKind(kind)) {
        out->stockNoteInvoiceId = row.toInt64(1, InvoiceId);
    } else if (kind != SaleKind::Proforma) {
        out->toInvoiceId = row.toInt64(1, ToInvoice);
        out->toInvoiceDate = StoredDate(row, ToInvoiceDate);
        out->canceled = row.toInt(1, Canceled);
    }
    // Credit notes and returned goods are stored negative and shown positive.
    if (out->totalSum < 0.0) {
        // Only the sign of totalSum decides, and all four sums flip together: a stored total of
        // -120 with VAT -20 reads back as 120 and 20.
        out->allSum = -out->allSum;
        out->vatSum = -out->vatSum;
        out->totalSum = -out->totalSum;
        out->taxBase = -out->taxBase;
    }
}

// Positions 0 to 5 follow the partner column list that Read passes.
void ReadPartnerCopy(const SqlTable& row, st_partner* partner) {
    partner->partner_name = row.text(1, 0);
    partner->partner_city = row.text(1, 1);
    partner->partner_address = row.text(1, 2);
    partner->partner_mol = row.text(1, 3);
    partner->partner_tax_id = row.text(1, 4);
    partner->partner_bulstat = row.text(1, 5);
}

// Reset comes first, so firm fields not read here keep their reset values; firm_bank_id at index 8
// is left to Read.
st_firm_data ReadFirmCopy(const SqlTable& row) {
    st_firm_data firm;
    firm.Reset();
    firm.firm_name = row.text(1, 0);
    firm.city = row.text(1, 1);
    firm.address = row.text(1, 2);
    firm.mol = row.text(1, 3);
    firm.tax_id = row.text(1, 4);
    firm.bulstat = row.text(1, 5);
    firm.vat_registered = row.toInt(1, 6);
    firm.vat_value = row.toDouble(1, 7);
    return firm;
}

} // namespace

st_sell_line_cells SaleDocumentReader::LineCells(const QStringList& stored, int pricePrecision,
                                                 int* negativeLines) {
    using Cell = st_sell_line_cells::Cell;
    // Quantity is rounded to 5 decimals, price to the price precision and discount to 2, all
    // before the sign test.
    double quantity = RoundNumber(stored.value(Cell::Quantity).toDouble(), 5);
    double price = RoundNumber(stored.value(Cell::Price).toDouble(), pricePrecision);
    double discount = RoundNumber(stored.value(Cell::Discount).toDouble(), 2);
    // For example, a stored quantity of -2 and price of -3.5 become 2 and 3.5, and the flag is set
    // to 1.
    if (quantity < 0.0) {
        *negativeLines = 1;
        quantity = -quantity;
        price = -price;
        discount = -discount;
    }
    double value = stored.value(Cell::Value).toDouble();
    // Nothing here resets the flag, so once it is set every later line's value is negated as well,
    // whatever the sign of that line's own quantity.
    if (*negativeLines == 1)
        value = -value;

    st_sell_line_cells line;
    line.Reset();
    line[Cell::Code] = stored.value(Cell::Code);
    line[Cell::Name] = stored.value(Cell::Name);
    line[Cell::Unit] = stored.value(Cell::Unit);
    line[Cell::Quantity] = RoundNumberAsStr(quantity, 5, 0);
    line[Cell::Price] = RoundNumberAsStr(price, pricePrecision, 2);
    line[Cell::Discount] = RoundNumberAsStr(discount, 2, 0);
    line[Cell::Value] = RoundNumberAsStr(value, pricePrecision, 2);
    line[Cell::ClientCode] = stored.value(Cell::ClientCode);
    // The stored columns put the description after the group; the cells keep it with the name.
    line[Cell::Description] = stored.value(11);
    // Positions 8 to 12 are the stored seq_id, sel_price, item_group, item_description and cost
    // price columns, taken by number rather than by Cell.
    line[Cell::LineNumber] = stored.value(8);
    line[Cell::PriceKind] = stored.value(9);
    line[Cell::Group] = stored.value(10);
    line[Cell::CostPrice] = stored.value(12);
    // itemName and itemRow come from positions Count and Count + 1, the last two cells the loop in
    // Read collects; itemRow is 0 when no stocks row has the code.
    line.itemName = stored.value(Cell::Count);
    line.itemRow = stored.value(Cell::Count + 1).toLongLong();
    return line;
}

std::optional<StoredSaleDocument> SaleDocumentReader::Read(CBrinvastelDoc& doc, int kind, qint64 number,
                                                           int pricePrecision, bool* found) {
    // found starts true and turns false only when the header is missing, so nullopt with found
    // still true means a statement failed.
    if (found)
        *found = true;
    const StoredTables& tables = TablesOf(kind);
    const QByteArray id = DocIdSql(number);
    StoredSaleDocument stored;
    stored.partner.Reset();
    stored.bankAccount.Reset();

    // The kinds of the invoice family may share a number: each kind reads its own copies.
    const auto copyTail = [&](const char* table) {
        // For the invoice family the tail becomes AND <own copy condition> LIMIT 0,1; other kinds
        // take the first copy row under the number.
        return IsInvoiceFamilyKind(kind)
                   ? "AND " + InvoiceFamilyCopies::OwnCopyCondition(table, id, SaleKindOf(kind).mainDocType) +
                         " LIMIT 0,1"
                   : QByteArray("LIMIT 0,1");
    };
    SqlTable row;
    if (!QueryDocRows(doc,
                      "partner_name, partner_city, partner_address, partner_mol, partner_tax_id, "
                      "partner_bulstat",
                      tables.partners, id, copyTail(tables.partners).constData(), &row))
        return std::nullopt;
    // With no partner copy the partner stays reset; its id still comes from the header.
    if (row.rows() > 0)
        ReadPartnerCopy(row, &stored.partner);

    if (!QueryDocRows(doc,
                      "firm_name, firm_city, firm_address, firm_mol, firm_tax_id, firm_bulstat, "
                      "firm_vat_reg, firm_vat_value, firm_bank_id",
                      tables.firmData, id, copyTail(tables.firmData).constData(), &row))
        return std::nullopt;
    // With no firm copy, firm stays empty and no bank account is loaded; a bank id of 0 also skips
    // the load.
    if (row.rows() > 0) {
        stored.firm = ReadFirmCopy(row);
        if (const int bankId = row.toInt(1, 8); bankId != 0)
            doc.LoadBankAccount(bankId, &stored.bankAccount);
    }

    // The kinds of the invoice family may share a number: the header is the row of the kind.
    const QByteArray headerTail =
        IsInvoiceFamilyKind(kind)
            ? SqlGateway::Format("AND doc_type = '%d' LIMIT 0,1", SaleKindOf(kind).mainDocType)
            : QByteArray("LIMIT 0,1");
    // The copies are queried before the header, so a failure there ends the read before a missing
    // header could clear found.
    if (!QueryDocRows(doc, tables.mainColumns, tables.main, id, headerTail.constData(), &row))
        return std::nullopt;
    // An empty header result is the only case that marks the document as not found.
    if (row.rows() == 0) {
        if (found)
            *found = false;
        return std::nullopt;
    }
    ReadHeader(row, kind, &stored);
    // The price kind is the partner's current default, not a stored copy.
    stored.partner.default_price = doc.GetPartnerDefaultPrice(stored.partner.partner_id);

    // Where another kind shares the number, the kind's own lines.
    QByteArray linesTail("ORDER BY seq_id ASC");
    // KindCondition runs its own query, and its failure ends the read like any other failed
    // statement.
    if (IsInvoiceFamilyKind(kind)) {
        const std::optional<QByteArray> condition =
            InvoiceFamilyLines::KindCondition(doc.GetDB(), id, SaleKindOf(kind).mainDocType);
        if (!condition)
            return std::nullopt;
        linesTail = *condition + " ORDER BY seq_id ASC";
    }
    if (!QueryDocRows(doc, tables.lineColumns, tables.items, id, linesTail.constData(), &row))
        return std::nullopt;
    stored.lines.reserve(row.rows());
    QStringList cells;
    // Rows count from 1; each line collects Count + 2 cells, the stored line columns followed by
    // the item name and row from the stocks subqueries.
    for (int r = 1; r <= row.rows(); ++r) {
        cells.clear();
        for (int c = 0; c <= st_sell_line_cells::Count + 1; ++c)
            cells.append(row.text(r, c));
        // Every line shares the document's negativeLines, so the sign rule carries forward in
        // seq_id order.
        stored.lines.append(LineCells(cells, pricePrecision, &stored.negativeLines));
    }
    return stored;
}
