#pragma once

#include <QDate>
#include <QString>

// The day a warranty of `months` months given on `date` runs out, as "DD.MM.YYYY"; empty for a term
// of no months. The month advances once per month of the term; a day the resulting month lacks moves
// to the 1st of the following month (31.01 + 1 month is 01.03).
QString WarrantyExpiryText(const QDate& date, int months);
