#pragma once

#include <QString>
#include <functional>

class CBrinvastelDoc;

// The saves of a small firm's month, in order, each through the routine the program's own window
// calls for it (under the save lock that window takes): deliveries, a production, sales of every
// kind (a debit note and returned goods among them), a transfer, a stock count, a cash operation,
// item and partner cards, an offer, a request, a warranty card, an annulment and document
// deletions. Each save reads what it needs (next numbers, counted quantities, the document to
// change) from the database when it runs, so the month replayed from any save on the database the
// saves before it left ends exactly as the month run whole.
namespace CrashMonthSaves {

// The stores, items and partners the month works with (the firm data the test puts in first).
inline constexpr int Warehouse = 3;
inline constexpr int Shop = 4;
inline constexpr int Customer = 7;
inline constexpr int Supplier = 8;

// What a save tells while it runs: a save lock taken (its file name and whether it was left by a
// holder that ended), and the moments between the database's steps where the test may stop it.
struct Observer {
    std::function<void(const QString& lockFile, bool tookOver)> lockTaken;
    std::function<void()> moment;
};

int Count();
// A short name of the save, for failure output.
QString Name(int index);
// Runs the save; true once it is stored (a failure has been shown through the message hook).
bool Run(CBrinvastelDoc& doc, int index, const Observer& observer);

} // namespace CrashMonthSaves
