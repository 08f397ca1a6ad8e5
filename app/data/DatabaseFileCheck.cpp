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

// Tables every database of a version with a version row (9 and later) holds.
const char* const kTablesOfEveryVersion[] = {"settings", "stocks", "partners"};

int StopWhenCancelled(void* argument) {
    return static_cast<Event*>(argument)->IsSet() ? 1 : 0;
}

// A connection of the check's own, closed when it goes.
class CheckConnection {
public:
    explicit CheckConnection(const QString& path) {
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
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

QStringList MissingTables(sqlite* db, int version, bool* readable) {
    SqlTable table;
    *readable = SqlGateway::TryQuery(
                    db, QByteArrayLiteral("SELECT name FROM sqlite_master WHERE type = 'table';"), &table)
                    .ok();
    QSet<QString> present;
    for (int row = 1; row <= table.rows(); ++row)
        present.insert(QString::fromLatin1(table.bytes(row, 0)).toLower());
    QStringList wanted;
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

Finding Examine(const QString& path, bool integrity, Event* cancel) {
    Finding finding;
    CheckConnection connection(path);
    if (connection.db() == nullptr)
        return finding;
    if (cancel != nullptr)
        sqlite_progress_handler(connection.db(), kCancelCheckSteps, StopWhenCancelled, cancel);
    const auto stopped = [cancel] { return cancel != nullptr && cancel->IsSet(); };

    SqlTable version;
    const SqlOutcome read = SqlGateway::TryQuery(
        connection.db(), QByteArrayLiteral("SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
        &version);
    if (stopped()) {
        finding.verdict = Verdict::Cancelled;
        return finding;
    }
    if (!read.ok() || version.rows() == 0)
        return finding;
    finding.version = version.isNull(1, 0) ? SchemaStatements::CurrentVersion : version.toInt(1, 0);
    if (finding.version <= 0 || finding.version > SchemaStatements::CurrentVersion) {
        finding.verdict = Verdict::NewerVersion;
        return finding;
    }
    bool listed = false;
    finding.missingTables = MissingTables(connection.db(), finding.version, &listed);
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
