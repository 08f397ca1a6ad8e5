#include "app/data/DocumentSaveLock.h"

#include "app/data/SessionLockFile.h"
#include "app/data/UiWait.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The save's terms: about twenty seconds of waiting.
constexpr int SaveAttempts = 20;
constexpr int SavePauseMs = 1000;
// The pause is cut in slices so that a cancel is seen soon.
constexpr int PauseSliceMs = 100;

bool Asked(const std::function<bool()>& cancelled) {
    return cancelled && cancelled();
}

// Pauses, keeping the window painting; false when cancelled meanwhile.
bool PauseUnlessCancelled(int milliseconds, const std::function<bool()>& cancelled) {
    for (int waited = 0; waited < milliseconds; waited += PauseSliceMs) {
        if (Asked(cancelled))
            return false;
        UiWait::Pause(std::min(PauseSliceMs, milliseconds - waited));
    }
    return !Asked(cancelled);
}

} // namespace

DocumentSaveLock::DocumentSaveLock(const QString& databaseFolder, const QString& fileName)
    : m_path(QDir(databaseFolder).filePath(fileName)) {}

DocumentSaveLock::~DocumentSaveLock() {
    Release();
}

QString DocumentSaveLock::TimedOutText() {
    return u"Програмата не успя да резервира базата данни за запис в продължение на прекалено дълъг "
           u"период. Моля, опитайте отново."_s;
}

bool DocumentSaveLock::TryTake() {
    if (m_file)
        return true;
    m_lastError = 0;
    m_file = SessionLockFile::Acquire(m_path, &m_lastError);
    m_tookOver = m_file && m_file->TookOver();
    return m_file != nullptr;
}

DocumentSaveLock::Outcome DocumentSaveLock::Take(int attempts, int pauseMs,
                                                 const std::function<bool()>& cancelled) {
    // One wait from the first refused attempt until the last, what was typed in its last moment
    // (the attempt that takes the lock) dropped too. A lock taken at once waits for nothing.
    std::optional<UiWait::WaitScope> waiting;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (Asked(cancelled))
            return Outcome::Cancelled;
        if (TryTake())
            return Outcome::Taken;
        // Only a lock held by another save is worth waiting for.
        if (m_lastError != EWOULDBLOCK && m_lastError != EAGAIN)
            return Outcome::Failed;
        if (!waiting && UiWait::OnUiThread())
            waiting.emplace();
        if (!PauseUnlessCancelled(pauseMs, cancelled))
            return Outcome::Cancelled;
    }
    return Outcome::TimedOut;
}

bool DocumentSaveLock::TakeForSave(const std::function<bool()>& cancelled) {
    const Outcome outcome = Take(SaveAttempts, SavePauseMs, cancelled);
    if (outcome == Outcome::TimedOut || outcome == Outcome::Failed)
        ShowMessageBox(TimedOutText(), mb::Ok | mb::IconError);
    return outcome == Outcome::Taken;
}

void DocumentSaveLock::Release() {
    if (m_file)
        m_file->Release();
    m_file.reset();
}
