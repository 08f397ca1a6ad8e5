// Schema 21 to 22: the stock data repaired first, then the version. The last step of the library;
// the program takes the database on from here.
#include "legacy/ItemQuantityAtDate.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeStep.h"
#include "legacy/UpgradeStepRegistry.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

LEGACY_EXPORT int UpgradeDB_21_TO_22(sqlite* db) {
    if (FixDataBeforeUpgrade21_TO_22(db) != 1) {
        ShowMessageBox(
            u"Програмата установи наличие на проблем с Вашите данни, но не успя да го отстрани "
            u"автоматично. Моля, свържете се с представител на Варниск ЕООД за решение на проблема."_s,
            mb::Ok | mb::IconError);
        return 0;
    }
    UpgradeStep step(db, UpgradeFailureMode::RolledBack);
    if (!step.Begin() || !step.RecordVersion(22) || !SweepIndexes(step))
        return 0;
    return step.Finish();
}

namespace {
const UpgradeStepRegistration kStep21To22Registration(21, &UpgradeDB_21_TO_22);
}
