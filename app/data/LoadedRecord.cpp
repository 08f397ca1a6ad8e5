#include "app/data/LoadedRecord.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/TextConversion.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QByteArray QuotedIs(const QByteArray& column, const QByteArray& value) {
    return SqlGateway::Format("quote(%s) = '%q'", column.constData(), value.constData());
}

} // namespace

LoadedRecord::LoadedRecord(RewrittenRecord::Kind kind, QByteArray table, QByteArray key,
                           QList<QByteArray> identity, QList<QByteArray> columns)
    : m_kind(kind), m_table(std::move(table)), m_key(std::move(key)), m_identity(std::move(identity)),
      m_columns(std::move(columns)) {}

bool LoadedRecord::Read(sqlite* db) {
    m_read = false;
    m_stored = false;
    m_values.clear();
    QByteArray select;
    for (const QByteArray& column : m_identity + m_columns)
        select += (select.isEmpty() ? "quote(" : ", quote(") + column + ")";
    if (select.isEmpty())
        select = "1";
    SqlTable table;
    if (!SqlGateway::Query(db, "SELECT " + select + " FROM " + m_table + " WHERE " + m_key + " LIMIT 1;",
                           &table))
        return false;
    m_read = true;
    if (table.rows() < 1)
        return true;
    m_stored = true;
    for (int c = 0; c < m_identity.size() + m_columns.size(); ++c)
        m_values.append(table.bytes(1, c));
    return true;
}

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

CountedStatement LoadedRecord::Unchanged(const QByteArray& column, const QString& caption) const {
    return CountedStatement::Finds(1,
                                   FromAnsi("SELECT 1 FROM " + m_table + " WHERE " + m_key + " AND " +
                                            QuotedIs(column, Stored(column)) + " LIMIT 1;"),
                                   ChangedText(caption));
}

CountedStatement LoadedRecord::NeverFound(RewrittenRecord::Kind kind) {
    return CountedStatement::Finds(1, u"SELECT 1 WHERE 0;"_s, RewrittenRecord::GoneText(kind));
}

QString LoadedRecord::ReplacedText(RewrittenRecord::Kind kind) {
    return RewrittenRecord::ReplacedText(kind);
}

QString LoadedRecord::ChangedText(const QString& caption) {
    return u"Полето \"%1\" е променено междувременно (в друг прозорец или на друго работно място).\n\n"
           u"Заредете документа отново. Операцията не е извършена."_s.arg(caption);
}

RecordChange& RecordChange::Field(const char* column, const QString& caption, const QByteArray& loaded,
                                  const QByteArray& now) {
    m_fields.append({column, caption, now, loaded != now, false});
    return *this;
}

RecordChange& RecordChange::FollowingField(const char* column, const QByteArray& now) {
    m_fields.append({column, {}, now, false, true});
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

void RecordChange::AppendChecks(QList<CountedStatement>* checks) const {
    m_loaded.AppendSameRecord(checks);
    if (!m_loaded.IsStored())
        return;
    for (const Written& field : m_fields)
        if (field.changed && !m_loaded.Stored(field.column).isEmpty())
            checks->append(m_loaded.Unchanged(field.column, field.caption));
}

QByteArray RecordChange::Update() const {
    if (!Changed())
        return {};
    QByteArray set;
    for (const Written& field : m_fields)
        if (field.changed || field.following)
            set += (set.isEmpty() ? "" : ", ") + field.column + " = " + field.now;
    return "UPDATE " + m_loaded.table() + " SET " + set + " WHERE " + m_loaded.key();
}
