#include "app/data/CBrinvastelDoc.h"

#include "app/data/JobLeftovers.h"
#include "app/data/NumberColumnGuard.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SessionLockFile.h"
#include "app/data/SqlGateway.h"
#include "app/data/StockNoteKindRepair.h"
#include "app/data/StoreRows.h"
#include "app/data/UiWait.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// True when the connection's file is of the schema this program writes.
bool IsOfCurrentSchema(sqlite* db) {
    SqlTable version;
    return SqlGateway::TryQuery(
               db, QByteArrayLiteral("SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
               &version)
               .ok() &&
           version.rows() > 0 && version.toInt(1, 0) == SchemaStatements::CurrentVersion;
}

} // namespace

CBrinvastelDoc::CBrinvastelDoc() {
    OpenSessionLock(nullptr, 0);
    m_activeStore.Reset();
    m_currentUser.Reset();
    m_currentUser.is_admin = 1;
    m_startupFlag = 1;
    m_openedFlag = 0;
}

CBrinvastelDoc::~CBrinvastelDoc() {
    if (m_lockFile)
        CloseSessionLock();
    sqlite_close(m_db);
    m_db = nullptr;
}

bool CBrinvastelDoc::OpenConnection(QByteArray* engineError) {
    char* error = nullptr;
    m_db = sqlite_open(QFile::encodeName(GetDBFilePath()).constData(), 0, &error);
    if (m_db != nullptr && error == nullptr) {
        // A file some other tool left in write-ahead-log mode goes back to a rollback journal, the
        // mode the program's backup and restore expect (a file in use elsewhere stays as it is).
        SqlGateway::TryExec(m_db, QByteArrayLiteral("PRAGMA journal_mode=DELETE;"), BusyPolicy{1, 0});
        return true;
    }
    *engineError = QByteArray(error == nullptr ? "unable to open database file" : error);
    sqlite_freemem(error);
    sqlite_close(m_db);
    m_db = nullptr;
    return false;
}

void CBrinvastelDoc::ReportOpenFailure(const QByteArray& engineError) {
    QString message;
    int rc = -1;
    ReportDBError(&message, &rc, engineError.constData(), 1, 0, 1);
}

sqlite* CBrinvastelDoc::RefuseDamagedFile() {
    const int answer = ShowMessageBox(u"Базата данни е повредена или не е валиден файл на Brinvastel.\n"
                                      u"Желаете ли програмата да я премахне и да създаде нова база "
                                      u"данни на нейно място?"_s,
                                      mb::YesNo | mb::IconError);
    CloseDatabase();
    if (answer == mb::IdYes) {
        // The engine and other copies let go of the file before it is renamed.
        UiWait::Pause(1000);
        const QString brokenPath =
            GetDBFilePath() + QDateTime::currentDateTime().toString(u"'.broken-'yyyyMMddHHmmss"_s);
        QFile damaged(GetDBFilePath());
        if (damaged.rename(brokenPath)) {
            ShowMessageBox(u"Повредената база данни беше преименувана. Стартирайте програмата "
                           u"отново за да създадете нова база данни."_s,
                           mb::Ok | mb::IconInformation);
        } else {
            // Not renamed: say why instead of claiming it was.
            QString message;
            int rc = -1;
            ReportDBError(&message, &rc, ToAnsi(damaged.errorString()).constData(), 1, 0, 1);
        }
    }
    RequestQuit(0);
    return nullptr;
}

sqlite* CBrinvastelDoc::GetDB(int check) {
    if (m_openedFlag == 1 && m_db != nullptr)
        return m_db;

    if (!QFileInfo(GetDBFilePath()).isFile()) {
        JobLeftovers::ReportMissingDatabase(GetDBFolder(0));
        const int answer = ShowMessageBox(
            u"Базата данни не може да бъде открита в указания път или нямате достъп до тази директория. "
            u"Желаете ли да създадете нова база данни?"_s,
            mb::YesNo | mb::IconError);
        if (answer != mb::IdYes) {
            CloseSessionLock();
            RequestQuit(0);
            return nullptr;
        }
        if (CreateNewDatabase() != 1)
            return nullptr;
        QByteArray error;
        if (!OpenConnection(&error)) {
            ReportOpenFailure(error);
            CloseSessionLock();
            RequestQuit(0);
            return nullptr;
        }
        m_openedFlag = 1;
        AdoptOpenedDatabase();
        return m_db;
    }

    QByteArray error;
    if (!OpenConnection(&error)) {
        // The engine refuses a file it can read but does not recognise: that is a damaged file,
        // not a file it cannot reach.
        if (check == 1 && QFile(GetDBFilePath()).open(QIODevice::ReadOnly))
            return RefuseDamagedFile();
        ReportOpenFailure(error);
        CloseSessionLock();
        RequestQuit(0);
        return nullptr;
    }

    if (check == 1) {
        if (IsDatabaseFileValid() == 0)
            return RefuseDamagedFile();
        const int version = GetDBVersion();
        if (version <= 0 || version > 24) {
            ShowMessageBox(u"Версията на базата данни ("_s + GetDBFilePath() +
                               u") е несъвместима с версията на Brinvastel! За да я заредите е "
                               u"необходимо да инсталирате най-актуалната версия на програмата."_s,
                           mb::Ok | mb::IconError);
            CloseDatabase();
            RequestQuit(0);
            return nullptr;
        }
        // Statements of the current schema on an older one would fail or, worse, change the wrong
        // columns: a database the upgrade did not carry forward is not used.
        if (version < 24 && UpgradeWithBackup(version, 1) != 1) {
            ShowMessageBox(u"Базата данни ("_s + GetDBFilePath() +
                               u") не беше актуализирана до версията, с която работи Brinvastel, и "
                               u"програмата не може да я използва. Програмата ще бъде затворена."_s,
                           mb::Ok | mb::IconError);
            CloseDatabase();
            RequestQuit(0);
            return nullptr;
        }
    }

    m_openedFlag = 1;
    AdoptOpenedDatabase();
    return m_db;
}

void CBrinvastelDoc::AdoptOpenedDatabase() {
    // The net and the rows are made for the current schema; an older file gets them once upgraded
    // (the upgrade's own connection never has the net).
    if (!IsOfCurrentSchema(m_db))
        return;
    NumberColumnGuard::Install(m_db);
    // Every item has its row in every store; a database written without one (a store added after
    // its items) gets it now. A failure is reported and the database is used as it is.
    StoreRows::AddMissing(m_db);
    // A stock note an earlier version left under the kind of a document it no longer belongs to
    // takes the kind of the invoice that holds it; a failure is reported and the notes stay as
    // they were.
    StockNoteKindRepair::RebindToHoldingInvoices(m_db);
    ReloadSessionRecords();
    emit databaseOpened();
}

int CBrinvastelDoc::CloseDatabase() {
    if (m_db != nullptr) {
        sqlite_close(m_db);
        m_db = nullptr;
        CloseSessionLock();
    }
    m_openedFlag = 0;
    return 1;
}

int CBrinvastelDoc::ReopenDatabase() {
    if (!QFileInfo(GetDBFilePath()).isFile())
        return 0;
    sqlite_close(m_db);
    m_db = nullptr;
    QByteArray error;
    if (!OpenConnection(&error)) {
        ReportOpenFailure(error);
        ShowMessageBox(FromAnsi(error), mb::Ok);
        return 0;
    }
    if (!m_lockFile)
        OpenSessionLock(nullptr, 0);
    m_openedFlag = 1;
    AdoptOpenedDatabase();
    return 1;
}

int CBrinvastelDoc::ProgressPump(void*) {
    // The engine may call this after every step of a statement. Running the events some sixty
    // times a second keeps the windows painted; running them on every call made long statements
    // (the upgrade's table copies, VACUUM) many times slower. The clock is read on every 64th call.
    thread_local unsigned calls = 0;
    thread_local QElapsedTimer sincePump;
    if (sincePump.isValid() && (++calls % 64 != 0 || sincePump.elapsed() < 16))
        return 0;
    sincePump.start();
    UiWait::PumpWaitingEvents();
    return 0;
}
