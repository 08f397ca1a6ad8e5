/*
 * Fills the sale header's bank and transporter choice lists with one query each. Each function
 * clears its list before the query, so a failed query answers false with an empty list.
 */
#include "app/sales/SaleHeaderLists.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_bank_account.h"

bool SaleHeaderLists::LoadBankChoices(CBrinvastelDoc& doc, QList<st_bank_account>* accounts) {
    accounts->clear();
    SqlTable table;
    // Only accounts with hidden = '0' are offered, sorted by account text; id and acc are the only
    // fields filled.
    if (!SqlGateway::Query(doc.GetDB(1), "SELECT id, acc FROM banks WHERE hidden = '0' ORDER BY acc ASC;",
                           &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        st_bank_account account;
        account.id = table.toInt(row, 0);
        account.acc = table.text(row, 1);
        accounts->append(account);
    }
    return true;
}

bool SaleHeaderLists::LoadTransporters(CBrinvastelDoc& doc, QStringList* names) {
    names->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), "SELECT transporter FROM transporters ORDER BY transporter ASC;",
                           &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row)
        names->append(table.text(row, 0));
    return true;
}
