#include "app/settings/DataPurgeRun.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/TransactionGuard.h"
#include "app/data/UiWait.h"
#include "app/data/records/VerifiedArchiveJob.h"
#include "app/settings/DataPurgeStatements.h"
#include "app/settings/OpeningStockCounts.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

// The archive before the purge: the usual kind and name, always verified, told about only when it
// fails; true only when the archive was made.
bool ArchiveBeforePurge(CBrinvastelDoc& doc) {
    return doc.StartBackupJob(VerifiedArchiveJob()) == 1;
}

} // namespace

DataPurgeRun::Result DataPurgeRun::Run(CBrinvastelDoc& doc, const DataPurgeChoice& choice,
                                       const std::function<void(const QString&)>& tell) {
    const auto say = [&tell](const QString& text) {
        if (tell)
            tell(text);
    };
    say(u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s);
    UiWait::PumpWaitingEvents();
    // Deleting without the archive the operator asked for would leave no way back.
    if (choice.backupFirst && !ArchiveBeforePurge(doc))
        return {Outcome::NoArchive, {}};
    UiWait::PumpWaitingEvents();
    say(u"ПРОГРАМАТА ПОДГОТВЯ ЗАЯВКИТЕ КЪМ БАЗАТА ДАННИ..."_s);
    UiWait::PumpWaitingEvents();
    // The wait cursor from the preparation to the end of the purge.
    const WaitCursor waitCursor;

    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return {Outcome::NotPurged, {}};
    // The opening counts are read inside the purge's own transaction, their numbers included: a
    // document or a count another copy stores meanwhile waits for the purge, so the counts hold
    // the stock of the day as the purge leaves it, under numbers no other count took.
    TransactionGuard transaction(db, {}, SqlReport::None);
    if (!transaction.IsOpen())
        return {Outcome::NotPurged, transaction.Failure()};
    QList<QByteArray> openingCounts;
    if (choice.purgeMode == DataPurgeChoice::PreviousPeriod) {
        switch (OpeningStockCounts::Build(doc, choice.cutDate, tell, &openingCounts)) {
        case OpeningStockCounts::Outcome::NoStore:
            return {Outcome::NoStore, {}};
        case OpeningStockCounts::Outcome::Failed:
            return {Outcome::NotPrepared, {}};
        case OpeningStockCounts::Outcome::Ready:
            break;
        }
    }
    const QList<QByteArray> statements = DataPurgeStatements::Build(choice, openingCounts);

    say(u"ПРОГРАМАТА УНИЩОЖАВА НЕНУЖНИТЕ ДАННИ ОТ СТАРИЯ ПЕРИОД..."_s);
    for (const QByteArray& sql : statements) {
        UiWait::PumpWaitingEvents();
        if (!transaction.Exec(sql))
            break;
    }
    if (!transaction.IsOpen() || !transaction.Commit())
        return {Outcome::NotPurged, transaction.Failure()};

    say(u"ПРОГРАМАТА ОПТИМИЗИРА РАЗМЕРА НА БАЗАТА ДАННИ..."_s);
    SqlOutcome compacted;
    {
        const ProgressPumpGuard pump(db, 1);
        compacted = SqlGateway::TryExec(db, QByteArrayLiteral("VACUUM;"));
    }
    if (!compacted.ok())
        return {Outcome::NotCompacted, compacted};
    return {Outcome::Purged, {}};
}
