// The inventory protocol of the stock count: what the list shows, in its order, with its totals.
#include "app/stockops/CRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/stockops/RevisionPrintLayout.h"
#include "app/stockops/RevisionPrintOrientation.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

// Copies the cells of the shown rows in their current order, so the protocol matches the list's
// filter and sort. The database path is included only when that print setting is 1. The totals are
// the ones UpdateTotals last computed.
RevisionPrintData CRevisionDlg::PrintData() const {
    RevisionPrintData data;
    data.number = m_number;
    data.date = m_date;
    data.landscape = RevisionPrintOrientation::Landscape();
    data.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    if (CBrinvastelDoc::GetPrintReportDbPath() == 1)
        data.databasePath = CBrinvastelDoc::GetDBFilePath();
    for (int row = 0; row < m_rows.RowCount(); ++row) {
        RevisionRows::Cells cells;
        for (int column = 0; column < RevisionRows::ColumnCount; ++column)
            cells[size_t(column)] = m_rows.Cell(row, column);
        data.rows.append(cells);
    }
    data.totals = m_totals;
    return data;
}

// Prints only a stored count with lines and no unsaved changes. The orientation is applied before
// the preview opens.
void CRevisionDlg::OnPrintProtocol() {
    if (m_number <= 0 || m_isNew || m_entry.components.isEmpty())
        return;
    if (m_modified) {
        ShowMessageBox(u"Необходимо е първо да запишете ревизията."_s, mb::Ok | mb::IconInformation,
                       u"Запишете ревизията"_s);
        return;
    }
    if (RefuseWithoutRight(m_doc, UserRight::PrintStockCountsList))
        return;
    RevisionPrintLayout layout(PrintData());
    SetPrintOrientation(RevisionPrintOrientation::Landscape() ? 1 : 0);
    ProgramPrinter::Preview(layout, this, RevisionPrintLayout::PrintoutName(m_number));
}
