#pragma once

#include <QString>

// The home view's id; it has no "back": the back command there closes the program.
inline constexpr int HomeViewId = 1;

// What a module view may ask of the window that hosts it.
class IViewHost {
public:
    virtual ~IViewHost() = default;
    // Makes the view with this id the active one: 1 when it is, 0 when the switch was refused.
    virtual int SwitchView(int viewId) = 0;
    // Shows a text in one pane (0 to 5) of the status bar; hosts without one ignore it.
    virtual void SetStatusPaneText(int pane, const QString& text) {
        (void)pane;
        (void)text;
    }
};
