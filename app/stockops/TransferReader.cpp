/*
 * Loads one stored transfer by its number with two queries: the header from transfers_main, then
 * the lines from transfers_items in id order. The caller's TransferSaveInput is filled only after
 * both queries succeed, so a failed or empty lookup leaves it as it was.
 */
#include "app/stockops/TransferReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

TransferReader::Result TransferReader::Load(CBrinvastelDoc& doc, qint64 number, TransferSaveInput* out) {
    const QByteArray id = DocIdSql(number);
    SqlTable header;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT doc_dt, object_from, object_to, given_by, received_by, "
                               "transported_by, reason FROM transfers_main WHERE doc_id = '%s';",
                               id.constData()),
            &header))
        return Result::Failed;
    // No header row means no transfer has that number, and the line query is not run.
    if (header.isEmpty())
        return Result::NotFound;
    SqlTable lines;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT item_code, item_name, item_units, item_group, item_qtty, "
                               "item_costprice, %s FROM transfers_items WHERE doc_id = '%s' ORDER BY "
                               "id ASC;",
                               RequiredItem::RowOfCodeSql("item_code").constData(), id.constData()),
            &lines))
        return Result::Failed;

    out->number = number;
    out->date = GetDateStrAsOleDate(ParseSQLDateString(header.text(1, 0)));
    out->storeFrom = header.toInt(1, 1);
    out->storeTo = header.toInt(1, 2);
    out->givenBy = header.text(1, 3);
    out->receivedBy = header.text(1, 4);
    out->transportedBy = header.text(1, 5);
    out->reason = header.text(1, 6);
    out->lines.clear();
    // Data rows are read from 1 through rows(). The quantity is rounded to 5 decimals and the cost
    // price to the precision the caller set in *out beforehand. The seventh column gives the
    // item's row.
    for (int row = 1; row <= lines.rows(); ++row)
        out->lines.append(TransferLine{lines.text(row, 0), lines.text(row, 1), lines.text(row, 2),
                                       lines.toInt(row, 3), RoundNumber(lines.toDouble(row, 4), 5),
                                       RoundNumber(lines.toDouble(row, 5), out->precision),
                                       lines.toInt64(row, 6)});
    return Result::Loaded;
}
