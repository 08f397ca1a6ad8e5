/*
 * Turns one row of the movement statement into a report record and then a list row. MakeRecord
 * picks the column layout by the job's start, passes the figures to the arithmetic, drops items
 * without movement when asked, and adds the kept amounts to the running totals. MakeRow writes the
 * four texts and nine amounts; nothing here resets the totals between rows.
 */
#include "app/reports/stock/StockMovementRowMaker.h"

#include "app/reports/stock/StockMovementArithmetic.h"
#include "app/reports/stock/StockMovementStatements.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/TextConversion.h"

namespace {

namespace S = StockMovementStatements;
namespace A = StockMovementArithmetic;

// The cell as a number; a missing column or NULL counts 0.
double Number(int columnCount, const sqlite_cell* cells, int column) {
    return column < columnCount ? ListCell::Number(cells[column]) : 0;
}

// The eight kinds lie in consecutive columns from first on, in the Kind order the statement
// selects them.
A::KindFigures Kinds(int columnCount, const sqlite_cell* cells, int first) {
    A::KindFigures figures{};
    for (int kind = 0; kind < S::KindCount; ++kind)
        figures[size_t(kind)] = Number(columnCount, cells, first + kind);
    return figures;
}

} // namespace

StockMovementRowMaker::StockMovementRowMaker(const st_movement_report_job& job)
    : m_revisionStart(job.revisionStart != 0), m_movementOnly(job.movementOnly != 0) {}

bool StockMovementRowMaker::MakeRecord(int columnCount, const sqlite_cell* cells,
                                       st_movement_report_row* row) {
    // Both layouts share their first five columns, so the texts and the service flag are read by
    // the Cur indices for either start. The revision layout has 14 columns and the
    // current-quantity layout 22, so the longer one is checked again below.
    if (columnCount < S::RevColumnCount)
        return false;
    row->Reset();
    row->code = CellText(cells[S::CurCode]);
    row->name = CellText(cells[S::CurName]);
    row->group = CellText(cells[S::CurGroup]);
    row->units = CellText(cells[S::CurUnits]);
    const bool service = ListCell::Whole(cells[S::CurIsService]) == 1;
    A::RowAmounts amounts;
    if (m_revisionStart) {
        A::RevisionFigures figures;
        figures.service = service;
        figures.counted = Number(columnCount, cells, S::RevCounted);
        figures.period = Kinds(columnCount, cells, S::RevPeriodFirst);
        amounts = A::FromRevision(figures);
    } else {
        if (columnCount < S::CurColumnCount)
            return false;
        A::CurrentQuantityFigures figures;
        figures.service = service;
        figures.today = Number(columnCount, cells, S::CurToday);
        figures.all = Kinds(columnCount, cells, S::CurAllFirst);
        figures.period = Kinds(columnCount, cells, S::CurPeriodFirst);
        amounts = A::FromCurrentQuantity(figures);
    }
    // A skipped item adds nothing to the totals, so the totals cover only the listed rows.
    if (m_movementOnly && !amounts.moved)
        return false;
    row->amounts = amounts.shown;
    // Totals add the rounded shown amounts, so they agree with what the rows display.
    for (size_t amount = 0; amount < m_totals.size(); ++amount)
        m_totals[amount] += amounts.shown[amount];
    return true;
}

ListRowPlace StockMovementRowMaker::MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) {
    if (!MakeRecord(columnCount, cells, &m_row))
        return ListRowPlace::Skip;
    row->Add(m_row.code);
    row->Add(m_row.name);
    row->Add(m_row.group);
    row->Add(m_row.units);
    for (const double amount : m_row.amounts) {
        // A zero amount shows "-", as st_movement_report_row::AmountText does.
        if (amount == 0)
            row->Add(u"-");
        else
            row->AddNumber(amount, 5, 0);
    }
    return ListRowPlace::Append;
}
