#pragma once

#include <QByteArray>
#include <optional>

class TransactionGuard;

// Whether an item code is still free, looked up inside the write transaction that is about to
// store it. The transaction holds the database for writing from its start, so another copy of the
// program storing the same code at the same moment waits for this one and then finds the code
// taken: a code is never given twice and never reaches the unique rows of the stores' quantities.
// Every save that gives an item a code (a new item, a changed code) asks here, never before its
// transaction. std::nullopt after a failure, which the guard has reported (and rolled back).
std::optional<bool> IsItemCodeFree(TransactionGuard& transaction, const QByteArray& ansiCode);

// A save's claim of an item code inside its transaction: true when the code is free; false after
// a failure (reported) or when the code is taken, which *codeTaken (when given) then says, so the
// card answers with its own code-taken message.
bool ClaimItemCode(TransactionGuard& transaction, const QByteArray& ansiCode, bool* codeTaken);
