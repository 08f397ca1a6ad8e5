#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "bench/data_ops/DataOpsDatabase.h"

#include <QString>
#include <memory>

// The benchmark database (DataOpsDatabase) and a document on it, made on first use and shared by
// every benchmark of the program.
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
    // True when the database exists and the document could open it.
    bool Ready() const { return doc != nullptr && doc->GetDB(1) != nullptr; }
};
