#pragma once

class CBrinvastelDoc;
struct st_firm_data;

// Stores the firm's own data in one transaction: the single `firmdata` row is changed only in the
// fields the operator changed from `loaded` (the data as the dialog loaded them), each only while it
// still holds what was loaded (else refused naming the field); with no row (or more than one) the
// row is written whole, so the table never holds none or two rows after a failure. A failure is reported
// (shown and logged) and answered as false. After a stored VAT-registered firm the remembered "apply the last
// VAT-exemption ground" choice 1 is forgotten, so that its documents start without a ground again.
bool StoreFirmData(CBrinvastelDoc& doc, const st_firm_data& loaded, const st_firm_data& firm);
