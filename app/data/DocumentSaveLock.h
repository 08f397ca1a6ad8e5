#pragma once

#include <QString>
#include <functional>
#include <memory>

class SessionLockFile;

// The lock that lets one save of a module's documents at a time into a database, across
// workstations: a file of the module's name beside the database ("modsales.lock" for the sales,
// "modsupplies.lock" for the deliveries), held (flock) for the whole save and removed by its
// holder at the end. A file left by a holder that ended without removing it (a crash, a kill) holds
// nobody out: the next save takes it over.
class DocumentSaveLock {
public:
    // How a wait for the lock ended.
    enum class Outcome {
        Taken,     // this object holds the lock
        TimedOut,  // every attempt found it held by another save
        Cancelled, // the operator gave up waiting
        Failed,    // the file cannot be made or opened (a folder without rights, ...)
    };

    // The lock file of that name of the database in the folder (given with or without its trailing
    // separator).
    DocumentSaveLock(const QString& databaseFolder, const QString& fileName);
    ~DocumentSaveLock();
    DocumentSaveLock(const DocumentSaveLock&) = delete;
    DocumentSaveLock& operator=(const DocumentSaveLock&) = delete;

    QString Path() const { return m_path; }

    // One attempt: true when this object now holds the lock (also when it already did).
    bool TryTake();
    // Attempts up to `attempts` times, pausing `pauseMs` after each failure (the window keeps
    // painting meanwhile); `cancelled` (may be empty) is asked before every attempt and during the
    // pauses.
    Outcome Take(int attempts, int pauseMs, const std::function<bool()>& cancelled = {});
    // Take() with the save's own terms (20 attempts a second apart) and, when they all fail, the
    // operator told to try again; true when the lock is held.
    bool TakeForSave(const std::function<bool()>& cancelled = {});
    // Removes the file and lets go; nothing when not held.
    void Release();

    bool IsHeld() const { return m_file != nullptr; }
    // True when the last take found the file left behind by a holder that had ended.
    bool TookOver() const { return m_tookOver; }

    // The message of a save that could not take the lock in time.
    static QString TimedOutText();

private:
    QString m_path;
    std::unique_ptr<SessionLockFile> m_file;
    bool m_tookOver = false;
    int m_lastError = 0;
};
