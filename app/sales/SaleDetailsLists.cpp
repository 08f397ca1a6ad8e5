/*
 * Loads the choice lists of the sale details dialog from database 1. Bank accounts come through
 * BankAccountsData. Personnel names and VAT grounds come through one helper that copies the first
 * column of a query.
 */
#include "app/sales/SaleDetailsLists.h"

#include "app/data/BankAccountsData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_bank_account.h"

namespace {

// The first column of every row of the query, as texts.
bool LoadTexts(CBrinvastelDoc& doc, const char* sql, QStringList* texts) {
    // The list is emptied first, so a failed query does not leave older entries in it.
    texts->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return false;
    // SqlTable rows count from 1 up to rows() inclusive.
    for (int row = 1; row <= table.rows(); ++row)
        texts->append(table.text(row, 0));
    return true;
}

} // namespace

bool SaleDetailsLists::LoadBankAccounts(CBrinvastelDoc& doc, QList<st_bank_account>* accounts) {
    return BankAccountsData::LoadVisible(doc, accounts);
}

bool SaleDetailsLists::LoadPersonnelNames(CBrinvastelDoc& doc, QStringList* names) {
    // Empty and null names are filtered in SQL, and no ORDER BY is given.
    return LoadTexts(doc, "SELECT full_name FROM personnel WHERE full_name IS NOT NULL AND full_name != '';",
                     names);
}

bool SaleDetailsLists::LoadVatReasons(CBrinvastelDoc& doc, QStringList* reasons) {
    return LoadTexts(
        doc,
        "SELECT vat_reason FROM vat_reasons WHERE [vat_reason] IS NOT NULL AND [vat_reason] != '' "
        "ORDER BY [vat_reason] ASC;",
        reasons);
}
