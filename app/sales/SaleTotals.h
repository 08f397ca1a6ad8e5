#pragma once

#include <QString>
#include <array>

class SaleLineStore;

// What the totals are computed with besides the lines.
struct SaleTotalsSettings {
    double documentDiscount = 0.0; // percent; 0 for none
    int vatRegistered = 1;         // the document's copy of the firm data
    double vatRate = 20.0;         // percent
    int pricePrecision = 2;
};

// The paid amount after a recomputation.
struct SalePaidAmount {
    int isPaid = 0;
    double amount = 0.0;
    bool rewriteEdit = false; // the paid edit shows `text`
    QString text;
};

// The sale document's totals (sum, discount, tax base, VAT, total), its statistics (lines,
// quantity, weight) and its amount in words, recomputed from the lines as they stand. The panel
// texts are what is shown, stored and printed: the getters read them back. VAT is computed once, on
// the signed tax base, at the document's one rate.
class SaleTotals {
public:
    enum Row : int { SumRow = 0, DiscountRow = 1, TaxBaseRow = 2, VatRow = 3, TotalRow = 4, RowCount = 5 };
    enum StatsRow : int { LinesStat = 0, QuantityStat = 1, WeightStat = 2, StatsCount = 3 };

    SaleTotals();

    // Recomputes everything from the lines. With keepStored (right after a saved document was
    // loaded), when the new tax base, VAT or total differs from the figures held, those figures
    // stay and the discount becomes the recomputed sum less the held tax base.
    void Recompute(const SaleLineStore& lines, const SaleTotalsSettings& settings, bool keepStored);
    // The figures of a stored document, held for the next Recompute with keepStored; also shown.
    void SetStoredFigures(double sum, double taxBase, double vat, double total);
    // All figures 0 and the panels at their start values.
    void Reset(double vatRate);

    // The panel's caption and value texts of a row (SumRow .. TotalRow).
    static QString Caption(int row);
    QString ValueText(int row) const { return m_values[size_t(row)]; }
    // "ДДС 20%:" with the rate as the VAT row's caption.
    QString VatCaption() const { return m_vatCaption; }
    static QString VatCaptionFor(double rate);
    // The statistics panel's caption and value texts.
    static QString StatsCaption(int row);
    QString StatsText(int row) const { return m_stats[size_t(row)]; }
    // The total in words (of its absolute value); empty for 0 and for 1,000,000 or more.
    QString AmountInWords() const { return m_amountInWords; }

    // The panel values read back, rounded to 2 decimals: what the save stores.
    double GetSum() const { return PanelValue(SumRow); }
    double GetDiscount() const { return PanelValue(DiscountRow); }
    double GetTaxBase() const { return PanelValue(TaxBaseRow); }
    double GetVAT() const { return PanelValue(VatRow); }
    double GetTotal() const { return PanelValue(TotalRow); }
    // The sum and the discount with VAT at the document's rate (also without VAT registration).
    double GetSumWithVAT() const;
    double GetDiscountWithVAT() const;

    // The unrounded figures of the last recomputation (m_allSum, m_taxBase, m_vatSum, m_totalSum).
    double AllSum() const { return m_allSum; }
    double TaxBase() const { return m_taxBase; }
    double VatSum() const { return m_vatSum; }
    double TotalSum() const { return m_totalSum; }

    // The paid amount after a recomputation: a proforma is never paid; a paid new document
    // (not an invoice for an issued stock note) pays its total; a saved one keeps its amount;
    // an unpaid one pays 0.
    static SalePaidAmount PaidAmount(int docType, int isPaid, int isNew, int isStockNoteInvoice,
                                     double paidAmount, double total);

private:
    double PanelValue(int row) const;
    void Show(double discount);

    double m_allSum = 0.0;
    double m_taxBase = 0.0;
    double m_vatSum = 0.0;
    double m_totalSum = 0.0;
    double m_vatRate = 20.0;
    std::array<QString, RowCount> m_values;
    std::array<QString, StatsCount> m_stats;
    QString m_vatCaption;
    QString m_amountInWords;
};
