// The sale view's commands whose dialogs and operations are not in this build yet: each tells the
// operator so, by the text of its menu entry or button.
#include "app/sales/CSellDlg.h"

#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

namespace {

struct PendingSellCommand {
    int id;
    const char16_t* name;
};

const PendingSellCommand PendingSellCommands[] = {
    {CSellDlg::IdcSettings, u"Настройки"},
};

} // namespace

bool CSellDlg::HandlePendingCommand(int commandId) {
    for (const PendingSellCommand& command : PendingSellCommands) {
        if (command.id == commandId) {
            ShowModuleNotAvailable(QString::fromUtf16(command.name));
            return true;
        }
    }
    return false;
}
