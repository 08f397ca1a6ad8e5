// The warranty-card list's searches: the menu the search button opens in that mode, and the searches
// by serial number, invoice number and stock-note number over every stored card.
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/WarrantyCardSearch.h"
#include "app/shell/widgets/ListRow.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

void CSelectOldDocumentDlg::ShowWarrantySearchMenu() {
    QMenu menu(this);
    menu.setObjectName(u"353"_s);
    const auto add = [&](const QString& text, int command) {
        QAction* action = menu.addAction(text);
        action->setData(command);
    };
    add(u"Търсене по номер на гаранционна карта или клиент..."_s, IdSearchCardOrCustomer);
    add(u"Търсене по сериен номер..."_s, IdSearchSerialNumber);
    menu.addSeparator();
    add(u"Търсене по номер на стокова разписка..."_s, IdSearchStockNoteNumber);
    add(u"Търсене по номер на фактура..."_s, IdSearchInvoiceNumber);
    const QAction* chosen = menu.exec(m_search->mapToGlobal(m_search->rect().bottomLeft()));
    if (chosen != nullptr)
        OnWarrantyCardSearch(chosen->data().toInt());
}

void CSelectOldDocumentDlg::OnWarrantyCardSearch(int command) {
    WarrantyCardSearch::By by;
    switch (command) {
    case IdSearchCardOrCustomer:
        SearchDocuments();
        return;
    case IdSearchSerialNumber:
        by = WarrantyCardSearch::By::SerialNumber;
        break;
    case IdSearchStockNoteNumber:
        by = WarrantyCardSearch::By::StockNoteNumber;
        break;
    case IdSearchInvoiceNumber:
        by = WarrantyCardSearch::By::InvoiceNumber;
        break;
    default:
        return;
    }
    QString text;
    if (!AskSearchText(&text))
        return;
    // The search lists the cards itself: a load still running is stopped, its rows dropped.
    if (m_loading)
        StopLoader();
    m_searchText = text;
    ShowSearchState();

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateData(true);
    m_listedTotal = 0.0;
    // The old rows go before the search runs; after a reported failure the list stays empty and
    // the browser usable.
    ShowRows({});
    std::vector<ListRow> rows;
    WarrantyCardSearch::ListCards(*m_doc, by, text, &rows);
    ShowRows(std::move(rows));
    QGuiApplication::restoreOverrideCursor();
}
