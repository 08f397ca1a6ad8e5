// Working the sale view in the month: its lines, its F7 menu and what its panels show.
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

// Presses Ctrl+F5 and returns the sale view as `activeView<CSellDlg>()` finds it.
CSellDlg* MonthFixture::openSaleView() {
    press(Qt::CTRL | Qt::Key_F5);
    return activeView<CSellDlg>();
}

// For each (code, quantity) pair, it prepares the item picker's choice and the quantity dialog's
// answer, then presses F2, which opens them; the handlers must be set up before that key press.
void MonthFixture::addSaleLines(const std::vector<std::pair<QString, QString>>& lines) {
    for (const auto& [code, quantity] : lines) {
        // Failures inside the loop then name the item code they happened on.
        SCOPED_TRACE(code.toStdString());
        ChooseItemInPicker(code);
        drive<CSellNewStockDlg>([quantity](CSellNewStockDlg* dialog) {
            type(dialog->Control(CSellNewStockDlg::IdQuantity), quantity);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        press(Qt::Key_F2);
    }
}

void MonthFixture::runNewSaleOperation(const QString& entry) {
    press(Qt::Key_F7);
    ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Compares only the text before the tab, so a shortcut shown after it does not spoil the
    // match.
    const auto reached = [menu, &entry] {
        return menu->activeAction() != nullptr && menu->activeAction()->text().section(u'\t', 0, 0) == entry;
    };
    // Presses Down at most once per menu action, so an absent entry ends the loop instead of
    // cycling round the menu.
    for (int step = 0; step < menu->actions().size() && !reached(); ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    if (!reached()) {
        // Closes the popup before failing so it does not stay open for later steps.
        menu->close();
        FAIL() << "no menu entry " << entry.toStdString();
    }
    // The entry's command runs here, its dialogs answered by what the step set up before.
    QTest::keyClick(menu, Qt::Key_Return);
    // The chosen command runs only after the menu's own event handling has returned.
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
}

// Gives column 1 of each totals row, joined by "|".
std::string MonthFixture::saleTotalsShown(CSellDlg* view) {
    QStringList values;
    for (int row = 0; row < view->TotalsList()->GetItemCount(); ++row)
        values << view->TotalsList()->GetItemText(row, 1);
    return values.join(u'|').toStdString();
}

std::string MonthFixture::saleLinesShown(CSellDlg* view) {
    CSortedListCtrl* list = view->LineList();
    QStringList lines;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList cells;
        // Keeps only columns 0 and 3 to 6 of each line.
        for (const int column : {0, 3, 4, 5, 6})
            cells << list->GetItemText(row, column);
        lines << cells.join(u'|');
    }
    return lines.join(u'\n').toStdString();
}

// Reads the item's quantity in the document's active store.
double MonthFixture::storeQuantity(const char* code) {
    return value("SELECT quantity FROM stores_qtty WHERE store_id = " +
                 QByteArray::number(doc().GetActiveStore().id) + " AND code = '" + code + "';")
        .toDouble();
}
