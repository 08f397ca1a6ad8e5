/*
 * Builds the SQL that gives ids never given before. NextIdSelect unions one MAX per id column with
 * the value kept under the key and adds one; the public forms end it as a statement or wrap it as
 * a subquery. The keep statements write back the larger of the new and the kept value, so the kept
 * value never falls.
 */
#include "app/data/KeptLastId.h"

#include "app/data/SqlGateway.h"

namespace KeptLastId {

namespace {

QByteArray NextIdSelect(const char* key, const QList<IdColumn>& columns) {
    QByteArray parts;
    for (const IdColumn& named : columns)
        parts += SqlGateway::Format("SELECT MAX(%s) AS top FROM %s UNION ALL ", named.column, named.table);
    parts += SqlGateway::Format("SELECT MAX(key_value) FROM settings WHERE key_name = '%s'", key);
    // Columns topping at 7 with 9 kept give 10; with every part empty, COALESCE gives 0 and the id
    // is 1.
    return "SELECT COALESCE(MAX(top), 0) + 1 FROM (" + parts + ")";
}

} // namespace

QByteArray NextIdQuery(const char* key, const QList<IdColumn>& columns) {
    return NextIdSelect(key, columns) + ";";
}

QByteArray NextIdExpression(const char* key, const QList<IdColumn>& columns) {
    return "(" + NextIdSelect(key, columns) + ")";
}

QByteArray KeepStatement(const char* key, int id) {
    return SqlGateway::Format(
        "REPLACE INTO settings (key_name, key_value) SELECT '%s', MAX(%d, COALESCE((SELECT "
        "key_value FROM settings WHERE key_name = '%s'), 0));",
        key, id, key);
}

QByteArray KeepLargestStatement(const char* key, const IdColumn& column) {
    return SqlGateway::Format(
        "REPLACE INTO settings (key_name, key_value) SELECT '%s', MAX(COALESCE((SELECT MAX(%s) FROM %s), 0), "
        "COALESCE((SELECT key_value FROM settings WHERE key_name = '%s'), 0));",
        key, column.column, column.table, key);
}

} // namespace KeptLastId
