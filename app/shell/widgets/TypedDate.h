#pragma once

#include <QDate>
#include <QString>

// A date typed into a date box, key by key, as the operator writes it: from the part he typed over
// (the day, unless he began in the month or the year), the day, the month and the year in that
// order, each ended by its separator (a dot, a comma, '/' or '-', all alike) or by being full. A day
// or month is full at two digits, or at one that no second digit can follow in any month ("5" of a
// day, "2" of a month), so "5.1.27", "5,1,27", "05.01.27" and "050127" are the same date; a
// separator after a full part only ends it. The year is given by two digits (20yy) or four. A key
// that has no place in a date (a letter, a fifth digit of the year, a second separator) makes the
// whole typing no date, whatever follows it, until Backspace takes it back. Nothing here knows the
// box's month: "30.1" is the 30th of January whatever month the box showed.
class TypedDate {
public:
    enum Part { Day, Month, Year };

    enum class Fault {
        None,
        NoSuchDay,   // no day of the calendar ("31.2.2027", "0.1.2027")
        PartialYear, // a year of one or three digits
        NotADate,    // a key that has no place in a date ("5.1.2O27", "1..2027")
    };

    explicit TypedDate(Part first = Day) : m_first(first), m_current(first) {}

    struct Reading {
        QDate date; // valid when fault is None
        Fault fault;
        QString readText; // the date as read, "dd.MM.yyyy", the parts not typed kept (NoSuchDay)
    };

    // Whether `key` separates the parts of a date.
    static bool IsSeparator(QChar key);

    // Adds a key the operator typed, as typed.
    void Add(QChar key);
    // Adds the keys of a text, one by one.
    void Add(const QString& keys);
    // Takes back the last key that changed what is read (with a separator that only ended a full
    // part).
    void TakeBack();

    bool IsEmpty() const { return m_keys.isEmpty(); }
    // A key with no place in a date was typed: the keys are no date.
    bool IsNotADate() const { return m_notADate; }
    // The part the next digit goes to.
    Part Current() const { return m_current; }
    // The digits typed of a part.
    const QString& Digits(Part part) const { return m_digits[part]; }
    // The keys as typed.
    const QString& Keys() const { return m_keys; }

    // The part the typing began with.
    Part First() const { return m_first; }

    // The date typed, the parts not typed taken from `kept` (a day and month alone keep the year).
    Reading Read(QDate kept) const;

private:
    // Reads a key into the parts; false when it has no place there.
    bool Read(QChar key);
    void ReadKeysAgain();

    QString m_keys;
    QString m_digits[3];
    Part m_first;
    Part m_current;
    // The last digit filled its part: a separator now only ends it.
    bool m_filled = false;
    // A key with no place in a date was typed.
    bool m_notADate = false;
};
