/*
 * Deletes a partner row only when none of a fixed set of tables names it. The use checks and the
 * delete statements all run in one transaction. Each use check is formatted with the id and
 * handed, together with the delete statements, to RemoveUnlessUsed. Its outcome is then mapped
 * onto this module's Result.
 */
#include "app/partners/PartnerDeletion.h"

#include "app/data/KeptLastId.h"
#include "app/data/RecordUse.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"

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
        // An offer names its customer too: saved again, it would be refused for a partner gone.
        "SELECT doc_id FROM offers WHERE customer_id = '%d' LIMIT 0,1;",
    };
    // The checks are formatted before the transaction opens. Each asks for at most one row (LIMIT
    // 0,1), since a single hit is enough to show the partner is named.
    QList<QByteArray> checks;
    for (const char* check : UseChecks)
        checks.append(SqlGateway::Format(check, partnerId));
    // The removal is two statements: the partner row's delete and the KeptLastId statement for the
    // same id.
    TransactionGuard transaction(db);
    // The use decides inside the transaction: a document stored meanwhile keeps the partner.
    switch (RemoveUnlessUsed(transaction, checks,
                             {SqlGateway::Format("DELETE FROM partners WHERE partner_id = '%d';", partnerId),
                              KeptLastId::KeepStatement(KeptLastId::kPartners, partnerId)})) {
    case RecordRemoval::Deleted:
        return Result::Deleted;
    case RecordRemoval::Kept:
        return Result::InUse;
    case RecordRemoval::CheckFailed:
        return Result::NotVerified;
    // Any other outcome of the removal counts as a failed deletion.
    default:
        return Result::Failed;
    }
}

} // namespace PartnerDeletion
