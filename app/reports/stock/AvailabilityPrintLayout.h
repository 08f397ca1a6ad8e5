#pragma once

#include "app/data/OptionKeys.h"
#include "app/reports/stock/AvailabilityReportLoad.h"
#include "app/shell/widgets/ListPrintTable.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"

#include <QDateTime>
#include <QList>
#include <QString>

class PrintDC;

// One page of the printed availability report: the title, the date or page line, a ruled header
// band, as many rows as fit, in the list's order and with its texts, in the printed columns the
// operator chose, and on the last page the totals row. The text size is fixed. Tenths of a
// millimetre, y negative down the page.
class AvailabilityPrintLayout {
public:
    // The remembered printed columns (section "Settings") and their layout version (column 99).
    static inline const QString ColumnsKey = OptionKeys::kRepQttysCols;
    static constexpr int LayoutVersion = 2;

    using Options = ListPrintTable::Options;
    using Column = ListPrintTable::Column;

    // What the totals row shows besides "ВСИЧКО:".
    struct Totals {
        AvailabilityTotals sums;
        int costPrecision = 2;
        int salePrecision = 2;
    };

    // Prints rows 0 .. rowCount - 1 through `cellText` (the list's own column numbers).
    AvailabilityPrintLayout(ListPrintTable::CellText cellText, int rowCount, Options options, Totals totals);

    // Draws page `page` (1 the first) beginning with row `firstRow`, and the totals row when the
    // page holds the last row (or the report has none); answers the last row drawn, firstRow - 1
    // when none was left.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;
    QList<Column> PrintedColumns(int pageWidth) const;

    // The default layout text: version 2, the row number and the nine printable list columns.
    static QString DefaultColumnsText();
    // The list columns the printed-columns chooser offers, with their list captions.
    static QList<PrintedColumnsSetting::Offered> OfferedColumns();
    // "към дата: 15.12.2026", with the database path when asked.
    static QString FirstPageLine(const QDateTime& reportDate, bool withDatabasePath,
                                 const QString& databasePath);

private:
    void DrawTotals(PrintDC& dc, const QList<Column>& columns, int top) const;

    ListPrintTable m_table;
    int m_rowCount;
    Totals m_totals;
};
