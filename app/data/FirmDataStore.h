#pragma once

class CBrinvastelDoc;
struct st_firm_data;

// Stores the firm's own data: the single `firmdata` row is replaced as a whole in one transaction,
// so the table never holds none or two rows after a failure. A failure is reported (shown and
// logged) and answered as false. After a stored VAT-registered firm the remembered "apply the last
// VAT-exemption ground" choice 1 is forgotten, so that its documents start without a ground again.
bool StoreFirmData(CBrinvastelDoc& doc, const st_firm_data& firm);
