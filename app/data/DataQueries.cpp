#include "app/data/DataQueries.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

namespace DataQueries {

std::optional<QStringList> StoreIds(sqlite* db) {
    SqlTable table;
    if (!SqlGateway::Query(db, QByteArrayLiteral("SELECT id FROM stores;"), &table))
        return std::nullopt;
    QStringList ids;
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
    if (name.isEmpty())
        return false;
    const QByteArray ansiName = ToAnsi(name);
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

} // namespace DataQueries
