#pragma once

class QDateEdit;
class QDateTimeEdit;
class QWidget;

// The date boxes of the program's views: "dd.MM.yyyy" with a calendar drop-down, the control id as
// object name.
QDateTimeEdit* CreateDateEdit(QWidget* parent, int id);
// The same for a box that holds a date without a time of day.
QDateEdit* CreateDateOnlyEdit(QWidget* parent, int id);
