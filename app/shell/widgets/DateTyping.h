#pragma once

class QDateTimeEdit;

// Typing a date into a "dd.MM.yyyy" box as the operator writes it (TypedDate): what he types over
// the whole date, from its start or over one of its parts is shown as typed, whatever the month
// shown, and read when he is done (Tab, Enter, any other key, a click anywhere, the keyboard leaving
// the box), or at once when the year has four digits. The box then holds the date typed, the parts
// not typed kept ("5.1" keeps the year), or it keeps its date from before and a balloon at the box
// tells the operator why the date typed was not taken; a key that ended a date not taken does
// nothing more (F9 saves nothing, Tab stays). Backspace takes back the last key, Esc the whole date
// typed. The keys reach the typing before any window's key map or shortcut, so none acts on the
// date the box held before. A digit typed with the caret inside a part goes to the box itself, and
// a dot after a part the box found full only ends that part.
void InstallDateTyping(QDateTimeEdit* box);
