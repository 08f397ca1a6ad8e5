/*
 * Turns one row of the availability statement into the report's cell texts.
 * AvailabilityPricing::Of reads the firm's VAT state, the price-viewing right and the precisions
 * once. The formatter keeps those and the upper-cased search text. Format appends cells to a
 * ListRow in the order of the Cell enum, checking the search right after the code and name cells
 * so that a left-out row is not formatted further. Quantity and cost are rounded before the values
 * are derived from them.
 */
#include "app/reports/stock/AvailabilityRowFormat.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ListLoad.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/Numbers.h"

namespace {

using Result = AvailabilityReportQuery::Column;

constexpr QStringView kNone = u"-";
constexpr QStringView kHidden = u"скрито";
constexpr QStringView kZero = u"0";
constexpr int QuantityDecimals = 5;
constexpr int AmountMinDecimals = 2;

// Appends the cell's bytes as ANSI text. The local buffer is handed to ListCell::Bytes as room, so
// the view it returns is used before this function returns.
void AddText(ListRow* row, const sqlite_cell& cell) {
    char room[32];
    const std::string_view bytes = ListCell::Bytes(cell, room);
    row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

AvailabilityPricing AvailabilityPricing::Of(CBrinvastelDoc& doc) {
    AvailabilityPricing pricing;
    pricing.vatRegistered = doc.IsVATRegistered() != 0;
    pricing.vatRate = doc.GetVATRate();
    // Only a permission result of exactly 1 lets the user see prices; any other result hides the
    // delivery and cost cells.
    pricing.maySeePrices = doc.HasPermission(QString(), 4) == 1;
    pricing.costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    pricing.salePrecision = CBrinvastelDoc::GetSellPricePrecision();
    return pricing;
}

AvailabilityRowFormat::AvailabilityRowFormat(const AvailabilityPricing& pricing, const QString& searchText)
    : m_pricing(pricing), m_search(searchText.toUpper()) {}

// With a VAT-registered firm and a price flagged as including VAT, VAT is taken out before
// multiplying. For example, price 12, rate 20 and quantity 3 give 12 / 1.2 = 10, then 30.
// Otherwise the value is price times quantity, here 36. Both results are rounded to the sale
// precision.
double AvailabilityRowFormat::SaleValue(double quantity, const sqlite_cell& price,
                                        const sqlite_cell& includesVat) const {
    const double amount = ListCell::Number(price);
    if (m_pricing.vatRegistered && ListCell::Whole(includesVat) == 1)
        return RoundNumber(quantity * (amount / (1.0 + m_pricing.vatRate / 100.0)), m_pricing.salePrecision);
    return RoundNumber(amount * quantity, m_pricing.salePrecision);
}

// Reads the code and name cells already added to the row, so it only works after those two cells
// are in place.
bool AvailabilityRowFormat::MatchesSearch(const ListRow& row) const {
    return row.Cell(Code).toString().toUpper().contains(m_search) ||
           row.Cell(Name).toString().toUpper().contains(m_search);
}

bool AvailabilityRowFormat::Format(int columnCount, const sqlite_cell* cells, ListRow* row) const {
    // A short result row is rejected before any cell is added.
    if (columnCount < Result::ColumnCount)
        return false;
    AddText(row, cells[Result::Code]);
    AddText(row, cells[Result::Name]);
    // Searching after the first two cells lets a left-out row stop before the remaining columns
    // are read.
    if (!m_search.isEmpty() && !MatchesSearch(*row))
        return false;
    AddText(row, cells[Result::GroupName]);
    AddText(row, cells[Result::Units]);

    // The stored quantity decides the display: exactly zero shows "-". The copy rounded to 5
    // decimals feeds the values.
    const double stored = ListCell::Number(cells[Result::Quantity]);
    const double quantity = RoundNumber(stored, QuantityDecimals);
    if (stored == 0.0)
        row->Add(kNone);
    else
        row->AddNumber(stored, QuantityDecimals, 0);

    double sale1 = 0.0;
    double sale2 = 0.0;
    // A zero or negative quantity leaves both sale values, and the cost value below, at 0.
    if (quantity > 0.0) {
        sale1 = SaleValue(quantity, cells[Result::Price1], cells[Result::Price1Vat]);
        sale2 = SaleValue(quantity, cells[Result::Price2], cells[Result::Price2Vat]);
    }
    const int costDecimals = m_pricing.costPrecision;
    const int saleDecimals = m_pricing.salePrecision;
    const double cost = RoundNumber(ListCell::Number(cells[Result::CostPrice]), costDecimals);
    // Cost is rounded first. With quantity 2.5, cost 3.456 and cost precision 2, the cost becomes
    // 3.46 and the value 8.65.
    const double costValue = quantity > 0.0 ? RoundNumber(quantity * cost, costDecimals) : 0.0;

    // Recipe items show "-" for the delivery price and always show cost, value and both sale
    // values, even when these are zero.
    if (ListCell::Whole(cells[Result::IsRecipe]) != 0) {
        // A product: its cost comes from its recipe, so it has no delivery price of its own.
        if (m_pricing.maySeePrices) {
            row->Add(kNone);
            row->AddNumber(cost, costDecimals, AmountMinDecimals);
            row->AddNumber(costValue, costDecimals, AmountMinDecimals);
        } else {
            // Covers LastPrice, CostPrice and CostValue: three hidden cells, in the places of the
            // three cells of the visible branch.
            for (int cell = LastPrice; cell <= CostValue; ++cell)
                row->Add(kHidden);
        }
        row->AddNumber(sale1, saleDecimals, AmountMinDecimals);
        row->AddNumber(sale2, saleDecimals, AmountMinDecimals);
    } else {
        if (m_pricing.maySeePrices) {
            const double lastPrice = ListCell::Number(cells[Result::LastPrice]);
            if (lastPrice == 0.0)
                row->Add(kNone);
            else
                row->AddNumber(lastPrice, costDecimals, AmountMinDecimals);
            // A zero cost shows "-" for both the cost and the value at cost.
            if (cost == 0.0) {
                row->Add(kNone);
                row->Add(kNone);
            } else {
                row->AddNumber(cost, costDecimals, AmountMinDecimals);
                row->AddNumber(costValue, costDecimals, AmountMinDecimals);
            }
        } else {
            for (int cell = LastPrice; cell <= CostValue; ++cell)
                row->Add(kHidden);
        }
        // For non-recipe items, a zero sale value shows "-" instead of a number.
        for (const double sale : {sale1, sale2}) {
            if (sale == 0.0)
                row->Add(kNone);
            else
                row->AddNumber(sale, saleDecimals, AmountMinDecimals);
        }
    }
    // Secondary quantity, weight and the spare cell are always "0", which brings the row to
    // CellCount cells.
    for (int cell = SecondaryQuantity; cell < CellCount; ++cell)
        row->Add(kZero);
    return true;
}
