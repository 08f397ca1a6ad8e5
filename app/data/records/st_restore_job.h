#pragma once

#include <QString>

// A restore from an archive: filled by the restore dialog before the job starts, completed by the
// job. The "before" values describe the live database and session when the restore starts, the
// "after" values the restored database.
struct st_restore_job {
    int type = 1;      // 1 bzip2 archive, 0 zlib archive
    int check = 0;     // 1: the unpacked file is checked before it replaces the database
    int integrity = 0; // 1: the check includes the engine's integrity check
    QString archive;   // the chosen archive
    QString target;    // the database file to replace: the database folder + "tormex.db"
    int progress = 0;  // 1: progress goes to the restore dialog (restoreProgress)
    int version_before = 24;
    int accounts_before = 0;
    QString user_before;
    QString password_before;
    QString permissions_before;
    int version_after = 24;
    int accounts_after = 0;
    QString password_after;
    QString permissions_after;
    int restart_needed = 0; // 1: the operator has to restart the program
    // Where the replaced database was kept (target + "-" + YYYYMMDDhhmmss); empty when there was
    // none to keep or the restore did not replace it.
    QString kept_database;

    // Gives every field its blank value.
    void Reset() { *this = st_restore_job(); }
};
