#pragma once

#include <functional>

class QAbstractItemView;
class QKeyEvent;

// Enter on a list that acts on its entries: Return or the keypad's Enter runs the list's own action
// and goes no further, so a dialog's default button never takes a key the list has acted on.
namespace ListEnterKey {

// Return or the keypad's Enter, with no modifier but the keypad's.
bool IsEnter(const QKeyEvent* key);

// Enter on `list` runs `action`. When the keyboard brings the focus into the list and nothing is
// chosen, its current (else first) entry is chosen, so that Enter and the buttons acting on the
// choice work at once and Tab reaches them.
void Install(QAbstractItemView* list, std::function<void()> action);

// A list whose entry a double click acts on: the double click and Enter both run `action`, so the
// keyboard reaches whatever the mouse does.
void ActOnEntry(QAbstractItemView* list, std::function<void()> action);

} // namespace ListEnterKey
