/*
 * Joins the kind and the number, as GetDocIDAsString writes it, with one space.
 */
#include "app/shell/widgets/PrintoutName.h"

#include "helperfunc/Numbers.h"

QString DocumentPrintoutName(const QString& kind, qint64 number) {
    return kind + QLatin1Char(' ') + GetDocIDAsString(number, 0);
}
