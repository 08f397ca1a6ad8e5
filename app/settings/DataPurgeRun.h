#pragma once

#include "app/data/SqlGateway.h"
#include "app/settings/DataPurgeChoice.h"

#include <QString>
#include <functional>

class CBrinvastelDoc;

// The data purge itself, after the operator confirmed it: the archive asked for, the statements
// (with the opening stock counts of a previous-period purge) run back to back in one transaction,
// then the database compacted. Between the statements the windows keep painting while operator
// input is dropped, so nothing new starts meanwhile.
class DataPurgeRun {
public:
    enum class Outcome {
        Purged,       // deleted and compacted
        NotCompacted, // deleted, but the compaction failed (failure holds why)
        NoArchive,    // the archive asked for was not made; nothing changed
        NoStore,      // the opening stock counts found no store; nothing changed
        NotPrepared,  // a lookup for the opening stock counts failed (reported); nothing changed
        NotPurged,    // a statement of the transaction failed (failure holds why); nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Purged;
        SqlOutcome failure; // the engine's answer of the failed statement, not yet reported
    };

    // Runs the purge of the choice; tell shows the operator what is being done.
    static Result Run(CBrinvastelDoc& doc, const DataPurgeChoice& choice,
                      const std::function<void(const QString&)>& tell);
};
