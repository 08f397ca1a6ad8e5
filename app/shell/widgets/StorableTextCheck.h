#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

// One box of a window and the text it gives to be stored.
struct StorableField {
    QWidget* widget;
    QString text;
};

// Checks the boxes' texts in order before a window saves them. At the first text that holds a
// character the database cannot store as it stands (one outside code page 1251, or NUL) a balloon
// naming the character points at its box, which then takes the focus, and the answer is false;
// true when every text can be stored.
bool CheckStorableTexts(std::initializer_list<StorableField> fields);

// One number box of a window, the number it gives and the decimals of the NUMERIC(13, decimals)
// column it is stored in.
struct StorableNumberField {
    QWidget* widget;
    double value;
    int decimals;
};

// Checks the boxes' numbers in order before a window takes them. At the first number the database
// cannot store (not finite, or too large for its column) a balloon with the reason points at its
// box, which then takes the focus, and the answer is false; true when every number can be stored.
bool CheckStorableNumbers(std::initializer_list<StorableNumberField> fields);
