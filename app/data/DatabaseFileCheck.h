#pragma once

#include "app/data/SqlGateway.h"

#include <QString>
#include <QStringList>

class Event;
struct sqlite;

// Whether a database file (an unpacked archive, a verification copy, the database itself) is one
// this program can work with: it opens, it answers its version, its version is one the program
// knows, it holds the program's tables, and (when asked) the engine's integrity check passes.
namespace DatabaseFileCheck {

// The settings query of the version failed because the file is older than the settings rows: no
// settings table (or one without key and value columns, versions 1 to 5). Such a file keeps its
// version in the table `version`.
bool IsOlderLayout(const SqlOutcome& outcome);

// The version a database records, read without changing the file: the settings row "dbversion"
// (versions 9 on; a NULL value is the current version), else the first row of the table `version`
// of the files up to version 8, an empty one counting as 1 (the opening writes that row).
struct RecordedVersion {
    bool found = false;
    int version = 0;
    SqlOutcome failure; // the read that failed, when none was found
};
RecordedVersion ReadRecordedVersion(sqlite* db);

enum class Verdict {
    Usable,
    Unreadable,      // no database, damaged, or without a recorded version
    NewerVersion,    // a schema version above the program's (or 0)
    ForeignTables,   // a database, but without the program's tables
    IntegrityFailed, // the integrity check found damage
    Cancelled        // the cancel event stopped the check
};

struct Finding {
    Verdict verdict = Verdict::Unreadable;
    int version = 0;           // the recorded version, when it was read
    QStringList missingTables; // for ForeignTables
    bool usable() const { return verdict == Verdict::Usable; }
};

// Examines the file on a connection of its own. The integrity check (when asked) is long on a large
// file: a set cancel event (may be null) interrupts it within a fraction of a second.
Finding Examine(const QString& path, bool integrity, Event* cancel);

} // namespace DatabaseFileCheck
