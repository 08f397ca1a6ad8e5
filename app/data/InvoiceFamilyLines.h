#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

struct sqlite;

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

// The owners of the lines of every number that several kinds share: line rowid -> the rowid of its
// document's `invoices_main` row. Nothing after a reported failure.
using LineOwners = QHash<qint64, qint64>;
std::optional<LineOwners> SharedLineOwners(sqlite* db);

// SQL condition of a statement over many documents: the line (alias `line`, its rowid in the column
// `lineRowid`) is one of the lines of the document whose `invoices_main` row is the alias `header`:
// every line of a number no other kind uses, else by the owners given (SharedLineOwners).
QByteArray LineOfHeaderSql(const LineOwners& owners, const char* line, const char* header,
                           const char* lineRowid = "rowid");

} // namespace InvoiceFamilyLines
