#pragma once

#include <QList>

class QAbstractItemView;
class QWidget;

// The program's keyboard rules that hold in every window, kept in one place rather than dialog by
// dialog:
// - Tab and Shift+Tab follow the screen's reading order: top to bottom, left to right in a row
//   (`ReadingOrder` of the window's `TabStops`, read at each press, so that panels shown or moved
//   later are in order too); a control that uses Tab itself keeps it (a date box's parts, a note
//   that types it, a table's cells);
// - a group of choices (exclusive radio buttons) is one Tab stop, its chosen button, or its first
//   while none is chosen, whoever chose it; the arrows move among the choices;
// - a scrolling page scrolls to the control that takes the keyboard by a key or from the program,
//   and a window opens no larger than its screen's room, on the screen (`ScreenRoom::Fit`), so that
//   the control is in view on a small screen too;
// - a box the operator cannot type into (a read-only line, spin, date or text box) is no Tab stop;
//   it still takes a click, to select and copy its text (`KeepReadOnlyBoxOffTab`);
// - a list shows the row the keys act on: whenever it opens, is filled or loses a row, its current
//   row is selected and scrolled to (`KeepCurrentRowSelected`).
namespace KeyboardConventions {

// Applies the rules to every window of the application (once; the application owns the filter).
void Install();

// The Tab stops among `widgets` in reading order. A row is the widgets whose first line (a tall
// list or text box counts by its top line) lies level with the row's topmost widget; a group box
// or tab widget is read whole, in the place of its own first line.
QList<QWidget*> ReadingOrder(const QList<QWidget*>& widgets, const QWidget* root);
// The controls inside `root` that Tab may stop on now (shown, enabled, taking Tab; a spin, date or
// combo box as one control).
QList<QWidget*> TabStops(QWidget* root);
// A window or panel whose own Tab order means more than its layout (a button that follows the
// list it acts on): Tab inside it keeps that order.
void KeepOwnTabOrder(QWidget* root);
// True when the widget lies in such a window or panel.
bool KeepsOwnTabOrder(const QWidget* widget);
// A read-only box leaves the Tab chain, an editable one comes back with the policy it had.
void KeepReadOnlyBoxOffTab(QWidget* box);
// A list whose selection is what the operator chose (a document's bank account, none chosen
// included): it is never selected for him.
void LeaveSelectionToOperator(QAbstractItemView* list);
bool LeavesSelectionToOperator(const QAbstractItemView* list);
// From now on the list's current row is selected and visible after every fill and deletion.
void KeepCurrentRowSelected(QAbstractItemView* list);

} // namespace KeyboardConventions
