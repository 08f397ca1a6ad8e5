#pragma once

#include <QString>

class CBrinvastelDoc;

// How a switch of the active database folder ended.
enum class DbSwitchResult {
    NotSwitched,    // declined, or the chosen database cannot be used: the previous one is open
    AlreadyActive,  // the folder is the active one: nothing changed
    FolderRecorded, // folder-only mode: the folder is recorded for the next opening
    Opened,         // the chosen database is open now, at the current schema version
    ProgramEnding,  // the process ends so that the next start opens the chosen folder
};

// Makes the folder (with its trailing "/") the active database folder after the operator's
// confirmation. The remembered folder's slot then holds the previous active folder, so the two
// swap places; *slot (0 when none) tells which slot that was. The slots change only once the
// switch has succeeded (also before a process end that hands the chosen folder to the next start);
// a chosen database that cannot be used brings the previous one back and changes nothing.
// chooseFolderOnly 1 only records the folder.
DbSwitchResult SwitchDatabaseFolder(CBrinvastelDoc& doc, const QString& folder, int chooseFolderOnly,
                                    int* slot);
