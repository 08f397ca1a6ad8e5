#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QDir>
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
