#pragma once

struct sqlite;

// Deleting a partner: only one that no document, cash record or partner item data names.
namespace PartnerDeletion {

enum class Result {
    Deleted,
    InUse,       // a record names the partner: nothing deleted
    NotVerified, // the use check failed (reported): nothing deleted
    Failed       // the deletion failed (reported)
};

Result Delete(sqlite* db, int partnerId);

} // namespace PartnerDeletion
