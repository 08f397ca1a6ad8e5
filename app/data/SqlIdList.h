#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a list of ids such as "3, 7, 12" and writes it again from the numbers alone, so that it can
// stand in a statement's IN (...) as it is. False when a part is not a whole number; empty parts
// are skipped.
inline bool ParseSqlIdList(const QString& text, QByteArray* sqlList) {
    QStringList ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (!isNumber)
            return false;
        ids.append(QString::number(id));
    }
    *sqlList = ids.join(QStringLiteral(", ")).toLatin1();
    return true;
}
