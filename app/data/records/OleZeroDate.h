#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The zero date of the older program's date type (30 December 1899, midnight): a valid date that
// stands for "no date given" in document headers.
inline QDateTime OleZeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}
