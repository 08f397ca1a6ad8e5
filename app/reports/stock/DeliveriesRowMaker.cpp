/*
 * Turns each row of the deliveries statement into a report row, or into a summary entry merged by
 * item code. LineValue and LineDiscount derive the shown value and discount the same way for both
 * modes. Value less discount is the taxable amount. Every amount goes through AddAmount, which
 * hides it without the right or adds it, rounded as shown, to one of the six totals. The summary
 * rows are written only in FinishRows, in the statement's order of each code's first line.
 */
#include "app/reports/stock/DeliveriesRowMaker.h"

#include "app/reports/stock/DeliveriesReportStatements.h"
#include "app/reports/stock/st_delivery_report_row.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

namespace Result = DeliveriesReportStatements;

constexpr QStringView HiddenAmount = u"скрито";

// The cell of a result column; a column the statement lacks reads as NULL.
const sqlite_cell& ResultCell(int columnCount, const sqlite_cell* cells, int column) {
    static const sqlite_cell null{};
    // A column index at or beyond the statement's column count reads as one shared NULL cell.
    return column < columnCount ? cells[column] : null;
}

} // namespace

DeliveriesRowMaker::DeliveriesRowMaker(const st_report_load_job& job)
    : m_summary(job.summary != 0), m_precision(job.pricePrecision), m_maySeeAmounts(job.maySeeAmounts != 0) {}

std::pair<int, int> DeliveriesRowMaker::SearchColumns() const {
    return {Result::Code, Result::Name};
}

ListRowPlace DeliveriesRowMaker::MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    // Summary lines only feed the merged entries. Their rows are produced in FinishRows.
    if (m_summary) {
        AddOrMergeEntry(EntryOf(columnCount, cells));
        return ListRowPlace::Skip;
    }
    MakeDetailedRow(columnCount, cells, row);
    return ListRowPlace::Append;
}

CDeliveryEntry DeliveriesRowMaker::EntryOf(int columnCount, const sqlite_cell* cells) const {
    const auto number = [&](int column) { return ListCell::Number(ResultCell(columnCount, cells, column)); };
    const auto text = [&](int column) { return CellText(ResultCell(columnCount, cells, column)); };
    CDeliveryEntry entry;
    entry.code = text(Result::Code);
    entry.quantity = number(Result::Quantity);
    entry.unitPrice = number(Result::Price);
    entry.vat = number(Result::Vat);
    // Value and discount are derived as in the detailed list, so the summary's sums equal the sums
    // of what the detailed lines show.
    entry.value = LineValue(columnCount, cells);
    entry.discount = LineDiscount(columnCount, cells);
    entry.total = number(Result::Total);
    entry.name = text(Result::Name);
    entry.groupName = text(Result::GroupName);
    entry.unit = text(Result::Units);
    entry.transport = number(Result::TransportCosts);
    return entry;
}

double DeliveriesRowMaker::LineValue(int columnCount, const sqlite_cell* cells) const {
    const auto number = [&](int column) { return ListCell::Number(ResultCell(columnCount, cells, column)); };
    // A line with a discount of its own shows its gross value, any other line its amount.
    if (number(Result::LineDiscountPercent) == 0)
        return number(Result::LineAmount);
    const int p = m_precision;
    // With its own discount, the value is the gross price times quantity, each rounded first.
    // Example: price 2.50, quantity 4 and precision 2 give 10.00.
    return RoundNumber(RoundNumber(number(Result::Price), p) * RoundNumber(number(Result::Quantity), 5), p);
}

double DeliveriesRowMaker::LineDiscount(int columnCount, const sqlite_cell* cells) {
    const auto number = [&](int column) { return ListCell::Number(ResultCell(columnCount, cells, column)); };
    // The line's own discount counts only when it has a discount percent. The document's share is
    // always added. Example: own 1.00 plus share 0.90 gives 1.90.
    const double own =
        number(Result::LineDiscountPercent) != 0 ? RoundNumber(number(Result::LineDiscountAmount), 2) : 0.0;
    return own + RoundNumber(number(Result::DocumentDiscountShare), 2);
}

void DeliveriesRowMaker::MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    const auto cell = [&](int column) -> const sqlite_cell& {
        return ResultCell(columnCount, cells, column);
    };
    const auto number = [&](int column) { return ListCell::Number(cell(column)); };
    const int p = m_precision;
    AddSQLDate(row, cell(Result::DocumentDate));
    AddDocumentNumber(row, cell(Result::DocumentNumber));
    for (const int column :
         {int(Result::Code), int(Result::Name), int(Result::GroupName), int(Result::Units)})
        AddCellText(row, cell(column));
    row->AddNumber(number(Result::Quantity), 5, 0);
    // The unit price is shown but added to no total (-1).
    AddAmount(row, number(Result::Price), p, -1);
    AddAmount(row, LineValue(columnCount, cells), p, ValueTotal);
    AddAmount(row, LineDiscount(columnCount, cells), 2, DiscountTotal);
    // The taxable amount is the end price less the document's share. Example: end price 9.00 and
    // share 0.90 give 8.10, which equals value 10.00 less discount 1.90.
    AddAmount(row,
              RoundNumber(number(Result::LineAmount), 2) -
                  RoundNumber(number(Result::DocumentDiscountShare), 2),
              2, TaxableTotal);
    AddAmount(row, number(Result::Vat), 2, VatTotal);
    AddAmount(row, number(Result::Total), 2, GrandTotal);
    AddAmount(row, number(Result::TransportCosts), p, TransportTotal);
    for (const int column : {int(Result::SupplierName), int(Result::InvoiceNumber), int(Result::StoreName)})
        AddCellText(row, cell(column));
}

// The first line of a code records its index in m_entries. Later lines add every amount to that
// entry.
void DeliveriesRowMaker::AddOrMergeEntry(const CDeliveryEntry& entry) {
    const auto found = m_entryOf.constFind(entry.code);
    if (found == m_entryOf.constEnd()) {
        m_entryOf.insert(entry.code, m_entries.size());
        m_entries.push_back(entry);
        return;
    }
    CDeliveryEntry& merged = m_entries[*found];
    merged.quantity += entry.quantity;
    merged.value += entry.value;
    merged.discount += entry.discount;
    merged.vat += entry.vat;
    merged.total += entry.total;
    merged.transport += entry.transport;
    // A code whose quantities add up to nothing has no unit price.
    merged.unitPrice = merged.quantity != 0 ? merged.value / merged.quantity : 0;
}

void DeliveriesRowMaker::MakeSummaryRow(const CDeliveryEntry& entry, ListRow* row) {
    row->Add(entry.code);
    row->Add(entry.name);
    row->Add(entry.groupName);
    row->Add(entry.unit);
    row->AddNumber(entry.quantity, 5, 0);
    AddAmount(row, entry.unitPrice, m_precision, -1);
    AddAmount(row, entry.value, 2, ValueTotal);
    AddAmount(row, entry.discount, 2, DiscountTotal);
    // The taxable cell is computed from the rounded value and discount, as in the detailed list.
    AddAmount(row, RoundNumber(entry.value, 2) - RoundNumber(entry.discount, 2), 2, TaxableTotal);
    AddAmount(row, entry.vat, 2, VatTotal);
    AddAmount(row, entry.total, 2, GrandTotal);
    AddAmount(row, entry.transport, m_precision, TransportTotal);
}

void DeliveriesRowMaker::AddAmount(ListRow* row, double amount, int decimals, int total) {
    // Without the right to see amounts, the cell is hidden and no total grows, so all six totals
    // stay 0.
    if (!m_maySeeAmounts) {
        row->Add(HiddenAmount);
        return;
    }
    row->AddNumber(amount, decimals, 2);
    // The total adds the amount rounded to the decimals it is shown with, so the totals match the
    // visible cells.
    if (total >= 0)
        m_totals[size_t(total)] += RoundNumber(amount, decimals);
}

bool DeliveriesRowMaker::FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) {
    // Only the summary has rows left to write.
    if (!m_summary)
        return true;
    // The entries stay in the order of each code's first line (the statement's order).
    ListRow row;
    rows->reserve(rows->size() + m_entries.size());
    for (const CDeliveryEntry& entry : m_entries) {
        // A stop request ends the listing early, and false reports that it did not finish.
        if (stopping())
            return false;
        row.Clear();
        MakeSummaryRow(entry, &row);
        rows->push_back(row.Packed());
    }
    // Both containers are emptied so that a later load starts without old entries.
    m_entries.clear();
    m_entryOf.clear();
    return true;
}
