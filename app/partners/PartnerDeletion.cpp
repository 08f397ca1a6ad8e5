#include "app/partners/PartnerDeletion.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

namespace PartnerDeletion {

Result Delete(sqlite* db, int partnerId) {
    static const char* const UseChecks[] = {
        "SELECT doc_id FROM stokovi_main WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT doc_id FROM invoices_main WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT doc_id FROM proforms_main WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT doc_id FROM requests_main WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT doc_id FROM supplies_main WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT doc_id FROM gk_main WHERE customer_id = '%d' LIMIT 0,1;",
        "SELECT rec_id FROM cash_register WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT rec_id FROM stock_codes WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT rec_id FROM stock_discounts WHERE partner_id = '%d' LIMIT 0,1;",
        "SELECT rec_id FROM stock_prices WHERE partner_id = '%d' LIMIT 0,1;",
    };
    for (const char* check : UseChecks) {
        SqlTable table;
        if (!SqlGateway::Query(db, SqlGateway::Format(check, partnerId), &table))
            return Result::NotVerified;
        if (table.rows() > 0)
            return Result::InUse;
    }
    return SqlGateway::Exec(db,
                            SqlGateway::Format("DELETE FROM partners WHERE partner_id = '%d';", partnerId))
               ? Result::Deleted
               : Result::Failed;
}

} // namespace PartnerDeletion
