#pragma once

#include <QString>

// A backup request, passed by value to CBrinvastelDoc::StartBackupJob.
struct st_backup_job {
    int type = -1;       // -1 the database setting `backup_type`, 0 ".Z" (zlib), 1 ".BZ2" (bzip2)
    int verify = -1;     // -1 "AutoVerifyBackup" (when 0, the operator is asked), 0 no, 1 verify
    int integrity = -1;  // 1: the verification runs the engine's integrity check too
    QString source;      // file to back up; empty = the database file
    QString destination; // archive path; empty = CBrinvastelDoc::MakeArchiveName
    int record_date = 0; // 1: today becomes the date of the last archive after success
    int report = 0;      // 1: the operator is told the archive's path after success
    int progress = 0;    // 1: progress goes to the main window (backupProgress)
    int wait = 0;        // 1: StartBackupJob returns only after the job has ended
};
