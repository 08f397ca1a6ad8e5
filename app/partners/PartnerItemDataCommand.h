#pragma once

class CBrinvastelDoc;
class QWidget;

// The partner item data list for one partner, as the partners lists open it: mode 0 the
// partner's codes of the items, 1 its trade discounts, 2 its special prices. Every partners
// list and the partner card open it through here alone.
void OpenPartnerItemData(CBrinvastelDoc& doc, int mode, int partnerId, QWidget* parent);
