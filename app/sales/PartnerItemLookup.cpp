/*
 * Looks up a client's data for one item, with one single-row query each: the client's special
 * price and the client's own item code. Both queries match on item code and partner id and take
 * the record with the lowest rec_id. Each function first sets *ok true. It returns empty without
 * querying when the partner id is not positive or the code is empty, and sets *ok false only when
 * the query itself fails.
 */
#include "app/sales/PartnerItemLookup.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/TextConversion.h"

namespace PartnerItemLookup {

namespace {

// Lets callers pass a null ok pointer when they do not need to tell a failure from a missing
// record.
void SetOk(bool* ok, bool value) {
    if (ok)
        *ok = value;
}

} // namespace

std::optional<SpecialPrice> FindSpecialPrice(CBrinvastelDoc& doc, const QString& code, int partnerId,
                                             bool* ok) {
    SetOk(ok, true);
    if (partnerId <= 0 || code.isEmpty())
        return std::nullopt;
    SqlTable table;
    const QByteArray sql =
        SqlGateway::Format("SELECT partner_price, incl_vat FROM stock_prices WHERE stock_code = '%q' AND "
                           "partner_id = '%d' ORDER BY rec_id LIMIT 0,1;",
                           ToAnsi(code).constData(), partnerId);
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table)) {
        SetOk(ok, false);
        return std::nullopt;
    }
    if (table.rows() < 1)
        return std::nullopt;
    // Rows count from 1. Any nonzero incl_vat becomes 1, so includesVat is only ever 0 or 1.
    return SpecialPrice{table.toDouble(1, 0), table.toInt(1, 1) != 0 ? 1 : 0};
}

QString FindPartnerCode(CBrinvastelDoc& doc, int partnerId, const QString& code, bool* ok) {
    SetOk(ok, true);
    if (partnerId <= 0 || code.isEmpty())
        return {};
    SqlTable table;
    const QByteArray sql = SqlGateway::Format(
        "SELECT partner_code FROM stock_codes WHERE stock_code = '%q' AND partner_id = '%d' "
        "ORDER BY rec_id LIMIT 0,1;",
        ToAnsi(code).constData(), partnerId);
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table)) {
        SetOk(ok, false);
        return {};
    }
    return table.rows() < 1 ? QString() : table.text(1, 0);
}

} // namespace PartnerItemLookup
