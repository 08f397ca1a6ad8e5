/*
 * Reads a stored offer back into a header and its lines through two queries on database connection
 * 1, keyed by the offer's number formatted as a document id. Read clears the output and sets the
 * number and date it was given. It then reads the header and, only if that succeeded, the lines.
 * Query results are addressed from row 1.
 */
#include "app/purchasing/OfferReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Numbers.h"

namespace {

// Result columns of the header query: to_person is its third selected column (index 2), after
// doc_id and doc_dt, which are selected but never read.
enum HeaderColumn : int {
    ToPerson = 2,
    Subtitle,
    Note,
    Validity,
    SignedBy,
    VatUsed,
    Discount,
    CustomerId,
    CustomerName,
};

bool ReadHeader(CBrinvastelDoc& doc, const QByteArray& id, st_offer_header* header) {
    SqlTable row;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT doc_id, doc_dt, to_person, subtitle, note, validity, "
                               "signed_by, vat_used, discount, customer_id, customer_name FROM "
                               "offers WHERE doc_id = '%s' LIMIT 0,1;",
                               id.constData()),
            &row))
        return false;
    // An id with no header row is treated like a failed query, so Read answers false.
    if (row.rows() < 1)
        return false;
    header->vatUsed = row.toInt(1, VatUsed);
    header->discount = row.toDouble(1, Discount);
    header->customerId = row.toInt(1, CustomerId);
    header->customerName = row.text(1, CustomerName);
    header->toPerson = row.text(1, ToPerson);
    header->subtitle = row.text(1, Subtitle);
    header->note = row.text(1, Note);
    header->signedBy = row.text(1, SignedBy);
    header->SetValidityText(row.text(1, Validity));
    return true;
}

bool ReadLines(CBrinvastelDoc& doc, const QByteArray& id, int precision, QList<st_offer_line>* lines) {
    using Cell = st_offer_line;
    SqlTable rows;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, item_name, item_units, ROUND(quantity, 5), "
                               "ROUND(price, %d), ROUND(discount, 2), item_description, "
                               "(SELECT COALESCE(stock_name, '') FROM stocks WHERE stocks.code "
                               "= offers_cmp.item_code LIMIT 1), %s FROM offers_cmp WHERE doc_id "
                               "= '%s' ORDER BY rec_id ASC;",
                               precision, RequiredItem::RowOfCodeSql("offers_cmp.item_code").constData(),
                               id.constData()),
            &rows))
        return false;
    // Rows start at 1, so each line's key is its 1-based position in rec_id order.
    for (int r = 1; r <= rows.rows(); ++r) {
        st_offer_line line;
        line.key = r;
        line[Cell::Code] = rows.text(r, 0);
        line[Cell::Name] = rows.text(r, 1);
        line[Cell::Unit] = rows.text(r, 2);
        line[Cell::Quantity] = RoundNumberAsStr(rows.toDouble(r, 3), 5, 0);
        // Quantity, price and discount were rounded in the query to the same decimals they are
        // formatted with here: 5, the price precision and 2.
        line[Cell::Price] = RoundNumberAsStr(rows.toDouble(r, 4), precision, 2);
        line[Cell::Discount] = RoundNumberAsStr(rows.toDouble(r, 5), 2, 0);
        line[Cell::Description] = rows.text(r, 6);
        // the item under the code as the offer is read: the save checks that the code still names it
        line.itemName = rows.text(r, 7);
        // Column 8 is the row that RequiredItem::RowOfCodeSql finds for the line's code; a later
        // save follows this row to the item's present code.
        line.itemRow = rows.toInt64(r, 8);
        line.UpdateValue(precision);
        lines->append(line);
    }
    return true;
}

} // namespace

bool OfferReader::Read(CBrinvastelDoc& doc, qint64 number, const QDateTime& date, int pricePrecision,
                       StoredOffer* out) {
    if (out == nullptr)
        return false;
    *out = StoredOffer();
    out->header.number = number;
    out->header.date = date;
    const QByteArray id = GetDocIDAsString(number, 1).toLatin1();
    return ReadHeader(doc, id, &out->header) && ReadLines(doc, id, pricePrecision, &out->lines);
}
