// The cash register view's commands on debts: the partner's debt summary, settling and quick
// payments.
#include "app/cash/CCaseDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

void CCaseDlg::OnDebtSummary() {
    ShowModuleNotAvailable(u"Задължения"_s);
}

void CCaseDlg::OnPartnerDebts() {
    ShowModuleNotAvailable(u"Задължения"_s);
}

void CCaseDlg::OnQuickSettle() {
    ShowModuleNotAvailable(u"Бързо закриване на задълженията"_s);
}

void CCaseDlg::OnSettleByDistributing() {
    ShowModuleNotAvailable(u"Бързо закриване на задълженията"_s);
}

void CCaseDlg::OnQuickPayment() {
    ShowModuleNotAvailable(u"Бързо въвеждане на плащане"_s);
}
