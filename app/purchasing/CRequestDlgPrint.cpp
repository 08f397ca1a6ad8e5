// The request's printout: what the view shows, in the print preview.
#include "app/purchasing/CRequestDlg.h"

#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

// A request that was never stored (m_isNew is 1) is not printed; the operator is told to save it
// first.
void CRequestDlg::OnPrintButton() {
    if (m_isNew == 1) {
        ShowMessageBox(u"Моля, съхранете документа преди да го отпечатате."_s, mb::Ok | mb::IconInformation,
                       u"Не е съхранен"_s);
        return;
    }
    PrintPreview();
}

void CRequestDlg::PrintPreview() {
    // The members are taken from the controls first, so edits not yet written back still appear in
    // the printout.
    UpdateData(true);
    const RequestPrintDocument document = PrintDocument();
    RequestPrintLayout layout(document);
    // The request is laid out on a portrait sheet.
    SetPrintOrientation(0);
    ProgramPrinter::Preview(layout, this, RequestPrintLayout::PrintoutName(document.number));
}

// The lines are copied as the list's cell text, so the printout keeps the list's order and
// formatting, and its totals are those held in m_totals.
RequestPrintDocument CRequestDlg::PrintDocument() const {
    using Cell = st_request_line_cells;
    RequestPrintDocument print;
    print.number = m_number;
    print.date = m_date;
    print.hasPrices = m_hasPrices != 0;
    print.pricesHidden = !ShowsPrices();
    print.supplier = m_supplier;
    print.firm = m_firmData;
    print.preparedBy = m_preparedBy;
    print.carrier = m_carrier;
    print.currency = m_currency;
    print.net = m_totals.net;
    print.vat = m_totals.vat;
    print.total = m_totals.total;
    for (int row = 0; row < LineCount(); ++row) {
        const st_request_line_cells cells = LineCells(row);
        print.lines.append({cells[Cell::Code], cells[Cell::SupplierCode], cells[Cell::Name],
                            cells[Cell::Unit], cells[Cell::Quantity], cells[Cell::Price], cells[Cell::Amount],
                            cells[Cell::Note]});
    }
    return print;
}
