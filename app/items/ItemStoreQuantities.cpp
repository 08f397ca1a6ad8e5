/*
 * Loads one item's quantity in each store with a single join of stores and stores_qtty, and turns
 * the result into the popup's rows and total. A null description or quantity stops the load: the
 * item is reported as damaged, and the result keeps the rows read so far, with no total.
 */
#include "app/items/ItemStoreQuantities.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

ItemStoreQuantities::Result ItemStoreQuantities::Load(CBrinvastelDoc& doc, const QString& code) {
    Result result;
    SqlTable table;
    const QByteArray sql = SqlGateway::Format(
        "SELECT s.description, sq.quantity FROM stores as s INNER JOIN (SELECT store_id, code, quantity FROM "
        "stores_qtty) AS sq ON s.id = sq.store_id WHERE sq.code = '%q' ORDER BY s.description DESC;",
        ToAnsi(code).constData());
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return result;
    result.ok = true;
    // The statement sorts descending and every row goes to the top of the list.
    for (int row = 1; row <= table.rows(); ++row) {
        if (table.isNull(row, 0) || table.isNull(row, 1)) {
            result.damaged = true;
            CBrinvastelDoc::ReportDamagedItem(code, QString(), 0);
            return result;
        }
        // Prepending the descending rows leaves them ascending: read as B, A, they are listed as
        // A, B.
        result.rows.prepend({table.text(row, 0), RoundNumberAsStr(table.toDouble(row, 1), 5, 0)});
    }
    // The total is what the list shows, summed.
    double total = 0.0;
    for (const Row& row : result.rows)
        total += CNumericEdit::ValueOf(row.quantity);
    // Up to five decimals, at least two: quantities 1.5 and 2 give "3.50".
    result.total = RoundNumberAsStr(total, 5, 2);
    return result;
}
