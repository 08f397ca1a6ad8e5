#pragma once

#include <QString>
#include <functional>

// One running copy of the program per user: a lock file held with flock for the whole run. The
// kernel releases the lock when the process ends, however it ends, so a later start succeeds.
class SingleInstance {
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    // The lock file; DefaultLockPath() unless a test names another.
    explicit SingleInstance(QString lockPath = DefaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // "BVGlobalMutex.lock" in the user's runtime folder ($XDG_RUNTIME_DIR), else in the folder
    // "brinvastel-<user id>" of the temporary folder, else (that name taken by another user) in the
    // user's data folder.
    static QString DefaultLockPath();
    // True when the folder is there (created when missing, 0700), a real folder of the running
    // user that nobody else may write into.
    static bool IsOwnPrivateFolder(const QString& folder);

    // Tries once to take the lock; held until Release() or the end of the process.
    Result TryAcquire();
    // Takes the lock; when another copy holds it, asks whether to end it: Yes ends the other copies
    // (endOthers), waits retryDelayMs and tries again, No answers false. A lock that cannot be made
    // for any other reason (no folder, no right to write, a link in its place) is told to the
    // operator with the reason, and answers false.
    bool AcquireOrAsk(const std::function<void()>& endOthers, int retryDelayMs = 1000);
    // Gives the lock up.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // The system's error number of the last attempt that failed for another reason than a running
    // copy; 0 when there was none.
    int FailureError() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
};
