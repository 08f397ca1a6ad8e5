#pragma once

#include <QByteArray>
#include <optional>

struct sqlite;

// The lines of invoices, debit and credit notes share one table without a kind, and the kinds may
// share a number. While another kind uses the number too, a credit note's lines are told apart by
// their sign (it stores them negative) and the other kinds keep the rest; an invoice and a debit
// note of one number cannot be told apart.
namespace InvoiceFamilyLines {

// The condition to append to a statement on `invoices_items` of the number (" AND quantity < 0",
// " AND quantity >= 0", or empty when no other kind uses the number or the kind is not known, -1).
// Nothing after a reported failure.
std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType);
// SQL condition for a statement that changes the lines of the kind's document of the number
// (dates, deleting, annulling): only the lines surely its own, which are all of them when no other
// kind uses the number, those of its sign when the others are of the other sign, and none when a
// kind of the same sign shares it.
QByteArray OwnLinesSql(const QByteArray& number, int docType);
// SQL condition of a statement over many documents: the line (alias `line`) is one of the lines of
// the document whose `invoices_main` row is the alias `header`, told apart as KindCondition does.
QByteArray LineOfHeaderSql(const char* line, const char* header);

} // namespace InvoiceFamilyLines
