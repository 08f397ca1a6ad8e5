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

// The one set-up of every date box (its display format and calendar set first): F4, Alt+Down and
// Alt+Up open the calendar, where Enter takes the day and Esc leaves the box's date as it was; the
// date changes only by Up, Down and typing, never by a key meant to open the calendar nor while the
// operator moves about in it. A date typed over the day or one of its parts, or pasted, is read as
// written (DateTyping.h): "5.1.27", "5,1,27", "050127" and "5.1.2027" are 05.01.2027, "30.1" the
// 30th of January in the box's year whatever month it showed; one that is no date leaves the box's
// date as it was and the operator is told.
void SetUpCalendarKeys(QDateTimeEdit* box);
// True when `key` opens the calendar of `focus`, a date box set up by SetUpCalendarKeys.
bool IsCalendarKey(const QWidget* focus, QKeyCombination key);
