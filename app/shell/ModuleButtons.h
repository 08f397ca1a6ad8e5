#pragma once

#include <QList>
#include <QString>
#include <functional>

// The module toolbar's contents: one button per enabled module, and the "more operations" button
// whose popup lists the modules that have no button of their own.
class ModuleButtons {
public:
    struct Button {
        int module = 0;  // 0 to 12, or 99 for the "more operations" button
        int command = 0; // the command the button sends
        int image = 0;   // index into the toolbar images
        QString text;
    };
    // Answers whether a module (0 to 12, 99) is enabled.
    using EnabledTest = std::function<bool(int module)>;

    // The buttons in toolbar order: the enabled modules 0-12, then command 178 when at least one
    // module is off and module 99 is on ("Още операции"), or when every module is off and module 99
    // is off as well ("Операции").
    static QList<Button> ToolbarButtons(const EnabledTest& isEnabled);
    // The items of the 178 popup, in menu order: the modules that have no button.
    static QList<Button> PopupItems(const EnabledTest& isEnabled);
};
