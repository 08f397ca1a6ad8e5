#pragma once

#include "app/data/DocumentSaveLock.h"

#include <QString>
#include <functional>

class QWidget;

// The two save locks a cash operation is stored under: "modsales.lock" (the sales' save lock) and
// then "modsupplies.lock" (the deliveries'), beside the database. A sale or a delivery stores its
// own cash data under its lock, so while both are held no other save writes the cash tables and
// the operation stored last is the one with the largest number. Each lock is removed only by its
// holder and let go on its own; a pair of which only the first could be taken is let go at once.
class CashSaveLocks {
public:
    explicit CashSaveLocks(const QString& databaseFolder);
    ~CashSaveLocks();
    CashSaveLocks(const CashSaveLocks&) = delete;
    CashSaveLocks& operator=(const CashSaveLocks&) = delete;

    // The question the attempts on one lock ask, before every attempt and during the pauses
    // (DocumentSaveLock::Take): true stops the waiting.
    using CancelQuestion = std::function<bool()>;

    // Takes both with the saves' terms (DocumentSaveLock::TakeForSave: waits, then tells the
    // operator to try again); `question` makes each lock's question (none when empty). Any lock
    // still held is let go first. True when both are held.
    bool Acquire(const std::function<CancelQuestion()>& question = {});
    // Acquire() with a wait box over `owner` (SaveLockWaitBox), shown once a lock has been refused,
    // whose Cancel stops the waiting.
    bool AcquireWithWaitBox(QWidget* owner);
    // Lets both go, each removing its file; 1 when neither is held any more.
    int Release();

    bool AreHeld() const { return m_sales.IsHeld() && m_supplies.IsHeld(); }
    const DocumentSaveLock& SalesLock() const { return m_sales; }
    const DocumentSaveLock& SuppliesLock() const { return m_supplies; }

private:
    DocumentSaveLock m_sales;
    DocumentSaveLock m_supplies;
};
