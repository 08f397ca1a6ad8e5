/*
 * Fills the row store from the availability statement on the interface thread, and sums the stored
 * rows. Run passes each statement row through the row format into one reused ListRow and packs it
 * into a batch. It hands the batch to the store whenever the batch fills, and once more at the
 * end. Totals reads the quantity and value cells back from the store.
 */
#include "app/reports/stock/AvailabilityReportLoad.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlCellQuery.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/ListRow.h"
#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/TypedComparer.h"

#include <vector>

namespace {

// The windows are painted every so many engine steps while the statement runs.
constexpr int PumpPeriod = 200;
// Rows are moved into the store in batches of this many.
constexpr size_t Batch = 4000;

} // namespace

namespace AvailabilityReportLoad {

bool Run(CBrinvastelDoc& doc, const QByteArray& sql, const AvailabilityRowFormat& format,
         ListRowStore* store) {
    store->Clear();
    sqlite* db = doc.GetDB(1);
    std::vector<ListRow> rows;
    rows.reserve(Batch);
    ListRow row;
    bool ok = false;
    {
        const ProgressPumpGuard pump(db, PumpPeriod);
        // The callback answers true for every row, so only a failure of the statement ends the run
        // early. A row the format refuses is dropped.
        ok = SqlCellQuery::Run(db, sql, [&](int columnCount, const sqlite_cell* cells) {
            row.Clear();
            if (!format.Format(columnCount, cells, &row))
                return true;
            rows.push_back(row.Packed());
            // The batch goes to the store as soon as it holds 4000 rows.
            if (rows.size() >= Batch)
                store->AppendRows(&rows);
            return true;
        });
    }
    if (!ok) {
        // Cleared again so the batches appended before the failure do not remain.
        store->Clear();
        return false;
    }
    // The last rows, fewer than a full batch.
    store->AppendRows(&rows);
    return true;
}

AvailabilityTotals Totals(const ListRowStore& store) {
    AvailabilityTotals totals;
    for (int row = 0; row < store.RowCount(); ++row) {
        totals.quantity += TypedComparer::DecimalOf(store.Cell(row, AvailabilityRowFormat::Quantity));
        totals.value += TypedComparer::DecimalOf(store.Cell(row, AvailabilityRowFormat::CostValue));
    }
    return totals;
}

} // namespace AvailabilityReportLoad
