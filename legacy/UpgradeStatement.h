#pragma once

#include "legacy/LegacyExport.h"
#include "sqlite2/sqlite.h"

#include <QByteArray>
#include <QList>
#include <functional>

// How long the upgrade steps wait between two tries of a statement the engine answered busy,
// and how often they try in all; every statement has its own count.
constexpr int kUpgradeBusyPauseMs = 50;
constexpr int kUpgradeBusyAttempts = 2500;

// The pause between busy tries. The default sleeps; the upgrade driver may install one that keeps
// the windows painting, tests one that does not wait. Returns the wait it replaced; an empty
// function puts the default back.
using UpgradeBusyWait = std::function<void(int milliseconds)>;
LEGACY_EXPORT UpgradeBusyWait SetUpgradeBusyWait(UpgradeBusyWait wait);

// The result rows of a query: every cell the stored bytes, a NULL cell a null QByteArray (an empty
// text is empty but not null). No row of column names.
using UpgradeRows = QList<QList<QByteArray>>;

// What one statement ended with: the engine's code and its error text (empty on success).
struct UpgradeStatementResult {
    int code = SQLITE_OK;
    QByteArray message;
    bool ok() const { return code == SQLITE_OK; }
};

// Runs the statements of sql, trying again while the engine answers busy (5) up to
// kUpgradeBusyAttempts times; a run that stopped busy goes on from the statement that stopped it,
// so no statement takes effect twice.
LEGACY_EXPORT UpgradeStatementResult RunUpgradeStatement(sqlite* db, const QByteArray& sql);
// Runs the query under the same busy rule and fills rows (emptied first).
LEGACY_EXPORT UpgradeStatementResult RunUpgradeQuery(sqlite* db, const QByteArray& sql, UpgradeRows* rows);

// The engine's printf: %q for text, %d and %lld for numbers. Cell texts read from the database
// go back in through %q or as parsed numbers, never through %s.
LEGACY_EXPORT QByteArray FormatUpgradeSql(const char* format, ...);
