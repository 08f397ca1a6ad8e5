// Printing of the register: the print command, the printed columns, the page bookkeeping and one
// page through the print layout.
#include "app/partners/CPartnersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/data/UserRight.h"
#include "app/partners/PartnersPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// The list columns offered for printing: all sixteen shown ones (not the partner id).
constexpr int PrintableListColumns = 16;
// How often a running load is looked at while the printout waits for it.
constexpr int LoadPollMs = 10;

} // namespace

void CPartnersDlg::OnPrintList() {
    if (RefuseWithoutRight(m_doc, UserRight::PrintPartners))
        return;
    // The printout holds the whole list: a load still running is let finish first, in one wait
    // that drops what was typed until its end.
    if (m_loader != nullptr) {
        const UiWait::WaitScope waiting;
        while (m_loader != nullptr)
            UiWait::Pause(LoadPollMs);
    }
    // The operator closed the register meanwhile: nothing more is shown in it.
    if (UiWait::CloseHeld(window()))
        return;
    if (m_rows.RowCount() == 0) {
        ShowMessageBox(u"Списъкът с контрагенти е празен."_s, mb::Ok | mb::IconInformation);
        return;
    }
    // The register's columns need the width of a landscape sheet.
    SetPrintOrientation(1);
    ProgramPrinter::Preview(*this, this, PartnersPrintLayout::Title());
}

void CPartnersDlg::ReadPrintedColumns() {
    PrintedColumnsSetting::Read(&m_printColumns, PartnersPrintLayout::ColumnsKey,
                                PartnersPrintLayout::DefaultColumnsText(),
                                PartnersPrintLayout::LayoutVersion);
}

void CPartnersDlg::OnPrintedColumns() {
    QList<PrintedColumnsSetting::Offered> offered;
    for (int column = 0; column < PrintableListColumns; ++column)
        offered.append(
            {column, m_list->Model()->ColumnCaption(column), m_printColumns.GetColumn(column).width});
    PrintedColumnsSetting::Choose(&m_printColumns, PartnersPrintLayout::ColumnsKey, offered, this);
}

void CPartnersDlg::OnBeginPrinting(PrintDC&, PrintInfo& info) {
    m_pages.BeginListPrint(info, m_rows.RowCount());
}

void CPartnersDlg::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareListPage(info);
}

void CPartnersDlg::OnPrint(PrintDC& dc, PrintInfo& info) {
    PartnersPrintLayout::Options options;
    options.columns = m_printColumns;
    options.fontSize = Profile::GetInt(Profile::Settings, PartnersPrintLayout::FontSizeKey,
                                       PartnersPrintLayout::DefaultFontSize);
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    options.firstPageLine = PartnersPrintLayout::FirstPageLine(QDate::currentDate());
    const PartnersPrintLayout layout(m_rows, m_pages.RowsToPrint(), options);

    const int firstRow = m_pages.GetFirstRow(info.curPage);
    m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
}
