// The printout of the operation on screen, from the print menu (F8 with prices, Alt+F8 without)
// and the framework's print commands.
#include "app/stockops/CProductionDlg.h"

#include "app/data/UserRight.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/stockops/ProductionPrintLayout.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Copies each row's text for every column as the list shows it now, so the printout follows the
// list's current order and formatting.
QList<QStringList> ListRows(const CSortedListCtrl* list) {
    QList<QStringList> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells.append(list->GetItemText(row, column));
        rows.append(cells);
    }
    return rows;
}

} // namespace

// Both entries are disabled when there are no product lines; the chosen entry goes through
// HandleCommand, so the menu takes the same path as the keys. The menu opens below the print
// button.
void CProductionDlg::OnPrintMenu() {
    QMenu menu(this);
    QAction* withPrices = menu.addAction(u"Отпечатване с количества и цени\tF8"_s);
    QAction* withoutPrices = menu.addAction(u"Печат без цени\tAlt+F8"_s);
    const bool hasLines = m_productList->GetItemCount() > 0;
    withPrices->setEnabled(hasLines);
    withoutPrices->setEnabled(hasLines);
    CommandMenu::SetDefault(&menu, withPrices);
    QWidget* button = Control(IdPrintMenu);
    QAction* chosen = menu.exec(button->mapToGlobal(button->rect().bottomLeft()));
    if (chosen == withPrices)
        HandleCommand(IdPrintWithPrices);
    else if (chosen == withoutPrices)
        HandleCommand(IdPrintWithoutPrices);
}

// how selects the output: 0 opens the print dialog, 1 prints directly and any other value
// previews. The fields are read from the controls first, and orientation 0 is set before every
// printout.
void CProductionDlg::PrintOperation(int how, bool withPrices) {
    if (RefuseWithoutRight(m_doc, UserRight::PrintProductionsList))
        return;
    // Pulls the on-screen date and producer into the fields before they are copied into the
    // document.
    UpdateData(true);
    m_printPrices = withPrices ? 1 : 0;
    ProductionPrintDocument document;
    document.number = m_docId;
    document.date = m_date;
    document.producer = m_producer;
    document.products = ListRows(m_productList);
    document.materials = ListRows(m_materialList);
    document.withPrices = withPrices;
    ProductionPrintLayout layout(std::move(document));
    SetPrintOrientation(0);
    const QString title = ProductionPrintLayout::PrintoutName(m_docId);
    switch (how) {
    case 0:
        ProgramPrinter::PrintWithDialog(layout, this, title);
        break;
    case 1:
        ProgramPrinter::Print(layout, title);
        break;
    default:
        ProgramPrinter::Preview(layout, this, title);
        break;
    }
}
