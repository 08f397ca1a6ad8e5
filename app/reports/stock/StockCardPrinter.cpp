/*
 * Runs the stock card's print job page by page. OnBeginPrinting resets the page list, records how
 * many card rows there are and fits the print options once. OnPrepareDC registers each new page,
 * starting one row after the page before it. OnPrint draws the page through StockCardPrintLayout,
 * then records its last row and whether another page follows. Until a page reports that it is the
 * last, the maximum page stays open-ended.
 */
#include "app/reports/stock/StockCardPrinter.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/reports/stock/StockCardPrintColumns.h"
#include "app/reports/stock/StockCardPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "platform/Profile.h"

#include <utility>

using namespace Qt::StringLiterals;

StockCardPrinter::StockCardPrinter(StockCardRows rows) : m_rows(std::move(rows)) {}

void StockCardPrinter::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    info.SetMinPage(1);
    info.SetMaxPage(CPagePrintInfoList::OpenEndedMaxPage);
    m_pages.Reset();
    m_pages.SetRowsToPrint(int(m_rows.card.size()));
    StockCardPrintLayout::Options options;
    options.fontSize = Profile::GetInt(Profile::Settings, OptionKeys::kRepMovementFontSize.key,
                                       OptionKeys::kRepMovementFontSize.fallback);
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() != 0;
    // The options are fitted once for the whole job, so every page draws the same column widths
    // and table font.
    m_options = StockCardPrintLayout(m_rows, options).FittedToFigures(dc);
}

void StockCardPrinter::OnPrepareDC(PrintDC&, PrintInfo& info) {
    if (!info.continuePrinting)
        return;
    const int page = info.curPage;
    // A page shown again keeps its rows; a new one starts after the page before it (page 0 has
    // no entry: its last row reads as -1).
    if (m_pages.HasPage(page) == 0 && m_pages.MaxPrintedRow() < m_pages.RowsToPrint())
        m_pages.AddPage(CPagePrintInfo(page, 0, m_pages.GetLastRow(page - 1) + 1, m_pages.RowsToPrint()));
    info.SetMaxPage(page);
}

void StockCardPrinter::OnPrint(PrintDC& dc, PrintInfo& info) {
    const int page = info.curPage;
    int firstRow = m_pages.GetFirstRow(page);
    // An empty card prints its one page of header and totals.
    if (firstRow < 0)
        firstRow = page == 1 ? 0 : m_pages.RowsToPrint();
    const StockCardPrintLayout::PageEnd end =
        StockCardPrintLayout(m_rows, m_options).PrintPage(dc, page, firstRow);
    // A page that drew no rows reports lastRow = firstRow - 1. It leaves the page list as it was,
    // so a totals-only page does not move the printed-row count.
    if (end.lastRow >= firstRow) {
        m_pages.RaiseMaxPrintedRow(end.lastRow);
        m_pages.SetLastRow(page, end.lastRow);
    }
    // If page 3 reports no more pages, SetMaxPage(3) ends the job. Otherwise the range stays open
    // for OnPrepareDC to add the next page.
    info.SetMaxPage(end.morePages ? CPagePrintInfoList::OpenEndedMaxPage : page);
}

void StockCardPrinter::SetOrientationFor(const StockCardRows& rows) {
    // Landscape is passed as 1; any other orientation is passed as 0.
    SetPrintOrientation(
        StockCardPrintColumns::Orientation(rows.mode, rows.storeActive) == QPageLayout::Landscape ? 1 : 0);
}

void StockCardPrinter::Preview(const StockCardRows& rows, QWidget* parent) {
    SetOrientationFor(rows);
    StockCardPrinter printer(rows);
    ProgramPrinter::Preview(printer, parent, PrintoutName(rows));
}

QString StockCardPrinter::PrintoutName(const StockCardRows& rows) {
    // trimmed() drops the space that would trail the title when the item code is empty.
    return (u"КАРТОН НА СТОКА "_s + rows.itemCode).trimmed();
}
