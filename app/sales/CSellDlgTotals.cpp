// The sale view's totals and statistics panels, the amount in words and the paid amount,
// recomputed from the lines by SaleTotals; the getters the save and the print read.
#include "app/sales/CSellDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"

void CSellDlg::UpdateTotals(int totalsArg) {
    UpdateData(true);
    // The figures the view holds are those a loaded document was saved with.
    m_totals.SetStoredFigures(m_allSum, m_taxBase, m_vatSum, m_totalSum);
    const SaleTotalsSettings settings{m_discountPercent, m_firm.vat_registered, m_firm.vat_value,
                                      m_pricePrecision};
    m_totals.Recompute(m_lines, settings, totalsArg == 1);
    m_allSum = m_totals.AllSum();
    m_taxBase = m_totals.TaxBase();
    m_vatSum = m_totals.VatSum();
    m_totalSum = m_totals.TotalSum();

    for (int row = 0; row < SaleTotals::RowCount; ++row)
        m_totalsList->SetItemText(row, 1, m_totals.ValueText(row));
    m_totalsList->SetItemText(SaleTotals::VatRow, 0, m_totals.VatCaption());
    m_amountInWords = m_totals.AmountInWords();

    const SalePaidAmount paid =
        SaleTotals::PaidAmount(m_docType, m_isPaid, m_isNew, m_isStockNoteInvoice, m_paidAmount, m_totalSum);
    m_isPaid = paid.isPaid;
    m_paidAmount = paid.amount;
    if (paid.rewriteEdit)
        m_paidAmountEdit->setText(paid.text);

    for (int row = 0; row < SaleTotals::StatsCount; ++row)
        m_statsList->SetItemText(row, 1, m_totals.StatsText(row));
}
