#pragma once

#include <QPoint>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QObject;
class QWidget;

// Popup menus of commands built from a table. Each entry's action carries its command id as data
// and as object name, is enabled by the owner's rule and, when triggered, hands its id to the
// owner's command handler (the same path as the view's keys and buttons).
namespace CommandMenu {

// Entry ids besides commands.
constexpr int Separator = 0;
constexpr int PopupBegin = -1;
constexpr int PopupEnd = -2;

struct Entry {
    // A command id, or Separator, PopupBegin (text = the submenu's caption) or PopupEnd.
    int id;
    const char16_t* text;
};

struct Rules {
    // Entries up to and including this many top-level separators are left out (a shortened menu).
    int groupsLeftOut = 0;
    // Whether a command is enabled; every command is when empty.
    std::function<bool(int)> isEnabled;
    // -1 when the command carries no check mark, else 1 checked / 0 not; none when empty.
    std::function<int(int)> checkState;
};

// Runs the command of a chosen menu entry once the menu has closed and the key press or click that
// chose it has returned: a queued call on context (dropped when context is gone first). A command
// that opens a dialog or waits runs the event loop, where the menu may be deleted; inside the menu's
// own event handling that would pull the menu out from under it. Every popup menu's entries run
// their commands so.
void RunAfterMenu(QObject* context, std::function<void()> command);
// Connects the action's trigger to the command through RunAfterMenu.
void OnChosen(QAction* action, QObject* context, std::function<void()> command);

// Builds the menu as a child of parent; triggered entries call run with their id (RunAfterMenu on
// parent).
QMenu* Build(std::span<const Entry> entries, const Rules& rules, const std::function<void(int)>& run,
             QWidget* parent);
// Makes the action the menu's default entry, drawn in bold. The entry's own font turns bold as
// well: the menu measures an entry with a key beside it in the entry's font, and bold text would
// otherwise run into its key.
void SetDefault(QMenu* menu, QAction* action);
// Shows the menu at a global position without waiting; it deletes itself when it closes.
void Popup(QMenu* menu, const QPoint& globalPosition);

} // namespace CommandMenu
