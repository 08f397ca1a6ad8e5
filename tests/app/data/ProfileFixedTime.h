#pragma once

#include "platform/Profile.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

// Gives the profile file one fixed modification time, as a file system that keeps times in whole
// seconds (or a clock that did not move) gives every file written within the same second: with
// values of one length, every version of the profile then has the same size and the same time.
inline void GiveProfileTheFixedTime() {
    constexpr time_t kFixedSecond = 1700000000;
    const timespec times[2] = {{0, UTIME_OMIT}, {kFixedSecond, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(Profile::FilePath()).constData(), times, 0);
}
