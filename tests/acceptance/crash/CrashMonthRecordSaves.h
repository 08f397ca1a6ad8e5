#pragma once

#include <QByteArray>
#include <QDateTime>

class CBrinvastelDoc;

// The month's saves that move no stock of an earlier document: item and partner cards, an offer,
// a request to the supplier and a warranty card, each through the routine its window calls on OK
// or save (none of those windows takes a save lock). Each reads what it needs from the database
// when it runs, so that a replay from it ends as the month run whole.
namespace CrashMonthSaves {

// A whole number the test's own query reads; -1 when it fails or finds nothing.
qint64 Number(CBrinvastelDoc& doc, const QByteArray& sql);
// A day of the month's March, at ten in the morning.
QDateTime Day(int day);

// A new item "C" with an opening quantity in the active store, as the item card stores it.
bool NewItemCard(CBrinvastelDoc& doc);
// Item "B" edited on its card: a new code "B2", name and prices; the documents follow the code.
bool EditedItemCard(CBrinvastelDoc& doc);
// A new customer with its own transporter, as the partner card stores it.
bool NewPartnerCard(CBrinvastelDoc& doc);
// The month's customer edited on its card: another city and a transporter.
bool EditedPartnerCard(CBrinvastelDoc& doc, int customer);
// A new offer to the newest partner.
bool NewOffer(CBrinvastelDoc& doc);
// A new request with prices to the supplier.
bool NewRequest(CBrinvastelDoc& doc, int supplier, int store);
// A new warranty card for the first invoice's lines, to its customer.
bool NewWarrantyCard(CBrinvastelDoc& doc, int customer);

} // namespace CrashMonthSaves
