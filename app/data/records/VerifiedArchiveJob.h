#pragma once

#include "app/data/records/st_backup_job.h"

// The archive made before an operation that changes much at once: of the usual kind and name,
// verified, waited for, with no date recorded and nothing reported (a failure is told by the
// backup itself, the caller only stops).
inline st_backup_job VerifiedArchiveJob() {
    st_backup_job job;
    job.type = -1;
    job.verify = 1;
    job.integrity = 0;
    job.record_date = 0;
    job.report = 0;
    job.progress = 0;
    job.wait = 1;
    return job;
}
