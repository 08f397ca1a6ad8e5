#pragma once

class CBrinvastelDoc;
class QWidget;
struct st_partner;

// The record a new partner starts from, the same in every window that creates one: kind 1 a
// customer, 2 a supplier, any other neither; the firm's default payment method. Only the partner
// picker's new supplier starts VAT-registered (`vatRegisteredSupplier`); the register's does not.
void NewPartnerRecord(int kind, st_partner* partner, bool vatRegisteredSupplier = false);

// Opens the partner card on `partner` and stores the partner the operator confirms: true when the
// card was confirmed and the data layer took the partner (its id is then set); false leaves the
// caller's own partner as it was.
bool AddPartnerThroughCard(CBrinvastelDoc& doc, st_partner* partner, QWidget* parent);
