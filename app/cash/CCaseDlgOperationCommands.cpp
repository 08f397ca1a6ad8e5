// The cash register view's commands on operations: new, change and delete.
#include "app/cash/CCaseDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

void CCaseDlg::OnNewOperation() {
    ShowModuleNotAvailable(u"Нова операция"_s);
}

void CCaseDlg::OnEditOperation() {
    ShowModuleNotAvailable(u"Промяна"_s);
}

void CCaseDlg::OnDeleteOperation() {
    ShowModuleNotAvailable(u"Изтрий"_s);
}
