#pragma once

#include "app/purchasing/DocumentAmounts.h"

#include <QString>
#include <array>

class OfferLineStore;

// The offer's five totals (sum, discounts, tax base, VAT, total) recomputed from the line cells as
// they stand, and the texts of the totals panel.
class OfferTotals {
public:
    enum Row : int { SumRow = 0, DiscountRow = 1, TaxBaseRow = 2, VatRow = 3, TotalRow = 4, RowCount = 5 };

    OfferTotals() { Reset(); }

    // discountPercent: the document discount; vatCharged: the VAT flag; vatRate: the firm's rate.
    void Recompute(const OfferLineStore& lines, double discountPercent, int vatCharged, double vatRate,
                   int pricePrecision);
    // Every figure 0; every value text "0.00 ".
    void Reset();

    const DocumentAmounts& Amounts() const { return m_amounts; }
    // The panel's caption of a row; the VAT row names the rate (" ДДС 20%:").
    static QString Caption(int row, double vatRate);
    // The shown value of a row: the figure with 2 decimals and a blank.
    QString ValueText(int row) const { return m_values[size_t(row)]; }

private:
    DocumentAmounts m_amounts;
    std::array<QString, RowCount> m_values;
};
