#pragma once

#include <QList>

class QAbstractItemView;
class QWidget;

// The program's keyboard rules that hold in every window, kept in one place rather than dialog by
// dialog:
// - Tab and Shift+Tab follow the screen's reading order: top to bottom, left to right in a row
//   (`OrderTabChainByReading`, run on the window at each Tab press, so that panels shown or moved
//   later are in order too);
// - a box the operator cannot type into (a read-only line, spin, date or text box) is no Tab stop;
//   it still takes a click, to select and copy its text (`KeepReadOnlyBoxOffTab`); Tab leaves a
//   multi-line box as any other (it types no tab character);
// - a list shows the row the keys act on: whenever it opens, is filled or loses a row, its current
//   row is selected and scrolled to (`KeepCurrentRowSelected`).
namespace KeyboardConventions {

// Applies the rules to every window of the application (once; the application owns the filter).
void Install();

// The Tab stops among `widgets` in reading order. A row is the widgets whose first line (a tall
// list or text box counts by its top line) lies level with the row's topmost widget; a group box
// or tab widget is read whole, in the place of its own first line.
QList<QWidget*> ReadingOrder(const QList<QWidget*>& widgets, const QWidget* root);
// Chains the visible Tab stops inside `root` in reading order.
void OrderTabChainByReading(QWidget* root);
// A read-only box leaves the Tab chain, an editable one comes back with the policy it had.
void KeepReadOnlyBoxOffTab(QWidget* box);
// From now on the list's current row is selected and visible after every fill and deletion.
void KeepCurrentRowSelected(QAbstractItemView* list);

} // namespace KeyboardConventions
