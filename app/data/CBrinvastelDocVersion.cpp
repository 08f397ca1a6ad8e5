#include "app/data/CBrinvastelDoc.h"

#include "app/data/DatabaseFileCheck.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kVersionQuery =
    QByteArrayLiteral("SELECT key_value FROM settings WHERE key_name = 'dbversion';");

// A connection of its own on a file, closed when it goes out of scope.
class OwnConnection {
public:
    explicit OwnConnection(const QString& path) {
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
        if (error != nullptr) {
            m_error = QByteArray(error);
            sqlite_freemem(error);
            sqlite_close(m_db);
            m_db = nullptr;
        }
    }
    ~OwnConnection() { sqlite_close(m_db); }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    sqlite* db() const { return m_db; }
    const QByteArray& error() const { return m_error; }

private:
    sqlite* m_db = nullptr;
    QByteArray m_error;
};

// The version kept in the one-row table `version` of databases up to version 8. An empty table
// gets the row '1'. A missing table means the file is damaged: the program cannot go on.
int ReadOldVersion(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::TryQuery(db, QByteArrayLiteral("SELECT * FROM version;"), &table).ok()) {
        ShowMessageBox(u"Базата данни е повредена. Моля, свържете се с представител на Варниск ЕООД за "
                       u"получаване на допълнителни инструкции."_s,
                       mb::Ok);
        EndProgramNow(0);
        return 0;
    }
    if (table.rows() > 0)
        return table.isNull(1, 0) ? 24 : table.toInt(1, 0);
    SqlGateway::Exec(db, QByteArrayLiteral("INSERT INTO version VALUES('1');"));
    return 1;
}

// The version row of the settings table; false when there is none (or it cannot be read).
bool ReadVersionRow(sqlite* db, int* version, SqlOutcome* outcome = nullptr) {
    SqlTable table;
    const SqlOutcome result = SqlGateway::TryQuery(db, kVersionQuery, &table);
    if (outcome != nullptr)
        *outcome = result;
    if (!result.ok() || table.rows() == 0)
        return false;
    *version = table.isNull(1, 0) ? 24 : table.toInt(1, 0);
    return true;
}

} // namespace

int CBrinvastelDoc::GetDBVersion() {
    int version = 0;
    if (ReadVersionRow(m_db, &version))
        return version;
    return GetOldDBVersion();
}

int CBrinvastelDoc::GetOldDBVersion() {
    return ReadOldVersion(m_db);
}

int CBrinvastelDoc::ReadDatabaseVersion() {
    OwnConnection connection(GetDBFilePath());
    if (connection.db() == nullptr) {
        ShowMessageBox(FromAnsi(connection.error()), mb::Ok);
        return 0;
    }
    int version = 0;
    SqlOutcome outcome;
    if (ReadVersionRow(connection.db(), &version, &outcome))
        return version;
    // A file older than the settings rows fails the query: its version is in the old table.
    if (!outcome.ok() && !DatabaseFileCheck::IsOlderLayout(outcome)) {
        ShowMessageBox(FromAnsi(outcome.error), mb::Ok);
        return 0;
    }
    return ReadOldVersion(connection.db());
}

int CBrinvastelDoc::IsDatabaseFileValid() {
    return CheckDatabaseFile(GetDBFilePath(), 0);
}

int CBrinvastelDoc::CheckDatabaseFile(const QString& path, int integrity) {
    OwnConnection connection(path);
    if (connection.db() == nullptr)
        return 0;
    // A version the file records, in its settings or (up to version 8) in its old version table.
    if (!DatabaseFileCheck::ReadRecordedVersion(connection.db()).found)
        return 0;
    if (integrity != 1)
        return 1;
    SqlTable table;
    if (!SqlGateway::TryQuery(connection.db(), QByteArrayLiteral("PRAGMA integrity_check;"), &table).ok())
        return 0;
    // A sound file answers the single row "ok"; anything else lists what is damaged.
    return table.rows() == 1 && table.bytes(1, 0) == "ok" ? 1 : 0;
}
