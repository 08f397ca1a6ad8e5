/*
 * Runs single read queries through SqlGateway::Query and wraps each answer in std::optional, where
 * nullopt means the query itself failed and any value, even an empty list, 0 or false, is a real
 * answer. Results are addressed with row 1 as the first data row and column 0 as the first
 * selected column.
 */
#include "app/data/DataQueries.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

namespace DataQueries {

std::optional<QStringList> StoreIds(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::Query(db, QByteArrayLiteral("SELECT id FROM stores;"), &table))
        return std::nullopt;
    QStringList ids;
    // Rows run from 1 through rows(), so the loop includes rows() itself.
    for (int row = 1; row <= table.rows(); ++row)
        ids.append(table.text(row, 0));
    return ids;
}

std::optional<int> MaxPartnerId(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::Query(db, QByteArrayLiteral("SELECT MAX(partner_id) FROM partners;"), &table))
        return std::nullopt;
    return table.toInt(1, 0); // MAX of no rows is NULL: 0
}

std::optional<bool> PartnerExists(sqlite* db, const QString& name, const QString& taxId) {
    // An empty name answers false without a query, even when a tax number is given.
    if (name.isEmpty())
        return false;
    const QByteArray ansiName = ToAnsi(name);
    // With a tax number, a partner matching either the name or the number counts as existing; both
    // texts are converted to ANSI first.
    const QByteArray sql =
        taxId.isEmpty()
            ? SqlGateway::Format("SELECT partner_id FROM partners WHERE partner_name = '%q';",
                                 ansiName.constData())
            : SqlGateway::Format(
                  "SELECT partner_id FROM partners WHERE partner_name = '%q' OR partner_tax_id = '%q';",
                  ansiName.constData(), ToAnsi(taxId).constData());
    SqlTable table;
    if (!SqlGateway::Query(db, sql, &table))
        return std::nullopt;
    // Any row means a match, so duplicate partners change nothing.
    return !table.isEmpty();
}

std::optional<double> VatRate(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::Query(db, QByteArrayLiteral("SELECT vat_value FROM firmdata;"), &table))
        return std::nullopt;
    if (table.bytes(1, 0).isEmpty())
        return 20.0;
    return table.toDouble(1, 0);
}

std::optional<st_firm_data> FirmData(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::Query(
            db,
            QByteArrayLiteral("SELECT firm_name, firm_name_lat, city, city_lat, address, address_lat, "
                              "mol, mol_lat, tax_id, bulstat, vat_registered, vat_value FROM firmdata;"),
            &table))
        return std::nullopt;
    st_firm_data firm;
    // With no firm row the reset record is returned as a success, not as nullopt.
    firm.Reset();
    if (table.isEmpty())
        return firm;
    firm.firm_name = table.text(1, 0);
    firm.firm_name_lat = table.text(1, 1);
    firm.city = table.text(1, 2);
    firm.city_lat = table.text(1, 3);
    firm.address = table.text(1, 4);
    firm.address_lat = table.text(1, 5);
    firm.mol = table.text(1, 6);
    firm.mol_lat = table.text(1, 7);
    firm.tax_id = table.text(1, 8);
    firm.bulstat = table.text(1, 9);
    // When the stored rate is empty, vat_value keeps the value Reset gave it.
    firm.vat_registered = table.toInt(1, 10);
    // An empty rate reads as VatRate reads it, so that documents and prices agree on it.
    if (!table.bytes(1, 11).isEmpty())
        firm.vat_value = table.toDouble(1, 11);
    return firm;
}

} // namespace DataQueries
