#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <vector>

// The sort types a list column is declared with (CSortedListCtrl::SetColumnType).
namespace SortType {
enum : int { None = 0, WholeNumber = 1, Text = 2, Date = 3, Decimal = 4 };
}

// Orders list rows by the text of one column read as the column's sort type: whole numbers, text
// without regard to case, dates, decimal numbers. A positive type sorts ascending, its negation
// descending; under any other type every row compares equal.
class TypedComparer {
public:
    // Below 0, 0 or above 0 as `a` goes before, with or after `b` under the signed type.
    static int Compare(const QString& a, const QString& b, int signedType);
    // The rows 0..rowCount-1 in sorted order: entry i is the row that goes to place i. Each text is
    // read once; rows that compare equal keep their order.
    static std::vector<int> Order(int rowCount, const std::function<QString(int)>& textOf, int signedType);

    // How texts are read. A whole number: the leading digits after an optional sign (spaces between
    // digits group thousands); 0 when there are none, as a C conversion gives.
    static qint64 WholeNumberOf(QStringView text);
    // A decimal number: as a whole number, and the last "." or "," of the number is the decimal
    // separator (any other one groups thousands).
    static double DecimalOf(QStringView text);
    // A date with its time as yyyymmddhhmmss: "DD.MM.YYYY" as the program shows dates, the
    // database's "YYYY-MM-DD", either with an optional "hh:mm[:ss]" after it, or the user's
    // locale's short form; -1 (before every date) when the text holds no date.
    static qint64 DateOf(QStringView text);
};
