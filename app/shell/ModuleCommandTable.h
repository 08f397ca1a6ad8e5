#pragma once

#include "app/data/UserRight.h"

#include <QString>
#include <optional>
#include <span>

// One module command of the menus, toolbars and accelerators: the right it needs and the view it
// switches to.
struct ModuleCommand {
    int commandId;
    UserRight right;
    // Tested when `right` is refused; either right opens the module.
    std::optional<UserRight> fallbackRight;
    int viewId;
    // The module's menu text.
    QString menuText;
    // Stock counts are written in the active store: without one the command stops first.
    bool needsActiveStore = false;
    // The sales command asks once which document a sale makes by default.
    bool asksDefaultSellDocument = false;
};

// Every module command, in menu order.
std::span<const ModuleCommand> ModuleCommands();
// The row of the command; null when it is not a module command.
const ModuleCommand* FindModuleCommand(int commandId);
// True for the ids under which the view switcher knows a module view.
bool IsKnownViewId(int viewId);
// The name of the module shown in a view (its menu text), for the placeholder of a missing module.
QString ModuleNameOfView(int viewId);
