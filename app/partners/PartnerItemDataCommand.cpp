#include "app/partners/PartnerItemDataCommand.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

void OpenPartnerItemData(CBrinvastelDoc& /*doc*/, int mode, int /*partnerId*/, QWidget* /*parent*/) {
    // The list's window is not in this build yet.
    static const QString Titles[] = {
        u"Справка за допълнителните номенклатурните кодове по артикули"_s,
        u"Справка за специалните търговски отстъпки по артикули"_s,
        u"Справка за специалните цени по артикули"_s,
    };
    ShowModuleNotAvailable(Titles[mode >= 0 && mode <= 2 ? mode : 0]);
}
