// The list printout of the browser (1017): the listed rows as they are shown, with the period and
// the listed total.
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/DocumentListPrinter.h"

void CSelectOldDocumentDlg::OnPrintList() {
    // Only a whole list is printed.
    if (m_loading)
        return;
    DocumentListPrintData data;
    data.mode = m_mode;
    data.rowCount = m_rows.RowCount();
    data.cell = [this](int row, int column) { return m_rows.Cell(row, column); };
    data.periodOn = m_periodOn;
    data.from = m_periodFrom.date();
    data.to = m_periodTo.date();
    data.total = m_listedTotal;
    DocumentListPrinter::Run(*m_doc, data, m_printPages, this);
}
