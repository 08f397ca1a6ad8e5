#pragma once

class QWidget;

// Puts the keyboard into a box the program itself chose and selects the value it holds, as Tab
// does, so that what the operator types next replaces the proposed value instead of being
// appended to it. A line edit, the edit part of an editable combo box and a spin or date box are
// selected whole; any other widget (a list, a button, a multi-line text) only takes the focus.
// A box that holds the keyboard already is left as it is (no move, no selection). Every
// programmatic focus move into a single-line text box goes through here.
void FocusAndSelectAll(QWidget* box);
