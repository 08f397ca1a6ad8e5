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
