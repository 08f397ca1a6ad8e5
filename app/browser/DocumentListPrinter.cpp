/*
 * Runs the browser's document list as a print job. Run checks that the mode has a printout and
 * that the operator holds its right, sets the flags for hidden cost and economic printing, and
 * hands a DocumentListPrinter to the program's print dialog. The print framework then calls
 * OnBeginPrinting once, to reset the page list and fit the data to the device, and then
 * OnPrepareDC and OnPrint for each page. Each page is drawn by a fresh DocumentListPrintLayout,
 * and the range of rows it drew goes into the shared page list so that the next page starts after
 * it.
 */
#include "app/browser/DocumentListPrinter.h"

#include "app/browser/DocumentListPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <utility>

using namespace Qt::StringLiterals;

DocumentListPrinter::DocumentListPrinter(DocumentListPrintData data, CPagePrintInfoList& pages)
    : m_data(std::move(data)), m_pages(pages) {}

// Only modes 19 to 23 are refused; every other value passes, negative ones and those above 23
// included.
bool DocumentListPrinter::IsPrintable(int mode) {
    return mode < 19 || mode > 23;
}

// Any mode not listed here, 10 among them, answers no right, so Run prints it for every user.
std::optional<UserRight> DocumentListPrinter::RequiredRight(int mode) {
    switch (mode) {
    case 0:
        return UserRight::PrintDeliveriesList;
    case 1:
    case 2:
    case 9:
        return UserRight::PrintStockNotesList;
    case 3:
    case 12:
    case 13:
        return UserRight::PrintInvoicesList;
    case 4:
        return UserRight::PrintProformasList;
    case 5:
        return UserRight::PrintOffersList;
    case 6:
        return UserRight::PrintStockCountsList;
    case 7:
        return UserRight::PrintProductionsList;
    case 8:
        return UserRight::PrintRequestsList;
    case 11:
        return UserRight::PrintWarrantyCardsList;
    default:
        return std::nullopt;
    }
}

void DocumentListPrinter::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    m_pages.BeginListPrint(info, m_data.rowCount);
    // The data is replaced once for the whole job, so every page draws with the same widened
    // amount column and row font that FittedToFigures chose.
    m_data = DocumentListPrintLayout(m_data).FittedToFigures(dc);
}

void DocumentListPrinter::OnPrepareDC(PrintDC&, PrintInfo& info) {
    // An empty list still prints its first page: the title, the headings and the total row.
    if (m_data.rowCount == 0 && info.curPage == 1)
        return;
    m_pages.PrepareListPage(info);
}

void DocumentListPrinter::OnPrint(PrintDC& dc, PrintInfo& info) {
    const DocumentListPrintLayout layout(m_data);
    // An empty list never asks the page list for a first row; starting at 0, PrintPage finds no
    // row left and answers -1, which is firstRow - 1.
    const int firstRow = m_data.rowCount == 0 ? 0 : m_pages.GetFirstRow(info.curPage);
    // The first and last row drawn go back to the page list, which is where the next page's
    // GetFirstRow learns where to begin.
    m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
}

bool DocumentListPrinter::Run(CBrinvastelDoc& doc, DocumentListPrintData data, CPagePrintInfoList& pages,
                              QWidget* parent) {
    if (!IsPrintable(data.mode)) {
        ShowMessageBox(u"Програмата не поддържа печат в този режим на справка."_s, mb::Ok | mb::IconError);
        return false;
    }
    if (const std::optional<UserRight> right = RequiredRight(data.mode);
        right && RefuseWithoutRight(doc, *right))
        return false;
    // The deliveries' total is their cost: hidden from a user who may not see cost values.
    data.totalHidden = data.mode == 0 && !HasRight(doc, UserRight::CostPrices);
    // Any other value of the program's economic print mode leaves economic printing off.
    data.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;

    // The job goes by the program's name in the printer queue.
    const QString fileTitle = DocumentListPrintLayout::PrintoutName(data);
    // The title is read before data is moved into the view, because the move leaves data unusable.
    DocumentListPrinter view(std::move(data), pages);
    return ProgramPrinter::PrintWithDialog(view, parent, QCoreApplication::applicationName(), fileTitle);
}
