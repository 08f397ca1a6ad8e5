#pragma once

#include <QByteArray>

class CBrinvastelDoc;
class TransactionGuard;

// Runs the query (item code, quantity per row) inside the open transaction and adds each row's
// quantity back to the store, in row order. false after a reported failure; the transaction has
// then been rolled back or is left for the caller's guard to roll back.
bool ReturnLinesToStore(CBrinvastelDoc& doc, TransactionGuard& transaction, const QByteArray& query,
                        int storeId);
