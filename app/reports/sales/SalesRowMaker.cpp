/*
 * Turns each row of the sales statement into a detailed list row, or merges it into one summary
 * entry per item code, and adds every kept row to the report's totals. MakeRow is called once for
 * each statement row. In summary mode it answers Skip, and FinishRows, called after the last row,
 * sorts the merged entries, emits them and empties the merge state. The totals are summed from the
 * same rounded cell values in both modes, so they agree with the figures the rows show. Every
 * setting comes from the job at construction and never changes.
 */
#include "app/reports/sales/SalesRowMaker.h"

#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/stock/SellReportPanelRules.h"
#include "app/shell/DocumentPreviewHook.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <algorithm>

namespace {

namespace Result = SalesReportStatements;

// Shown in place of cost and profit when the operator may not see prices.
constexpr QStringView HiddenAmount = u"скрито";
constexpr QStringView NoGroup = u"без група";
// The summary's name for lines that have no group; such lines still merge by their item code.
constexpr QStringView FreeTextItems = u"артикули в свободен текст";

// The statement's cells of one row; a column the statement lacks (the invoice columns of the
// invoices) reads as NULL.
class Cells : public ListCells {
public:
    using ListCells::ListCells;
    // The column's number rounded to `decimals`; used wherever a total or a merged sum must match
    // the figure shown.
    double Rounded(int column, int decimals) const { return RoundNumber(Number(column), decimals); }
};

} // namespace

// m_totals holds TotalCount zeros, so each Total value indexes it directly.
SalesRowMaker::SalesRowMaker(const st_sell_report_job& job, bool sortByCode)
    : m_summary(job.summary != 0), m_invoices(job.dataSource == SellReportPanelRules::Invoices),
      m_notesWithoutInvoice(job.notesWithoutInvoice != 0), m_salePrecision(job.pricePrecision),
      m_costPrecision(job.costPrecision), m_maySeePrices(job.maySeeAmounts != 0), m_sortByCode(sortByCode),
      m_totals(TotalCount, 0.0) {}

std::pair<int, int> SalesRowMaker::SearchColumns() const {
    return {Result::ItemCode, Result::ItemName};
}

int SalesRowMaker::SearchThirdColumn() const {
    return Result::Description;
}

// Settles one statement row: Skip after a filtered note or a summary merge, Append after a
// detailed row is written into `row`.
ListRowPlace SalesRowMaker::MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    const Cells cell(columnCount, cells);
    // Stock notes already invoiced are left out when only those without an invoice are asked for.
    if (!m_invoices && m_notesWithoutInvoice && !cell.IsNull(Result::Invoiced) &&
        cell.Whole(Result::Invoiced) == 1)
        return ListRowPlace::Skip;
    // Totals are added only after the filter and before the mode split, so skipped notes never
    // count and both modes count the same rows.
    AddTotals(columnCount, cells);
    if (!m_summary) {
        MakeDetailedRow(columnCount, cells, row);
        return ListRowPlace::Append;
    }
    CSellEntry entry;
    entry.itemCode = cell.Text(Result::ItemCode);
    // A NULL group marks a free-text line; its item name is replaced as well as its group.
    const bool noGroup = cell.IsNull(Result::GroupName);
    entry.name = noGroup ? FreeTextItems.toString() : cell.Text(Result::ItemName);
    entry.group = noGroup ? NoGroup.toString() : cell.Text(Result::GroupName);
    entry.unit = cell.Text(Result::Units);
    // Quantity keeps 5 decimals, VAT and total 2, sale amounts the sale precision and cost the
    // cost precision, as the detailed rows and AddTotals round them.
    entry.quantity = cell.Rounded(Result::Quantity, 5);
    entry.unitPrice = cell.Rounded(Result::UnitPrice, m_salePrecision);
    entry.vat = cell.Rounded(Result::Vat, 2);
    entry.value = cell.Rounded(Result::Value, m_salePrecision);
    entry.total = cell.Rounded(Result::Total, 2);
    entry.discount = cell.Rounded(Result::Discount, m_salePrecision);
    entry.cost = cell.Rounded(Result::Cost, m_costPrecision);
    MergeSellEntry(entry);
    // Summary rows are only produced by FinishRows, so nothing is appended here.
    return ListRowPlace::Skip;
}

void SalesRowMaker::MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row) const {
    const Cells cell(columnCount, cells);
    const int ps = m_salePrecision;
    const int pc = m_costPrecision;
    // The order of the Add calls sets the detailed list's columns, shared ones first; it must
    // follow DetailedColumn.
    row->Add(ParseSQLDateString(cell.Text(Result::DocumentDate)));
    row->Add(GetDocIDAsString(qint64(cell.Whole(Result::DocumentNumber)), 0));
    row->Add(cell.Text(Result::ItemCode));
    QString name = cell.Text(Result::ItemName);
    const QString description = cell.Text(Result::Description);
    if (!description.isEmpty())
        name += QStringLiteral(" | ") + description;
    row->Add(name);
    row->Add(cell.IsNull(Result::GroupName) ? NoGroup.toString() : cell.Text(Result::GroupName));
    row->Add(cell.Text(Result::Units));
    row->AddNumber(cell.Number(Result::Quantity), 5, 0);
    row->AddNumber(cell.Number(Result::UnitPrice), ps, 2); // a line of no quantity has no price: 0
    row->AddNumber(cell.Number(Result::Value), ps, 2);
    row->AddNumber(cell.Number(Result::Discount), ps, 2);
    row->AddNumber(cell.Number(Result::Taxable), 2, 2);
    row->AddNumber(cell.Number(Result::Vat), 2, 2);
    row->AddNumber(cell.Number(Result::Total), 2, 2);
    row->Add(cell.Text(Result::PartnerName));
    // The invoice cell is filled only for stock notes listed in full: "-" for a note not invoiced,
    // else the invoice's number. Invoices, and lists of uninvoiced notes only, leave it blank.
    if (!m_invoices && !m_notesWithoutInvoice && !cell.IsNull(Result::Invoiced)) {
        if (cell.Whole(Result::Invoiced) == 0)
            row->Add(u"-");
        else
            row->Add(GetDocIDAsString(qint64(cell.Whole(Result::InvoiceId)), 0));
    } else {
        row->Add(u"");
    }
    if (m_maySeePrices) {
        const double cost = cell.Rounded(Result::Cost, pc);
        row->AddNumber(cost, pc, 2);
        // Profit is the taxable amount at 2 decimals less the rounded cost; taxable 10.004 and
        // cost 7.3333 at cost precision 2 give 10.00 - 7.33 = 2.67.
        row->AddNumber(cell.Rounded(Result::Taxable, 2) - cost, pc, 2);
    } else {
        row->Add(HiddenAmount);
        row->Add(HiddenAmount);
    }
    row->Add(cell.Text(Result::StoreName));
    // The row's document is opened by its kind: an invoice, its debit note and its credit note may
    // share a number (a stock note tells the kind of the document it was made with).
    if (!cell.IsNull(Result::DocType))
        row->tag = DocumentPreviewHook::RowTagOfDocType(int(cell.Whole(Result::DocType)));
}

void SalesRowMaker::AddTotals(int columnCount, const sqlite_cell* cells) {
    const Cells cell(columnCount, cells);
    const double cost = cell.Rounded(Result::Cost, m_costPrecision);
    m_totals[CostTotal] += cost;
    m_totals[ValueTotal] += cell.Rounded(Result::Value, m_salePrecision);
    m_totals[DiscountTotal] += cell.Rounded(Result::Discount, m_salePrecision);
    m_totals[VatTotal] += cell.Rounded(Result::Vat, 2);
    m_totals[GrandTotal] += cell.Rounded(Result::Total, 2);
    // Each row's profit is rounded to the cost precision before it is summed, so the total equals
    // the sum of the listed profits.
    m_totals[ProfitTotal] += RoundNumber(cell.Rounded(Result::Taxable, 2) - cost, m_costPrecision);
    m_totals[QuantityTotal] += cell.Rounded(Result::Quantity, 5);
}

void SalesRowMaker::MergeSellEntry(const CSellEntry& entry) {
    // Entries are keyed by item code alone; the first line of a code sets its name, group and
    // unit, and later lines only add their amounts.
    const auto found = m_entryOf.constFind(entry.itemCode);
    if (found == m_entryOf.constEnd()) {
        m_entryOf.insert(entry.itemCode, m_entries.size());
        m_entries.push_back(entry);
        return;
    }
    CSellEntry& merged = m_entries[*found];
    merged.quantity += entry.quantity;
    merged.discount += entry.discount;
    merged.value += entry.value;
    merged.vat += entry.vat;
    merged.total += entry.total;
    merged.cost += entry.cost;
    // A code whose quantities add up to nothing has no unit price.
    merged.unitPrice = merged.quantity != 0 ? merged.value / merged.quantity : 0;
}

bool SalesRowMaker::FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) {
    if (!m_summary)
        return true;
    // Ordered by name (or code), case ignored; codes of the same name keep the order they came in.
    const bool byCode = m_sortByCode;
    // A stable sort, so entries that compare equal stay in first-seen order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [byCode](const CSellEntry& a, const CSellEntry& b) {
        return QString::compare(byCode ? a.itemCode : a.name, byCode ? b.itemCode : b.name,
                                Qt::CaseInsensitive) < 0;
    });
    const int ps = m_salePrecision;
    const int pc = m_costPrecision;
    ListRow row;
    rows->reserve(rows->size() + m_entries.size());
    for (const CSellEntry& entry : m_entries) {
        // A stop answers false at once: the rows appended so far stay in `rows`, and the entries
        // are not cleared.
        if (stopping())
            return false;
        row.Clear();
        row.Add(entry.itemCode);
        row.Add(entry.name);
        row.Add(entry.group);
        row.Add(entry.unit);
        row.AddNumber(entry.quantity, 5, 0);
        row.AddNumber(entry.unitPrice, ps, 2);
        row.AddNumber(entry.value, ps, 2);
        row.AddNumber(entry.discount, ps, 2);
        // The summary's taxable amount is value less discount at 2 decimals, not a sum of the
        // statement's Taxable column.
        row.AddNumber(RoundNumber(entry.value - entry.discount, 2), 2, 2);
        row.AddNumber(entry.vat, 2, 2);
        row.AddNumber(entry.total, 2, 2);
        if (m_maySeePrices) {
            row.AddNumber(entry.cost, pc, 2);
            // The summary's profit is value less discount less cost, without the taxable amount's
            // rounding.
            row.AddNumber(entry.value - entry.discount - entry.cost, pc, 2);
        } else {
            row.Add(HiddenAmount);
            row.Add(HiddenAmount);
        }
        rows->push_back(row.Packed());
    }
    // Emptied so a later call emits no entry twice.
    m_entries.clear();
    m_entryOf.clear();
    return true;
}
