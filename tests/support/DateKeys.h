#pragma once

#include <QDate>
#include <QString>
#include <span>
#include <string>

class QWidget;

// Keys an operator writes a date with, typed into a date box, and what they give: the date written,
// or the box's date kept and the balloon that tells the operator so.
struct DateKeysCase {
    // The keys: main-row characters as themselves; '#' before a character the keypad's key ("#,"
    // the decimal key giving a comma, as on a Bulgarian layout); '\b' Backspace; '\x1b' Esc; '\x7f'
    // the keypad's decimal key with NumLock off (Delete); '\x01' Ctrl+A; '\x16' Ctrl+V of `pasted`.
    const char* keys;
    const char* pasted;
    // The date written (month or year 0: the box's); day 0: none, the box keeps its date.
    int day;
    int month;
    int year;
    // The balloon's text when the box keeps its date; "%1" is the date kept.
    const char* told;
};

// Separators of the keypad and both rows, Backspace after a whole year and after a full day, a
// slip inside the typing, a paste over the day and over the whole text.
std::span<const DateKeysCase> DateKeysCases();

// The box's date after the keys and the key that ends the typing, from a box on `shown`.
QDate DateAfterKeys(const DateKeysCase& keysCase, QDate shown);
// The balloon's text then; empty when the date written is taken.
QString ToldAfterKeys(const DateKeysCase& keysCase, QDate shown);
// The case as a test names it.
std::string DateKeysName(const DateKeysCase& keysCase, QDate shown);

// Types the case's keys into `box` (the clipboard holding its text for Ctrl+V).
void TypeDateKeys(QWidget* box, const DateKeysCase& keysCase);
