#include "app/shell/DatabaseCheck.h"

#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"

namespace DatabaseCheck {

namespace {
// The engine's result for a damaged database file.
constexpr int EngineCorrupt = 11;
} // namespace

Structure CheckStructure(sqlite* db) {
    if (db == nullptr)
        return Structure::Failed;
    SqlTable table;
    SqlOutcome outcome;
    {
        const ProgressPumpGuard pump(db, 200);
        outcome = SqlGateway::TryQuery(db, QByteArrayLiteral("PRAGMA integrity_check;"), &table);
    }
    if (outcome.rc == EngineCorrupt)
        return Structure::Damaged;
    if (!outcome.ok())
        return Structure::Failed;
    // A damaged file may also answer with one line naming its problem instead of "ok".
    if (table.rows() != 1 || table.bytes(1, 0) != "ok")
        return Structure::Damaged;
    return Structure::Sound;
}

bool Compact(sqlite* db) {
    if (db == nullptr)
        return false;
    const ProgressPumpGuard pump(db, 1);
    return SqlGateway::TryExec(db, QByteArrayLiteral("VACUUM;")).ok();
}

} // namespace DatabaseCheck
