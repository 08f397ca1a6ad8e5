/*
 * Holds one debts summary, empty until Install replaces it; Show runs it, or shows the
 * not-available message when it is still empty.
 */
#include "app/shell/PartnerDebtsHook.h"

#include "app/shell/ModuleNotAvailable.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Function-local static: it exists from the first call on, so Show before any Install finds it
// empty.
PartnerDebtsSummary& InstalledSummary() {
    static PartnerDebtsSummary summary;
    return summary;
}

} // namespace

namespace PartnerDebtsHook {

void Install(PartnerDebtsSummary summary) {
    InstalledSummary() = std::move(summary);
}

void Show(CBrinvastelDoc& doc, int partnerId, QWidget* parent) {
    if (!InstalledSummary()) {
        ShowModuleNotAvailable(u"Бърза справка за задълженията на контрагент"_s);
        return;
    }
    InstalledSummary()(doc, partnerId, parent);
}

} // namespace PartnerDebtsHook
