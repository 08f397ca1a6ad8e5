// The print command: the goods receipt note of what the view shows, in the print preview.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/DeliveryPrintLayout.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

// Unsaved data must be saved first: declining, a failed save or data still unsaved after the save
// all end the print before the store and right checks.
void CDeliveryDlg::OnPrintCommand() {
    if (HasUnsavedData()) {
        if (ShowMessageBox(u"Операцията все още не е съхранена. Съхраняване сега?"_s,
                           mb::YesNo | mb::IconWarning) != mb::IdYes)
            return;
        if (SaveDelivery() == 0 || HasUnsavedData())
            return;
    }
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::PrintDeliveriesList))
        return;
    // Building the document reruns the checks in BuildDocument, any of which can stop the print,
    // for example when there are no lines or no supplier.
    if (BuildDocument() == 0 || !m_document)
        return;
    const DeliveryPrintDocument document = PrintDocument();
    DeliveryPrintLayout layout(document);
    // The goods receipt note is laid out on a portrait sheet.
    SetPrintOrientation(0);
    ProgramPrinter::Preview(layout, this, DeliveryPrintLayout::PrintoutName(document.number));
}

// Gathers the printout from the view's members, the lines' display cells and the totals.
DeliveryPrintDocument CDeliveryDlg::PrintDocument() const {
    using Cell = st_supply_line_cells;
    DeliveryPrintDocument print;
    print.number = m_docId;
    print.date = m_deliveryDate;
    print.invoiceNumber = m_invoiceNumber;
    print.carrier = m_carrier;
    print.storeName = m_doc.GetActiveStore().description;
    print.supplier = m_supplier;
    print.firm = m_firmData;
    // The firm's copy carries the rate this delivery computed its VAT with, as the save stores it.
    print.firm.vat_value = m_vatRate;
    for (int row = 0; row < m_lines.LineCount(); ++row) {
        const st_supply_line_cells line = m_lines.Line(row);
        print.lines.append({line[Cell::Code], line[Cell::Name], line[Cell::Unit], line[Cell::Quantity],
                            line[Cell::Price], line[Cell::Discount], line[Cell::Value]});
    }
    print.lineDiscount = HasLineDiscount();
    // The totals are copied as display text, one per row, for TotalRows rows.
    for (int row = 0; row < DeliveryPrintDocument::TotalRows; ++row)
        print.totals[size_t(row)] = m_totals.ValueText(row);
    print.discountPercent = m_discountPercent;
    print.discountSum = m_totals.DiscountSum();
    print.vatAmount = m_totals.VATAmount();
    // The document discount and the people printed come from the built document only when one
    // exists.
    if (m_document) {
        print.documentDiscountPercent = m_document->GetDiscount();
        print.receivedBy = m_document->GetReceivedBy();
        print.givenBy = m_document->GetGivenBy();
    }
    return print;
}
