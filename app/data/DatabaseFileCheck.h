#pragma once

#include <QString>
#include <QStringList>

class Event;

// Whether a database file (an unpacked archive, a verification copy, the database itself) is one
// this program can work with: it opens, it answers its version row, its version is one the program
// knows, it holds the program's tables, and (when asked) the engine's integrity check passes.
namespace DatabaseFileCheck {

enum class Verdict {
    Usable,
    Unreadable,      // no database, damaged, or without a version row
    NewerVersion,    // a schema version above the program's (or 0)
    ForeignTables,   // a database, but without the program's tables
    IntegrityFailed, // the integrity check found damage
    Cancelled        // the cancel event stopped the check
};

struct Finding {
    Verdict verdict = Verdict::Unreadable;
    int version = 0;           // the version row's value, when it was read
    QStringList missingTables; // for ForeignTables
    bool usable() const { return verdict == Verdict::Usable; }
};

// Examines the file on a connection of its own. The integrity check (when asked) is long on a large
// file: a set cancel event (may be null) interrupts it within a fraction of a second.
Finding Examine(const QString& path, bool integrity, Event* cancel);

} // namespace DatabaseFileCheck
