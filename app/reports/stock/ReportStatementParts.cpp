/*
 * Turns dates, integer lists and a store id into SQL fragments as byte arrays. Ids are written by
 * QByteArray::number and the store by a %d format, so only digits of a number reach the statement
 * text from them.
 */
#include "app/reports/stock/ReportStatementParts.h"

#include "app/data/SqlGateway.h"

#include <QByteArrayList>

namespace ReportStatementParts {

QByteArray Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

QByteArray IdList(const QList<int>& ids) {
    QByteArrayList texts;
    for (const int id : ids)
        texts.append(QByteArray::number(id));
    return texts.join(", ");
}

QList<int> IdsOf(QStringView text) {
    QList<int> ids;
    // Empty parts from doubled or trailing commas are skipped. For example, "3, x,,7" gives 3 and
    // 7: the " x" part trims to "x" and fails toInt.
    for (const QStringView part : text.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (isNumber)
            ids.append(id);
    }
    return ids;
}

QByteArray InCondition(const char* format, const QByteArray& list) {
    return list.isEmpty() ? QByteArray() : SqlGateway::Format(format, list.constData());
}

QByteArray StoreCondition(const char* column, int storeId) {
    // A store id of 0 still gets a condition; only a negative id, such as the -1 of the whole
    // firm, adds nothing.
    return storeId >= 0 ? SqlGateway::Format("AND +%s = %d", column, storeId) : QByteArray();
}

} // namespace ReportStatementParts
