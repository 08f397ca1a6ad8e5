// The delivery commands that this build does not have yet: each says so in the program's words.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

bool CDeliveryDlg::RunLineDialog(const QString&, int, st_supply_line_values&) {
    ShowModuleNotAvailable(u"Артикул"_s);
    return false;
}
