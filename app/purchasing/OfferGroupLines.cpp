/*
 * Helpers for adding a whole item group to an offer. LoadGroupCodes lists the codes of the groups'
 * items that are not hidden, and UnitPrice picks a line's unit price by price kind. MakeLine
 * builds an offer line with quantity 1 at a given price and fills its value through
 * OfferLineStore's line-value rule.
 */
#include "app/purchasing/OfferGroupLines.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_stock_item.h"
#include "app/purchasing/OfferLineStore.h"
#include "app/sales/SalePriceProposal.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;
using OfferCell = st_offer_line;

namespace OfferGroupLines {

bool LoadGroupCodes(CBrinvastelDoc& doc, const QByteArray& groupIds, QStringList* codes) {
    codes->clear();
    // No groups means no codes, and that counts as success.
    if (groupIds.isEmpty())
        return true;
    // The ids come from the group tree as numbers separated by ", ": nothing else reaches the SQL.
    for (const QByteArray& id : groupIds.split(',')) {
        bool number = false;
        id.trimmed().toInt(&number);
        // If any id is not an integer, loading ends with no codes but still answers true, so bad
        // input never reaches the query and is not reported as a failure.
        if (!number)
            return true;
    }
    SqlTable table;
    // The list goes into the query text only after every piece has parsed as an integer.
    const QByteArray sql = "SELECT code FROM stocks WHERE stock_group IN(" + groupIds +
                           ") AND is_hidden = 0 ORDER BY stock_name, code ASC;";
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row)
        codes->append(table.text(row, 0));
    return true;
}

double UnitPrice(CBrinvastelDoc& doc, const st_stock_item& item, int kind, int customerId, bool costAccess,
                 double vatRate, int precision) {
    const int n = precision;
    switch (kind) {
    case 0:
        // The cost-based kinds 0 and 4 give 0 when there is no cost access.
        return costAccess ? RoundNumber(item.cost_price, n) : 0.0;
    case 1:
    case 5:
        return RoundNumber(SalePriceProposal::WithoutVat(item.price_1, item.price1_vat, vatRate, n), n);
    case 2:
    case 6:
        return RoundNumber(SalePriceProposal::WithoutVat(item.price_2, item.price2_vat, vatRate, n), n);
    case 4:
        return costAccess ? RoundNumber(item.last_price, n) : 0.0;
    case 7:
    case 8: {
        const double lastSale = doc.GetLastSalePrice(item.code, &customerId, 0);
        // A last sale price of 0 counts as none. The fallback is sale price 2 as stored, without
        // the VAT removal that kinds 2 and 6 apply.
        return RoundNumber(lastSale != 0 ? lastSale : item.price_2, n);
    }
    default:
        return 0.0;
    }
}

st_offer_line MakeLine(const st_stock_item& item, double price, int key, int precision) {
    st_offer_line line;
    line.key = key;
    line[OfferCell::Code] = item.code;
    line[OfferCell::Name] = item.stock_name;
    line.itemName = item.stock_name;
    line.itemRow = item.rowid;
    line[OfferCell::Unit] = item.units;
    line[OfferCell::Quantity] = u"1"_s;
    line[OfferCell::Price] = RoundNumberAsStr(price, precision, 2);
    line[OfferCell::Discount] = u"0"_s;
    // The value is computed from the quantity, price and discount cells set just above, so this
    // call must come after them.
    OfferLineStore::ComputeValue(line, precision);
    return line;
}

} // namespace OfferGroupLines
