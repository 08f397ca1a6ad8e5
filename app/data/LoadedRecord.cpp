/*
 * Reads a row's identity and watched columns as SQL literals and builds the statements that save
 * or remove it only while it is still the row the window loaded. RecordChange gathers fields with
 * their new values and, for each field, a condition that the stored value is still the loaded one
 * or already the new one. Statements gives the checks, each of which must find one row, then the
 * UPDATE; Removal gives the checks, then the DELETE. StoreInside runs them in that order inside
 * the caller's transaction and stops at the first failure.
 */
#include "app/data/LoadedRecord.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_firm_data.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// quote() writes the column as an SQL literal, the form Read keeps, so the type is compared as
// well as the value: an integer 5 quotes as 5 and a text "5" as '5', and they do not match. %q
// doubles any single quote in the value.
QByteArray QuotedIs(const QByteArray& column, const QByteArray& value) {
    return SqlGateway::Format("quote(%s) = '%q'", column.constData(), value.constData());
}

// A number as a window reads it: the engine's own fifteen digits (sqlite2's text of a REAL cell).
QByteArray FigureText(const QByteArray& value) {
    // IFNULL makes a NULL print as 0, and printf gives the engine's fifteen digits: a stored 2.50
    // reads '2.5'.
    return "printf('%.15g', IFNULL(" + value + ", 0))";
}

// The text is converted to code page 1251 and quoted, its single quotes doubled.
QByteArray Quoted(const QString& text) {
    return SqlGateway::Format("'%q'", ToAnsi(text).constData());
}

} // namespace

// This form counts the record as read and stored but names no columns, so Stored is empty for
// every column and AppendSameRecord adds only the check that the row exists. RecordChange builds
// its record this way.
LoadedRecord::LoadedRecord(RewrittenRecord::Kind kind, QByteArray table, QByteArray key)
    : m_kind(kind), m_table(std::move(table)), m_key(std::move(key)), m_read(true), m_stored(true) {}

// Nothing counts as read or stored until Read runs.
LoadedRecord::LoadedRecord(RewrittenRecord::Kind kind, QByteArray table, QByteArray key,
                           QList<QByteArray> identity, QList<QByteArray> columns)
    : m_kind(kind), m_table(std::move(table)), m_key(std::move(key)), m_identity(std::move(identity)),
      m_columns(std::move(columns)) {}

bool LoadedRecord::Read(sqlite* db) {
    // Cleared first, so a failed query leaves the record neither read nor stored, with no values.
    m_read = false;
    m_stored = false;
    m_values.clear();
    QByteArray select;
    for (const QByteArray& column : m_identity + m_columns)
        select += (select.isEmpty() ? "quote(" : ", quote(") + column + ")";
    // With no columns, "SELECT 1" still tells whether the row exists.
    if (select.isEmpty())
        select = "1";
    SqlTable table;
    if (!SqlGateway::Query(db, "SELECT " + select + " FROM " + m_table + " WHERE " + m_key + " LIMIT 1;",
                           &table))
        return false;
    m_read = true;
    // A missing row is a successful read that leaves the record not stored.
    if (table.rows() < 1)
        return true;
    m_stored = true;
    // Values are kept identity columns first, then the watched ones; Stored's index relies on this
    // order.
    for (int c = 0; c < m_identity.size() + m_columns.size(); ++c)
        m_values.append(table.bytes(1, c));
    return true;
}

// After a save, the reread takes the new stored values only for the columns in `changed`; every
// other watched column gets back its value from the earlier load, so later checks still compare it
// with what the window loaded. With columns a and b and only b changed, a keeps its old loaded
// literal. A row missing before or after keeps the fresh read as it is.
bool LoadedRecord::ReadSaved(sqlite* db, const QList<QByteArray>& changed) {
    const bool wasStored = m_stored;
    const QList<QByteArray> loaded = m_values;
    if (!Read(db))
        return false;
    if (!wasStored || !m_stored)
        return true;
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        if (!changed.contains(m_columns[c]))
            m_values[m_identity.size() + c] = loaded.value(m_identity.size() + c);
    return true;
}

// Identity columns are searched first, so a name in both lists gives its identity value. Empty
// means not stored or not read, and callers take empty as "no check".
QByteArray LoadedRecord::Stored(const QByteArray& column) const {
    if (!m_stored)
        return {};
    qsizetype at = m_identity.indexOf(column);
    if (at < 0) {
        at = m_columns.indexOf(column);
        if (at < 0)
            return {};
        at += m_identity.size();
    }
    return m_values.value(at);
}

// Two checks tell a deleted row from a replaced one: the key must still find a row (gone text),
// and that row must still hold every identity value as loaded (replaced text).
void LoadedRecord::AppendSameRecord(QList<CountedStatement>* checks) const {
    if (!m_stored)
        return;
    checks->append(
        CountedStatement::Finds(1, FromAnsi("SELECT 1 FROM " + m_table + " WHERE " + m_key + " LIMIT 1;"),
                                RewrittenRecord::GoneText(m_kind)));
    if (m_identity.isEmpty())
        return;
    QByteArray same;
    for (const QByteArray& column : m_identity)
        same += " AND " + QuotedIs(column, Stored(column));
    checks->append(CountedStatement::Finds(
        1, FromAnsi("SELECT 1 FROM " + m_table + " WHERE " + m_key + same + " LIMIT 1;"),
        ReplacedText(m_kind)));
}

// The expression then stands in for the column when Unchanged compares it with the stored literal.
void LoadedRecord::ReadAs(const QByteArray& column, const QByteArray& expression) {
    m_readAs.insert(column, expression);
}

CountedStatement LoadedRecord::Unchanged(const QByteArray& column, const QString& caption) const {
    return CountedStatement::Finds(1,
                                   FromAnsi("SELECT 1 FROM " + m_table + " WHERE " + m_key + " AND " +
                                            QuotedIs(m_readAs.value(column, column), Stored(column)) +
                                            " LIMIT 1;"),
                                   RewrittenRecord::ChangedText(m_kind, caption));
}

// "WHERE 0" never finds a row, so this check always fails with the gone text of `kind`.
CountedStatement LoadedRecord::NeverFound(RewrittenRecord::Kind kind) {
    return CountedStatement::Finds(1, u"SELECT 1 WHERE 0;"_s, RewrittenRecord::GoneText(kind));
}

QString LoadedRecord::ReplacedText(RewrittenRecord::Kind kind) {
    return RewrittenRecord::ReplacedText(kind);
}

QString LoadedRecord::ChangedText(const QString& caption) {
    return RewrittenRecord::ChangedText(RewrittenRecord::Kind::Sale, caption);
}

RecordChange::RecordChange(RewrittenRecord::Kind kind, const char* table, const QByteArray& key)
    : m_loaded(kind, table, key) {}

// `loaded` and `now` are SQL literals compared as text. The condition also accepts a row that
// already holds the new value; "IS" lets a NULL new value match a NULL column.
RecordChange& RecordChange::Field(const char* column, const QString& caption, const QByteArray& loaded,
                                  const QByteArray& now) {
    // Compared as stored at load; a column not read then is written unchecked.
    const QByteArray stored = m_loaded.Stored(column);
    const QByteArray matches =
        stored.isEmpty() ? QByteArray()
                         : "(" + QuotedIs(column, stored) + " OR " + QByteArray(column) + " IS " + now + ")";
    m_fields.append({column, caption, now, loaded != now, false, matches});
    return *this;
}

RecordChange& RecordChange::FollowingField(const char* column, const QByteArray& now) {
    // Never changed on its own and never checked, but written whenever any other field changed
    // (see ChangedColumns and Update).
    m_fields.append({column, {}, now, false, true, {}});
    return *this;
}

RecordChange& RecordChange::Text(const char* column, const QString& caption, const QString& loaded,
                                 const QString& now) {
    // IFNULL makes a NULL column match an empty loaded text.
    return Shown(column, caption, "IFNULL(" + QByteArray(column) + ", '')", loaded, now, Quoted(now));
}

// The condition accepts the shown value equal to either the loaded or the new text, so a row
// already saved with the new text passes.
RecordChange& RecordChange::Shown(const char* column, const QString& caption, const QByteArray& shown,
                                  const QString& loaded, const QString& now, const QByteArray& written) {
    // Compared as the bytes stored: a text with a character outside the code page is refused
    // before any save.
    m_fields.append({column, caption, written, ToAnsi(loaded) != ToAnsi(now), false,
                     shown + " IN (" + Quoted(loaded) + ", " + Quoted(now) + ")"});
    return *this;
}

// Loaded 2.5, now 2.456 and decimals 2 write '2.46000'; with nothing stored, the check passes when
// the column prints as 2.5 or as 2.46. A readDecimals of 0 or more rounds the column first, so a
// stored 2.4999 read with 2 decimals passes as 2.5. An unchanged figure is written back unrounded.
RecordChange& RecordChange::Number(const char* column, const QString& caption, double loaded, double now,
                                   int decimals, int readDecimals) {
    // A figure the window still holds as loaded is one the operator left alone, whatever decimals
    // it is shown with; a changed one is written as the window shows it.
    const bool changed = now != loaded;
    const QByteArray written = SqlGateway::Format("'%.5f'", changed ? RoundNumber(now, decimals) : loaded);
    const QByteArray stored = m_loaded.Stored(column);
    const QByteArray matches =
        stored.isEmpty()
            ? FigureIs(readDecimals < 0 ? QByteArray(column)
                                        : SqlGateway::Format("ROUND(%s, %d)", column, readDecimals),
                       loaded, written)
            : "(" + QuotedIs(column, stored) + " OR " + FigureText(column) + " = " + FigureText(written) +
                  ")";
    m_fields.append({column, caption, written, changed, false, matches});
    return *this;
}

// The loaded figure is printed with "%.15g" here, the same digits the engine's printf gives, so
// both sides of IN compare as text.
QByteArray RecordChange::FigureIs(const QByteArray& column, double loaded, const QByteArray& written) {
    return FigureText(column) + " IN (" + SqlGateway::Format("'%.15g'", loaded) + ", " + FigureText(written) +
           ")";
}

RecordChange& RecordChange::Integer(const char* column, const QString& caption, qint64 loaded, qint64 now) {
    // A NULL counts as 0, and a text or REAL column compares by its whole value.
    const QByteArray shown = SqlGateway::Format("CAST(IFNULL(%s, 0) AS INTEGER)", column);
    m_fields.append({column, caption, SqlGateway::Format("'%lld'", now), loaded != now, false,
                     shown + SqlGateway::Format(" IN (%lld, %lld)", loaded, now)});
    return *this;
}

// All identity conditions go into one check, joined with AND, that fails with the replaced text.
RecordChange& RecordChange::Identity(const QByteArray& condition) {
    m_identity.append(condition);
    return *this;
}

bool RecordChange::Changed() const {
    for (const Written& field : m_fields)
        if (field.changed)
            return true;
    return false;
}

bool RecordChange::Changed(const char* column) const {
    for (const Written& field : m_fields)
        if (field.changed && field.column == column)
            return true;
    return false;
}

QList<QByteArray> RecordChange::ChangedColumns() const {
    QList<QByteArray> columns;
    // Following fields are listed whenever any field changed, the same rule Update writes by.
    for (const Written& field : m_fields)
        if (field.changed || (field.following && Changed()))
            columns.append(field.column);
    return columns;
}

// Only changed fields with a condition are checked, each failing with its own caption; unchanged
// fields may differ from the loaded row without stopping the save.
void RecordChange::AppendChecks(QList<CountedStatement>* checks) const {
    m_loaded.AppendSameRecord(checks);
    if (!m_loaded.IsStored())
        return;
    // Nothing more is checked for a record that was not stored.
    const QByteArray from = "SELECT 1 FROM " + m_loaded.table() + " WHERE " + m_loaded.key();
    if (!m_identity.isEmpty())
        checks->append(
            CountedStatement::Finds(1, FromAnsi(from + " AND " + m_identity.join(" AND ") + " LIMIT 1;"),
                                    RewrittenRecord::ReplacedText(m_loaded.kind())));
    for (const Written& field : m_fields)
        if (field.changed && !field.matches.isEmpty())
            checks->append(
                CountedStatement::Finds(1, FromAnsi(from + " AND " + field.matches + " LIMIT 1;"),
                                        RewrittenRecord::ChangedText(m_loaded.kind(), field.caption)));
}

// The UPDATE has no closing ";" so that callers can extend it; Statements adds one.
QByteArray RecordChange::Update() const {
    if (!Changed())
        return {};
    // A column several fields show (positions of one text) is written once: each of its fields
    // carries the whole new value.
    QByteArray set;
    QList<QByteArray> written;
    for (const Written& field : m_fields) {
        // When two fields show one column, the first of them that changed or follows writes it and
        // the second is skipped.
        if ((!field.changed && !field.following) || written.contains(field.column))
            continue;
        written.append(field.column);
        set += (set.isEmpty() ? "" : ", ") + field.column + " = " + field.now;
    }
    return "UPDATE " + m_loaded.table() + " SET " + set + " WHERE " + m_loaded.key();
}

// Checks come first, so StoreInside reaches the UPDATE only after every check has found its row.
QList<CountedStatement> RecordChange::Statements() const {
    QList<CountedStatement> statements;
    AppendChecks(&statements);
    if (Changed())
        statements.append(RewrittenRecord::Header(m_loaded.kind(), FromAnsi(Update() + ";")));
    return statements;
}

// Removal checks every field with a condition, changed or not, since the whole row is dropped; the
// DELETE is counted as Any, so any number of deleted rows passes.
QList<CountedStatement> RecordChange::Removal() const {
    QList<CountedStatement> statements;
    m_loaded.AppendSameRecord(&statements);
    const QByteArray from = "SELECT 1 FROM " + m_loaded.table() + " WHERE " + m_loaded.key();
    for (const Written& field : m_fields)
        if (!field.matches.isEmpty())
            statements.append(
                CountedStatement::Finds(1, FromAnsi(from + " AND " + field.matches + " LIMIT 1;"),
                                        RewrittenRecord::ChangedText(m_loaded.kind(), field.caption)));
    statements.append(CountedStatement::Any(
        FromAnsi("DELETE FROM " + m_loaded.table() + " WHERE " + m_loaded.key() + ";")));
    return statements;
}

// Returns false at the first statement that fails and runs none after it.
bool RecordChange::StoreInside(TransactionGuard& transaction, sqlite* db) const {
    for (const CountedStatement& statement : Statements())
        if (!RunCountedStatement(transaction, db, statement))
            return false;
    return true;
}

// All six columns share one caption, so a conflict on any of them names the same caption.
RecordChange& RecordChange::FirmCopyFields(const st_firm_data& loaded, const st_firm_data& now,
                                           const QString& caption) {
    return Field("firm_name", caption, TextLiteral(loaded.firm_name), TextLiteral(now.firm_name))
        .Field("firm_city", caption, TextLiteral(loaded.city), TextLiteral(now.city))
        .Field("firm_address", caption, TextLiteral(loaded.address), TextLiteral(now.address))
        .Field("firm_mol", caption, TextLiteral(loaded.mol), TextLiteral(now.mol))
        .Field("firm_tax_id", caption, TextLiteral(loaded.tax_id), TextLiteral(now.tax_id))
        .Field("firm_bulstat", caption, TextLiteral(loaded.bulstat), TextLiteral(now.bulstat));
}

QByteArray RecordChange::TextLiteral(const QString& value) {
    return SqlGateway::Format("'%q'", ToAnsi(value).constData());
}

// Written as a quoted text: 12 gives '12'.
QByteArray RecordChange::IntegerLiteral(qint64 value) {
    return "'" + QByteArray::number(value) + "'";
}

QByteArray RecordChange::DayLiteral(const QDateTime& value) {
    return "'" + GetDateAsSQLString(value).toLatin1() + "'";
}

// Two decimals: 3.456 gives '3.46'.
QByteArray RecordChange::AmountLiteral(double value) {
    return SqlGateway::Format("'%.2f'", value);
}
