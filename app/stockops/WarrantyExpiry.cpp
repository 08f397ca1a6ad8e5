/*
 * Computes a warranty's end date, as text, from its start date and term.
 */
#include "app/stockops/WarrantyExpiry.h"

QString WarrantyExpiryText(const QDate& date, int months) {
    if (months <= 0 || !date.isValid())
        return {};
    // Example: 15.11.2023 plus 3 months gives steps 13, year 2024, month 2, so 15.02.2024.
    const int steps = date.month() - 1 + months;
    int year = date.year() + steps / 12;
    int month = steps % 12 + 1;
    int day = date.day();
    if (day > QDate(year, month, 1).daysInMonth()) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return QString::asprintf("%.2d.%.2d.%.4d", day, month, year);
}
