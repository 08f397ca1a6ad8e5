/*
 * Gives each test a database file made from one template. The first fixture in a program builds a
 * new database through CBrinvastelDoc, adds the default groups and units, and keeps the file's
 * bytes in a static. Later fixtures write those bytes over the database path. The constructor
 * installs a program-exit hook that records each exit request instead of ending the program. doc()
 * creates the document lazily, and db, exec, value and rows all go through it; storeMeanwhile
 * writes through a second connection from a timer while the test waits.
 */
#include "tests/support/DatabaseFixture.h"

#include "tests/support/QueryRows.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/resources/ProgramStrings.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The bytes of a new database, made once per test program.
QByteArray& TemplateDatabase() {
    // Stays empty until a build succeeds, so after a failed build the next fixture tries again.
    static QByteArray bytes;
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate drops a longer leftover file's tail; the result is true only when every byte was
    // written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

DatabaseFixture::DatabaseFixture()
    : m_exitHook(SetProgramExitHook, [this](ProgramExitKind kind, int code) {
          m_exitRequests.append({kind == ProgramExitKind::EndNow, code});
      }) {
    RegisterProgramStrings();
    QDir().mkpath(dataFolder());
    if (TemplateDatabase().isEmpty()) {
        {
            CBrinvastelDoc creator;
            if (creator.CreateNewDatabase() != 1 || creator.GetDB(1) == nullptr) {
                ADD_FAILURE() << "the new database could not be created";
                return;
            }
            creator.CreateDefaultGroupsAndUnits();
        }
        QFile file(databasePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the new database cannot be read";
            return;
        }
        TemplateDatabase() = file.readAll();
        // The records made while building are cleared so the first test does not see them.
        recorder().clear();
        // The first fixture keeps the file it just built rather than rewriting it.
        return;
    }
    if (!WriteFile(databasePath(), TemplateDatabase()))
        ADD_FAILURE() << "cannot write " << databasePath().toStdString();
}

DatabaseFixture::~DatabaseFixture() {
    // Destroying the timer's owner first drops a pending callback, which uses m_other and this.
    // m_other is then closed if that callback never ran.
    m_meanwhileTimerOwner.reset();
    if (m_other != nullptr)
        sqlite_close(m_other);
}

bool DatabaseFixture::storeMeanwhile(const QByteArray& sql) {
    // The transaction begins now; the SQL and COMMIT run only once the event loop turns. On false,
    // m_other may still be open, and the destructor closes it.
    m_other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    if (m_other == nullptr || sqlite_exec(m_other, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Only a wait that keeps the program's events running lets the timer fire.
    m_meanwhileTimerOwner = std::make_unique<QObject>();
    QTimer::singleShot(0, m_meanwhileTimerOwner.get(), [this, sql] {
        char* error = nullptr;
        if (sqlite_exec(m_other, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql.constData() << ": " << (error != nullptr ? error : "");
            sqlite_freemem(error);
        }
        // True only when COMMIT succeeds, which it can do even after the statement failed.
        m_storedMeanwhile = sqlite_exec(m_other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite_close(m_other);
        m_other = nullptr;
    });
    return true;
}

CBrinvastelDoc& DatabaseFixture::doc() {
    // After closeDoc, the next call makes a new document on the same file.
    if (!m_doc)
        m_doc = std::make_unique<CBrinvastelDoc>();
    return *m_doc;
}

sqlite* DatabaseFixture::db() {
    return doc().GetDB(1);
}

void DatabaseFixture::closeDoc() {
    m_doc.reset();
}

QString DatabaseFixture::dataFolder() const {
    return appDataFolder() + u"Brinvastel/"_s;
}

QString DatabaseFixture::databasePath() const {
    return dataFolder() + u"tormex.db"_s;
}

void DatabaseFixture::exec(const QByteArray& sql) {
    const SqlOutcome outcome = SqlGateway::TryExec(db(), sql);
    if (!outcome.ok())
        ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
}

QString DatabaseFixture::value(const QByteArray& sql) {
    SqlTable table;
    const SqlOutcome outcome = SqlGateway::TryQuery(db(), sql, &table);
    if (!outcome.ok())
        ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
    // Row 1, column 0 of the table is returned even when the query failed.
    return table.text(1, 0);
}

QStringList DatabaseFixture::rows(const QByteArray& sql) {
    return Rows(db(), sql);
}
