#pragma once

// A job that takes much memory for a while and frees it at its end: a CSV import command (the file
// read, shown and stored), a background worker's run (every list load and threaded report: its
// shared block holds one), an export built whole in memory, a print job or preview, a backup or
// restore, an upgrade. The heap keeps its free memory for the speed of
// the statements that follow (NumberColumnGuard sets the allocator's thresholds high), so what a
// large job freed would stay with the process for the rest of the session: when the last large job
// running ends, the free memory of every heap goes back to the system, once.
//
// Declare one at the start of the job, in the scope that owns the job's data, so that the data is
// freed before the guard ends. Guards nest and may live on any thread.
class LargeJob {
public:
    LargeJob();
    ~LargeJob();
    LargeJob(const LargeJob&) = delete;
    LargeJob& operator=(const LargeJob&) = delete;

    // Gives the free memory of every heap back to the system now.
    static void GiveBackFreeMemory();
};
