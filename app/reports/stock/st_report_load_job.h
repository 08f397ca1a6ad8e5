#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class WorkerConnection;

// What a threaded report hands to its loader: built on the user-interface thread when the operator
// applies the conditions, copied by the loader, and never changed while the worker runs. The worker
// reads nothing else of the view, its panel or the document. A report whose rows need more (the
// movement report's start) derives its own job from this one.
struct st_report_load_job {
    QByteArray statement;   // code page 1251: the complete SELECT; empty: nothing is loaded
    QString searchText;     // empty: no search
    QString databasePath;   // CBrinvastelDoc::GetDBFilePath(); opened as UTF-8
    int pricePrecision = 2; // decimals of unit prices and values
    int summary = 0;        // 0 detailed rows, 1 one row per item code
    // 1 when the user may see cost and delivery amounts; the view grants it from the user's rights,
    // a reset job shows "скрито".
    int maySeeAmounts = 0;
    // Run on the worker's connection once it is open, before the statement (empty: nothing): what
    // the statement reads beside the database's tables (the owners of shared invoice lines). False
    // after a failure (the connection's LastFailure()) or a stop.
    std::function<bool(WorkerConnection&)> prepare;

    // Empty texts, precision 2, detailed rows, amounts hidden.
    void Reset() { *this = st_report_load_job{}; }
};
