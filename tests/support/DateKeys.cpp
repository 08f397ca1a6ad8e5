#include "tests/support/DateKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const DateKeysCase Cases[] = {
    // The keypad's decimal key (a comma or a dot), '/' and '-' separate the parts as the dot does.
    {"5#,1#,27", "", 5, 1, 2027, ""},
    {"5#,1#,2027", "", 5, 1, 2027, ""},
    {"#5#,#1#,#2#5", "", 5, 1, 2025, ""},
    {"5#.11#.25", "", 5, 11, 2025, ""},
    {"5/1/27", "", 5, 1, 2027, ""},
    {"5-1-27", "", 5, 1, 2027, ""},
    {"5#/1#-27", "", 5, 1, 2027, ""},
    {"5,1,27", "", 5, 1, 2027, ""},
    {"30#,1", "", 30, 1, 0, ""},
    {"29/2/28", "", 29, 2, 2028, ""},
    {"31#,2#,2027", "", 0, 0, 0, "Няма такава дата: 31.02.2027. В полето остава %1."},
    // Backspace after a whole year or a full day corrects the date being typed.
    {"5.1.2027\b8", "", 5, 1, 2028, ""},
    {"5.12.2026\b5", "", 5, 12, 2025, ""},
    {"5.1.2027\b\b\b\b27", "", 5, 1, 2027, ""},
    {"5.1.2027\b", "", 0, 0, 0, "Годината се пише с две или с четири цифри: 5.1.202. В полето остава %1."},
    {"5\b7.1.27", "", 7, 1, 2027, ""},
    {"31\b0#,1#,27", "", 30, 1, 2027, ""},
    // A slip inside the typing: what was typed is no date, the keys after it included.
    {"5.1.2O27", "", 0, 0, 0, "Това не е дата: 5.1.2O27. В полето остава %1."},
    {"5#,12#,2O26", "", 0, 0, 0, "Това не е дата: 5,12,2O26. В полето остава %1."},
    {"5.1.20277", "", 0, 0, 0, "Това не е дата: 5.1.20277. В полето остава %1."},
    {"1..2027", "", 0, 0, 0, "Това не е дата: 1..2027. В полето остава %1."},
    {"5.1.2O\b027", "", 5, 1, 2027, ""},
    // A paste over the day, or over the whole text, is read as typed.
    {"\x16", "5.1.2027", 5, 1, 2027, ""},
    {"\x16", "5,1,27", 5, 1, 2027, ""},
    {"\x16\b8", "5.1.2027", 5, 1, 2028, ""},
    {"\x01\x16", " 05.01.2027 ", 5, 1, 2027, ""},
    {"\x01\x16", "2027-01-05", 5, 1, 2027, ""},
    {"\x01\x16", "2027-02-30", 0, 0, 0, "Няма такава дата: 30.02.2027. В полето остава %1."},
    {"\x01\x16", "5.1.2O27", 0, 0, 0, "Това не е дата: 5.1.2O27. В полето остава %1."},
    // A pasted line (a newline or a tab at its end, as a spreadsheet's cell is copied) is its date.
    {"\x16", "5.1.2027\r\n", 5, 1, 2027, ""},
    {"\x01\x16", "05.01.2027\t", 5, 1, 2027, ""},
    {"\x01\x16", "5.1.\n2027", 0, 0, 0, "Това не е дата: 5.1. 2027. В полето остава %1."},
    // A two-digit year corrected by Backspace; Esc takes the whole date typed back.
    {"5.1.27\b\b28", "", 5, 1, 2028, ""},
    {"5.1.27\b8", "", 5, 1, 2028, ""},
    {"5.1.27\x1b", "", 0, 0, 0, ""},
    {"5.1\x1b"
     "7.2.27",
     "", 7, 2, 2027, ""},
    // The keypad's decimal key with NumLock off is Delete, never a separator: it ends the typing as
    // any other key does.
    {"5\x7f", "", 5, 0, 0, ""},
};

// The keypad's key for a character.
Qt::Key KeypadKey(char key) {
    if (key >= '0' && key <= '9')
        return Qt::Key(Qt::Key_0 + (key - '0'));
    switch (key) {
    case '/':
        return Qt::Key_Slash;
    case '-':
        return Qt::Key_Minus;
    default:
        // The decimal key, whatever its text.
        return Qt::Key_Period;
    }
}

QString Visible(const char* keys) {
    QString text;
    for (const char* key = keys; *key != '\0'; ++key) {
        if (*key == '\b')
            text += u"<BS>"_s;
        else if (*key == '\x01')
            text += u"<Ctrl+A>"_s;
        else if (*key == '\x1b')
            text += u"<Esc>"_s;
        else if (*key == '\x7f')
            text += u"<keypad Del>"_s;
        else if (*key == '\x16')
            text += u"<Ctrl+V>"_s;
        else
            text += QLatin1Char(*key);
    }
    return text;
}

} // namespace

std::span<const DateKeysCase> DateKeysCases() {
    return Cases;
}

QDate DateAfterKeys(const DateKeysCase& keysCase, QDate shown) {
    if (keysCase.day == 0)
        return shown;
    return QDate(keysCase.year != 0 ? keysCase.year : shown.year(),
                 keysCase.month != 0 ? keysCase.month : shown.month(), keysCase.day);
}

QString ToldAfterKeys(const DateKeysCase& keysCase, QDate shown) {
    if (*keysCase.told == '\0')
        return QString();
    return QString::fromUtf8(keysCase.told).arg(shown.toString(u"dd.MM.yyyy"_s));
}

std::string DateKeysName(const DateKeysCase& keysCase, QDate shown) {
    QString name = u"from %1 \"%2\""_s.arg(shown.toString(u"dd.MM.yyyy"_s), Visible(keysCase.keys));
    if (*keysCase.pasted != '\0')
        name += u" pasting \"%1\""_s.arg(QString::fromUtf8(keysCase.pasted));
    return name.toStdString();
}

void TypeDateKeys(QWidget* box, const DateKeysCase& keysCase) {
    for (const char* key = keysCase.keys; *key != '\0'; ++key) {
        if (*key == '#') {
            ++key;
            QTest::sendKeyEvent(QTest::Click, box, KeypadKey(*key), QString(QLatin1Char(*key)),
                                Qt::KeypadModifier);
        } else if (*key == '\b') {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (*key == '\x1b') {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (*key == '\x7f') {
            // The keypad's decimal key with NumLock off.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(), Qt::KeypadModifier);
        } else if (*key == '\x01') {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        } else if (*key == '\x16') {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(keysCase.pasted));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, QString(QLatin1Char(*key)));
        }
    }
}
