/*
 * Recomputes a delivery's totals from its line cells. Each line's value is rounded to the price
 * precision before it is summed, and each line's price times quantity is rounded for the gross
 * sum. Quantities are summed as they stand. DocumentAmounts::Compute turns these, with the
 * line-discount flag, the document discount and VatApplies, into the five amounts, which are kept
 * together with their display texts. The caption lookups return an empty string for a row out of
 * range.
 */
#include "app/purchasing/DeliveryTotals.h"

#include "app/purchasing/DeliveryLineCells.h"
#include "app/purchasing/DeliveryLineStore.h"
#include "app/purchasing/DocumentAmounts.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;
using Cell = st_supply_line_cells;
using DeliveryLineCells::CellNumber;

namespace {

// Two decimals and a trailing space, so 12.5 shows as "12.50 ".
QString Amount(double value) {
    return QString::asprintf("%.2f ", value);
}

} // namespace

void DeliveryTotals::Reset() {
    m_sum = m_discount = m_taxable = m_vat = m_total = 0.0;
    m_values.fill(u"0.00 "_s);
    // The weight text is "0.000 " here and also after every recomputation.
    m_summary = {u"0 "_s, u"0.00 "_s, u"0.000 "_s};
}

void DeliveryTotals::Recompute(const DeliveryLineStore& lines, const DeliveryTotalsInput& input) {
    const int p = input.pricePrecision;
    const bool lineDiscounts = lines.HasLineDiscount();
    double grossSum = 0.0;
    double values = 0.0;
    double quantity = 0.0;
    for (int row = 0; row < lines.LineCount(); ++row) {
        // Values are rounded before they are summed, so the sum is the sum of the rounded figures.
        const double value = RoundNumber(CellNumber(lines.GetCell(row, Cell::Value)), p);
        const double q = CellNumber(lines.GetCell(row, Cell::Quantity));
        values += value;
        quantity += q;
        // Each line's gross is rounded on its own. A price of 1.333 with a quantity of 3 and p of
        // 2 gives 4.00.
        grossSum += RoundNumber(CellNumber(lines.GetCell(row, Cell::Price)) * q, p);
    }
    // VAT counts as charged only when vatCharged is exactly 1.
    const bool vatApplies =
        VatApplies(input.vatCharged == 1, input.supplierVatRegistered, input.supplierChosen != 0);
    const DocumentAmounts amounts = DocumentAmounts::Compute(
        grossSum, values, lineDiscounts, input.discountPercent, vatApplies, input.vatRate);
    m_sum = amounts.sum;
    m_discount = amounts.discount;
    m_taxable = amounts.taxBase;
    m_vat = amounts.vat;
    m_total = amounts.total;

    m_values = {Amount(m_sum), Amount(m_discount), Amount(m_taxable), Amount(m_vat), Amount(m_total)};
    m_summary = {RoundNumberAsStr(lines.LineCount(), 0, 0) + u' ', RoundNumberAsStr(quantity, 5, 0) + u' ',
                 u"0.000 "_s};
}

QString DeliveryTotals::Caption(int row) {
    static const QString captions[RowCount] = {u"СУМА:"_s, u"ОТСТЪПКА:"_s, u"ДАНЪЧНА ОСНОВА:"_s, u"ДДС:"_s,
                                               u"ВСИЧКО:"_s};
    return row >= 0 && row < RowCount ? captions[row] : QString();
}

QString DeliveryTotals::SummaryCaption(int row) {
    static const QString captions[SummaryCount] = {u"Брой редове:"_s, u"Общо количество:"_s,
                                                   u"Общо тегло:"_s};
    return row >= 0 && row < SummaryCount ? captions[row] : QString();
}

double DeliveryTotals::PaidAmount(int isPaid, int isNewDocument, double paidAmount, double total) {
    if (isPaid == 0)
        return 0.0;
    // For a paid new document of 118.00 with a stored amount of 50.00, the result is 118.00. For a
    // loaded one it is 50.00.
    return isNewDocument != 0 ? total : paidAmount;
}

bool DeliveryTotals::VatApplies(bool vatCharged, int supplierVatRegistered, bool supplierChosen) {
    // Registration must be exactly 1. VAT charged with no supplier chosen applies, and VAT charged
    // with an unregistered chosen supplier does not.
    return vatCharged && (supplierVatRegistered == 1 || !supplierChosen);
}
