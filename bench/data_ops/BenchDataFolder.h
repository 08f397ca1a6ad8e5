#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"

#include <QDir>
#include <QFile>
#include <QString>

// Points the program's folders and profile at the benchmark's own folder under $BV_BENCH_DATA
// (default ./bench-data), made when missing, and answers the database path the program then uses.
inline QString UseBenchDataFolder(const QString& name) {
    QString base = qEnvironmentVariable("BV_BENCH_DATA");
    if (base.isEmpty())
        base = QDir::currentPath() + QStringLiteral("/bench-data");
    const QString folder = base + u'/' + name + u'/';
    for (const char* sub : {"appdata", "program", "profile"})
        QDir().mkpath(folder + QLatin1StringView(sub));
    Folders::OverrideCommonAppData(folder + QStringLiteral("appdata/"));
    Folders::OverrideProgramFolder(folder + QStringLiteral("program/"));
    Profile::SetLocation(folder + QStringLiteral("profile"));
    return CBrinvastelDoc::GetDBFilePath();
}

// True when the database at `path` exists and its generator finished it: the settings row `key`
// holds the generator's `version`.
inline bool IsFinishedBenchDatabase(const QString& path, const char* key, int version) {
    if (!QFile::exists(path))
        return false;
    sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
    SqlTable table;
    const SqlOutcome outcome = SqlGateway::TryQuery(
        db, SqlGateway::Format("SELECT key_value FROM settings WHERE key_name = '%s';", key), &table);
    const bool finished = outcome.ok() && table.toInt(1, 0) == version;
    table.Clear();
    sqlite_close(db);
    return finished;
}
