/*
 * Computes the sale's totals from the line store's cells and keeps both the unrounded figures and
 * the panel texts. The getters parse the texts back, so the saved values are the ones shown.
 * Recompute is the only path that fills every panel. SetStoredFigures only primes the figures that
 * a following Recompute with keepStored holds on to.
 */
#include "app/sales/SaleTotals.h"

#include "app/sales/SaleLineAmounts.h"
#include "app/sales/SaleLineStore.h"
#include "helperfunc/AmountInWords.h"
#include "helperfunc/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace SaleLineAmounts;
using Cell = st_sell_line_cells;

SaleTotals::SaleTotals() {
    Reset(20.0);
}

void SaleTotals::Reset(double vatRate) {
    m_allSum = m_taxBase = m_vatSum = m_totalSum = 0.0;
    m_vatRate = vatRate;
    m_values.fill(u"0.00"_s);
    m_stats = {u"0 "_s, u"0.00 "_s, u"0.000 "_s};
    m_vatCaption = VatCaptionFor(vatRate);
    m_amountInWords.clear();
}

void SaleTotals::SetStoredFigures(double sum, double taxBase, double vat, double total) {
    m_allSum = sum;
    m_taxBase = taxBase;
    m_vatSum = vat;
    m_totalSum = total;
}

void SaleTotals::Recompute(const SaleLineStore& lines, const SaleTotalsSettings& settings, bool keepStored) {
    // Taken before the figures are overwritten below, so they are either those set by
    // SetStoredFigures or those of the previous Recompute.
    const double heldTaxBase = m_taxBase;
    const double heldVat = m_vatSum;
    const double heldTotal = m_totalSum;
    const int precision = settings.pricePrecision;
    m_vatRate = settings.vatRate;

    // With line discounts the sum is the amount before them, else the total of the line values.
    const bool lineDiscounts = lines.HasLineDiscounts();
    double shares = 0.0;
    double values = 0.0;
    double quantity = 0.0;
    for (int row = 0; row < lines.LineCount(); ++row) {
        const double q = CellNumber(lines.GetCell(row, Cell::Quantity));
        // Each line value is rounded before summing, so the sum of values matches the sum of the
        // shown cells.
        const double value = SignedRound(CellNumber(lines.GetCell(row, Cell::Value)), precision);
        quantity += q;
        values += value;
        shares +=
            lineDiscounts ? SignedRound(q * CellNumber(lines.GetCell(row, Cell::Price)), precision) : value;
    }
    // Example with line discounts: 2 × 10.00 valued 18.00 and 1 × 5.00 valued 5.00 give a sum of
    // 25.00 and values of 23.00. That makes the discount 2.00, the tax base 23.00, VAT at 20% 4.60
    // and the total 27.60.
    const double sum = SignedRound(shares, 2);

    // A document discount replaces the line discounts.
    double discount = 0.0;
    // The percent applies to the sum before line discounts, for example 5% of 25.00 is 1.25, and
    // the line values are then ignored.
    if (settings.documentDiscount != 0)
        discount = sum * settings.documentDiscount / 100.0;
    else if (lineDiscounts)
        discount = SignedRound(sum - SignedRound(values, precision), 2);

    double taxBase = SignedRound(SignedRound(sum, 2) - SignedRound(discount, 2), 2);
    double vat = settings.vatRegistered != 0 ? SignedRound(taxBase * (settings.vatRate / 100.0), 2) : 0.0;
    // The total is not rounded here; only its panel text is.
    double total = taxBase + vat;

    // The comparison is exact on doubles, so any rounding difference from the stored figures keeps
    // the stored ones.
    if (keepStored && (total != heldTotal || vat != heldVat || taxBase != heldTaxBase)) {
        taxBase = heldTaxBase;
        vat = heldVat;
        total = heldTotal;
        discount = SignedRound(sum - heldTaxBase, 2);
    }
    m_allSum = sum;
    m_taxBase = taxBase;
    m_vatSum = vat;
    m_totalSum = total;

    m_values[SumRow] = SignedRoundAsStr(sum, 2, 2);
    m_values[DiscountRow] = SignedRoundAsStr(discount, 2, 2);
    m_values[TaxBaseRow] = SignedRoundAsStr(taxBase, 2, 2);
    m_values[VatRow] = SignedRoundAsStr(vat, 2, 2);
    m_values[TotalRow] = SignedRoundAsStr(total, 2, 2);
    m_vatCaption = VatCaptionFor(settings.vatRate);
    m_amountInWords = MakeWords(std::fabs(total));

    // The weight is always shown as zero.
    m_stats[WeightStat] = u"0.000 "_s;
    m_stats[LinesStat] = QString::number(lines.LineCount()) + u' ';
    m_stats[QuantityStat] = SignedRoundAsStr(quantity, 5, 0) + u' ';
}

// The value is parsed from the panel text, not taken from the held figures.
double SaleTotals::PanelValue(int row) const {
    return SignedRound(CellNumber(m_values[size_t(row)]), 2);
}

// This uses the held rate even when the document is not VAT-registered.
double SaleTotals::GetSumWithVAT() const {
    return SignedRound(GetSum() * (m_vatRate / 100.0 + 1.0), 2);
}

double SaleTotals::GetDiscountWithVAT() const {
    return SignedRound(GetDiscount() * (m_vatRate / 100.0 + 1.0), 2);
}

SalePaidAmount SaleTotals::PaidAmount(int docType, int isPaid, int isNew, int isStockNoteInvoice,
                                      double paidAmount, double total) {
    SalePaidAmount paid;
    // Type 5 returns the defaults, so the paid edit is left as it is.
    if (docType == 5)
        return paid;
    paid.rewriteEdit = true;
    if (isPaid == 0) {
        paid.text = u"0.00"_s;
        return paid;
    }
    paid.isPaid = 1;
    // An invoice for an issued stock note keeps its paid amount even when new.
    paid.amount = isNew == 1 && isStockNoteInvoice == 0 ? total : paidAmount;
    paid.text = SignedRoundAsStr(paid.amount, 2, 2);
    return paid;
}

QString SaleTotals::Caption(int row) {
    switch (row) {
    case SumRow:
        return u"СУМА:"_s;
    case DiscountRow:
        return u"ОТСТЪПКА:"_s;
    case TaxBaseRow:
        return u"ДАНЪЧНА ОСНОВА:"_s;
    case VatRow:
        // This caption is fixed at 20%; VatCaption() gives the one for the current rate.
        return VatCaptionFor(20.0);
    case TotalRow:
        return u"ВСИЧКО:"_s;
    default:
        return {};
    }
}

QString SaleTotals::VatCaptionFor(double rate) {
    return u"ДДС "_s + RoundNumberAsStr(rate, 2, 0) + u"%:"_s;
}

QString SaleTotals::StatsCaption(int row) {
    switch (row) {
    case LinesStat:
        return u"Брой редове:"_s;
    case QuantityStat:
        return u"Общо количество:"_s;
    case WeightStat:
        return u"Общо тегло:"_s;
    default:
        return {};
    }
}
