#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "bench/data_ops/DataOpsDatabase.h"

#include <QFile>
#include <QLatin1StringView>
#include <QString>
#include <memory>

// The benchmark database (DataOpsDatabase) and a document on it, made on first use and shared by
// every benchmark of the program; read only (writers take OwnCopy).
struct BenchSession {
    QString path;
    std::unique_ptr<CBrinvastelDoc> doc;

    static BenchSession& Get() {
        static BenchSession session = [] {
            BenchSession made;
            made.path = DataOpsDatabase::Prepare();
            if (!made.path.isEmpty())
                made.doc = std::make_unique<CBrinvastelDoc>();
            return made;
        }();
        return session;
    }
    // The same database copied afresh into a folder of the program's own ("data_ops-<name>") once
    // per run, with a document on the copy: for benchmarks that write, so that the shared database
    // stays as generated for every other benchmark, whatever order they run in.
    static BenchSession& OwnCopy(const char* name) {
        static BenchSession session = [name] {
            BenchSession made;
            const QString shared = DataOpsDatabase::Prepare();
            if (shared.isEmpty())
                return made;
            const QString copy = UseBenchDataFolder(QStringLiteral("data_ops-") + QLatin1StringView(name));
            QFile::remove(copy);
            QFile::remove(copy + QStringLiteral("-journal"));
            if (!QFile::copy(shared, copy))
                return made;
            made.path = copy;
            made.doc = std::make_unique<CBrinvastelDoc>();
            return made;
        }();
        return session;
    }
    // True when the database exists and the document could open it.
    bool Ready() const { return doc != nullptr && doc->GetDB(1) != nullptr; }
};
