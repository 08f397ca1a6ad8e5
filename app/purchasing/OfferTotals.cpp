/*
 * Sums the offer's line cells into DocumentAmounts and keeps the five panel texts in step with
 * those figures. Reset and Recompute each replace both the figures and the texts together, and
 * Caption gives the fixed labels of the same five rows.
 */
#include "app/purchasing/OfferTotals.h"

#include "app/purchasing/OfferLineStore.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;
using OfferCell = st_offer_line;

void OfferTotals::Reset() {
    m_amounts = DocumentAmounts();
    m_values.fill(u"0.00 "_s);
}

void OfferTotals::Recompute(const OfferLineStore& lines, double discountPercent, int vatCharged,
                            double vatRate, int pricePrecision) {
    // Gross adds each line's quantity times price, each product rounded to the price precision.
    // Net adds the Value cells as they stand, each rounded, and the sum is rounded once more. For
    // example, 3 × 0.333 at precision 2 adds 1.00 to gross.
    const int n = pricePrecision;
    double gross = 0.0;
    double net = 0.0;
    for (int row = 0; row < lines.LineCount(); ++row) {
        const double q = OfferLineStore::CellNumber(lines.GetCell(row, OfferCell::Quantity));
        const double p = OfferLineStore::CellNumber(lines.GetCell(row, OfferCell::Price));
        gross += RoundNumber(q * p, n);
        net += RoundNumber(OfferLineStore::CellNumber(lines.GetCell(row, OfferCell::Value)), n);
    }
    // VAT counts as charged only when vatCharged is exactly 1; any other value, 2 included, leaves
    // it uncharged.
    m_amounts = DocumentAmounts::Compute(gross, RoundNumber(net, n), lines.HasLineDiscounts(),
                                         discountPercent, vatCharged == 1, vatRate);
    const DocumentAmounts& a = m_amounts;
    // With the blank the texts stand off the panel's edge as the "0.00 " of a fresh panel does.
    const auto text = [](double amount) { return RoundNumberAsStr(amount, 2, 2) + u' '; };
    m_values = {text(a.sum), text(a.discount), text(a.taxBase), text(a.vat), text(a.total)};
}

QString OfferTotals::Caption(int row, double vatRate) {
    switch (row) {
    case SumRow:
        return u" Сума:"_s;
    case DiscountRow:
        return u" Отстъпки:"_s;
    case TaxBaseRow:
        return u" Данъчна основа:"_s;
    case VatRow:
        return u" ДДС %1%:"_s.arg(RoundNumberAsStr(vatRate, 2, 0));
    case TotalRow:
        return u" Всичко:"_s;
    default:
        return QString();
    }
}
