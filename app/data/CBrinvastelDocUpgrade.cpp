#include "app/data/CBrinvastelDoc.h"

#include "app/data/IWaitIndicator.h"
#include "app/data/LargeJob.h"
#include "app/data/SqlGateway.h"
#include "app/data/UiWait.h"
#include "app/data/UpgradeConnection.h"
#include "app/data/records/st_backup_job.h"
#include "legacy/UpgradeStatement.h"
#include "legacy/legacy.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// The wait box of one upgrade: it goes on every path out.
class UpgradeWaitBox {
public:
    explicit UpgradeWaitBox(IWaitIndicator* indicator) : m_indicator(indicator) {}
    ~UpgradeWaitBox() { Close(); }
    UpgradeWaitBox(const UpgradeWaitBox&) = delete;
    UpgradeWaitBox& operator=(const UpgradeWaitBox&) = delete;

    // Shows the text and lets the box paint before the work goes on.
    void Show(const QString& text) {
        UiWait::PumpWaitingEvents();
        if (m_indicator != nullptr)
            m_indicator->Show(text);
        m_shown = true;
        UiWait::PumpWaitingEvents();
    }
    void Close() {
        if (m_shown && m_indicator != nullptr)
            m_indicator->Close();
        m_shown = false;
    }

private:
    IWaitIndicator* m_indicator;
    bool m_shown = false;
};

// The safety archive of the database file as it is before the upgrade: ".BZ2", verified with the
// integrity check, made while the windows keep painting. True only when the archive was made: an
// upgrade whose archive failed or was cancelled does not go on.
bool MakeSafetyArchive(CBrinvastelDoc& doc) {
    st_backup_job job;
    job.type = 1;
    job.verify = 1;
    job.integrity = 1;
    job.record_date = 0;
    job.report = 0;
    job.progress = 0;
    job.wait = 1;
    return doc.StartBackupJob(job) == 1;
}

// While it lives, the upgrade library's steps pause between busy tries as the program's other
// waits do: the windows keep painting and operator input is dropped.
class LibraryBusyWait {
public:
    LibraryBusyWait()
        : m_previous(SetUpgradeBusyWait([](int milliseconds) { UiWait::Pause(milliseconds); })) {}
    ~LibraryBusyWait() { SetUpgradeBusyWait(std::move(m_previous)); }
    LibraryBusyWait(const LibraryBusyWait&) = delete;
    LibraryBusyWait& operator=(const LibraryBusyWait&) = delete;

private:
    UpgradeBusyWait m_previous;
};

// The page caches of the upgrade's connection, main and temporary database: 64 MB each.
constexpr const char* kUpgradeCaches = "PRAGMA cache_size = -65536; PRAGMA temp.cache_size = -65536;";

// The schema the chain ends at.
constexpr int kCurrentVersion = 24;
// The last step the upgrade library holds ends at this version.
constexpr int kLibraryStepsEnd = 22;

} // namespace

int CBrinvastelDoc::UpgradeWithBackup(int version, int inPlace) {
    const LargeJob largeJob;
    const int answer = ShowMessageBox(
        u"ВНИМАНИЕ!!!\n\nС цел осигуряване на съвместимост с новата версия на Brinvastel, програмата ще "
        u"актуализира структурата на базата данни. В зависимост от големината на файла операцията може да "
        u"отнеме известно време и не трябва да бъде прекъсвана. Променената база данни няма да бъде "
        u"съвместима със старите версии на продукта, затова преди да започне процеса на преструктуриране, "
        u"програмата автоматично ще създаде архив на текущите данни.\r\n\r\nЖелаете ли да продължите?"_s,
        mb::YesNo | mb::IconWarning);
    if (answer != mb::IdYes)
        return 0;

    UpgradeWaitBox waitBox(m_waitIndicator);
    waitBox.Show(u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s);
    if (!MakeSafetyArchive(*this))
        return 0;
    waitBox.Show(u"БАЗАТА ДАННИ СЕ ПРЕСТРУКТУРИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s);

    if (version != kCurrentVersion) {
        const int upgraded = inPlace == 0 && IsDatabaseOnNetworkPath() == 1 ? UpgradeOnWorkCopy(version)
                                                                            : UpgradeOnDatabaseFile(version);
        if (upgraded != 1)
            return 0;
    }

    waitBox.Close();
    ShowMessageBox(u"Базата данни беше обновена успешно към формат %1"_s.arg(kCurrentVersion),
                   mb::Ok | mb::IconInformation);
    return 1;
}

int CBrinvastelDoc::UpgradeOnDatabaseFile(int version) {
    UpgradeConnection connection(GetDBFilePath());
    return connection.RunUpgrade(*this, version);
}

int CBrinvastelDoc::UpgradeDatabase(int version, sqlite* db) {
    WaitForBackupJobEnd();
    if (version < 1 || version >= kCurrentVersion)
        return 1;
    // The library's steps wait out a busy database with the windows painting.
    const LibraryBusyWait busyWait;
    // The steps copy whole tables into temporary ones and back; with the engine's small default
    // caches the copies and the lookups beside them read the same pages from the files again and
    // again. The connection serves the upgrade only.
    SqlGateway::TryExec(db, kUpgradeCaches);
    for (int from = version; from < kLibraryStepsEnd; ++from) {
        // A step the library lacks stops the chain as a failed one would: the file keeps the
        // version the last step done gave it.
        const UpgradeStepFunc step = FindUpgradeStep(from);
        if (step == nullptr || step(db) != 1)
            return 0;
    }
    if (version <= kLibraryStepsEnd && UpgradeDB_22_TO_23(db) != 1)
        return 0;
    return UpgradeDB_23_TO_24(db);
}

void CBrinvastelDoc::WaitForBackupJobEnd() {
    if (IsBackupRunning() != 1)
        return;
    // One wait until the job's end, what was typed in its last moment dropped too.
    const UiWait::WaitScope waiting;
    int waits = 0;
    while (IsBackupRunning() == 1) {
        if (waits == 2500) {
            const int answer = ShowMessageBox(u"Програмата все още изчаква да завърши създаването на архива. "
                                              u"Желаете ли да изчакате още?"_s,
                                              mb::YesNo | mb::IconWarning);
            if (answer != mb::IdYes)
                return;
            waits = 0;
        }
        UiWait::Pause(100);
        ++waits;
    }
}
