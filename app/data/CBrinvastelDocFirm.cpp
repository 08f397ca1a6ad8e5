// The firm's own data and its VAT rate, and the number of partners.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_firm_data.h"

int CBrinvastelDoc::CountPartners() {
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), QByteArrayLiteral("SELECT COUNT(partner_id) FROM partners;"), &table))
        return 0;
    return table.toInt(1, 0);
}

int CBrinvastelDoc::IsVATRegistered() {
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), QByteArrayLiteral("SELECT vat_registered FROM firmdata;"), &table))
        return 0;
    // Without the firm's data the documents are made as for a registered firm.
    if (table.bytes(1, 0).isEmpty())
        return 1;
    return table.toInt(1, 0);
}

void CBrinvastelDoc::LoadFirmData(st_firm_data* out) {
    // After a reported failure the reset record.
    const std::optional<st_firm_data> firm = DataQueries::FirmData(GetDB(1));
    if (firm)
        *out = *firm;
    else
        out->Reset();
}

double CBrinvastelDoc::GetVATRate() {
    return DataQueries::VatRate(GetDB(1)).value_or(20.0);
}
