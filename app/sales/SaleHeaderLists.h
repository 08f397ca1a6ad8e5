#pragma once

#include <QList>
#include <QStringList>

class CBrinvastelDoc;
struct st_bank_account;

// The choices of the sale view's header lists, read under the busy rule; a failure is reported
// (shown and logged) and answered as false with the list as far as it was read.
namespace SaleHeaderLists {

// The visible bank accounts (id and acc filled) in account-number order.
bool LoadBankChoices(CBrinvastelDoc& doc, QList<st_bank_account>* accounts);
// The stored transporter names in name order.
bool LoadTransporters(CBrinvastelDoc& doc, QStringList* names);

} // namespace SaleHeaderLists
