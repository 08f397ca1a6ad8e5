/*
 * Refuses a reversed period with an informational message box.
 */
#include "app/shell/widgets/PeriodOrder.h"

#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace PeriodOrder {

bool RefuseReversed(const QDate& first, const QDate& last) {
    // An invalid day on either side is never refused here, and equal days pass as a one-day
    // period.
    if (!first.isValid() || !last.isValid() || last >= first)
        return false;
    ShowMessageBox(u"Началната дата на периода не може да бъде по-голяма от крайната."_s,
                   mb::Ok | mb::IconInformation, u"Невалиден период"_s);
    return true;
}

} // namespace PeriodOrder
