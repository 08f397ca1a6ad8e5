#include "app/items/ItemsModule.h"

#include "app/items/CGroupsDlg.h"
#include "app/shell/ShellModules.h"

void AddItemsModule(ShellModules& modules) {
    modules.groups = [](CBrinvastelDoc& doc, QWidget* parent) {
        CGroupsDlg dialog(doc, parent);
        return dialog.exec();
    };
}
