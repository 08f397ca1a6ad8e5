// The sale view's line commands: adding from the item picker, by barcode, as a new item or as a
// free-text line, changing, deleting and moving lines.
#include "app/sales/CSellDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

bool CSellDlg::HandleLineCommand(int commandId) {
    // LINE COMMANDS: the line store's commands take these ids.
    switch (commandId) {
    case IdAddItem:
    case IdAddByBarcode:
    case IdNewItemLine:
    case IdAddFreeLine:
    case IdChangeLine:
    case IdDeleteLines:
    case IdMoveUp:
    case IdMoveDown:
        ShowModuleNotAvailable(u"Редове на продажбата"_s);
        return true;
    default:
        return false;
    }
}
