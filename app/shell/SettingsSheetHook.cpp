/*
 * Holds one settings sheet; Install swaps in a new one and returns the old, and Open runs the
 * installed sheet on the requested page.
 */
#include "app/shell/SettingsSheetHook.h"

#include "app/shell/ModuleNotAvailable.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

SettingsSheet& InstalledSettingsSheet() {
    static SettingsSheet sheet;
    return sheet;
}

} // namespace

namespace SettingsSheetHook {

SettingsSheet Install(SettingsSheet sheet) {
    return std::exchange(InstalledSettingsSheet(), std::move(sheet));
}

// With no sheet installed the not-available message is shown and -1 is answered, which is neither
// QDialog::Accepted nor QDialog::Rejected.
int Open(CBrinvastelDoc& doc, QWidget* parent, int page) {
    if (!InstalledSettingsSheet()) {
        ShowModuleNotAvailable(u"Настройки"_s);
        return -1;
    }
    return InstalledSettingsSheet()(doc, parent, page);
}

} // namespace SettingsSheetHook
