#include "tests/support/QueryRows.h"

#include "app/data/SqlGateway.h"

#include <gtest/gtest.h>

QStringList Rows(sqlite* db, const QByteArray& sql) {
    SqlTable table;
    const SqlOutcome outcome = SqlGateway::TryQuery(db, sql, &table);
    if (!outcome.ok())
        ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
    QStringList result;
    for (int row = 1; row <= table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column)
            cells.append(table.text(row, column));
        result.append(cells.join(u'|'));
    }
    return result;
}
