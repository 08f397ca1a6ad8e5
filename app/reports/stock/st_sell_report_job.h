#pragma once

#include "app/reports/stock/st_report_load_job.h"

// The job of the sales report's loader: the loader's job (the statement, the search text, the
// database path; `pricePrecision` holds the decimals of sale amounts, `summary` the report type, 0
// detailed and 1 summary, `maySeeAmounts` whether prices may be seen) and what the sales report's
// rows need beside it. The view resets it before it fills it and after the load has ended.
struct st_sell_report_job : st_report_load_job {
    int dataSource = 0;          // 0 stock notes, 1 invoices
    int notesWithoutInvoice = 0; // stock notes only: only those without an invoice
    int costPrecision = 2;       // decimals of cost amounts
    int sortAscending = 1;       // the view's first sort state: a summary is sorted with it
    int sortColumn = 0;
    int secondSortAscending = 0; // the view's second sort state
    int sortAscendingCopy = 1;   // the first sort state's ascending flag again
    int secondSortColumn = -1;

    // Empty texts, both precisions 2, stock notes, detailed, prices hidden (the view grants them
    // from the user's rights), sorted ascending by column 0, no second sort column.
    void Reset() { *this = st_sell_report_job{}; }
};
