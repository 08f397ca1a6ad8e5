// Printing of the register: the print command, the page bookkeeping and one page through the
// print layout.
#include "app/data/UserRight.h"
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/ItemsRegisterPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"
#include "platform/Profile.h"

#include <QTimer>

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
    ProgramPrinter::Preview(*this, this, ItemsRegisterPrintLayout::Title());
    if (reloadDue)
        ArmReload(30);
}

void CNomenclaturesDlg::ReadPrintedColumns() {
    PrintedColumnsSetting::Read(&m_printColumns, ItemsRegisterPrintLayout::ColumnsKey,
                                ItemsRegisterPrintLayout::DefaultColumnsText(),
                                ItemsRegisterPrintLayout::LayoutVersion);
}

void CNomenclaturesDlg::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    m_pages.BeginListPrint(info, m_rows.RowCount());
    // Every job prints the columns as they are stored now (the column chooser writes them there).
    ReadPrintedColumns();
    ItemsRegisterPrintLayout::Options options;
    options.columns = m_printColumns;
    options.fontSize = Profile::GetInt(Profile::Settings, ItemsRegisterPrintLayout::FontSizeKey,
                                       ItemsRegisterPrintLayout::DefaultFontSize);
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    options.firstPageLine = ItemsRegisterPrintLayout::FirstPageLine(
        QDateTime::currentDateTime(), CBrinvastelDoc::GetPrintReportDbPath() == 1,
        CBrinvastelDoc::GetDBFilePath());
    m_printOptions = ItemsRegisterPrintLayout(m_rows, m_pages.RowsToPrint(), options).FittedToFigures(dc);
}

void CNomenclaturesDlg::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareListPage(info);
}

void CNomenclaturesDlg::OnPrint(PrintDC& dc, PrintInfo& info) {
    const ItemsRegisterPrintLayout layout(m_rows, m_pages.RowsToPrint(), m_printOptions);

    const int firstRow = m_pages.GetFirstRow(info.curPage);
    m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
}
