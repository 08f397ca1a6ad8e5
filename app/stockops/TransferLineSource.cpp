/*
 * Builds transfer lines from an item code, from a delivery's `supplies_items` or from a request's
 * `requests_items`, all read through the document's database 1. FromItem and FromDelivery go
 * through LineOfItem, which loads each item with LoadItem at firm-wide stock; FromRequest instead
 * joins `stocks` in one query and takes its columns directly. RunQuery copies the statement's
 * outcome into the optional *ok, so a list that stops early at a bad row still reports success.
 */
#include "app/stockops/TransferLineSource.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"

namespace {

// The quantity of the whole firm rather than one store's, when an item is loaded.
constexpr int FirmWideStock = -2;
// Sale-price precision that LoadItem needs; the line keeps only the cost price.
constexpr int SalePrecision = 2;

bool RunQuery(CBrinvastelDoc& doc, const QByteArray& sql, SqlTable* table, bool* ok) {
    const bool done = SqlGateway::Query(doc.GetDB(1), sql, table);
    if (ok != nullptr)
        *ok = done;
    return done;
}

// The item's line at its cost price as loaded: for a product made by recipe with nothing in stock
// in the whole firm, that is its last computed price.
bool LineOfItem(CBrinvastelDoc& doc, const QString& code, double quantity, int precision,
                TransferLine* line) {
    st_stock_item item;
    // Any LoadItem result but 1 fails and leaves *line untouched.
    if (doc.LoadItem(code, &item, 0, precision, SalePrecision, FirmWideStock) != 1)
        return false;
    line->code = code;
    line->name = item.stock_name;
    line->itemRow = item.rowid;
    line->units = item.units;
    line->group = item.stock_group;
    // Quantities keep 5 decimals (1.2345678 becomes 1.23457), values the caller's cost precision.
    line->quantity = RoundNumber(quantity, 5);
    line->unitValue = RoundNumber(item.cost_price, precision);
    return true;
}

} // namespace

bool TransferLineSource::FromItem(CBrinvastelDoc& doc, const QString& code, double quantity, int precision,
                                  TransferLine* line) {
    return LineOfItem(doc, code, quantity, precision, line);
}

QList<TransferLine> TransferLineSource::FromDelivery(CBrinvastelDoc& doc, qint64 deliveryId, int precision,
                                                     bool* ok) {
    QList<TransferLine> lines;
    SqlTable table;
    const QByteArray id = DocIdSql(deliveryId);
    // The unary plus on quantity stops SQLite from using an index on that column for this filter.
    if (!RunQuery(
            doc,
            SqlGateway::Format("SELECT item_code, quantity, item_group FROM supplies_items WHERE doc_id = "
                               "'%s' AND +quantity > 0 ORDER BY seq_id ASC;",
                               id.constData()),
            &table, ok))
        return lines;
    for (int row = 1; row <= table.rows(); ++row) {
        // A null code or quantity ends the list: lines already read are returned and *ok stays
        // true.
        if (table.isNull(row, 0) || table.isNull(row, 1))
            break;
        const QString code = table.text(row, 0);
        TransferLine line;
        // An item no longer in the register, or one LoadItem cannot read, ends the list the same
        // way.
        if (doc.ItemCodeExists(code) != 1 || !LineOfItem(doc, code, table.toDouble(row, 1), precision, &line))
            break;
        // The delivery's own item_group replaces the group LoadItem set.
        line.group = table.toInt(row, 2);
        lines.append(line);
    }
    return lines;
}

QList<TransferLine> TransferLineSource::FromRequest(CBrinvastelDoc& doc, qint64 requestId, int precision,
                                                    bool* ok) {
    QList<TransferLine> lines;
    SqlTable table;
    const QByteArray id = DocIdSql(requestId);
    // The inner join drops request lines whose code has no `stocks` row; the value is the raw
    // stored cost_price, with no recipe rule as in FromItem.
    if (!RunQuery(
            doc,
            SqlGateway::Format(
                "SELECT ri.code, ri.qtty, s.stock_name, s.stock_group, s.units, s.cost_price, s.rowid FROM "
                "requests_items AS ri INNER JOIN (SELECT rowid, code, stock_name, units, stock_group, "
                "cost_price FROM stocks) AS s ON s.code = ri.code WHERE ri.doc_id = '%s' ORDER BY "
                "ri.seq_id ASC;",
                id.constData()),
            &table, ok))
        return lines;
    // Columns come back as code, qtty, name, group, units, cost, rowid; the line takes them in
    // TransferLine's field order, hence indices 0, 2, 4, 3, 1, 5, 6.
    for (int row = 1; row <= table.rows(); ++row) {
        if (table.isNull(row, 0) || table.isNull(row, 1))
            break;
        // Every line is taken as the request has it, 0 and negative quantities included: the
        // operator corrects them before the transfer is saved.
        lines.append(TransferLine{table.text(row, 0), table.text(row, 2), table.text(row, 4),
                                  table.toInt(row, 3), RoundNumber(table.toDouble(row, 1), 5),
                                  RoundNumber(table.toDouble(row, 5), precision), table.toInt64(row, 6)});
    }
    return lines;
}
