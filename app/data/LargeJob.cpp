/*
 * A shared atomic counts the live guards on all threads; the guard whose end brings it to zero
 * calls malloc_trim.
 */
#include "app/data/LargeJob.h"

#include <atomic>
#include <malloc.h>

namespace {

std::atomic<int> g_running{0};

} // namespace

LargeJob::LargeJob() {
    ++g_running;
}

LargeJob::~LargeJob() {
    if (--g_running == 0)
        GiveBackFreeMemory();
}

void LargeJob::GiveBackFreeMemory() {
    malloc_trim(0);
}
