/*
 * Picks a request line's unit price from a stock item according to the chosen source. It also
 * reads the supplier codes stored for an item from stock_codes in database 1.
 */
#include "app/purchasing/RequestLineSources.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// The price is rounded to 2 places, VAT is taken off only when the flag is exactly 1, and the
// result is rounded to the cost price precision. For example, 12.00 at 20% gives 10.00.
double RequestPriceWithoutVat(double price, int includesVat, double vatRate) {
    double p = RoundNumber(price, 2);
    if (includesVat == 1)
        p = p / (1.0 + vatRate / 100.0);
    return RoundNumber(p, CBrinvastelDoc::GetCostPricePrecision());
}

} // namespace

double RequestLineSources::PriceFor(int source, const st_stock_item& item, double vatRate) {
    switch (source) {
    case SalePrice1:
        return RequestPriceWithoutVat(item.price_1, item.price1_vat, vatRate);
    case SalePrice2:
        return RequestPriceWithoutVat(item.price_2, item.price2_vat, vatRate);
    case CostPrice:
        return RoundNumber(item.cost_price, 2);
    case LastDelivery:
        return RoundNumber(item.last_price, 2);
    // Manual, NoPrices and any unknown source all give 0.
    default:
        return 0.0;
    }
}

QStringList RequestLineSources::SupplierCodes(CBrinvastelDoc& doc, const QString& itemCode, int partnerId,
                                              bool* ok) {
    const QByteArray code = ToAnsi(itemCode);
    // The item code is converted with ToAnsi before %q quotes it into the SQL; the partner filter
    // applies only for ids above 0.
    const QByteArray sql =
        partnerId > 0
            ? SqlGateway::Format(
                  "SELECT partner_code FROM stock_codes WHERE stock_code = '%q' AND partner_id = '%d';",
                  code.constData(), partnerId)
            : SqlGateway::Format("SELECT partner_code FROM stock_codes WHERE stock_code = '%q';",
                                 code.constData());
    SqlTable table;
    const bool read = SqlGateway::Query(doc.GetDB(1), sql, &table);
    if (ok != nullptr)
        *ok = read;
    QStringList codes;
    if (!read)
        return codes;
    // Rows are read from 1 through rows() inclusive. A failed query returns an empty list, the
    // same as an item with no codes, so only *ok tells the two apart.
    for (int row = 1; row <= table.rows(); ++row)
        codes << table.text(row, 0);
    return codes;
}
