#pragma once

class QDateTimeEdit;

// Typing a date into a "dd.MM.yyyy" box as the operator writes it (TypedDate): what he types over
// the whole date, from its start or over one of its parts is shown as typed, whatever the month
// shown, and read when he is done (Tab, Enter, any other key that types nothing, a click anywhere,
// the keyboard leaving the box). A dot, a comma, '/', '-' and the keypad's decimal key all separate
// the parts. The box then holds the date typed, the parts not typed kept ("5.1" keeps the year), or
// it keeps its date from before and a balloon at the box tells the operator why the date typed was
// not taken; a key that ended a date not taken does nothing more (F9 saves nothing, Tab stays).
// Every character typed belongs to the date until then: a slip ("5.1.2O27") makes the whole typing
// no date, and the keys after it never begin another. Backspace takes back the last key (after a
// whole year too), Esc the whole date typed. A text pasted (Ctrl+V) is read as if typed where it is
// pasted, blanks at either end left out; "yyyy-MM-dd" is the same date; a whole date (day, month and
// year) pasted over one part is over the whole date. The keys reach the typing
// before any window's key map or shortcut, so none acts on the date the box held before. A digit
// typed with the caret inside a part goes to the box itself, and a separator after a part the box
// found full only ends that part.
void InstallDateTyping(QDateTimeEdit* box);
