/*
 * Reads a stored delivery back into a StoredDelivery with one query per table, each keyed by the
 * document number as text. Read resets the supplier and firm, then reads the supplier, firm,
 * header and lines in that order, and stops at the first failed query. A table with no row for the
 * number leaves its fields untouched and still counts as success. Lines become display cells:
 * figures are rounded, prices are hidden when asked, and any negative quantity marks the delivery
 * as a return.
 */
#include "app/purchasing/DeliveryReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/SecondaryUnitLine.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

using Cell = st_supply_line_cells;

// Written in place of every price when showPrices is false.
const QString Hidden = u"скрито"_s;

// Column positions in the supplies_items SELECT, counted from 0 (doc_id 0, doc_dt 1), so seq_id is
// 2 and the item-row expression is 15; rows are counted from 1.
enum LineColumn : int {
    SeqId = 2,
    ItemCode,
    ItemName,
    ItemGroup,
    ItemUnits,
    Quantity,
    Price,
    Discount,
    EndPrice,
    SecondaryUnits,
    SecondaryQuantity,
    SecondaryPrice,
    ConversionFactor,
    ItemRow,
};

// The supplier copy is read by position from SELECT *. Its partner_id is not set here; ReadHeader
// sets it from supplies_main.
bool ReadSupplier(CBrinvastelDoc& doc, const QByteArray& number, st_partner* supplier) {
    SqlTable row;
    if (!SqlGateway::Query(
            doc.GetDB(),
            SqlGateway::Format("SELECT * FROM supplies_partners WHERE doc_id = '%s';", number.constData()),
            &row))
        return false;
    // No stored copy: the fields keep the values Read reset them to.
    if (row.rows() < 1)
        return true;
    supplier->partner_name = row.text(1, 2);
    supplier->partner_city = row.text(1, 3);
    supplier->partner_address = row.text(1, 4);
    supplier->partner_mol = row.text(1, 5);
    supplier->partner_tax_id = row.text(1, 6);
    supplier->partner_bulstat = row.text(1, 7);
    supplier->partner_bank_name = row.text(1, 8);
    supplier->partner_bank_branch = row.text(1, 9);
    supplier->partner_bank_code = row.text(1, 10);
    supplier->partner_bank_acc = row.text(1, 11);
    supplier->partner_vat_registered = row.toInt(1, 12);
    return true;
}

bool ReadFirm(CBrinvastelDoc& doc, const QByteArray& number, st_firm_data* firm) {
    SqlTable row;
    if (!SqlGateway::Query(
            doc.GetDB(),
            SqlGateway::Format("SELECT * FROM supplies_firmdata WHERE doc_id = '%s';", number.constData()),
            &row))
        return false;
    if (row.rows() < 1)
        return true;
    firm->firm_name = row.text(1, 2);
    firm->city = row.text(1, 3);
    firm->address = row.text(1, 4);
    firm->mol = row.text(1, 5);
    firm->tax_id = row.text(1, 6);
    firm->bulstat = row.text(1, 7);
    firm->vat_registered = row.toInt(1, 8);
    firm->vat_value = row.toDouble(1, 9);
    return true;
}

// Only the header fields that the view shows again are taken. The stored sums at positions 7 to 9
// and 11 are skipped.
bool ReadHeader(CBrinvastelDoc& doc, const QByteArray& number, StoredDelivery* out) {
    SqlTable row;
    if (!SqlGateway::Query(
            doc.GetDB(),
            SqlGateway::Format("SELECT doc_id, doc_dt, given_by, received_by, partner_id, pay_dt, "
                               "discount, all_sum, discount_sum, oblagaema_sum, vat_sum, total_sum, "
                               "invoice_no, transported_by, transport_costs, store_id FROM "
                               "supplies_main WHERE doc_id = '%s';",
                               number.constData()),
            &row))
        return false;
    if (row.rows() < 1)
        return true;
    out->givenBy = row.text(1, 2);
    out->receivedBy = row.text(1, 3);
    out->supplier.partner_id = row.toInt(1, 4);
    out->payDate = GetDateStrAsOleDate(ParseSQLDateString(row.text(1, 5)));
    out->discountPercent = row.toDouble(1, 6);
    // Only whether VAT was charged is kept: a stored vat_sum of 0.00 gives 0, and 12.50 gives 1.
    out->vatCharged = row.toDouble(1, 10) != 0 ? 1 : 0;
    out->invoiceNumber = row.text(1, 12);
    out->carrier = row.text(1, 13);
    out->transportCosts = row.toDouble(1, 14);
    return true;
}

// Builds one list row from result row `row`. Quantities keep up to 5 decimals and discounts 2;
// prices use `precision`.
st_supply_line_cells LineOf(const SqlTable& rows, int row, int precision, bool showPrices) {
    st_supply_line_cells line;
    line.Reset();
    line[Cell::SeqId] = rows.text(row, SeqId);
    line[Cell::Code] = rows.text(row, ItemCode);
    line[Cell::Name] = rows.text(row, ItemName);
    line.itemRow = rows.toInt64(row, ItemRow);
    line[Cell::Unit] = rows.text(row, ItemUnits);
    line[Cell::Quantity] = RoundNumberAsStr(rows.toDouble(row, Quantity), 5, 0);
    line[Cell::Discount] = RoundNumberAsStr(rows.toDouble(row, Discount), 2, 0);
    line[Cell::SecondaryUnit] = rows.text(row, SecondaryUnits);
    const double factor = rows.toDouble(row, ConversionFactor);
    // Whether the line counts in a secondary unit decides both the hidden secondary price and the
    // secondary quantity and factor below.
    const bool secondary = SecondaryUnitLine::Counts(line[Cell::SecondaryUnit], factor);
    if (showPrices) {
        line[Cell::Price] = RoundNumberAsStr(rows.toDouble(row, Price), precision, 2);
        line[Cell::Value] = RoundNumberAsStr(rows.toDouble(row, EndPrice), precision, 2);
        line[Cell::SecondaryPrice] = RoundNumberAsStr(rows.toDouble(row, SecondaryPrice), precision, 2);
    } else {
        // A line without a secondary unit gets an empty secondary price, so nothing is shown
        // hidden there.
        line[Cell::Price] = line[Cell::Value] = Hidden;
        line[Cell::SecondaryPrice] = secondary ? Hidden : QString();
    }
    // The secondary quantity and factor only of a line that counts in a secondary unit: an older
    // line with a factor but no unit name shows none (it was taken in its base unit).
    if (secondary) {
        line[Cell::SecondaryQuantity] = RoundNumberAsStr(rows.toDouble(row, SecondaryQuantity), 5, 0);
        line[Cell::ConversionFactor] = RoundNumberAsStr(factor, 5, 0);
    }
    return line;
}

bool ReadLines(CBrinvastelDoc& doc, const QByteArray& number, int precision, bool showPrices,
               StoredDelivery* out) {
    // A line's name is its item's as it stands now (the line is stored so): the save checks that the
    // code still names that item.
    SqlTable rows;
    // The name subquery falls back to the stored item_name when no stock has the code. The SQL
    // rounds to the same precisions that LineOf formats with.
    if (!SqlGateway::Query(
            doc.GetDB(),
            SqlGateway::Format(
                "SELECT doc_id, doc_dt, seq_id, item_code, COALESCE((SELECT stock_name FROM stocks WHERE "
                "stocks.code = supplies_items.item_code LIMIT 1), item_name), item_group, item_units, "
                "ROUND(quantity, 5), ROUND(price, %d), ROUND(discount, 2), ROUND(end_price, %d), "
                "secondary_units, ROUND(secondary_units_qtty, 5), ROUND(secondary_units_price, %d), "
                "ROUND(secondary_units_conv_coef, 5), %s FROM supplies_items WHERE doc_id = '%s' ORDER "
                "BY seq_id ASC;",
                precision, precision, precision, RequiredItem::RowOfCodeSql("item_code").constData(),
                number.constData()),
            &rows))
        return false;
    // Lines are appended in seq_id order to whatever out->lines already holds. isReturn is only
    // ever set here, never cleared, so one negative quantity is enough to mark the delivery.
    for (int row = 1; row <= rows.rows(); ++row) {
        out->lines.append(LineOf(rows, row, precision, showPrices));
        if (rows.toDouble(row, Quantity) < 0)
            out->isReturn = true;
    }
    return true;
}

} // namespace

namespace DeliveryReader {

bool Read(CBrinvastelDoc& doc, qint64 number, int precision, bool showPrices, StoredDelivery* out) {
    // The number's text form is the doc_id that every query matches, passed as Latin-1 for the %s
    // placeholders.
    const QByteArray text = GetDocIDAsString(number, 0).toLatin1();
    out->supplier.Reset();
    out->firm.Reset();
    // The && chain stops at the first reader that fails, so later parts keep their earlier values.
    return ReadSupplier(doc, text, &out->supplier) && ReadFirm(doc, text, &out->firm) &&
           ReadHeader(doc, text, out) && ReadLines(doc, text, precision, showPrices, out);
}

} // namespace DeliveryReader
