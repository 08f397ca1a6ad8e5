// The cash register view's printout of its list: the print command, the printed columns, the
// page bookkeeping and one page through the print layout.
#include "app/cash/CCaseDlg.h"

#include "app/cash/CCaseFilterDlg.h"
#include "app/cash/CashListPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

// The printed columns are read again from the profile, with the layout's default column text and
// its layout version.
void CCaseDlg::ReadPrintedColumns() {
    PrintedColumnsSetting::Read(&m_printedColumns, CashListPrintLayout::ColumnsKey,
                                CashListPrintLayout::DefaultColumnsText(),
                                CashListPrintLayout::LayoutVersion);
}

// The user's print right is checked before the busy check, and a print while busy is refused with
// the same warning the payment commands use.
void CCaseDlg::OnPrintButton() {
    if (RefuseWithoutRight(m_doc, UserRight::PrintCashReport))
        return;
    if (IsBusy()) {
        ShowMessageBox(u"Програмата е заета с изчисления. Моля, опитайте отново след малко..."_s,
                       mb::Ok | mb::IconWarning);
        return;
    }
    // The list's columns need the width of a landscape sheet.
    SetPrintOrientation(1);
    // The preview drives OnBeginPrinting, OnPrepareDC and OnPrint below.
    ProgramPrinter::Preview(*this, this, CashListPrintLayout::Title());
}

// One entry is offered for each printable column of the current mode. On the operations list the
// entry is the column itself; on the payments list it is mapped through EntryOfPaymentColumn. The
// caption comes from the list's header and the width from the stored setting.
void CCaseDlg::OnPrintedColumns() {
    QList<PrintedColumnsSetting::Offered> offered;
    for (int column = 0; column < CashListPrintLayout::PrintableColumnCount(m_mode); ++column) {
        const int entry =
            m_mode == ModeOperations ? column : CashListPrintLayout::EntryOfPaymentColumn(column);
        offered.append(
            {entry, m_list->Model()->ColumnCaption(column), m_printedColumns.GetColumn(entry).width});
    }
    PrintedColumnsSetting::Choose(&m_printedColumns, CashListPrintLayout::ColumnsKey, offered, this);
}

// Page bookkeeping starts from the list's current row count. The printed columns are read again so
// that a change made since the last print applies.
void CCaseDlg::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    m_pages.BeginListPrint(info, m_list->GetItemCount());
    ReadPrintedColumns();
    CashListPrintLayout::Options options;
    options.columns = m_printedColumns;
    options.fontSize = Profile::GetInt(Profile::Settings, CashListPrintLayout::FontSizeKey,
                                       CashListPrintLayout::DefaultFontSize);
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    const CashListFilter filter = CurrentFilter();
    // The first page's line carries the filter's period, plus the database path when the report
    // option for it is 1.
    options.firstPageLine = CashListPrintLayout::FirstPageLine(m_mode, filter.from, filter.to,
                                                               CBrinvastelDoc::GetPrintReportDbPath() == 1,
                                                               CBrinvastelDoc::GetDBFilePath());
    // The layout fitted to the device is kept in `m_printOptions`, so every page prints with the
    // same fitted options.
    m_printOptions = PrintLayout(options).FittedToFigures(dc);
}

// The layout reads cells straight from the list while printing, over the rows the page bookkeeping
// selected.
CashListPrintLayout CCaseDlg::PrintLayout(const CashListPrintLayout::Options& options) const {
    return CashListPrintLayout(
        m_mode, [this](int row, int column) { return m_list->GetItemText(row, column); },
        m_pages.RowsToPrint(), options);
}

void CCaseDlg::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareListPage(info);
}

// The current page's first row comes from the bookkeeping. What PrintPage returns goes back to it
// through ListPagePrinted, which fixes where the next page starts.
void CCaseDlg::OnPrint(PrintDC& dc, PrintInfo& info) {
    const CashListPrintLayout layout = PrintLayout(m_printOptions);
    const int firstRow = m_pages.GetFirstRow(info.curPage);
    m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
}
