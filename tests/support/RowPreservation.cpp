#include "tests/support/RowPreservation.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/QueryRows.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A column as table_info reports it; the type is upper-cased so the substring checks in Value need
// one spelling.
struct Column {
    QString name;
    QString type;
};

// A failed query is a non-fatal test failure and still returns the table, so a snapshot goes on.
SqlTable Query(sqlite* db, const QByteArray& sql) {
    SqlTable table;
    const SqlOutcome outcome = SqlGateway::TryQuery(db, sql, &table);
    EXPECT_TRUE(outcome.ok()) << sql.constData() << ": " << outcome.error.constData();
    return table;
}

QList<Column> Columns(sqlite* db, const QString& table) {
    // table_info gives one row per column, with the name in cell 1 and the declared type in cell
    // 2.
    const SqlTable info = Query(db, "PRAGMA table_info([" + ToAnsi(table) + "]);");
    QList<Column> result;
    for (int row = 1; row <= info.rows(); ++row)
        result.append({info.text(row, 1), info.text(row, 2).toUpper()});
    return result;
}

// A value of the column's declared type for the row, as an SQL literal.
QByteArray Value(const QString& table, const Column& column, int row) {
    // Order matters: BOOL is tested before INT and INT before the date and number checks. Row 3
    // gives 1 for BOOL, 3 for INT and 3.25 for the number types.
    if (column.type.contains(u"BOOL"_s))
        return QByteArray::number(row % 2);
    if (column.type.contains(u"INT"_s))
        return QByteArray::number(row);
    if (column.type.contains(u"DATE"_s))
        return SqlGateway::Format("'2024-%02d-%02d'", (row - 1) % 12 + 1, (row - 1) % 28 + 1);
    if (column.type.contains(u"NUM"_s) || column.type.contains(u"REAL"_s) || column.type.contains(u"DEC"_s) ||
        column.type.contains(u"FLOA"_s) || column.type.contains(u"DOUB"_s))
        return QByteArray::number(row) + ".25";
    // Any other type gets a text carrying the row number, table and column, so each cell differs
    // from every other.
    return SqlGateway::Format("'%q'", ToAnsi(u"Ред %1 %2.%3"_s.arg(row).arg(table, column.name)).constData());
}

QByteArray ColumnList(const QStringList& columns) {
    QByteArray list;
    for (const QString& column : columns)
        list += (list.isEmpty() ? "[" : ", [") + ToAnsi(column) + ']';
    return list;
}

QList<QStringList> SortedRows(sqlite* db, const QString& table, const QStringList& columns,
                              const QByteArray& filter) {
    QByteArray sql = "SELECT " + ColumnList(columns) + " FROM [" + ToAnsi(table) + ']';
    // The filter is pasted in as raw SQL, so it must be a whole condition over this table's
    // columns.
    if (!filter.isEmpty())
        sql += " WHERE " + filter;
    const SqlTable cells = Query(db, sql + ';');
    QList<QStringList> rows;
    for (int row = 1; row <= cells.rows(); ++row) {
        QStringList values;
        for (int column = 0; column < cells.columns(); ++column)
            values.append(cells.isNull(row, column) ? u"<NULL>"_s : cells.text(row, column));
        rows.append(values);
    }
    // Rows sort cell by cell as strings (10 before 9); only equality of the sorted lists matters.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

namespace RowPreservation {

void FillEveryTable(sqlite* db, int rows) {
    for (const QString& table : TableNames(db)) {
        const QList<Column> columns = Columns(db, table);
        QStringList names;
        for (const Column& column : columns)
            names.append(column.name);
        // One INSERT per row naming every column, so no column falls back to its default.
        for (int row = 1; row <= rows; ++row) {
            QByteArray values;
            for (const Column& column : columns)
                values += (values.isEmpty() ? "" : ", ") + Value(table, column, row);
            const QByteArray sql =
                "INSERT INTO [" + ToAnsi(table) + "] (" + ColumnList(names) + ") VALUES(" + values + ");";
            const SqlOutcome outcome = SqlGateway::TryExec(db, sql);
            // Non-fatal: a rejected row is reported and filling continues.
            EXPECT_TRUE(outcome.ok()) << sql.constData() << ": " << outcome.error.constData();
        }
    }
}

QList<TableRows> Snapshot(sqlite* db, const Exclusions& exclusions) {
    QList<TableRows> result;
    for (const QString& table : TableNames(db)) {
        QStringList columns;
        for (const Column& column : Columns(db, table))
            columns.append(column.name);
        // value() gives an empty filter for tables without one, which SortedRows takes as every
        // row.
        result.append({table, columns, SortedRows(db, table, columns, exclusions.rowFilters.value(table))});
    }
    return result;
}

QStringList Differences(const QList<TableRows>& before, sqlite* db, const Exclusions& exclusions) {
    QStringList differences;
    const QStringList tablesNow = TableNames(db);
    for (const TableRows& old : before) {
        // A table gone now is reported and skipped; only the snapshot's tables are walked, so
        // tables added since are not looked at.
        if (!tablesNow.contains(old.table)) {
            differences.append(old.table + u": gone"_s);
            continue;
        }
        QStringList columnsNow;
        for (const Column& column : Columns(db, old.table))
            columnsNow.append(column.name);
        QList<int> kept;
        QStringList shared;
        for (int index = 0; index < old.columns.size(); ++index) {
            const QString& column = old.columns[index];
            // Only columns present then and now and not excluded are compared; kept holds their
            // positions in the old rows.
            if (columnsNow.contains(column) && !exclusions.columns.contains(old.table + u'.' + column)) {
                kept.append(index);
                shared.append(column);
            }
        }
        // With no shared column the table is not compared at all, even if its row count changed.
        if (shared.isEmpty())
            continue;
        QList<QStringList> expected;
        for (const QStringList& row : old.rows) {
            QStringList cells;
            for (int index : kept)
                cells.append(row[index]);
            expected.append(cells);
        }
        // Sorted again because projecting away columns can change the order of the old rows.
        std::sort(expected.begin(), expected.end());
        const QList<QStringList> now =
            SortedRows(db, old.table, shared, exclusions.rowFilters.value(old.table));
        if (now == expected)
            continue;
        QStringList lines;
        for (const QStringList& row : expected)
            lines.append(u"  was: "_s + row.join(u'|'));
        for (const QStringList& row : now)
            lines.append(u"  now: "_s + row.join(u'|'));
        // A mismatch lists every old row, then every current row, not only the differing ones.
        differences.append(old.table + u" ("_s + shared.join(u", "_s) + u"):\n"_s + lines.join(u'\n'));
    }
    return differences;
}

Exclusions ChangedByTheUpgrade(int version) {
    Exclusions exclusions;
    // Before 6 the settings are one row of columns, which the key/value rows replace; the step 8 to
    // 9 adds the precision of cost prices.
    if (version >= 6)
        exclusions.rowFilters.insert(u"settings"_s, "key_name NOT IN ('dbversion', 'cost_price_precision')");
    // The step 19 to 20 turns the receipts of an invoice into payments of the negative amount.
    if (version < 20)
        exclusions.columns.append(
            {u"cash_register.op_type"_s, u"cash_register.amount"_s, u"cash_register_cmp.amount"_s});
    // Applied for every version: the doc_id columns of the invoice and proforma tables, the
    // invoice_id columns and the stock prices are always left out.
    for (const QString& family : {u"invoices"_s, u"proforms"_s}) {
        for (const QString& part : {u"main"_s, u"items"_s, u"firmdata"_s, u"partners"_s})
            exclusions.columns.append(family + u'_' + part + u".doc_id"_s);
    }
    exclusions.columns.append({u"stokovi_main.invoice_id"_s, u"stokovi_items.invoice_id"_s,
                               u"proforms_main.invoice_id"_s, u"stocks.cost_price"_s,
                               u"stocks.last_price"_s});
    return exclusions;
}

} // namespace RowPreservation
