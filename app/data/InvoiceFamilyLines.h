#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite;
class WorkerConnection;

// The lines of invoices, debit and credit notes share one table without a kind, and the kinds may
// share a number. Which document of a number owns which line is decided in one place
// (InvoiceLineDivision: the runs each save wrote, else the cut whose sums match the documents'
// stored sums); every reader and writer of a document's lines by number goes through here.
namespace InvoiceFamilyLines {

// What the lines are wanted for: shown (loaded, previewed, printed, reported, copied), or changed
// (deleted, annulled, re-dated). A division that cannot be decided is shown as best it can be, but
// no change touches it.
enum class Purpose { Show, Change };

// The words of a change refused because the number's lines cannot be told apart.
QString RefusalText();

// The condition to append to a statement on `invoices_items` (not aliased) of the number: " AND " and
// the own lines of the document of the kind (-1: the one the bare number names first, as
// InvoiceFamilyCopies::KindOfNumberSql), or empty when no other kind uses the number. Nothing after
// a reported failure, or, for a change, after the refusal was shown (*refused, when given, true).
std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType,
                                        Purpose purpose = Purpose::Show, bool* refused = nullptr);

// A statement over the documents of a period finds which lines each document of a shared number
// owns in a table of the connection it runs on (OwnersTable), filled for that period before it
// runs: one look-up by the document's rowid, and the cost is that of the period's own shared
// documents, however many numbers the rest of the database shares. Fills the table afresh (emptied
// first) for every number that several kinds share and that has a document dated in the period
// (from, to: "YYYY-MM-DD", both included, compared with `doc_dt` as the statements over the period
// compare it). On the user-interface thread's connection a failure is reported; false after it.
bool PrepareLineOwners(sqlite* db, const QByteArray& from, const QByteArray& to);
// The same on a worker's own connection: nothing is reported (the failure is the connection's
// LastFailure()); false after a failure or a stop.
bool PrepareLineOwners(WorkerConnection& connection, const QByteArray& from, const QByteArray& to);

// The connection's table of owned lines: the document's `invoices_main` rowid (`header_rowid`) and
// the stretch of its number's lines it owns, the rowids `first_line` to `last_line` (a division cuts
// a number's lines, in their stored order, into one stretch a document).
inline constexpr const char* OwnersTable = "temp.invoice_line_owners";

// SQL condition of a statement over the documents of a period whose owners were prepared
// (PrepareLineOwners) on its connection: the line (alias `line`, its rowid in the column
// `lineRowid`) is one of the lines of the document whose `invoices_main` row is the alias `header`:
// every line of a number no other kind uses, else the lines of the document's stretch.
QByteArray LineOfHeaderSql(const char* line, const char* header, const char* lineRowid = "rowid");

} // namespace InvoiceFamilyLines
