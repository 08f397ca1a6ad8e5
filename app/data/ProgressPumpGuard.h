#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "sqlite2/sqlite.h"

// Keeps the windows painted during the long statements of a connection on the user-interface
// thread: the document's progress pump runs every `period` engine steps while the guard lives.
class ProgressPumpGuard {
public:
    ProgressPumpGuard(sqlite* db, int period) : m_db(db) {
        sqlite_progress_handler(m_db, period, &CBrinvastelDoc::ProgressPump, nullptr);
    }
    ~ProgressPumpGuard() { sqlite_progress_handler(m_db, 0, nullptr, nullptr); }
    ProgressPumpGuard(const ProgressPumpGuard&) = delete;
    ProgressPumpGuard& operator=(const ProgressPumpGuard&) = delete;

private:
    sqlite* m_db;
};
