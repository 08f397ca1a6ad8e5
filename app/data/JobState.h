#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_restore_job.h"
#include "platform/MessageBox.h"

#include <QString>
#include <atomic>
#include <thread>

// One backup or restore job of the document. The user-interface thread fills the request before
// the thread starts; the thread fills the outcome; the user-interface thread reads the outcome only
// after joining the thread, so nothing here needs a lock.
struct CBrinvastelDoc::JobState {
    explicit JobState(Event& cancelEvent) : cancel(cancelEvent) {}
    // Stops and joins a thread still running, and removes a restored file that never replaced the
    // database.
    ~JobState();
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;

    Event& cancel;
    std::thread thread;
    // Set by the thread as its last act.
    std::atomic<bool> finished{false};
    // False once the user-interface thread has handled the end.
    bool endPending = true;

    // The request.
    int restore = 0; // 1 a restore job, 0 a backup job
    st_backup_job backup;
    st_restore_job restoreJob;

    // The outcome.
    int archived = 0;       // the backup's archive is in its place
    bool cancelled = false; // the thread stopped on the cancel event
    SqlOutcome dbFailure;   // a failure of the job's own connection, reported at the end
    QString message;        // a failure to tell the operator at the end
    unsigned messageFlags = mb::Ok | mb::IconError;
    // The restore: the unpacked and checked file waiting to replace the database, and the date and
    // time that names the kept database.
    QString restoredFile;
    int restoredHold = -1; // the job's hold on the restored file (TemporaryFiles), -1 none
    QString stamp;
    // Lets go of the hold on the restored file.
    void ReleaseRestoredHold();
};
