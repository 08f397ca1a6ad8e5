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
    out->Reset();
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            QByteArrayLiteral("SELECT firm_name, firm_name_lat, city, city_lat, address, address_lat, "
                              "mol, mol_lat, tax_id, bulstat, vat_registered, vat_value FROM firmdata;"),
            &table) ||
        table.isEmpty())
        return;
    out->firm_name = table.text(1, 0);
    out->firm_name_lat = table.text(1, 1);
    out->city = table.text(1, 2);
    out->city_lat = table.text(1, 3);
    out->address = table.text(1, 4);
    out->address_lat = table.text(1, 5);
    out->mol = table.text(1, 6);
    out->mol_lat = table.text(1, 7);
    out->tax_id = table.text(1, 8);
    out->bulstat = table.text(1, 9);
    out->vat_registered = table.toInt(1, 10);
    // An empty rate reads as GetVATRate reads it, so that documents and prices agree on it.
    if (!table.bytes(1, 11).isEmpty())
        out->vat_value = table.toDouble(1, 11);
}

double CBrinvastelDoc::GetVATRate() {
    return DataQueries::VatRate(GetDB(1)).value_or(20.0);
}
