/*
 * Turns each row of the consumption statement into a report row, or into a summary entry merged by
 * material code. In the detailed mode MakeRow writes cells at once and keeps the quantity and
 * value totals. In the summary mode MakeRow only collects entries, and FinishRows sorts them,
 * writes one row per code and adds the totals there. The mode, precision and amount right are
 * fixed at construction from the load job.
 */
#include "app/reports/stock/ConsumptionRowMaker.h"

#include "app/reports/stock/ConsumptionReportStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

namespace Result = ConsumptionReportStatements;

// Written in place of every price or value cell when the job lacks the right to see amounts.
constexpr QStringView HiddenAmount = u"скрито";

// The cell of a result column; a column the statement lacks reads as NULL.
const sqlite_cell* ResultCell(int columnCount, const sqlite_cell* cells, int column) {
    // One shared default-constructed cell stands for any column index at or beyond the statement's
    // column count.
    static const sqlite_cell null{};
    return column < columnCount ? &cells[column] : &null;
}

} // namespace

// The job's integer flags become booleans here: any non-zero value means set.
ConsumptionRowMaker::ConsumptionRowMaker(const st_report_load_job& job, bool sortByCode)
    : m_summary(job.summary != 0), m_precision(job.pricePrecision), m_maySeeAmounts(job.maySeeAmounts != 0),
      m_sortByCode(sortByCode) {}

// Search works on the result's code and name columns.
std::pair<int, int> ConsumptionRowMaker::SearchColumns() const {
    return {Result::Code, Result::Name};
}

ListRowPlace ConsumptionRowMaker::MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    const auto cell = [&](int column) -> const sqlite_cell& {
        return *ResultCell(columnCount, cells, column);
    };
    // Detailed rows are appended at once. Summary rows are only gathered here, and the passed row
    // is left unfilled.
    if (!m_summary) {
        MakeDetailedRow(columnCount, cells, row);
        return ListRowPlace::Append;
    }
    // The entry's first unit price is the cell's own. It is recomputed only when a later row of
    // the same code merges in.
    CConsumativeEntry entry;
    entry.code = CellText(cell(Result::Code));
    entry.name = CellText(cell(Result::Name));
    entry.unit = CellText(cell(Result::Units));
    entry.quantity = ListCell::Number(cell(Result::Quantity));
    entry.unitPrice = ListCell::Number(cell(Result::UnitPrice));
    entry.value = ListCell::Number(cell(Result::Value));
    entry.groupId = int(ListCell::Whole(cell(Result::GroupId)));
    entry.groupName = CellText(cell(Result::GroupName));
    AddOrMergeEntry(entry);
    return ListRowPlace::Skip;
}

// Cells are written in the order of ItemLineColumns' detailed columns (date, document, code, name,
// group, unit, quantity, unit price, value), then recipe code and store.
void ConsumptionRowMaker::MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    const auto cell = [&](int column) -> const sqlite_cell& {
        return *ResultCell(columnCount, cells, column);
    };
    const auto textOr = [&](int column, QStringView missing) {
        if (ListCell::IsNull(cell(column)))
            row->Add(missing);
        else
            AddCellText(row, cell(column));
    };
    // A missing date shows "-" and a missing document number "0", so every row keeps its column
    // count.
    if (ListCell::IsNull(cell(Result::DocumentDate)))
        row->Add(u"-");
    else
        AddSQLDate(row, cell(Result::DocumentDate));
    if (ListCell::IsNull(cell(Result::DocumentNumber)))
        row->Add(u"0");
    else
        AddDocumentNumber(row, cell(Result::DocumentNumber));
    textOr(Result::Code, u"-");
    textOr(Result::Name, u"-");
    textOr(Result::GroupName, u"-");
    textOr(Result::Units, u"-");
    // The quantity total adds the quantity rounded to 5 decimals, the same precision the cell
    // shows. A NULL quantity adds nothing.
    const sqlite_cell& quantity = cell(Result::Quantity);
    if (ListCell::IsNull(quantity)) {
        row->Add(u"0");
    } else {
        row->AddNumber(ListCell::Number(quantity), 5, 0);
        m_quantityTotal += RoundNumber(ListCell::Number(quantity), 5);
    }
    // The unit price and value cells are both hidden without the right, and otherwise written with
    // the job's precision and at least 2 decimals.
    for (const int column : {int(Result::UnitPrice), int(Result::Value)}) {
        if (!m_maySeeAmounts)
            row->Add(HiddenAmount);
        else if (ListCell::IsNull(cell(column)))
            row->Add(u"0");
        else
            row->AddNumber(ListCell::Number(cell(column)), m_precision, 2);
    }
    // The value total grows only when amounts may be seen. Without the right it stays 0.
    if (m_maySeeAmounts && !ListCell::IsNull(cell(Result::Value)))
        m_valueTotal += RoundNumber(ListCell::Number(cell(Result::Value)), m_precision);
    textOr(Result::RecipeCode, u"-");
    textOr(Result::StoreName, u"-");
}

void ConsumptionRowMaker::AddOrMergeEntry(const CConsumativeEntry& entry) {
    // The first row of a code records its index in m_entries. Later rows of that code add to that
    // entry.
    const auto found = m_entryOf.constFind(entry.code);
    if (found == m_entryOf.constEnd()) {
        m_entryOf.insert(entry.code, m_entries.size());
        m_entries.push_back(entry);
        return;
    }
    CConsumativeEntry& merged = m_entries[*found];
    // Example: rows of 2 (value 10) and 3 (value 18) merge into quantity 5, value 28 and unit
    // price 5.6.
    merged.quantity += entry.quantity;
    merged.value += entry.value;
    // A code whose quantities add up to nothing has no unit price.
    merged.unitPrice = merged.quantity != 0 ? merged.value / merged.quantity : 0;
}

void ConsumptionRowMaker::AddAmount(ListRow* row, double amount) const {
    if (m_maySeeAmounts)
        row->AddNumber(amount, m_precision, 2);
    else
        row->Add(HiddenAmount);
}

// Only the summary has work to do here. The detailed rows are already in place.
bool ConsumptionRowMaker::FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) {
    if (!m_summary)
        return true;
    // Ordered by name (or code), case ignored; codes of the same name keep the order they came in.
    const bool byCode = m_sortByCode;
    // stable_sort keeps codes that compare equal in their first-seen order. The sort moves
    // entries, so the indices in m_entryOf no longer match after it.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [byCode](const CConsumativeEntry& a, const CConsumativeEntry& b) {
                         return QString::compare(byCode ? a.code : a.name, byCode ? b.code : b.name,
                                                 Qt::CaseInsensitive) < 0;
                     });
    ListRow row;
    rows->reserve(rows->size() + m_entries.size());
    for (const CConsumativeEntry& entry : m_entries) {
        // A stop request ends the listing early, and false reports that it did not finish.
        if (stopping())
            return false;
        row.Clear();
        row.Add(entry.code);
        row.Add(entry.name);
        row.Add(entry.groupName);
        row.Add(entry.unit);
        row.AddNumber(entry.quantity, 5, 0);
        AddAmount(&row, entry.unitPrice);
        AddAmount(&row, entry.value);
        rows->push_back(row.Packed());
        // In the summary, the totals come from here, from the merged entries, rounded as their
        // cells show them.
        m_quantityTotal += RoundNumber(entry.quantity, 5);
        if (m_maySeeAmounts)
            m_valueTotal += RoundNumber(entry.value, m_precision);
    }
    // Both containers are emptied so that a later load starts without old entries.
    m_entries.clear();
    m_entryOf.clear();
    return true;
}
