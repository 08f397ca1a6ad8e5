#pragma once

#include <QString>
#include <array>

class DeliveryLineStore;

// What the totals are computed with besides the lines.
struct DeliveryTotalsInput {
    double discountPercent = 0.0; // the document's discount; 0 for none
    int vatCharged = 1;           // VAT is charged on this delivery
    int supplierChosen = 0;       // a supplier is chosen (partner_id above 0)
    int supplierVatRegistered = 0;
    double vatRate = 20.0; // percent
    int pricePrecision = 2;
};

// The delivery's totals (sum, discount, taxable amount, VAT, total) and its summary (lines,
// quantity, weight), recomputed from the line cells as they stand. Every part is rounded to 2
// decimals and the total is the sum of the rounded taxable amount and VAT, so the shown figures
// always add up.
class DeliveryTotals {
public:
    enum Row : int { SumRow = 0, DiscountRow = 1, TaxableRow = 2, VatRow = 3, TotalRow = 4, RowCount = 5 };
    enum SummaryRow : int { LinesRow = 0, QuantityRow = 1, WeightRow = 2, SummaryCount = 3 };

    DeliveryTotals() { Reset(); }

    void Recompute(const DeliveryLineStore& lines, const DeliveryTotalsInput& input);
    // Every figure 0, the panels at their start texts.
    void Reset();

    double Sum() const { return m_sum; }
    double DiscountSum() const { return m_discount; }
    double TaxableAmount() const { return m_taxable; }
    double VATAmount() const { return m_vat; }
    double Total() const { return m_total; }

    // The captions and the shown texts of the totals panel and of the summary panel.
    static QString Caption(int row);
    QString ValueText(int row) const { return m_values[size_t(row)]; }
    static QString SummaryCaption(int row);
    QString SummaryText(int row) const { return m_summary[size_t(row)]; }

    // Whether VAT applies to a delivery's lines: charged on it, and its supplier VAT-registered or
    // none chosen yet.
    static bool VatApplies(bool vatCharged, int supplierVatRegistered, bool supplierChosen);

    // The paid amount after a recomputation: a paid new document pays its total, a paid loaded
    // one keeps its amount, an unpaid one pays 0.
    static double PaidAmount(int isPaid, int isNewDocument, double paidAmount, double total);

private:
    double m_sum = 0.0;
    double m_discount = 0.0;
    double m_taxable = 0.0;
    double m_vat = 0.0;
    double m_total = 0.0;
    std::array<QString, RowCount> m_values;
    std::array<QString, SummaryCount> m_summary;
};
