#pragma once

#include <QList>
#include <QStringList>

class CBrinvastelDoc;
struct st_bank_account;

// The choices of the sale details dialog, read under the busy rule without a transaction; a
// failure is reported (shown and logged) and answered as false with the list as far as it was read.
namespace SaleDetailsLists {

// The visible bank accounts (code as BIC, acc as IBAN) in bank-name order, every column read.
bool LoadBankAccounts(CBrinvastelDoc& doc, QList<st_bank_account>* accounts);
// The names of the personnel that are not empty, in the engine's order.
bool LoadPersonnelNames(CBrinvastelDoc& doc, QStringList* names);
// The stored grounds for not charging VAT, in order.
bool LoadVatReasons(CBrinvastelDoc& doc, QStringList* reasons);

} // namespace SaleDetailsLists
