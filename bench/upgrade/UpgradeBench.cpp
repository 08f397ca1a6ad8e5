// The schema upgrade of a version-1 database that holds the benchmark year (100,000 items and
// 1,000,000 document lines, the data-ops database's rows in the tables of version 1), through the
// whole chain to the current schema, beside the sqlite3 shell copying the same tables. The
// version-1 database is made once next to the data-ops database.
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
    if (finished)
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

// The sqlite3 shell copying every table of the database into a new file in one transaction; the
// fastest of three runs, in seconds.
double ShellCopySeconds(const QString& database) {
    const QString copy = database + u".shell-copy"_s;
    sqlite* db = sqlite_open(QFile::encodeName(database).constData(), 0, nullptr);
    QByteArray script = "ATTACH '" + QFile::encodeName(copy) + "' AS copy;\nBEGIN;\n";
    for (const QString& table : Tables(db))
        script +=
            "CREATE TABLE copy.[" + table.toUtf8() + "] AS SELECT * FROM main.[" + table.toUtf8() + "];\n";
    script += "COMMIT;\n";
    sqlite_close(db);
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        QFile::remove(copy);
        const double seconds = ShellTiming::RunShell(database, script);
        if (seconds >= 0 && (best < 0 || seconds < best))
            best = seconds;
    }
    QFile::remove(copy);
    return best;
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
    const double shell = ShellCopySeconds(original);
    if (shell <= 0) {
        state.SkipWithError("the sqlite3 shell cannot copy the tables");
        return;
    }
    SetUserMessageHook(&AnswerUpgradeQuestions);
    const QString work = original + u".work"_s;
    CBrinvastelDoc doc;
    double seconds = 0;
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
    }
    SetUserMessageHook({});
    QFile::remove(work);
    state.counters["shell_copy_ms"] = shell * 1000;
    state.counters["times_shell"] = seconds / shell;
}
BENCHMARK(BM_UpgradeVersion1ToCurrent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
