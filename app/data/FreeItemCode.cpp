/*
 * Looks up an item code inside the caller's write transaction. ClaimItemCode folds the three
 * outcomes (free, taken, failed) into one bool, with a flag that tells "taken" apart from
 * "failed".
 */
#include "app/data/FreeItemCode.h"

#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"

std::optional<bool> IsItemCodeFree(TransactionGuard& transaction, const QByteArray& ansiCode) {
    SqlTable found;
    if (!transaction.Query(
            SqlGateway::Format("SELECT code FROM stocks WHERE code = '%q' LIMIT 1;", ansiCode.constData()),
            &found))
        return std::nullopt;
    return found.isEmpty();
}

bool ClaimItemCode(TransactionGuard& transaction, const QByteArray& ansiCode, bool* codeTaken) {
    const std::optional<bool> free = IsItemCodeFree(transaction, ansiCode);
    // The flag is set only when the look-up worked and found the code. After a failure it is left
    // as it was.
    if (free && !*free && codeTaken != nullptr)
        *codeTaken = true;
    return free.value_or(false);
}
