// The sale view's line commands: adding from the item picker, by barcode, as a new item or as a
// free-text line, changing and deleting lines. Each ends by recomputing the totals.
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <algorithm>

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace {

// The kinds whose annulled documents refuse every change of lines.
bool RefusesCanceledChanges(int docType) {
    return docType == 2 || docType == 10 || docType == 11;
}

} // namespace

bool CSellDlg::HandleLineCommand(int commandId) {
    switch (commandId) {
    case IdAddItem:
    case IdAddByBarcode:
    case IdNewItemLine:
    case IdAddFreeLine:
    case IdChangeLine:
        // LINE DIALOG: these open the sale line dialog and the free-text line dialog.
        ShowModuleNotAvailable(u"Редове на продажбата"_s);
        return true;
    case IdDeleteLines:
        OnDeleteLines();
        return true;
    case IdMoveUp:
        MoveSelectedLines(1);
        return true;
    case IdMoveDown:
        MoveSelectedLines(0);
        return true;
    default:
        return false;
    }
}

// ---- Shared steps ------------------------------------------------------------------------------

bool CSellDlg::RefuseWithoutStore() const {
    if (m_doc.GetActiveStore().id != -1)
        return false;
    QString text;
    StringTable::Lookup(ProgramString::NeedsActiveStore, &text);
    ShowMessageBox(text, mb::Ok | mb::IconInformation);
    return true;
}

bool CSellDlg::RefuseCanceledDocument() const {
    if (m_canceled != 1 || !RefusesCanceledChanges(m_docType))
        return false;
    ShowMessageBox(u"Промяната на анулирани документи е забранена."_s, mb::Ok | mb::IconInformation,
                   u"Забранено действие"_s);
    return true;
}

void CSellDlg::WarnCollectiveInvoice() const {
    if (m_docType != 9 && m_noteInfo.single_note != 0)
        return;
    ShowMessageBox(u"Добавянето, промяната и изтриването на артикули в сборни фактури не се отразява "
                   u"автоматично в стоковите разписки и наличностите в склада."_s,
                   mb::Ok | mb::IconWarning, u"Внимание"_s);
}

bool CSellDlg::RefuseLineChange() const {
    if (RefuseWithoutStore() || RefuseCanceledDocument())
        return true;
    WarnCollectiveInvoice();
    return false;
}

// ---- Changing and deleting ---------------------------------------------------------------------

void CSellDlg::OnDeleteLines() {
    if (RefuseWithoutStore() || RefuseCanceledDocument())
        return;
    const QList<int> selected = SelectedLines();
    if (selected.isEmpty())
        return;
    WarnCollectiveInvoice();
    const QString question = selected.size() == 1 ? u"Изтриване на избрания ред от документа?"_s
                                                  : u"Изтриване на избраните редове от документа?"_s;
    if (ShowMessageBox(question, mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    m_lineList->setUpdatesEnabled(false);
    m_lineList->clearSelection();
    for (auto row = selected.crbegin(); row != selected.crend(); ++row)
        m_lines.DeleteRow(*row);
    RefreshLines();
    m_lineList->setUpdatesEnabled(true);
    UpdateControlStates(1, 0);
    m_lineList->setFocus();
}
