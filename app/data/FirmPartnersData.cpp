#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"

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
