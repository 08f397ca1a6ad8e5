#pragma once

#include <QKeyCombination>

class QDateEdit;
class QDateTimeEdit;
class QWidget;

// The date boxes of the program's views: "dd.MM.yyyy" with a calendar drop-down, the control id as
// object name, and the drop-down's keys (SetUpCalendarKeys).
QDateTimeEdit* CreateDateEdit(QWidget* parent, int id);
// The same for a box that holds a date without a time of day.
QDateEdit* CreateDateOnlyEdit(QWidget* parent, int id);

// The keys of a drop-down on a date box with a calendar (its display format and calendar set
// first): F4, Alt+Down and Alt+Up open the calendar, where Enter takes the day and Esc leaves the
// box's date as it was; the date changes only by Up, Down and typing, never by a key meant to open
// the calendar nor while the operator moves about in it. A day or month typed with one digit and a
// dot is read as written ("5.1.2027" is 05.01.2027); a typed date that is no day of the calendar
// leaves the box's date as it was.
void SetUpCalendarKeys(QDateTimeEdit* box);
// True when `key` opens the calendar of `focus`, a date box set up by SetUpCalendarKeys.
bool IsCalendarKey(const QWidget* focus, QKeyCombination key);
