#pragma once

#include <QByteArray>
#include <optional>

struct sqlite;

// The lines of invoices, debit and credit notes share one table without a kind, and the kinds may
// share a number. Each save stores a document's lines one after another, numbered upwards, so the
// number's lines fall into runs, one a save, in the order of the number's headers: while there are
// as many runs as headers, each document owns the run at its header's place (as its copies are
// told apart). Otherwise a credit note's lines are told by their sign (it stores them negative) and
// lines the kinds cannot tell apart go with the last document of their sign.
namespace InvoiceFamilyLines {

// The condition to append to a statement on `invoices_items` (not aliased) of the number: " AND " and
// the own lines of the document of the kind (-1: the one the bare number names first, as
// InvoiceFamilyCopies::KindOfNumberSql), or empty when no other kind uses the number. Nothing after
// a reported failure.
std::optional<QByteArray> KindCondition(sqlite* db, const QByteArray& number, int docType);
// SQL condition for a statement on `invoices_items` (not aliased) of the number: the line is one of
// the kind's document's own lines (views, dates, deleting, annulling alike; kind -1 as above).
QByteArray OwnLinesSql(const QByteArray& number, int docType);
// SQL condition of a statement over many documents: the line (alias `line`, its rowid in the column
// `lineRowid`) is one of the lines of the document whose `invoices_main` row is the alias `header`,
// told apart as OwnLinesSql does.
QByteArray LineOfHeaderSql(const char* line, const char* header, const char* lineRowid = "rowid");

} // namespace InvoiceFamilyLines
