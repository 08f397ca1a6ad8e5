// Printing of the register: the print command, the page bookkeeping and one page through the
// print layout.
#include "app/data/UserRight.h"
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/ItemsRegisterPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"

#include <QPrinter>
#include <QTimer>
#include <algorithm>

namespace {

// The highest page of a printout whose length is found while it prints: high enough that the
// job asks for another page while rows remain, and not the job's "unknown length" mark.
constexpr int OpenEndedMaxPage = 65534;

} // namespace

void CNomenclaturesDlg::OnPrintCommand() {
    // A load cut short here arms the reload that completes the list.
    WaitForWorkers();
    if (RefuseWithoutRight(m_doc, UserRight::PrintItems))
        return;
    if (m_rows.RowCount() == 0)
        return;
    // The preview shows the rows listed when the workers stopped: the reload waits until it is
    // closed, so the pages never change under the operator.
    const bool reloadDue = m_reloadTimer->isActive();
    m_reloadTimer->stop();
    // The register's columns need the width of a landscape sheet.
    SetPrintOrientation(1);
    QPrinter printer(QPrinter::HighResolution);
    ProgramPrinter::Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    PrintJob(*this).Preview(printer, this);
    if (reloadDue)
        ArmReload(30);
}

void CNomenclaturesDlg::ReadPrintedColumns() {
    const QString defaultText = ItemsRegisterPrintLayout::DefaultColumnsText();
    const QString& key = ItemsRegisterPrintLayout::ColumnsKey;
    m_printColumns.FromString(Profile::GetString(Profile::Settings, key, defaultText));
    if (m_printColumns.GetExtraValue() == ItemsRegisterPrintLayout::LayoutVersion)
        return;
    // A layout of another version is replaced by the default one, for good.
    Profile::WriteString(Profile::Settings, key, defaultText);
    m_printColumns.FromString(Profile::GetString(Profile::Settings, key, defaultText));
    if (m_printColumns.GetExtraValue() != ItemsRegisterPrintLayout::LayoutVersion)
        m_printColumns.FromString(defaultText);
}

void CNomenclaturesDlg::OnBeginPrinting(PrintDC&, PrintInfo& info) {
    info.SetMinPage(1);
    info.SetMaxPage(OpenEndedMaxPage);
    m_pages.Reset();
    m_pages.SetRowsToPrint(m_rows.RowCount());
    // Every job prints the columns as they are stored now (the column chooser writes them there).
    ReadPrintedColumns();
}

void CNomenclaturesDlg::OnPrepareDC(PrintDC&, PrintInfo& info) {
    if (!info.continuePrinting || m_pages.HasPage(info.curPage))
        return;
    // A new page starts after the last row of the page before it.
    const int previousLast = info.curPage > 1 ? m_pages.GetLastRow(info.curPage - 1) : -1;
    const int firstRow = previousLast + 1;
    if ((info.curPage == 1 || previousLast >= 0) && firstRow < m_pages.RowsToPrint()) {
        m_pages.AddPage(CPagePrintInfo(info.curPage, 0, firstRow, m_pages.RowsToPrint()));
        return;
    }
    // No row is left for this page: the printout ends with the page before it.
    info.SetMaxPage(std::max(info.curPage - 1, info.GetMinPage()));
    info.continuePrinting = false;
}

void CNomenclaturesDlg::OnPrint(PrintDC& dc, PrintInfo& info) {
    ItemsRegisterPrintLayout::Options options;
    options.columns = m_printColumns;
    options.fontSize = Profile::GetInt(Profile::Settings, ItemsRegisterPrintLayout::FontSizeKey,
                                       ItemsRegisterPrintLayout::DefaultFontSize);
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    options.firstPageLine = ItemsRegisterPrintLayout::FirstPageLine(
        QDateTime::currentDateTime(), CBrinvastelDoc::GetPrintReportDbPath() == 1,
        CBrinvastelDoc::GetDBFilePath());
    const ItemsRegisterPrintLayout layout(m_rows, m_pages.RowsToPrint(), options);

    const int firstRow = m_pages.GetFirstRow(info.curPage);
    const int lastRow = layout.PrintPage(dc, info.curPage, firstRow);
    if (lastRow >= firstRow && firstRow >= 0) {
        m_pages.RaiseMaxPrintedRow(lastRow);
        m_pages.SetLastRow(info.curPage, lastRow);
    }
    // Rows left ask for another page; without them this page is the last.
    const bool rowsLeft = firstRow >= 0 && lastRow + 1 < m_pages.RowsToPrint();
    info.SetMaxPage(rowsLeft ? OpenEndedMaxPage : info.curPage);
}
