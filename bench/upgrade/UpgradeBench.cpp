// The schema upgrade of a version-1 database that holds the benchmark year (100,000 items and
// 1,000,000 document lines, the data-ops database's rows in the tables of version 1), through the
// whole chain to the current schema, beside the sqlite3 shell dumping the upgraded database and
// loading the dump into a new file (every table and index of the current schema built once). The
// version-1 database is made next to the data-ops database, again whenever that one is newer.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "bench/data_ops/DataOpsDatabase.h"
#include "bench/data_ops/ShellTiming.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"
#include "tests/support/LegacySchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QStringList Column(sqlite* db, const QByteArray& sql, int column) {
    SqlTable table;
    SqlGateway::TryQuery(db, sql, &table);
    QStringList cells;
    for (int row = 1; row <= table.rows(); ++row)
        cells.append(table.text(row, column));
    return cells;
}

QStringList Tables(sqlite* db) {
    return Column(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;", 0);
}

// Fills every table of version 1 with the columns it shares with the same table of the source.
bool CopySharedColumns(sqlite* db, const QString& source) {
    if (!SqlGateway::TryExec(db,
                             SqlGateway::Format("ATTACH '%q' AS src;", QFile::encodeName(source).constData()))
             .ok())
        return false;
    bool copied = SqlGateway::TryExec(db, "BEGIN;").ok();
    for (const QString& table : Tables(db)) {
        const QByteArray name = table.toUtf8();
        const QStringList sourceColumns = Column(db, "PRAGMA src.table_info([" + name + "]);", 1);
        QByteArray shared;
        for (const QString& column : Column(db, "PRAGMA main.table_info([" + name + "]);", 1)) {
            if (sourceColumns.contains(column))
                shared += (shared.isEmpty() ? "[" : ", [") + column.toUtf8() + ']';
        }
        if (shared.isEmpty())
            continue;
        const SqlOutcome outcome =
            SqlGateway::TryExec(db, "INSERT INTO main.[" + name + "] (" + shared + ") SELECT " + shared +
                                        " FROM src.[" + name + "];");
        if (!outcome.ok()) {
            std::fprintf(stderr, "upgrade bench: %s: %s\n", name.constData(), outcome.error.constData());
            copied = false;
        }
    }
    // The settings of version 1 are one row of columns.
    copied = copied && SqlGateway::TryExec(db, "INSERT INTO settings DEFAULT VALUES;").ok();
    copied = SqlGateway::TryExec(db, copied ? "COMMIT;" : "ROLLBACK;").ok() && copied;
    SqlGateway::TryExec(db, "DETACH src;");
    return copied;
}

// The version-1 database, made when missing (or left unfinished: its one transaction then left
// no items).
QString Version1Database() {
    const QString source = DataOpsDatabase::Prepare();
    if (source.isEmpty())
        return {};
    const QString path = QFileInfo(source).dir().filePath(u"upgrade-version1.db"_s);
    sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
    SqlTable items;
    const bool finished = SqlGateway::TryQuery(db, "SELECT COUNT(*) FROM stocks;", &items).ok() &&
                          items.toInt(1, 0) >= DataOpsDatabase::Items;
    items.Clear();
    sqlite_close(db);
    // A data-ops database generated again (its generator changed) brings its rows here too.
    const bool current = QFileInfo(path).lastModified() >= QFileInfo(source).lastModified();
    if (finished && current)
        return path;

    QFile::remove(path);
    std::fprintf(stderr, "upgrade bench: making the version-1 database %s ...\n", qPrintable(path));
    db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
    QByteArray error;
    const bool made = LegacySchema::CreateAll(db, 1, &error) && CopySharedColumns(db, source);
    if (!error.isEmpty())
        std::fprintf(stderr, "upgrade bench: %s\n", error.constData());
    sqlite_close(db);
    if (!made)
        QFile::remove(path);
    return made ? path : QString();
}

// The sqlite3 shell writing the upgraded database out as SQL and reading that into a new file, as
// one pipe ("sqlite3 upgraded .dump | sqlite3 new"): every table and index built once. Seconds;
// negative when it failed.
double DumpAndReloadSeconds(const QString& upgraded) {
    const QString reloaded = upgraded + u".reloaded"_s;
    QFile::remove(reloaded);
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    shell.start(u"bash"_s,
                {u"-o"_s, u"pipefail"_s, u"-c"_s, u"sqlite3 -batch \"$1\" .dump | sqlite3 -batch \"$2\""_s,
                 u"bash"_s, upgraded, reloaded});
    const bool ran = shell.waitForStarted() && shell.waitForFinished(-1) &&
                     shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 &&
                     shell.readAllStandardError().isEmpty();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    QFile::remove(reloaded);
    return ran ? seconds : -1;
}

// The step 9 to 10's questions: identifiers stay, old invoices are kept under negative numbers,
// stock notes keep their numbers. Any other message is a failure and is printed.
int AnswerUpgradeQuestions(const UserMessage& message) {
    static int question = 0;
    if ((message.flags & mb::YesNo) == mb::YesNo)
        return question++ % 6 == 4 ? mb::IdYes : mb::IdNo;
    std::fprintf(stderr, "upgrade bench: %s\n", qPrintable(message.text));
    return mb::IdOk;
}

void BM_UpgradeVersion1ToCurrent(benchmark::State& state) {
    const QString original = Version1Database();
    if (original.isEmpty()) {
        state.SkipWithError("the version-1 database cannot be made");
        return;
    }
    SetUserMessageHook(&AnswerUpgradeQuestions);
    const QString work = original + u".work"_s;
    CBrinvastelDoc doc;
    double seconds = 0;
    double reload = -1;
    for (auto _ : state) {
        QFile::remove(work);
        if (!QFile::copy(original, work)) {
            state.SkipWithError("the work copy cannot be made");
            break;
        }
        sqlite* db = sqlite_open(QFile::encodeName(work).constData(), 0, nullptr);
        QElapsedTimer clock;
        clock.start();
        const int upgraded = doc.UpgradeDatabase(1, db);
        seconds = double(clock.nsecsElapsed()) / 1e9;
        sqlite_close(db);
        if (upgraded != 1) {
            state.SkipWithError("the upgrade failed");
            break;
        }
        state.SetIterationTime(seconds);
        // The yardstick on the same data, in the same run (the iteration's time is the upgrade's).
        reload = DumpAndReloadSeconds(work);
        if (reload <= 0) {
            state.SkipWithError("the sqlite3 shell cannot dump and reload the upgraded database");
            break;
        }
    }
    SetUserMessageHook({});
    QFile::remove(work);
    if (reload > 0) {
        state.counters["dump_reload_ms"] = reload * 1000;
        state.counters["times_dump_reload"] = seconds / reload;
    }
}
BENCHMARK(BM_UpgradeVersion1ToCurrent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
