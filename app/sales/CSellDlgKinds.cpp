// The sale view's new-document commands and the numbers of new documents.
#include "app/sales/CSellDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

bool CSellDlg::HandleKindCommand(int commandId) {
    // NEW DOCUMENTS: the kinds unit's new-document commands take these ids.
    switch (commandId) {
    case IdNewStockNoteSale:
        ShowModuleNotAvailable(u"Продажба със стокова разписка"_s);
        return true;
    case IdNewInvoiceSale:
        ShowModuleNotAvailable(u"Продажба с фактура и стокова разписка"_s);
        return true;
    case IdNewProforma:
        ShowModuleNotAvailable(u"Проформа фактура"_s);
        return true;
    default:
        return false;
    }
}

qint64 CSellDlg::NextDocumentNumber() const {
    // NUMBERING: the numbering unit's next number of the kind joins here.
    return 0;
}
