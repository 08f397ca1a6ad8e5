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

} // namespace InvoiceFamilyLines
