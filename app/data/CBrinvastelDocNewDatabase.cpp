#include "app/data/ArchiveFiles.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Creates an empty file of a new name beside the target ("tormex.db.new-XXXXXX"), taken by this
// call alone; empty when the folder takes no new file.
QString CreateWorkFile(const QString& target) {
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target + u".new-"_s;
        for (int i = 0; i < 6; ++i)
            name += QChar(kLetters[QRandomGenerator::global()->bounded(int(std::size(kLetters) - 1))]);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))
            return {};
    }
    return {};
}

// The row a new database gets right after the table is created; empty for the other tables.
QByteArray RowAfterTable(const char* table) {
    if (qstrcmp(table, "stores") == 0) {
        return SqlGateway::Format(
            "INSERT INTO [stores] VALUES('0', '%q', '%q', '%q', '1', '0', '0', '', '0');",
            ToAnsi(u"основен склад"_s).constData(), "", "");
    }
    if (qstrcmp(table, "transporters") == 0)
        return SqlGateway::Format("REPLACE INTO [settings] VALUES('dbversion', '%d');",
                                  SchemaStatements::CurrentVersion);
    return {};
}

// Writes the whole schema and the first rows as one transaction. A failure is reported and leaves
// the file without any table, so that it is never taken for a database of the current version.
bool BuildSchema(sqlite* db) {
    TransactionGuard transaction(db);
    if (!transaction.IsOpen())
        return false;
    for (const SchemaStatements::Table& table : SchemaStatements::Tables()) {
        if (!transaction.Exec(SchemaStatements::CreateTableStatement(table)))
            return false;
        const QByteArray row = RowAfterTable(table.name);
        if (!row.isEmpty() && !transaction.Exec(row))
            return false;
    }
    const QDate today = QDate::currentDate();
    if (!transaction.Exec(SqlGateway::Format("REPLACE INTO settings (key_name, key_value) "
                                             "VALUES('archive_last_time', '%.4d%.2d%.2d');",
                                             today.year(), today.month(), today.day())))
        return false;
    // The indexes of a new file are checked too: none can exist before, so any failure is real.
    for (const char* statement : SchemaStatements::IndexStatements()) {
        if (!transaction.Exec(statement))
            return false;
    }
    return transaction.Commit();
}

void RemoveWorkFile(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

} // namespace

int CBrinvastelDoc::CreateNewDatabase() {
    // The database is built under a name of its own and takes its real name only when whole: a
    // creation that fails leaves nothing that could later be opened as a database.
    const QString target = GetDBFilePath();
    ArchiveFiles::MakePrivateFolder(GetDBFolder(1));
    const QString work = CreateWorkFile(target);
    // The firm's data are the user's own.
    if (!work.isEmpty())
        QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);

    char* error = nullptr;
    sqlite* db = work.isEmpty() ? nullptr : sqlite_open(QFile::encodeName(work).constData(), 0, &error);
    if (db == nullptr || error != nullptr) {
        QString message;
        int rc = error != nullptr ? -1 : SQLITE_CANTOPEN;
        ReportDBError(&message, &rc, error, 1, 0, 1);
        sqlite_freemem(error);
        sqlite_close(db);
        if (!work.isEmpty())
            RemoveWorkFile(work);
        CloseSessionLock();
        EndProgramNow(0);
        return 0;
    }

    const bool built = BuildSchema(db);
    sqlite_close(db);
    // A database that appeared meanwhile is left as it is.
    if (built && ArchiveFiles::RenameWithoutReplacing(work, target))
        return 1;
    if (built)
        SqlGateway::Report({SQLITE_CANTOPEN, {}});
    RemoveWorkFile(work);
    return 0;
}

int CBrinvastelDoc::CreateIndexes(sqlite* db) {
    // An index that exists already stays as it is; its statement's failure means nothing more.
    for (const char* statement : SchemaStatements::IndexStatements())
        SqlGateway::TryExec(db, statement);
    return 1;
}

int CBrinvastelDoc::CreateDefaultGroupsAndUnits() {
    for (const QString& name : {u"Група 1"_s, u"Група 2"_s, u"Група 3"_s}) {
        st_group group{GetMaxGroupID() + 1, name, 0};
        InsertGroup(&group);
    }
    AddUnit(u"бр."_s);
    return 1;
}
