/*
 * Loads one stored request from database 1 into a RequestDocument. The header row comes from
 * requests_main, then the lines from requests_items in seq_id order, then each line's current
 * stock name and row, looked up by its code. Read runs the header reader before the line reader,
 * because the line reader decides from hasPrices whether to read prices. After that, the
 * supplier's partner record is loaded under the stored id and name.
 */
#include "app/purchasing/RequestReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QHash>

namespace {

// Columns of `requests_main` and `requests_items` in table order.
enum RequestMainColumn {
    // These indices assume SELECT * returns columns in table order; each reader rejects a result
    // with too few columns to reach the last index.
    MainDocId,
    MainDate,
    MainPartnerId,
    MainPartnerName,
    MainPreparedBy,
    MainCarrier,
    MainNotes,
    MainCompleted,
    MainHasPrices,
    MainTotal,
    MainCurrency,
    MainStoreId
};
enum RequestItemColumn {
    ItemDocId,
    ItemDate,
    ItemPartnerId,
    ItemSeqId,
    ItemName,
    ItemCode,
    ItemSupplierCode,
    ItemUnits,
    ItemQuantity,
    ItemPrice,
    ItemAmount,
    ItemNotes,
    ItemStoreId
};

// Fails when the query fails, when no row matches or when the row is too narrow; SqlTable rows
// start at 1, so row 1 is the matching row.
bool ReadRequestHeader(CBrinvastelDoc& doc, const QByteArray& id, RequestDocument* out) {
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT * FROM requests_main WHERE doc_id = '%s';", id.constData()), &table) ||
        table.rows() < 1 || table.columns() <= MainStoreId)
        return false;
    bool dateOk = false;
    out->date = GetSqlDateStrAsOleDate(table.text(1, MainDate), 1, &dateOk);
    out->supplier.partner_id = table.toInt(1, MainPartnerId);
    out->supplier.partner_name = table.text(1, MainPartnerName);
    out->preparedBy = table.text(1, MainPreparedBy);
    out->carrier = table.text(1, MainCarrier);
    out->notes = table.text(1, MainNotes);
    // Any nonzero stored flag is read as 1.
    out->completed = table.toInt(1, MainCompleted) != 0 ? 1 : 0;
    out->hasPrices = table.toInt(1, MainHasPrices) != 0 ? 1 : 0;
    out->total = table.toDouble(1, MainTotal);
    out->currency = table.text(1, MainCurrency);
    out->storeId = table.toInt(1, MainStoreId);
    return true;
}

bool ReadRequestLines(CBrinvastelDoc& doc, const QByteArray& id, RequestDocument* out) {
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT * FROM requests_items WHERE doc_id = '%s' ORDER BY seq_id ;",
                               id.constData()),
            &table))
        return false;
    // An empty result is a request without lines; only a non-empty result that is too narrow
    // fails.
    if (table.rows() > 0 && table.columns() <= ItemStoreId)
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        st_request_line line;
        line.seqId = table.toInt(row, ItemSeqId);
        line.name = table.text(row, ItemName);
        line.code = table.text(row, ItemCode);
        line.supplierCode = table.text(row, ItemSupplierCode);
        line.units = table.text(row, ItemUnits);
        // Quantities keep 5 decimals, so a stored 2.123456 reads as 2.12346; prices are rounded to
        // 2 decimals.
        line.quantity = RoundNumber(table.toDouble(row, ItemQuantity), 5);
        // The stored amount is not read: it follows from the shown price and quantity.
        line.price = out->hasPrices != 0 ? RoundNumber(table.toDouble(row, ItemPrice), 2) : 0.0;
        line.note = table.text(row, ItemNotes);
        out->lines.append(line);
    }
    // Each line's item as it stands now: the save checks that the code still names it.
    SqlTable items;
    // Returns each stock row whose code appears on the request's lines, with a null stock name
    // read as empty text.
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT code, COALESCE(stock_name, ''), rowid FROM stocks WHERE code IN "
                               "(SELECT code FROM requests_items WHERE doc_id = '%s');",
                               id.constData()),
            &items))
        return false;
    // Keyed by code; if two stock rows share a code, insert keeps the one read last.
    QHash<QString, std::pair<QString, qint64>> begun;
    for (int row = 1; row <= items.rows(); ++row)
        begun.insert(items.text(row, 0), {items.text(row, 1), items.toInt64(row, 2)});
    for (st_request_line& line : out->lines) {
        // A code with no stock row takes QHash::value's default: an empty name and row 0.
        line.itemName = begun.value(line.code).first;
        line.itemRow = begun.value(line.code).second;
    }
    return true;
}

} // namespace

bool RequestReader::Read(CBrinvastelDoc& doc, qint64 number, RequestDocument* out) {
    *out = RequestDocument();
    out->number = number;
    // The number in decimal text is the doc_id both readers match.
    const QByteArray id = QByteArray::number(number);
    if (!ReadRequestHeader(doc, id, out) || !ReadRequestLines(doc, id, out))
        return false;
    // The stored id and name are put back after loading, so a loaded partner record only supplies
    // the other fields. Only a LoadPartner result of 1 replaces the supplier.
    const QString storedName = out->supplier.partner_name;
    const int supplierId = out->supplier.partner_id;
    st_partner partner;
    // A supplier no longer in the register keeps the id and name stored with the request.
    if (supplierId > 0 && doc.LoadPartner(supplierId, &partner) == 1)
        out->supplier = partner;
    out->supplier.partner_id = supplierId;
    out->supplier.partner_name = storedName;
    return true;
}
