/*
 * Opens a database file on a connection of its own and judges it step by step: the recorded
 * version, then the list of tables, then optionally the engine's integrity check, stopping with a
 * matching verdict at the first step that fails. ReadRecordedVersion falls back from the settings
 * row to the old `version` table only when IsOlderLayout accepts the first failure. Examine
 * installs a progress handler so that a set cancel event interrupts long statements, and checks
 * for cancellation after each interruptible step so a stopped query is not read as damage.
 */
#include "app/data/DatabaseFileCheck.h"

#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "platform/Event.h"
#include "sqlite2/sqlite.h"

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Engine steps between two looks at the cancel event.
constexpr int kCancelCheckSteps = 1000;

// Tables every database of an older version holds.
const char* const kTablesOfEveryVersion[] = {"settings", "stocks", "partners"};

// Called by the engine every kCancelCheckSteps steps; a nonzero answer interrupts the running
// statement.
int StopWhenCancelled(void* argument) {
    return static_cast<Event*>(argument)->IsSet() ? 1 : 0;
}

// A connection of the check's own, closed when it goes.
class CheckConnection {
public:
    explicit CheckConnection(const QString& path) {
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
        // The error text is dropped: callers only test db() for null.
        if (error != nullptr) {
            sqlite_freemem(error);
            sqlite_close(m_db);
            m_db = nullptr;
        }
    }
    ~CheckConnection() { sqlite_close(m_db); }
    CheckConnection(const CheckConnection&) = delete;
    CheckConnection& operator=(const CheckConnection&) = delete;
    sqlite* db() const { return m_db; }

private:
    sqlite* m_db = nullptr;
};

// Names are compared in lower case on both sides. When the listing fails, *readable is false and
// every wanted table would look missing, so callers must test it first.
QStringList MissingTables(sqlite* db, int version, bool* readable) {
    SqlTable table;
    *readable = SqlGateway::TryQuery(
                    db, QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"), &table)
                    .ok();
    QSet<QString> present;
    for (int row = 1; row <= table.rows(); ++row)
        present.insert(QString::fromLatin1(table.bytes(row, 0)).toLower());
    QStringList wanted;
    // Only the current version is checked against the full schema; any older version only against
    // the three tables in kTablesOfEveryVersion.
    if (version == SchemaStatements::CurrentVersion) {
        for (const SchemaStatements::Table& schemaTable : SchemaStatements::Tables())
            wanted.append(QString::fromLatin1(schemaTable.name));
    } else {
        for (const char* name : kTablesOfEveryVersion)
            wanted.append(QString::fromLatin1(name));
    }
    QStringList missing;
    for (const QString& name : std::as_const(wanted)) {
        if (!present.contains(name.toLower()))
            missing.append(name);
    }
    return missing;
}

} // namespace

namespace DatabaseFileCheck {

bool IsOlderLayout(const SqlOutcome& outcome) {
    // A stopped query is excluded so that a cancellation is never taken for an older layout; only
    // the engine's generic error code qualifies.
    return !outcome.ok() && !outcome.stopped && outcome.rc == SQLITE_ERROR;
}

RecordedVersion ReadRecordedVersion(sqlite* db) {
    RecordedVersion recorded;
    SqlTable table;
    recorded.failure = SqlGateway::TryQuery(
        db, QByteArrayLiteral("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), &table);
    if (recorded.failure.ok() && table.rows() > 0) {
        recorded.found = true;
        recorded.version = table.isNull(1, 0) ? SchemaStatements::CurrentVersion : table.toInt(1, 0);
        return recorded;
    }
    // Any other failure, such as a busy, unreadable or interrupted file, ends the read without
    // trying the old table.
    if (!recorded.failure.ok() && !IsOlderLayout(recorded.failure))
        return recorded;
    recorded.failure = SqlGateway::TryQuery(db, QByteArrayLiteral("SELECT * FROM version;"), &table);
    if (!recorded.failure.ok())
        return recorded;
    recorded.found = true;
    // An empty `version` table counts as version 1 without the row being written.
    if (table.rows() == 0)
        recorded.version = 1;
    else
        recorded.version = table.isNull(1, 0) ? SchemaStatements::CurrentVersion : table.toInt(1, 0);
    return recorded;
}

Finding Examine(const QString& path, bool integrity, Event* cancel) {
    Finding finding;
    CheckConnection connection(path);
    if (connection.db() == nullptr)
        return finding;
    // Installed before the first query, so the version read can be interrupted too.
    if (cancel != nullptr)
        sqlite_progress_handler(connection.db(), kCancelCheckSteps, StopWhenCancelled, cancel);
    const auto stopped = [cancel] { return cancel != nullptr && cancel->IsSet(); };

    const RecordedVersion recorded = ReadRecordedVersion(connection.db());
    // Tested before `found`, because an interrupted read also leaves nothing found.
    if (stopped()) {
        finding.verdict = Verdict::Cancelled;
        return finding;
    }
    if (!recorded.found)
        return finding;
    finding.version = recorded.version;
    // A version of 0 or below is reported as NewerVersion too.
    if (finding.version <= 0 || finding.version > SchemaStatements::CurrentVersion) {
        finding.verdict = Verdict::NewerVersion;
        return finding;
    }
    bool listed = false;
    finding.missingTables = MissingTables(connection.db(), finding.version, &listed);
    // A failed listing leaves the verdict Unreadable.
    if (!listed)
        return finding;
    if (!finding.missingTables.isEmpty()) {
        finding.verdict = Verdict::ForeignTables;
        return finding;
    }
    if (integrity) {
        SqlTable result;
        const SqlOutcome checked =
            SqlGateway::TryQuery(connection.db(), QByteArrayLiteral("PRAGMA integrity_check;"), &result);
        // Tested before the result, since an interrupted check fails and would otherwise read as
        // IntegrityFailed.
        if (stopped()) {
            finding.verdict = Verdict::Cancelled;
            return finding;
        }
        // A sound file answers the single row "ok"; anything else lists what is damaged.
        if (!checked.ok() || result.rows() != 1 || result.bytes(1, 0) != "ok") {
            finding.verdict = Verdict::IntegrityFailed;
            return finding;
        }
    }
    finding.verdict = Verdict::Usable;
    return finding;
}

} // namespace DatabaseFileCheck
